/*
 * Draws a profile's image gallery as a popup with a scrolling card list on the left and the
 * current image, with its details, on the right. Each frame it filters the items, settles which
 * one is current, applies the arrow keys, and only then draws both panes, so they use the updated
 * index. The gallery state carries the current index, the type filter and the pending edit, while
 * loading previews and drawing overlays are delegated to hooks. Saving, removing, loading and
 * closing are returned as requests to the caller.
 */
#include "veiculos/tela_galeria.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "tela/osciloscopio/tema.h"
#include "veiculos/galeria.h"
#include "veiculos/tela_imagens.h"

namespace tela {

namespace {

// Here a negative value means all types and any other value is the type itself, with no shift.
void filtroDeTipos(EstadoGaleria& galeria) {
    ImGui::SetNextItemWidth(200.0f * escalaDaInterface());
    const char* escolhido = galeria.filtroTipo < 0 ? "Todos os tipos" : nucleo::nomeTipoImagem(galeria.filtroTipo);
    if (!ImGui::BeginCombo("##filtroGaleria", escolhido)) return;
    if (ImGui::Selectable("Todos os tipos", galeria.filtroTipo < 0)) galeria.filtroTipo = -1;
    for (int t = nucleo::correto; t <= nucleo::outro; ++t) {
        if (ImGui::Selectable(nucleo::nomeTipoImagem(t), galeria.filtroTipo == t)) galeria.filtroTipo = t;
    }
    ImGui::EndCombo();
}

// Um cartão da lista; verdadeiro no clique.
bool cartao(ImagemComPrevia& imagem, bool atual, const GanchosDaGaleria& ganchos) {
    const float u = escalaDaInterface();
    const float fonte = ImGui::GetFontSize();
    const float r = ImGui::GetContentRegionAvail().x;
    const float s = std::round(r * 0.46f);
    // The height holds the image, two text lines and 12 units of margin. At scale 1 with a width
    // of 400 and a 16 pixel font, the image area is 184 and the card 228; the captions start at
    // 186 and 204.
    const ImVec2 tamanho(r, s + 2.0f * fonte + 12.0f * u);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (!imagem.textura && ImGui::IsRectVisible(tamanho)) ganchos.previa(imagem);
    const bool clicou = ImGui::InvisibleButton("cartao", tamanho);
    const bool sobre = ImGui::IsItemHovered();
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 fim(p.x + tamanho.x, p.y + tamanho.y);
    desenharMiniatura(d, imagem, p, fim, s, atual, sobre, 6.0f * u, "Carregando...");
    const ImVec4 recorte(p.x, p.y, fim.x, fim.y);
    const char* titulo = imagem.titulo.empty() ? "(sem título)" : imagem.titulo.c_str();
    d->AddText(ImGui::GetFont(), fonte, ImVec2(p.x + 8.0f * u, p.y + s + 2.0f * u), corImGui32(corTexto), titulo,
               nullptr, 0.0f, &recorte);
    const std::string tipo = std::string(nucleo::nomeTipoImagem(imagem.tipo)) + (imagem.exemplo ? ", do programa" : "");
    d->AddText(ImGui::GetFont(), fonte, ImVec2(p.x + 8.0f * u, p.y + s + fonte + 4.0f * u),
               corImGui32(corDoTipo(imagem.tipo)), tipo.c_str(), nullptr, 0.0f, &recorte);
    ImGui::Dummy(ImVec2(0.0f, 2.0f * u));
    return clicou;
}

// `mostrados` holds positions in `itens`, and `galeria.atual` uses the same numbering, so the two
// compare directly.
void lista(EstadoGaleria& galeria, std::vector<ImagemComPrevia>& itens, const std::vector<int>& mostrados,
           bool rolar, const GanchosDaGaleria& ganchos) {
    if (itens.empty()) {
        textoColoridoQuebrado(corTextoFraco, "Nenhuma imagem neste perfil. Use Carregar... ou Do banco..., embaixo.");
        return;
    }
    if (mostrados.empty()) {
        textoColorido(corTextoFraco, "Nenhuma imagem deste tipo.");
        return;
    }
    for (const int i : mostrados) {
        ImGui::PushID(i);
        const float topo = ImGui::GetCursorPosY();
        if (cartao(itens[static_cast<std::size_t>(i)], i == galeria.atual, ganchos)) galeria.atual = i;
        if (rolar && i == galeria.atual) {
            // Cursor positions include the scroll offset but SetScrollFromPosY expects a position
            // relative to the window, hence the subtraction. A card from 1000 to 1230 with the
            // scroll at 900 has its middle at 215, which is then brought to the centre of the
            // list.
            ImGui::SetScrollFromPosY((topo + ImGui::GetCursorPosY()) * 0.5f - ImGui::GetScrollY(), 0.5f);
        }
        ImGui::PopID();
    }
}

// The current index must be in `mostrados`, as the position counter at the end relies on finding
// it.
void vistaDaAtual(EstadoGaleria& galeria, ImagemComPrevia& imagem, const std::vector<int>& mostrados,
                  ImFont* negrito, AcaoDaGaleria& acao, const GanchosDaGaleria& ganchos) {
    const float u = escalaDaInterface();
    if (!imagem.textura) ganchos.previa(imagem);
    // Height reserved below the image. An example needs three text lines, while an editable image
    // needs three framed rows, a text line and the 96 unit notes box, whose height must match the
    // one passed to `editarImagem`.
    const float bloco = imagem.exemplo ? 3.0f * ImGui::GetTextLineHeightWithSpacing() + 8.0f * u
                                       : 3.0f * ImGui::GetFrameHeightWithSpacing() + 96.0f * u +
                                             ImGui::GetTextLineHeightWithSpacing() + 8.0f * u;
    const ImVec2 disponivel = ImGui::GetContentRegionAvail();
    const ImVec2 caixa(disponivel.x,
                       std::max(1.0f, disponivel.y - bloco - ImGui::GetFrameHeightWithSpacing() - 6.0f * u));
    const float topo = ImGui::GetCursorPosY();
    if (imagem.textura) {
        imagemAjustada(imagem.textura, imagem.largura, imagem.altura, caixa);
    } else if (semPreviaPossivel(imagem)) {
        textoColoridoQuebrado(corAviso, "Não consegui abrir esta imagem.");
    } else {
        textoColorido(corTextoFraco, "Carregando...");
    }
    // Positions the details from the box and not from what was drawn, so they stay in place
    // whether the image, a message or a differently shaped picture is above.
    ImGui::SetCursorPosY(topo + caixa.y + 6.0f * u);
    if (imagem.exemplo) {
        if (negrito) ImGui::PushFont(negrito);
        ImGui::TextUnformatted(imagem.titulo.c_str());
        if (negrito) ImGui::PopFont();
        textoColorido(corDoTipo(imagem.tipo), nucleo::nomeTipoImagem(imagem.tipo));
        const std::string notas = imagem.texto + " Vem com o programa: não dá para mudar nem apagar.";
        textoColoridoQuebrado(corTextoFraco, notas.c_str());
    } else {
        if (editarImagem(galeria.edicao, 96.0f * u,
                         "O que a imagem mostra, em que condição foi medida, o que observar.")) {
            // The flag is only raised here and never lowered, so an edit from an earlier frame
            // keeps the save button enabled.
            galeria.alterada = true;
        }
        ImGui::BeginDisabled(!galeria.alterada);
        acao.salvar = ImGui::Button("Salvar");
        ImGui::EndDisabled();
        // Without this flag a disabled button wouldn't count as hovered and the hint would be
        // missing before any edit.
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
            ImGui::SetTooltip("As mudanças também são salvas ao passar para outra imagem ou fechar");
        }
        ImGui::SameLine();
        acao.remover = ImGui::Button("Remover esta imagem");
    }
    const auto aqui = std::find(mostrados.begin(), mostrados.end(), galeria.atual);
    // Counts within the filtered list: with items 2, 5 and 7 shown and 5 current, it reads "2 de
    // 3".
    const std::string posicao = std::to_string(aqui - mostrados.begin() + 1) + " de " +
                                std::to_string(mostrados.size()) + "   (← → passam de uma para outra)";
    const float largura = ImGui::CalcTextSize(posicao.c_str()).x;
    ImGui::SameLine();
    const float direita = ImGui::GetWindowContentRegionMax().x - largura;
    // Moves the text only to the right, so in a narrow pane it follows the buttons instead of
    // covering them.
    if (direita > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(direita);
    textoColorido(corTextoFraco, posicao.c_str());
}

}  // namespace

AcaoDaGaleria desenharGaleria(EstadoGaleria& galeria, std::vector<ImagemComPrevia>& itens, ImFont* negrito,
                              const GanchosDaGaleria& ganchos) {
    AcaoDaGaleria acao;
    bool apareceu = false;
    if (!popupCentrado("##galeria", 0.94f, 0.94f, apareceu)) return acao;
    const float u = escalaDaInterface();
    titulo(negrito, "Imagens do perfil " + galeria.perfil);
    ImGui::SameLine(0.0f, 20.0f * u);
    filtroDeTipos(galeria);

    std::vector<int> mostrados = mostradosDaGaleria(itens, galeria.filtroTipo);
    // Has to come after filtering and before `atual` is used as an index, since the item list or
    // the filter may have changed.
    prenderAtual(galeria, itens.size(), mostrados);
    if (!mostrados.empty()) ganchos.acompanhar();

    // While a text field is active the arrows belong to its caret, and Escape must not close the
    // gallery. The hook's flag lets the caller block these keys as well.
    const bool livre = !ImGui::IsAnyItemActive() && ganchos.teclasLivres;
    bool rolar = apareceu;
    if (livre && !mostrados.empty()) {
        const int antes = galeria.atual;
        // The true argument enables key repeat, so holding the arrow keeps moving through the
        // images.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_LeftArrow), true)) {
            galeria.atual = vizinhaNaGaleria(mostrados, galeria.atual, -1);
        }
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_RightArrow), true)) {
            galeria.atual = vizinhaNaGaleria(mostrados, galeria.atual, +1);
        }
        // Scrolls only if the index really changed, leaving the user's own scroll position alone
        // on other frames.
        rolar |= antes != galeria.atual;
    }

    const ImVec2 disponivel = ImGui::GetContentRegionAvail();
    const float altura = disponivel.y - alturaDaLinhaDeBaixo();
    // The list takes 30% of the width up to 420 units: 300 of 1000, but 420 of 2000 at scale 1.
    ImGui::BeginChild("lista", ImVec2(std::round(std::min(420.0f * u, disponivel.x * 0.3f)), altura), true);
    lista(galeria, itens, mostrados, rolar, ganchos);
    ImGui::EndChild();
    ImGui::SameLine(0.0f, 10.0f * u);
    ImGui::BeginChild("escolhida", ImVec2(0.0f, altura), true);
    // With nothing to show the pane stays empty and the save and remove requests remain false.
    // EndChild is still called, as ImGui requires whatever BeginChild returned.
    if (!mostrados.empty()) {
        vistaDaAtual(galeria, itens[static_cast<std::size_t>(galeria.atual)], mostrados, negrito, acao, ganchos);
    }
    ImGui::EndChild();

    linhaDeBaixo();
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x -
                         larguraDosBotoes({"Carregar...", "Do banco...", "Fechar"}));
    acao.carregar = ImGui::Button("Carregar...");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Acrescenta uma imagem do computador a este perfil");
    ImGui::SameLine();
    acao.doBanco = ImGui::Button("Do banco...");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Acrescenta uma imagem de outro perfil, já guardada no programa");
    ImGui::SameLine();
    acao.fechar = ImGui::Button("Fechar") || (livre && escapeLivre());

    // Runs before EndPopup, so whatever the hook draws or opens is nested in the gallery's popup.
    ganchos.sobrepostas();
    if (acao.fechar) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return acao;
}

}  // namespace tela
