/*
 * Draws the measurement labels over the plot and handles dragging them, plus the popup that adds,
 * changes or removes them. In each frame desenharRotulos draws the boxes, finds the one under the
 * mouse and passes its index to arrastar; a right-button release then records the target and opens
 * the popup that menuDosRotulos fills. Both functions take CampoDosRotulos by value, but its
 * members are references, so their writes reach the owner's state. An index of -1 in arrastado or
 * doMenu means no label.
 */
#include "tela/osciloscopio/rotulos_na_tela.h"

#include "nucleo/paleta.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

bool indiceValido(int i, const std::vector<RotuloNaTela>& rotulos) {
    return i >= 0 && i < static_cast<int>(rotulos.size());
}

// The mask keeps the channel within the four palette entries that start at graficoCanal: 5 becomes
// 1.
const Cor& corDoCanal(int canal) { return (*paletaGrafico)[graficoCanal + static_cast<std::size_t>(canal & 3)]; }

// Runs one step of the drag. A click on a box stores its index and the grab offset, later frames
// move the label, and releasing the button ends it. The new position is used by the next drawing,
// since desenharRotulos calls this after its loop.
void arrastar(CampoDosRotulos& campo, const AreaDosRotulos& area, int sobre) {
    const ImVec2 mouse = ImGui::GetMousePos();
    if (indiceValido(campo.arrastado, campo.rotulos)) {
        if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
            campo.arrastado = -1;
            return;
        }
        RotuloNaTela& r = campo.rotulos[static_cast<std::size_t>(campo.arrastado)];
        // Subtracting the grab offset keeps the box from jumping its corner to the mouse. With the
        // area starting at 100 and 400 wide, a box held 10 pixels in and the mouse at 310, x
        // becomes (310 - 10 - 100) / 400 = 0.5.
        fracaoNaArea(area, mouse.x - campo.arraste[0], mouse.y - campo.arraste[1], &r.x, &r.y);
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
        return;
    }
    // Drops an index that no longer fits the list, for instance after labels were removed, so it
    // cannot grab a label added later.
    campo.arrastado = -1;
    if (sobre < 0) return;
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    // sobre comes from the loop in desenharRotulos, which has just filled the rectangle at that
    // index.
    const Retangulo& caixa = campo.retangulos[static_cast<std::size_t>(sobre)];
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        campo.arrastado = sobre;
        campo.arraste = {mouse.x - caixa.x0, mouse.y - caixa.y0};
    } else if (!ImGui::IsAnyMouseDown()) {
        ImGui::SetTooltip("Arraste para mover.\nBotão direito: trocar a medida ou remover");
    }
}

}  // namespace

void desenharRotulos(CampoDosRotulos campo, const AreaDosRotulos& area, const std::vector<ValorNaTela>& valores,
                     ImFont* negrito) {
    // The second flag keeps the hover true while another item is active, such as a control being
    // held down with the mouse.
    const bool janelaSobMouse = ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows |
                                                       ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ImVec2 mouse = ImGui::GetMousePos();
    const float s = escalaDaInterface();
    const float p = 6.0f * s;
    ImFont* fonte = negrito != nullptr ? negrito : ImGui::GetFont();
    const float tamanho = 18.0f * s;
    ImDrawList* lista = ImGui::GetWindowDrawList();
    // Starts each frame with one default rectangle per label, so the indices match rotulos and a
    // label that is not drawn keeps no old box.
    campo.retangulos.assign(campo.rotulos.size(), Retangulo{});
    int sobre = -1;
    // Stops at the shorter of the two lists, so a label without an entry in valores is not drawn.
    for (std::size_t i = 0; i < campo.rotulos.size() && i < valores.size(); ++i) {
        if (!valores[i].desenhar) continue;
        const RotuloNaTela& r = campo.rotulos[i];
        const std::string nome = nomeDoRotulo(r);
        const ImVec2 tn = fonte->CalcTextSizeA(tamanho, 1e9f, 0.0f, nome.c_str());
        const ImVec2 tv = fonte->CalcTextSizeA(tamanho, 1e9f, 0.0f, valores[i].valor.c_str());
        // The box is the two texts side by side plus the padding p on both sides; the value later
        // starts tn.x after the name.
        const Retangulo caixa = caixaDoRotulo(area, r.x, r.y, tn.x + tv.x + 2.0f * p, std::max(tn.y, tv.y) + 2.0f * p);
        campo.retangulos[i] = caixa;
        const bool emCima = janelaSobMouse && caixa.contem(mouse.x, mouse.y);
        // Where boxes overlap the last one wins, which is also the one painted on top.
        if (emCima) sobre = static_cast<int>(i);
        const Cor& cor = corDoCanal(r.canal);
        const bool arrastado = campo.arrastado == static_cast<int>(i);
        lista->AddRectFilled(ImVec2(caixa.x0, caixa.y0), ImVec2(caixa.x1, caixa.y1),
                             corImGui32((*paletaGrafico)[graficoFundoRotulo], 0.92f), 4.0f * s);
        lista->AddRect(ImVec2(caixa.x0, caixa.y0), ImVec2(caixa.x1, caixa.y1),
                       corImGui32(cor, emCima || arrastado ? 1.0f : 0.6f), 4.0f * s, 0, emCima ? 2.0f * s : 1.0f * s);
        lista->AddText(fonte, tamanho, ImVec2(caixa.x0 + p, caixa.y0 + p), corImGui32(cor), nome.c_str());
        lista->AddText(fonte, tamanho, ImVec2(caixa.x0 + p + tn.x, caixa.y0 + p),
                       corImGui32((*paletaGrafico)[graficoTexto]), valores[i].valor.c_str());
    }
    arrastar(campo, area, sobre);
    // The popup opens only when no label is being dragged and no other popup is open at any level.
    // Without the latter test, a right click meant for an open menu could also replace the target
    // here.
    if (janelaSobMouse && !indiceValido(campo.arrastado, campo.rotulos) &&
        ImGui::IsMouseReleased(ImGuiMouseButton_Right) &&
        !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel)) {
        // A click outside the labels stores -1, which makes menuDosRotulos offer to add one. The
        // click is kept as fractions of the area, the form RotuloNaTela uses, so the new label
        // starts there.
        campo.doMenu = sobre;
        fracaoNaArea(area, mouse.x, mouse.y, &campo.posicaoDoMenu[0], &campo.posicaoDoMenu[1]);
        // ImGui derives the popup id from the current ID stack, so menuDosRotulos must run in the
        // same window and ID scope to find it.
        ImGui::OpenPopup("rotulos");
    }
}

