/*
 * Draws the annotations with Dear ImGui and turns mouse and keyboard input into changes or
 * requests. tratarAnotacoes does the work of a frame: it draws, finds what is under the mouse,
 * then looks at a running drag, the handles, the bodies and the keys, in that order. Moves,
 * resizes and turns are written straight into the annotation, while opening the editor and
 * removing are returned as requests. Drawing has to come before the hit test, because it is what
 * measures the text. The menus, the editor and the colour picker share one list of recent colours.
 */
#include "tela/osciloscopio/anotacoes_na_tela.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "imgui_stdlib.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr int kPontosDaElipse = 72;

ImVec2 emPixels(const AnotacaoNaTela& a, Ponto c, float s, float la, float lb) {
    const Ponto p = pontoDaAnotacao(a, c, s, la, lb);
    return {p.x, p.y};
}

void desenharTexto(ImDrawList* lista, AnotacaoNaTela& a, Ponto c, float s, ImFont* fonte, ImU32 cor) {
    const float tamanho = a.tamanho * s;
    // Empty text is measured as one space, so the annotation keeps a box that can be hit and
    // selected.
    const char* texto = a.texto.empty() ? " " : a.texto.c_str();
    const ImVec2 t = fonte->CalcTextSizeA(tamanho, 1e9f, 0.0f, texto);
    // Stored in interface units plus a margin: text 100 px wide at scale 2 gives 100 / 2 / 2 + 4 =
    // 29.
    a.meiaLargura = t.x / 2.0f / s + 4.0f;
    a.meiaAltura = t.y / 2.0f / s + 2.0f;
    // AddText writes upright glyphs, so the vertices it adds from this index on are turned around
    // the centre afterwards. Earlier vertices belong to other drawings and must not move.
    const int antes = lista->VtxBuffer.Size;
    lista->AddText(fonte, tamanho, ImVec2(c.x - t.x / 2.0f, c.y - t.y / 2.0f), cor, a.texto.c_str());
    const float cs = std::cos(a.angulo);
    const float sn = std::sin(a.angulo);
    for (int i = antes; i < lista->VtxBuffer.Size; ++i) {
        ImVec2& v = lista->VtxBuffer[i].pos;
        const float dx = v.x - c.x;
        const float dy = v.y - c.y;
        v = ImVec2(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs);
    }
}

void desenharUma(ImDrawList* lista, AnotacaoNaTela& a, Ponto c, float s, ImFont* fonte) {
    const ImU32 cor = ImGui::ColorConvertFloat4ToU32(ImVec4(a.cor[0], a.cor[1], a.cor[2], a.cor[3]));
    const float t = a.espessura * s;
    const float l = a.meiaLargura;
    const float h = a.meiaAltura;
    switch (a.tipo) {
        case TipoAnotacao::texto: desenharTexto(lista, a, c, s, fonte, cor); break;
        case TipoAnotacao::seta: {
            // The head grows with the line, 3 x 3.5 + 6 = 16.5 at the default thickness, but is
            // never longer than the half length.
            const float cabeca = std::min(a.espessura * 3.5f + 6.0f, l);
            // The shaft stops short of the tip, so a thick line doesn't stick out past the point.
            // With a half length of 60 and a head of 16.5 it ends at 46.8, inside the triangle,
            // whose base is at 36.9.
            lista->AddLine(emPixels(a, c, s, -l, 0.0f), emPixels(a, c, s, l - 0.8f * cabeca, 0.0f), cor, t);
            lista->AddTriangleFilled(emPixels(a, c, s, l, 0.0f), emPixels(a, c, s, l - 1.4f * cabeca, 0.75f * cabeca),
                                     emPixels(a, c, s, l - 1.4f * cabeca, -0.75f * cabeca), cor);
            break;
        }
        case TipoAnotacao::linha: lista->AddLine(emPixels(a, c, s, -l, 0.0f), emPixels(a, c, s, l, 0.0f), cor, t); break;
        case TipoAnotacao::retangulo:
        case TipoAnotacao::quadrado: {
            const ImVec2 p[] = {emPixels(a, c, s, -l, -h), emPixels(a, c, s, l, -h), emPixels(a, c, s, l, h),
                                emPixels(a, c, s, -l, h)};
            lista->AddPolyline(p, 4, cor, ImDrawFlags_Closed, t);
            break;
        }
        case TipoAnotacao::circulo:
        case TipoAnotacao::elipse: {
            // The outline is built from 72 points, one for every 5 degrees, in local coordinates,
            // so a rotated ellipse comes out right.
            ImVec2 p[kPontosDaElipse];
            for (int i = 0; i < kPontosDaElipse; ++i) {
                const float th = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kPontosDaElipse;
                p[i] = emPixels(a, c, s, l * std::cos(th), h * std::sin(th));
            }
            lista->AddPolyline(p, kPontosDaElipse, cor, ImDrawFlags_Closed, t);
            break;
        }
    }
}

