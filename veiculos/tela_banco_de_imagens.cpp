/*
 * Draws the image bank popup in immediate mode and reports, through the returned action, which
 * image the user wants to add or whether they want to close. Each frame the search box and type
 * filter are drawn first, then the visible indices are computed from them, then the grid, the
 * enlarged preview and the buttons. The state shared between these steps is `banco`: the tiles
 * write the selection and the double-click flag, and the later steps of the same frame read them.
 * Tiles without a texture ask for one through the `previa` callback.
 */
#include "veiculos/tela_banco_de_imagens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "imgui_stdlib.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/banco_de_imagens.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/medidas_das_imagens.h"
#include "veiculos/tela_imagens.h"

namespace tela {

namespace {

// `filtroTipo` is stored shifted by one, so 0 can mean all types and a type `t` is kept as `t +
// 1`. Code that reads the filter has to undo the shift, unlike the gallery's filter, which stores
// the type itself and uses a negative value for all.
void buscaEFiltro(EstadoBancoImagens& banco, bool apareceu) {
    const float u = escalaDaInterface();
    if (apareceu) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(300.0f * u);
    ImGui::InputTextWithHint("##busca", "Buscar pelo perfil, no título ou nas observações", &banco.busca);
    ImGui::SameLine();
    ImGui::SetNextItemWidth(200.0f * u);
    const char* escolhido = banco.filtroTipo == 0 ? "Todos os tipos" : nucleo::nomeTipoImagem(banco.filtroTipo - 1);
    // A closed combo returns here because EndCombo may only be called when BeginCombo returned
    // true.
    if (!ImGui::BeginCombo("##filtro", escolhido)) return;
    if (ImGui::Selectable("Todos os tipos", banco.filtroTipo == 0)) banco.filtroTipo = 0;
    for (int t = nucleo::correto; t <= nucleo::outro; ++t) {
        if (ImGui::Selectable(nucleo::nomeTipoImagem(t), banco.filtroTipo == t + 1)) banco.filtroTipo = t + 1;
    }
    ImGui::EndCombo();
}

Cor corDaSegundaLinha(int tipo) {
    if (tipo == nucleo::correto) return corBom;
    if (tipo == nucleo::defeito) return corRuim;
    return corTextoFraco;
}

// `indice` is a position in `banco.itens`, not in the filtered list, so the selection keeps
// pointing at the same item when the filter changes.
void ladrilho(EstadoBancoImagens& banco, int indice, const GradeDoBanco& g,
              const std::function<void(ImagemComPrevia&)>& previa) {
    const float u = escalaDaInterface();
    ItemBancoImagens& item = banco.itens[static_cast<std::size_t>(indice)];
    ImagemComPrevia& imagem = item.imagem;
    const ImVec2 tamanho(g.largura, g.altura);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // The callback runs again on each frame while the tile is visible and has no texture. Tiles
    // scrolled out of view don't request one, which keeps loading limited to what the user is
    // looking at.
    if (!imagem.textura && ImGui::IsRectVisible(tamanho)) previa(imagem);
    ImGui::BeginGroup();
    if (ImGui::InvisibleButton("cartao", tamanho)) banco.selecionado = indice;
    // The double click only raises a flag. The popup function consumes it later in the same frame,
    // after the grid is done, so closing is decided in a single place.
    if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
        banco.selecionado = indice;
        banco.usarDireto = true;
    }
    // Hover is read before EndGroup, because afterwards the last item is the whole group and no
    // longer the button.
    const bool sobre = ImGui::IsItemHovered();
    ImGui::EndGroup();
    const bool escolhido = banco.selecionado == indice;
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 fim(p.x + g.largura, p.y + g.altura);
    desenharMiniatura(d, imagem, p, fim, g.alturaDaImagem, escolhido, sobre, 6.0f * u, "Carregando...");
    // The clip rectangle cuts long text at the tile's edge; the wrap width of 0 means it never
    // breaks into a second line.
    const ImVec4 recorte(p.x, p.y, fim.x, fim.y);
    d->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(p.x + 8.0f * u, p.y + g.alturaDaImagem + 2.0f * u),
               corImGui32(corTexto), item.perfil.c_str(), nullptr, 0.0f, &recorte);
    std::string segunda = imagem.titulo;
    // Examples show just their title. Other images add the type name: title "Idle" with type name
    // T gives "Idle  -  T", and an empty title leaves T alone.
    if (!imagem.exemplo) {
        segunda = imagem.titulo.empty() ? nucleo::nomeTipoImagem(imagem.tipo)
                                        : imagem.titulo + "  -  " + nucleo::nomeTipoImagem(imagem.tipo);
    }
    d->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(p.x + 8.0f * u, p.y + g.alturaDaImagem + 21.0f * u),
               corImGui32(corDaSegundaLinha(imagem.tipo)), segunda.c_str(), nullptr, 0.0f, &recorte);
}

void grade(EstadoBancoImagens& banco, const std::vector<int>& mostrados,
           const std::function<void(ImagemComPrevia&)>& previa) {
    // An empty bank and a filter with no match get different messages, since only the first calls
    // for storing an image.
    if (banco.itens.empty()) {
        textoColoridoQuebrado(corTextoFraco,
                              "Nenhuma imagem no sistema ainda. Guarde uma com \"Usar a tela atual\" ou "
                              "\"Carregar...\" no grupo Imagens do perfil.");
        return;
    }
    if (mostrados.empty()) {
        textoColorido(corTextoFraco, "Nada encontrado.");
        return;
    }
    const GradeDoBanco g =
        gradeDoBanco(ImGui::GetContentRegionAvail().x, ImGui::GetStyle().ItemSpacing.x, escalaDaInterface());
    for (std::size_t k = 0; k < mostrados.size(); ++k) {
        // SameLine is skipped at the start of each row: with 3 columns, tiles 0, 3 and 6 open new
        // rows.
        if (k % static_cast<std::size_t>(g.colunas) != 0) ImGui::SameLine();
        // Each tile uses the same "cartao" button label, so the item index is pushed to keep their
        // ids distinct.
        ImGui::PushID(mostrados[k]);
        ladrilho(banco, mostrados[k], g, previa);
        ImGui::PopID();
    }
}

