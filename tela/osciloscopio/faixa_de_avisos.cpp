/*
 * Draws the warning strip and the popup that lists every warning. The first warning gets whatever
 * width remains after room is set aside for the buttons on its right. Clicks write the keys of
 * hidden warnings into `ocultos`, while `avisos` itself is only read, so hiding takes effect when
 * the caller builds a new list. The `corrigir` callback draws the fix button at the current cursor
 * position, both in the strip and in the popup.
 */
#include "tela/osciloscopio/faixa_de_avisos.h"

#include <imgui.h>

#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kLarguraDoPopup = 640.0f;

float larguraDoTexto(const std::string& texto) { return ImGui::CalcTextSize(texto.c_str()).x; }

bool botaoPequeno(const char* rotulo) {
    const float s = escalaDaInterface();
    // Zero vertical padding keeps the button at text height; the 8 px on each side, times the
    // scale, is what the right alignment in desenharFaixaDeAvisos counts on.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(8.0f * s, 0.0f));
    const bool clicado = ImGui::SmallButton(rotulo);
    ImGui::PopStyleVar();
    return clicado;
}

void textoDoPrimeiro(const Aviso& aviso, float largura, std::set<std::string>* ocultos) {
    const std::string texto = encurtarTexto(aviso.texto, largura, larguraDoTexto);
    ImGui::AlignTextToFramePadding();
    textoColorido(aviso.cor, texto.c_str());
    if (!ImGui::IsItemHovered()) return;
    // Only a warning with a key can be hidden, so only it shows the hand cursor and reacts to a
    // click. One without a key gets a tooltip just when its text was shortened.
    if (!aviso.chave.empty()) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        ImGui::SetTooltip("%s\n\nClique para ocultar este aviso até trocar de perfil", aviso.texto.c_str());
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) ocultos->insert(aviso.chave);
    } else if (texto != aviso.texto) {
        ImGui::SetTooltip("%s", aviso.texto.c_str());
    }
}

void todosOsAvisos(const std::vector<Aviso>& avisos, std::set<std::string>* ocultos,
                   const std::function<void(int)>& corrigir) {
    if (!ImGui::BeginPopup("todosAvisos")) return;
    ImGui::PushTextWrapPos(kLarguraDoPopup * escalaDaInterface());
    for (std::size_t i = 0; i < avisos.size(); ++i) {
        const Aviso& a = avisos[i];
        // The hide buttons all have the same label, so the index is pushed to give each its own
        // ImGui identity.
        ImGui::PushID(static_cast<int>(i));
        if (i > 0) ImGui::Separator();
        ImGui::PushStyleColor(ImGuiCol_Text, corImGui(a.cor));
        ImGui::TextUnformatted(a.texto.c_str());
        ImGui::PopStyleColor();
        if (a.canalParaCorrigir >= 0) corrigir(a.canalParaCorrigir);
        if (!a.chave.empty() && botaoPequeno("Ocultar até trocar de perfil")) ocultos->insert(a.chave);
        ImGui::PopID();
    }
    ImGui::PopTextWrapPos();
    ImGui::EndPopup();
}

}  // namespace

bool botaoCorrigir(int canal) {
    const std::string rotulo = "Corrigir CH" + std::to_string(canal + 1);
    const bool clicado = botaoPequeno(rotulo.c_str());
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Aumenta o V/div e centraliza a onda só deste canal, até ela caber na tela.\n"
                          "Os outros canais, o tempo e o disparo não mudam. Desfazer volta como estava.");
    }
    return clicado;
}

void desenharFaixaDeAvisos(const std::vector<Aviso>& avisos, std::set<std::string>* ocultos,
                           const std::function<void(int)>& corrigir) {
    const float s = escalaDaInterface();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(18.0f * s, 4.0f * s));
    // A colour is pushed even for an empty list, fully transparent, so that the single
    // PopStyleColor at the end matches in both cases.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, avisos.empty() ? ImVec4(0, 0, 0, 0) : corImGui(corFundoAviso));
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                                        ImGuiWindowFlags_AlwaysUseWindowPadding;
    // The child is created even without warnings and its height does not depend on them, so the
    // layout below does not jump when one appears.
    ImGui::BeginChild("avisos", ImVec2(0.0f, ImGui::GetFrameHeight() + 8.0f * s), false, kFlags);
    if (!avisos.empty()) {
        const Aviso& primeiro = avisos.front();
        const std::string outros = textoDosOutrosAvisos(avisos.size());
        float reserva = 0.0f;
        if (avisos.size() >= 2) reserva += larguraDoTexto(outros) + 30.0f * s;
        // "CH1" stands in for any channel when measuring, since the real label differs only in its
        // digit.
        if (primeiro.canalParaCorrigir >= 0) reserva += larguraDoTexto("Corrigir CH1") + 30.0f * s;
        textoDoPrimeiro(primeiro, ImGui::GetContentRegionAvail().x - reserva, ocultos);
        if (primeiro.canalParaCorrigir >= 0) {
            ImGui::SameLine();
            corrigir(primeiro.canalParaCorrigir);
        }
        if (avisos.size() >= 2) {
            ImGui::SameLine();
            const float largura = larguraDoTexto(outros) + 16.0f * s;  // texto e o enchimento de 8 x S de cada lado
            // Right-aligns the button, leaving 16 px times the scale at the edge. At scale 1, a
            // 1000 px window and a 100 px text give a width of 116 and a start at 868, so the
            // button ends at 984.
            ImGui::SetCursorPosX(ImGui::GetWindowWidth() - 16.0f * s - largura);
            if (botaoPequeno(outros.c_str())) ImGui::OpenPopup("todosAvisos");
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("Ver todos os avisos");
        }
        // Called inside the same child window as OpenPopup, because ImGui derives the popup
        // identity from the current ID stack.
        todosOsAvisos(avisos, ocultos, corrigir);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
}

}  // namespace tela