Ponto centroNaArea(const AnotacaoNaTela& a, const AreaDosRotulos& area) {
    return {area.esquerda + area.largura * a.x, area.topo + area.altura * a.y};
}

// Desenha todas (o texto recalcula as suas meias medidas); devolve a do mouse ou -1.
int desenharAnotacoes(std::vector<AnotacaoNaTela>& anotacoes, const AreaDosRotulos& area, ImFont* negrito,
                      bool reageAoMouse) {
    const float s = escalaDaInterface();
    ImFont* fonte = negrito != nullptr ? negrito : ImGui::GetFont();
    ImDrawList* lista = ImGui::GetWindowDrawList();
    // The whole list is drawn before the hit test below, so the text boxes tested there have this
    // frame's measurements.
    for (AnotacaoNaTela& a : anotacoes) {
        desenharUma(lista, a, centroNaArea(a, area), s, fonte);
    }
    if (!reageAoMouse) return -1;
    const ImVec2 m = ImGui::GetMousePos();
    // Goes from last to first because later annotations are drawn on top, and the topmost one
    // should take the mouse.
    for (int i = static_cast<int>(anotacoes.size()) - 1; i >= 0; --i) {
        const AnotacaoNaTela& a = anotacoes[static_cast<std::size_t>(i)];
        const Ponto c = centroNaArea(a, area);
        if (acertaAnotacao(a, pontoLocal(a, c, s, {m.x, m.y}))) return i;
    }
    return -1;
}

// A handle's position in pixels and the drag that starts when it is pressed.
struct Alca {
    Ponto centro;
    int arraste = kSemArraste;
};

constexpr float kRaioDaAlca = 5.5f;
// Larger than the drawn radius, so a handle can be caught slightly outside its circle.
constexpr float kAlcanceDaAlca = 9.0f;
// Must match the 3 units that redimensionar subtracts, or a shape changes size as soon as its
// corner is grabbed.
constexpr float kFolgaDaSelecao = 3.0f;
constexpr float kHasteDoGiro = 26.0f;

// Desenha o contorno da seleção e devolve as alças, na ordem em que são desenhadas.
std::vector<Alca> desenharSelecao(ImDrawList* lista, const AnotacaoNaTela& a, Ponto c, float s) {
    const float l = a.meiaLargura;
    const float h = a.meiaAltura;
    std::vector<Alca> alcas;
    // Arrows and lines get a handle at each end, since moving an end sets both length and angle.
    // Other types get an outline, one size handle at the local lower right corner and a rotation
    // handle above the top.
    if (a.tipo == TipoAnotacao::seta || a.tipo == TipoAnotacao::linha) {
        alcas.push_back({pontoDaAnotacao(a, c, s, -l, 0.0f), kArrasteInicio});
        alcas.push_back({pontoDaAnotacao(a, c, s, l, 0.0f), kArrasteFim});
    } else {
        const float fl = l + kFolgaDaSelecao;
        const float fh = h + kFolgaDaSelecao;
        const ImU32 cor = corImGui32((*paletaGrafico)[graficoTexto], 0.55f);
        const ImVec2 p[] = {emPixels(a, c, s, -fl, -fh), emPixels(a, c, s, fl, -fh), emPixels(a, c, s, fl, fh),
                            emPixels(a, c, s, -fl, fh)};
        lista->AddPolyline(p, 4, cor, ImDrawFlags_Closed, 1.0f * s);
        // The stem is given in local coordinates, so it and its handle turn with the annotation.
        lista->AddLine(emPixels(a, c, s, 0.0f, -fh), emPixels(a, c, s, 0.0f, -(h + kHasteDoGiro)), cor, 1.0f * s);
        alcas.push_back({pontoDaAnotacao(a, c, s, fl, fh), kArrasteTamanho});
        alcas.push_back({pontoDaAnotacao(a, c, s, 0.0f, -(h + kHasteDoGiro)), kArrasteGiro});
    }
    for (const Alca& alca : alcas) {
        const ImU32 miolo = alca.arraste == kArrasteGiro ? IM_COL32(77, 171, 247, 255) : IM_COL32(255, 255, 255, 255);
        lista->AddCircleFilled(ImVec2(alca.centro.x, alca.centro.y), kRaioDaAlca * s, miolo);
        lista->AddCircle(ImVec2(alca.centro.x, alca.centro.y), kRaioDaAlca * s, IM_COL32(27, 31, 36, 255), 0, 1.5f * s);
    }
    return alcas;
}