// Writes canal and medida only when an item is chosen, so the caller must look at the result
// before using them.
bool escolherMedidaNoMenu(const nucleo::Perfil& perfil, int* canal, int* medida) {
    bool algum = false;
    bool escolheu = false;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& cp = perfil.canais[static_cast<std::size_t>(c)];
        if (!cp.ligado) continue;
        algum = true;
        ImGui::PushStyleColor(ImGuiCol_Text, corImGui(coresDosCanais[static_cast<std::size_t>(c)]));
        // ImGui takes the id only from the part starting at ###, so renaming a channel does not
        // change the identity of its submenu.
        const std::string rotulo = nucleo::textoCH(c) + " " + cp.nome + "###canal" + std::to_string(c);
        const bool aberto = ImGui::BeginMenu(rotulo.c_str());
        // Popped before the early continue, which keeps the colour stack balanced and leaves the
        // measurement items in the normal text colour.
        ImGui::PopStyleColor();
        if (!aberto) continue;
        for (int t = 0; t < nucleo::kTiposDeMedida; ++t) {
            if (ImGui::MenuItem(nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(t)))) {
                *canal = c;
                *medida = t;
                escolheu = true;
            }
        }
        ImGui::EndMenu();
    }
    if (!algum) ImGui::TextColored(corImGui(corTextoFraco), "Ligue um canal para escolher a medida");
    return escolheu;
}

// Serves a clicked label or an empty spot, according to doMenu. pedidos.confirmar must be set,
// since calling an empty std::function throws; the other two callbacks are optional and tested
// first.
void menuDosRotulos(CampoDosRotulos campo, const nucleo::Perfil& perfil, const PedidosDoMenuDosRotulos& pedidos) {
    if (!ImGui::BeginPopup("rotulos")) return;
    auto& rotulos = campo.rotulos;
    // Outside the labels, the annotation menu gets the first chance. When it returns true it has
    // taken over the popup, so only EndPopup remains to be done.
    if (!indiceValido(campo.doMenu, rotulos) && pedidos.menuDaAnotacao && pedidos.menuDaAnotacao()) {
        ImGui::EndPopup();
        return;
    }
    int canal = 0;
    int medida = 0;
    if (indiceValido(campo.doMenu, rotulos)) {
        const RotuloNaTela r = rotulos[static_cast<std::size_t>(campo.doMenu)];
        const std::string nomeDaMedida = nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(r.medida));
        ImGui::TextColored(corImGui(corTextoFraco), "%s", (nucleo::textoCH(r.canal) + " " + nomeDaMedida).c_str());
        ImGui::Separator();
        if (ImGui::BeginMenu("Trocar a medida")) {
            if (escolherMedidaNoMenu(perfil, &canal, &medida)) {
                rotulos[static_cast<std::size_t>(campo.doMenu)].canal = canal;
                rotulos[static_cast<std::size_t>(campo.doMenu)].medida = medida;
            }
            ImGui::EndMenu();
        }
        if (ImGui::MenuItem("Remover este rótulo")) {
            const int indice = campo.doMenu;
            // campo dies when this function returns, so the callback must not capture it. This
            // pointer and the rotulos reference lead to the owner's own objects, which must
            // outlive the pending confirmation.
            int* doMenu = &campo.doMenu;
            pedidos.confirmar("Remover o rótulo",
                              "O rótulo de " + nomeDaMedida + " do " + nucleo::textoCH(r.canal) + " será apagado da tela.",
                              "Remover", [&rotulos, indice, doMenu] {
                                  // Tested again because the list may have become shorter between
                                  // the request and the confirmation.
                                  if (indiceValido(indice, rotulos))
                                      rotulos.erase(rotulos.begin() + indice);
                                  *doMenu = -1;
                              });
        }
    } else {
        if (ImGui::BeginMenu("Adicionar medida aqui")) {
            if (escolherMedidaNoMenu(perfil, &canal, &medida))
                adicionarRotulo(rotulos, {canal, medida, campo.posicaoDoMenu[0], campo.posicaoDoMenu[1]});
            ImGui::EndMenu();
        }
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("Um rótulo com o valor da medida, sobre o gráfico. Arraste para mover");
        ImGui::Separator();
        if (pedidos.novaAnotacao) pedidos.novaAnotacao();
    }
    if (!rotulos.empty()) {
        ImGui::Separator();
        if (ImGui::MenuItem("Remover todos os rótulos")) {
            int* doMenu = &campo.doMenu;
            pedidos.confirmar("Remover todos os rótulos",
                              "Os " + std::to_string(rotulos.size()) + " rótulos de medida desta tela serão apagados.",
                              "Remover todos", [&rotulos, doMenu] {
                                  rotulos.clear();
                                  *doMenu = -1;
                              });
        }
    }
    ImGui::EndPopup();
}

}  // namespace tela