// Relies on the caller having reset a selection that is no longer listed, since any value of 0 or
// more is used directly as an index.
void previaDoEscolhido(const EstadoBancoImagens& banco, ImFont* negrito) {
    const float u = escalaDaInterface();
    if (banco.selecionado < 0) {
        textoColoridoQuebrado(corTextoFraco, "Clique numa imagem para ver maior. Clique duplo usa direto.");
        return;
    }
    const ItemBancoImagens& item = banco.itens[static_cast<std::size_t>(banco.selecionado)];
    const ImagemComPrevia& imagem = item.imagem;
    if (negrito) ImGui::PushFont(negrito);
    ImGui::TextUnformatted(item.perfil.c_str());
    if (negrito) ImGui::PopFont();
    if (!imagem.titulo.empty()) ImGui::TextWrapped("%s", imagem.titulo.c_str());
    const std::string tipo =
        std::string(nucleo::nomeTipoImagem(imagem.tipo)) + (imagem.exemplo ? ", vem com o programa (sinal simulado)" : "");
    textoColorido(corTextoFraco, tipo.c_str());
    if (imagem.textura) {
        const ImVec2 disponivel = ImGui::GetContentRegionAvail();
        float w = disponivel.x;
        // Fits the image to the width first, then shrinks both sides if it exceeds 62% of the
        // remaining height. With 400 x 500 free and an 800 x 1200 image, h starts at 600, the
        // limit is 310, and w becomes about 207. The `max(1, ...)` calls avoid a division by zero
        // when the dimensions are unset.
        float h = w * static_cast<float>(std::max(1, imagem.altura)) / static_cast<float>(std::max(1, imagem.largura));
        const float maximo = disponivel.y * 0.62f;
        if (h > maximo) {
            w *= maximo / h;
            h = maximo;
        }
        ImGui::Image(imagem.textura, ImVec2(w, h));
    }
    ImGui::Dummy(ImVec2(0.0f, 4.0f * u));
    ImGui::TextUnformatted("Observações");
    if (imagem.texto.empty()) {
        textoColorido(corTextoFraco, "Nenhuma.");
    } else {
        ImGui::TextWrapped("%s", imagem.texto.c_str());
    }
}

}  // namespace

AcaoDoBanco desenharBancoDeImagens(EstadoBancoImagens& banco, ImFont* negrito,
                                   const std::function<void(ImagemComPrevia&)>& previa) {
    AcaoDoBanco acao;
    bool apareceu = false;
    // When the popup isn't showing, the default action goes back: no index and no close request.
    // EndPopup is only reached on the path where it was begun.
    if (!popupCentrado("##banco", 0.92f, 0.92f, apareceu)) return acao;
    const float u = escalaDaInterface();
    titulo(negrito, "Banco de imagens");
    const std::string explica =
        "Imagens de todos os perfis. Escolha uma para acrescentar ao perfil " + banco.perfilDestino + ".";
    textoColorido(corTextoFraco, explica.c_str());
    ImGui::Dummy(ImVec2(0.0f, 2.0f * u));
    buscaEFiltro(banco, apareceu);

    const std::vector<int> mostrados = mostradosDoBanco(banco.itens, banco.filtroTipo, banco.busca);
    // Drops the selection when the search or filter hides it, so the preview and the add button
    // can't act on an image the user doesn't see.
    if (std::find(mostrados.begin(), mostrados.end(), banco.selecionado) == mostrados.end()) banco.selecionado = -1;

    const ImVec2 disponivel = ImGui::GetContentRegionAvail();
    const float altura = disponivel.y - alturaDaLinhaDeBaixo();
    const float larguraDaPrevia = std::round(disponivel.x * 0.42f);
    // Grid, gap and preview share the width: at scale 1 with 1000 available, the preview takes
    // 420, the gap 10 and the grid 570.
    ImGui::BeginChild("grade", ImVec2(disponivel.x - larguraDaPrevia - 10.0f * u, altura), true);
    grade(banco, mostrados, previa);
    ImGui::EndChild();
    ImGui::SameLine(0.0f, 10.0f * u);
    ImGui::BeginChild("previa", ImVec2(larguraDaPrevia, altura), true);
    previaDoEscolhido(banco, negrito);
    ImGui::EndChild();

    linhaDeBaixo();
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x -
                         larguraDosBotoes({"Acrescentar a este perfil", "Fechar"}));
    // Evaluated after the grid, so a tile clicked in this frame enables the button at once.
    ImGui::BeginDisabled(banco.selecionado < 0);
    bool acrescentar = ImGui::Button("Acrescentar a este perfil");
    ImGui::EndDisabled();
    ImGui::SameLine();
    acao.fechar = ImGui::Button("Fechar") || escapeLivre();
    if (banco.usarDireto) {
        acrescentar = true;
        banco.usarDireto = false;
    }
    // Adding wins over closing: if both happen in one frame, `fechar` is cleared and the caller
    // receives a single request.
    if (acrescentar && banco.selecionado >= 0) {
        acao.acrescentar = banco.selecionado;
        acao.fechar = false;
    }
    if (acao.acrescentar >= 0 || acao.fechar) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return acao;
}

}  // namespace tela