void aplicarArraste(CampoDasAnotacoes& campo, AnotacaoNaTela& a, const AreaDosRotulos& area, Ponto m, float s) {
    const Ponto c = centroNaArea(a, area);
    // Read again in each frame of the drag, so snapping can be switched on or off halfway.
    const bool passo = ImGui::GetIO().KeyShift;
    switch (campo.arraste) {
        case kArrasteMover:
            // For a move, deslocamento is the grab point relative to the centre, in pixels.
            // Grabbed 10 px to the right, with the mouse at 310 in an area starting at 100 and
            // 1000 wide, x becomes (310 - 10 - 100) / 1000 = 0.2.
            a.x = std::clamp((m.x - campo.deslocamento[0] - area.esquerda) / std::max(area.largura, 1.0f), 0.0f, 1.0f);
            a.y = std::clamp((m.y - campo.deslocamento[1] - area.topo) / std::max(area.altura, 1.0f), 0.0f, 1.0f);
            break;
        case kArrasteTamanho:
            // For a resize, deslocamento is the grab point in local units. Measuring against the
            // start of the drag, not the previous frame, keeps text growth from compounding.
            redimensionar(a, pontoLocal(a, c, s, m), std::hypot(campo.deslocamento[0], campo.deslocamento[1]),
                          campo.tamanhoNoArraste);
            break;
        case kArrasteGiro: a.angulo = anguloDoGiro(c, m, passo); break;
        case kArrasteInicio:
        case kArrasteFim:
            moverPonta(a, campo.arraste == kArrasteInicio, m, area.esquerda, area.topo, area.largura, area.altura, s,
                       passo);
            break;
        default: break;
    }
}

const char* dicaDaAlca(int arraste) {
    switch (arraste) {
        case kArrasteGiro: return "Arraste para girar. Com Shift, de 15 em 15 graus";
        case kArrasteTamanho: return "Arraste para mudar o tamanho";
        default: return "Arraste a ponta. Com Shift, de 15 em 15 graus";
    }
}

struct CorPronta {
    const char* nome;
    int r, g, b;
};
constexpr CorPronta kCoresProntas[] = {{"Vermelho", 255, 77, 79},  {"Amarelo", 255, 212, 59}, {"Verde", 81, 207, 102},
                                       {"Azul", 77, 171, 247},     {"Laranja", 255, 146, 43}, {"Branco", 255, 255, 255},
                                       {"Preto", 17, 17, 17}};

// Um quadrado de cor clicável; verdadeiro no clique.
bool amostraDeCor(const char* id, const std::array<float, 4>& cor, float lado) {
    // The built-in tooltip is turned off; seletorDeCor shows the colour's name for the ready-made
    // ones instead.
    return ImGui::ColorButton(id, ImVec4(cor[0], cor[1], cor[2], cor[3]), ImGuiColorEditFlags_NoTooltip,
                              ImVec2(lado, lado));
}

}  // namespace

