/*
 * Draws, once per frame, the modal popup in which a new image gets its type, title and notes
 * before it joins a profile. A frame opens or continues the popup, sets aside the height the form
 * and buttons will need, gives the rest to the preview, edits the fields and then reads the
 * buttons. What must survive between frames lives in the caller's ImagemNova; loading and storing
 * are left to the two callbacks.
 */
#include "veiculos/tela_guardar_imagem.h"

#include <imgui.h>

#include "tela/osciloscopio/tema.h"
#include "veiculos/tela_imagens.h"

namespace tela {

RespostaDaImagemNova desenharGuardarImagem(ImagemNova& imagem, ImFont* negrito, const std::string& motivo,
                                           const std::function<void(ImagemNova&)>& carregar,
                                           const std::function<bool()>& guardar) {
    bool apareceu = false;
    const bool abria = ImGui::IsPopupOpen("##guardarimagem");
    // Asked before popupCentrado, which opens the popup itself: asked afterwards, the answer would
    // already be yes and the preview would not be loaded.
    if (!abria) carregar(imagem);
    if (!popupCentrado("##guardarimagem", 0.80f, 0.88f, apareceu)) return RespostaDaImagemNova::nenhuma;
    const float u = escalaDaInterface();
    titulo(negrito, "Guardar imagem no perfil " + imagem.perfil);
    textoColoridoQuebrado(corTextoFraco, "Confira a imagem, escolha o tipo e escreva o título e as observações. Ela "
                                         "se junta às outras imagens do perfil.");
    ImGui::Dummy(ImVec2(0.0f, 4.0f * u));

    const ImGuiStyle& estilo = ImGui::GetStyle();
    const float formulario = 3.0f * ImGui::GetFrameHeightWithSpacing() + 110.0f * u +
                             ImGui::GetTextLineHeightWithSpacing() + 10.0f * u;
    const float motivoAltura = motivo.empty() ? 0.0f : ImGui::GetTextLineHeightWithSpacing();
    // The preview gets what the form, the optional reason line and the button row leave over. The
    // floor of 1 matters in a small window, because BeginChild reads zero or a negative size as
    // "fill what remains".
    const ImVec2 caixa(ImGui::GetContentRegionAvail().x,
                       std::max(1.0f, ImGui::GetContentRegionAvail().y - alturaDaLinhaDeBaixo() - formulario -
                                          motivoAltura));
    const float topo = ImGui::GetCursorPosY();
    if (imagem.textura) {
        imagemAjustada(imagem.textura, imagem.largura, imagem.altura, caixa);
        // The fitted image can be shorter than its box, so the cursor goes to the end of the box
        // and the fields keep their place whatever the proportions.
        ImGui::SetCursorPosY(topo + caixa.y + estilo.ItemSpacing.y);
    } else {
        ImGui::BeginChild("semPrevia", caixa);
        if (imagem.carregando) {
            textoColorido(corTextoFraco, "Carregando...");
        } else {
            textoColoridoQuebrado(corAviso, "Não consegui mostrar a prévia desta imagem.");
        }
        ImGui::EndChild();
    }
    ImGui::Dummy(ImVec2(0.0f, 4.0f * u));

    nucleo::ImagemPerfil campos;
    campos.tipo = imagem.tipo;
    campos.titulo = imagem.titulo;
    campos.texto = imagem.notas;
    editarImagem(campos, 110.0f * u, "Ex.: 850 rpm, motor quente. O que observar na onda.", apareceu);
    imagem.tipo = campos.tipo;
    imagem.titulo = campos.titulo;
    imagem.notas = campos.texto;

    if (!motivo.empty()) textoColorido(corRuim, motivo.c_str());
    linhaDeBaixo();
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - larguraDosBotoes({"Cancelar", "Guardar"}));
    RespostaDaImagemNova resposta = RespostaDaImagemNova::nenhuma;
    bool fechar = false;
    if (ImGui::Button("Cancelar") || escapeLivre()) {
        resposta = RespostaDaImagemNova::cancelar;
        fechar = true;
    }
    ImGui::SameLine();
    // Cancel wins: if Escape arrives in the same frame as this click, guardar is not called.
    if (ImGui::Button("Guardar") && resposta == RespostaDaImagemNova::nenhuma) {
        resposta = RespostaDaImagemNova::guardar;
        // When guardar returns false the popup stays open, yet the answer is still `guardar`; the
        // caller can't take that answer as proof of storage.
        fechar = guardar();
    }
    if (fechar) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return resposta;
}

}  // namespace tela
