/*
 * Draws a compact strip of a profile's first images followed by a row of buttons, and returns what
 * was clicked in this frame without carrying it out. Thumbnails are laid out two per row and
 * request their texture through the callback when they are visible and lack one. The buttons go
 * through a small helper that remembers whether it has drawn its first one and wraps to a new line
 * when the next doesn't fit. That helper is created anew each frame, so the wrapping follows the
 * current width.
 */
#include "veiculos/tela_faixa_de_imagens.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "tela/osciloscopio/tema.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/medidas_das_imagens.h"
#include "veiculos/tela_imagens.h"

namespace tela {

namespace {

constexpr std::size_t kMiniaturas = 6;

// The returned pointer may belong to `imagem.titulo`, so it is valid only while that title stays
// unchanged; the callers use it immediately.
const char* legenda(const ImagemComPrevia& imagem) {
    return imagem.titulo.empty() ? nucleo::nomeTipoImagem(imagem.tipo) : imagem.titulo.c_str();
}

bool miniatura(ImagemComPrevia& imagem, const MiniaturaDaFaixa& m, const std::function<void(ImagemComPrevia&)>& previa) {
    const float u = escalaDaInterface();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const ImVec2 tamanho(m.largura, m.altura);
    // Asked before the button is drawn, because IsRectVisible measures from the current cursor
    // position.
    if (!imagem.textura && ImGui::IsRectVisible(tamanho)) previa(imagem);
    const bool clicou = ImGui::InvisibleButton("mini", tamanho);
    const bool sobre = ImGui::IsItemHovered();
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 fim(p.x + m.largura, p.y + m.altura);
    desenharMiniatura(d, imagem, p, fim, m.alturaDaImagem, false, sobre, 4.0f * u, "...");
    // The strip in the type's colour is 3 units wide beside the caption, and the text below starts
    // at 8 units so the two don't overlap.
    d->AddRectFilled(ImVec2(p.x, p.y + m.alturaDaImagem), ImVec2(p.x + 3.0f * u, fim.y),
                     corImGui32(corDoTipo(imagem.tipo)));
    const ImVec4 recorte(p.x, p.y, fim.x, fim.y);
    d->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(p.x + 8.0f * u, p.y + m.alturaDaImagem + 2.0f * u),
               corImGui32(corTexto), legenda(imagem), nullptr, 0.0f, &recorte);
    if (sobre) {
        // The title goes in as an argument, so a percent sign in it is not read as formatting.
        // Without a title the colon is left out too.
        ImGui::SetTooltip("%s%s%s\nClique para ver na galeria", nucleo::nomeTipoImagem(imagem.tipo),
                          imagem.titulo.empty() ? "" : ": ", imagem.titulo.c_str());
    }
    return clicou;
}

}  // namespace

// Measures from the last item drawn, so calls should follow each other with nothing in between. If
// the previous button ends at 300 and the next needs 96 including padding and spacing, it stays on
// the line with a border at 400 and wraps with one at 390.
bool FilaQueCorre::botao(const char* texto, const char* dica) {
    const ImGuiStyle& estilo = ImGui::GetStyle();
    if (!primeiro_) {
        const float largura = ImGui::CalcTextSize(texto).x + estilo.FramePadding.x * 2.0f + estilo.ItemSpacing.x;
        const float borda = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        if (ImGui::GetItemRectMax().x + largura <= borda) ImGui::SameLine();
    }
    primeiro_ = false;
    const bool apertou = ImGui::Button(texto);
    if (dica && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", dica);
    return apertou;
}

AcaoDaFaixa desenharFaixaDeImagens(std::vector<ImagemComPrevia>& itens, bool comBotaoDaTela,
                                   const std::function<void(ImagemComPrevia&)>& previa) {
    AcaoDaFaixa acao;
    if (itens.empty()) {
        textoColoridoQuebrado(corTextoFraco,
                              "Nenhuma imagem ainda. Guarde exemplos do sinal correto, de defeitos, notas técnicas e "
                              "o que mais ajudar.");
    } else {
        const float espaco = ImGui::GetStyle().ItemSpacing.x;
        const MiniaturaDaFaixa m =
            miniaturaDaFaixa(ImGui::GetContentRegionAvail().x, espaco, ImGui::GetFontSize(), escalaDaInterface());
        // The strip shows the start of the list, so the loop counter is also the index in `itens`
        // that the gallery opens.
        const std::size_t mostradas = std::min(itens.size(), kMiniaturas);
        for (std::size_t i = 0; i < mostradas; ++i) {
            if (i % 2 == 1) ImGui::SameLine();
            ImGui::PushID(static_cast<int>(i));
            if (miniatura(itens[i], m, previa)) acao.abrir = static_cast<int>(i);
            ImGui::PopID();
        }
        if (itens.size() > kMiniaturas) {
            // With 9 images, six are drawn and this reads "e mais 3 na galeria", while the button
            // below counts all 9.
            const std::string mais = "e mais " + std::to_string(itens.size() - kMiniaturas) + " na galeria";
            textoColorido(corTextoFraco, mais.c_str());
        }
    }
    FilaQueCorre fila;
    // An empty profile has nothing to open, so this button is left out and the loading buttons
    // start the row.
    if (!itens.empty()) {
        const std::string todas = "Ver todas (" + std::to_string(itens.size()) + ")";
        if (fila.botao(todas.c_str(), "Galeria com todas as imagens deste perfil, grandes, com tipo, título e "
                                      "observações")) {
            acao.abrir = 0;
        }
    }
    acao.carregar = fila.botao("Carregar...", "Escolha uma imagem PNG, JPG ou BMP no computador. O programa guarda "
                                              "uma cópia junto com o perfil.");
    acao.doBanco = fila.botao("Do banco...", "Escolha entre as imagens de todos os perfis, já guardadas no programa");
    if (comBotaoDaTela) {
        acao.usarTela = fila.botao("Usar a tela atual", "Guarda a imagem da tela do programa como está agora");
    }
    return acao;
}

}  // namespace tela