// Holds a type only in the frame in which an item is clicked. When annotations aren't shown, the
// items are disabled and a line below tells the user why.
std::optional<TipoAnotacao> itensDeNovaAnotacao(bool mostradas) {
    std::optional<TipoAnotacao> tipo;
    ImGui::BeginDisabled(!mostradas);
    if (ImGui::MenuItem("Adicionar texto aqui")) tipo = TipoAnotacao::texto;
    if (ImGui::BeginMenu("Adicionar desenho aqui")) {
        for (TipoAnotacao t : {TipoAnotacao::seta, TipoAnotacao::linha, TipoAnotacao::retangulo, TipoAnotacao::quadrado,
                               TipoAnotacao::circulo, TipoAnotacao::elipse}) {
            if (ImGui::MenuItem(nomeDaAnotacao(t))) tipo = t;
        }
        ImGui::EndMenu();
    }
    ImGui::EndDisabled();
    if (!mostradas) ImGui::TextColored(corImGui(corTextoFraco), "Pare o osciloscópio, com sinal na tela, para anotar");
    return tipo;
}

// Call it in every frame; abrir is needed only in the one that opens the popup. Edits go straight
// into the annotation, so closing undoes nothing. The result is true on Escape or the button,
// while a click outside closes the popup and gives false.
bool editorDaAnotacao(AnotacaoNaTela& a, bool abrir, std::vector<std::uint32_t>& recentes) {
    if (abrir) ImGui::OpenPopup("editarAnotacao");
    if (!ImGui::BeginPopup("editarAnotacao")) return false;
    const float s = escalaDaInterface();
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    bool pronto = escape;
    // On Escape the fields are skipped for this frame, because the text field would take the key
    // as a cancel and restore the earlier text.
    if (!escape) {
        ImGui::PushItemWidth(300.0f * s);
        if (a.tipo == TipoAnotacao::texto) {
            ImGui::TextUnformatted("Texto da anotação");
            // Focus is requested only as the popup appears; asking in each frame would pull it
            // back from the slider and the colours.
            if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
            ImGui::InputTextMultiline("##texto", &a.texto, ImVec2(300.0f * s, 80.0f * s));
            ImGui::SliderFloat("##tam", &a.tamanho, 10.0f, 160.0f, "Tamanho %.0f");
        } else {
            ImGui::TextUnformatted(nomeDaAnotacao(a.tipo));
            ImGui::SliderFloat("##esp", &a.espessura, 1.0f, 10.0f, "Espessura %.0f");
        }
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        ImGui::TextUnformatted(a.tipo == TipoAnotacao::texto ? "Cor do texto" : "Cor do desenho");
        ImGui::PopItemWidth();
        seletorDeCor(a.cor, 300.0f * s, recentes);
        pronto = ImGui::Button("Pronto");
    }
    if (pronto) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return pronto;
}

PedidosDasAnotacoes tratarAnotacoes(CampoDasAnotacoes campo, const AreaDosRotulos& area, ImFont* negrito,
                                    bool reageAoMouse, bool mostrarSelecao) {
    PedidosDasAnotacoes pedidos;
    pedidos.sobre = desenharAnotacoes(campo.anotacoes, area, negrito, reageAoMouse);
    // The list may have become shorter since the last frame. Clearing a stale selection together
    // with its drag is what makes the indexing by sel further down valid.
    if (campo.selecionada < 0 || campo.selecionada >= static_cast<int>(campo.anotacoes.size())) {
        campo.selecionada = -1;
        campo.arraste = kSemArraste;
    }
    const float s = escalaDaInterface();
    const ImVec2 mi = ImGui::GetMousePos();
    const Ponto m{mi.x, mi.y};
    const int sel = campo.selecionada;
    std::vector<Alca> alcas;
    // When the selection is hidden the handle list stays empty, so no handle can be grabbed
    // either.
    if (sel >= 0 && mostrarSelecao) {
        const AnotacaoNaTela& a = campo.anotacoes[static_cast<std::size_t>(sel)];
        alcas = desenharSelecao(ImGui::GetWindowDrawList(), a, centroNaArea(a, area), s);
    }
    // A running drag comes before everything else: while the button is held, handles, other
    // annotations and keys are not looked at, even if the mouse passes over them.
    if (campo.arraste != kSemArraste) {
        if (ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
            aplicarArraste(campo, campo.anotacoes[static_cast<std::size_t>(sel)], area, m, s);
            ImGui::SetMouseCursor(campo.arraste == kArrasteMover ? ImGuiMouseCursor_ResizeAll : ImGuiMouseCursor_Hand);
            pedidos.sobre = sel;
            pedidos.tratada = true;
            return pedidos;
        }
        // The button was released, so the drag ends and the rest of this frame is handled as
        // usual.
        campo.arraste = kSemArraste;
    }
    const Alca* naAlca = nullptr;
    if (reageAoMouse) {
        for (const Alca& alca : alcas) {
            // The loop doesn't stop at the first match, so where handles overlap the one drawn
            // last wins.
            if (std::hypot(m.x - alca.centro.x, m.y - alca.centro.y) <= kAlcanceDaAlca * s) naAlca = &alca;
        }
    }
    // Handles are tested before bodies, so one lying over another annotation can still be used.
    if (naAlca != nullptr) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        pedidos.sobre = sel;
        pedidos.tratada = true;
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            const AnotacaoNaTela& a = campo.anotacoes[static_cast<std::size_t>(sel)];
            // Kept in local coordinates as the starting distance for redimensionar; the annotation
            // itself doesn't change until the next frame.
            const Ponto local = pontoLocal(a, centroNaArea(a, area), s, m);
            campo.arraste = naAlca->arraste;
            campo.deslocamento = {local.x, local.y};
            campo.tamanhoNoArraste = a.tamanho;
        } else if (!ImGui::IsAnyMouseDown()) {
            ImGui::SetTooltip("%s", dicaDaAlca(naAlca->arraste));
        }
        return pedidos;
    }
    if (pedidos.sobre >= 0) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll);
        pedidos.tratada = true;
        // The second press of a double click also counts as a click, so the double click is tested
        // first; otherwise it would start a move instead of opening the editor.
        if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
            campo.selecionada = pedidos.editar = pedidos.sobre;
        } else if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
            const AnotacaoNaTela& a = campo.anotacoes[static_cast<std::size_t>(pedidos.sobre)];
            const Ponto c = centroNaArea(a, area);
            campo.selecionada = pedidos.sobre;
            campo.arraste = kArrasteMover;
            campo.deslocamento = {m.x - c.x, m.y - c.y};
        }
    } else if (reageAoMouse && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        // A click on an empty spot clears the selection but leaves tratada unset.
        campo.selecionada = -1;
    }
    // Keys act only when no widget, text field or popup is in use, so Delete typed in the editor
    // doesn't remove the annotation being edited.
    const bool livre = !ImGui::IsAnyItemActive() && !ImGui::GetIO().WantTextInput &&
                       !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    if (campo.selecionada >= 0 && livre) {
        // Only asks for the removal; the list is left as it is here, and the index goes back in
        // the request.
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Delete), false)) pedidos.remover = campo.selecionada;
        if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) campo.selecionada = -1;
    }
    return pedidos;
}

// Writes the colour in place and returns true in the frames in which it changed. A width of zero
// or less uses the default of 230 units.
bool seletorDeCor(std::array<float, 4>& cor, float largura, std::vector<std::uint32_t>& recentes) {
    const float s = escalaDaInterface();
    if (largura <= 0.0f) largura = 230.0f * s;
    // Sized for eight squares and seven gaps in a row, enough for the full list of recent colours.
    // A width of 300 at scale 1 gives squares of 34 and gaps of 4; what rounding down leaves over
    // goes into the gaps.
    const float lado = std::floor((largura - 28.0f * s) / 8.0f);
    const float vao = (largura - 8.0f * lado) / 7.0f;
    bool mudou = false;
    ImGui::TextColored(corImGui(corTextoFraco), "Prontas");
    for (std::size_t i = 0; i < std::size(kCoresProntas); ++i) {
        const CorPronta& p = kCoresProntas[i];
        const std::array<float, 4> pronta{p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1.0f};
        if (i > 0) ImGui::SameLine(0.0f, vao);
        // The squares share one label, so the index is needed to tell them apart.
        ImGui::PushID(static_cast<int>(i));
        if (amostraDeCor("##pronta", pronta, lado)) {
            cor = pronta;
            lembrarCor(recentes, empacotarCor(cor));
            mudou = true;
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", p.nome);
        ImGui::PopID();
    }
    if (!recentes.empty()) {
        ImGui::TextColored(corImGui(corTextoFraco), "Usadas há pouco");
        // Works on a copy, because lembrarCor reorders the original while the squares are still
        // being drawn.
        const std::vector<std::uint32_t> lista = recentes;
        for (std::size_t i = 0; i < lista.size(); ++i) {
            if (i > 0) ImGui::SameLine(0.0f, vao);
            ImGui::PushID(static_cast<int>(i));
            if (amostraDeCor("##recente", desempacotarCor(lista[i]), lado)) {
                cor = desempacotarCor(lista[i]);
                lembrarCor(recentes, lista[i]);
                mudou = true;
            }
            ImGui::PopID();
        }
    }
    ImGui::Dummy(ImVec2(0.0f, 2.0f * s));
    ImGui::TextColored(corImGui(corTextoFraco), "Personalizada");
    ImGui::PushItemWidth(largura);
    if (ImGui::ColorPicker4("##livre", cor.data(),
                            ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_PickerHueBar |
                                ImGuiColorEditFlags_DisplayHex | ImGuiColorEditFlags_NoSidePreview))
        mudou = true;
    ImGui::PopItemWidth();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Arraste no quadrado e na barra de cores, ou digite o código (#RRGGBB).\n"
                          "A barra de baixo deixa a cor transparente");
    // Remembered only when the edit ends; otherwise one drag across the picker would fill the list
    // with in-between colours.
    if (ImGui::IsItemDeactivatedAfterEdit()) lembrarCor(recentes, empacotarCor(cor));
    return mudou;
}

// Colour, size, thickness and angle change in place. Editing, duplicating and removing are
// returned for the caller to carry out, so the annotation stays valid until the menu has been
// drawn.
PedidoDoMenuDaAnotacao menuDeUmaAnotacao(AnotacaoNaTela& a, std::vector<std::uint32_t>& recentes) {
    const float s = escalaDaInterface();
    const bool texto = a.tipo == TipoAnotacao::texto;
    PedidoDoMenuDaAnotacao pedido = PedidoDoMenuDaAnotacao::nada;
    ImGui::TextColored(corImGui(corTextoFraco), "%s", nomeDaAnotacao(a.tipo));
    ImGui::Separator();
    if (ImGui::MenuItem(texto ? "Editar o texto e a cor..." : "Editar a cor...", "Duplo clique"))
        pedido = PedidoDoMenuDaAnotacao::editar;
    // Just shows the current colour; a click on it is ignored.
    amostraDeCor("##atual", a.cor, 14.0f * s);
    ImGui::SameLine(0.0f, 6.0f * s);
    if (ImGui::BeginMenu("Cor")) {
        seletorDeCor(a.cor, 0.0f, recentes);
        ImGui::EndMenu();
    }
    ImGui::SetNextItemWidth(200.0f * s);
    if (texto)
        ImGui::SliderFloat("##tamanho", &a.tamanho, 10.0f, 160.0f, "Tamanho %.0f");
    else
        ImGui::SliderFloat("##esp", &a.espessura, 1.0f, 10.0f, "Espessura %.0f");
    // Whole turns are dropped for display, so 390 degrees shows as 30. The stored angle is
    // rewritten only when the slider moves, so opening the menu doesn't alter it.
    float graus = std::fmod(a.angulo * 180.0f / std::numbers::pi_v<float>, 360.0f);
    ImGui::SetNextItemWidth(200.0f * s);
    if (ImGui::SliderFloat("##ang", &graus, -180.0f, 180.0f, "Ângulo %.0f°"))
        a.angulo = graus * std::numbers::pi_v<float> / 180.0f;
    if (ImGui::MenuItem("Ângulo 0°")) a.angulo = 0.0f;
    if (ImGui::MenuItem("Duplicar")) pedido = PedidoDoMenuDaAnotacao::duplicar;
    if (ImGui::MenuItem("Remover", "Delete")) pedido = PedidoDoMenuDaAnotacao::remover;
    return pedido;
}

}  // namespace tela
