#pragma once
#include <imgui.h>
#include <imgui_internal.h>

// Acha, quadro a quadro, um ponto da janela em que o mouse fica sobre o item `rotulo`
// (da raiz da janela, ou da tabela dada) e clica nele: aperta num quadro, solta no
// seguinte. Varre de baixo para cima, onde ficam os botões. Falso quando a janela ou o
// item não aparecem.
template <class Quadro>
bool clicarNoItem(const char* janela, const char* rotulo, Quadro&& quadro, const char* tabela = nullptr) {
    constexpr float kPasso = 6.0f;
    quadro();  // a janela que se ajusta ao conteúdo acha o tamanho nos primeiros quadros
    quadro();
    const ImGuiWindow* w = ImGui::FindWindowByName(janela);
    if (!w) return false;
    const ImGuiID semente = tabela ? ImHashStr(tabela, 0, w->ID) : w->ID;
    const ImGuiID id = ImHashStr(rotulo, 0, semente);
    const ImVec2 pos = w->Pos, tamanho = w->Size;
    ImGuiIO& io = ImGui::GetIO();
    for (float y = pos.y + tamanho.y - 2.0f; y > pos.y; y -= kPasso) {
        for (float x = pos.x + 2.0f; x < pos.x + tamanho.x; x += kPasso) {
            io.MousePos = ImVec2(x, y);
            quadro();
            if (ImGui::GetCurrentContext()->HoveredId != id) continue;
            io.MouseDown[0] = true;
            quadro();
            io.MouseDown[0] = false;
            quadro();
            io.MousePos = ImVec2(-1.0f, -1.0f);
            return true;
        }
    }
    io.MousePos = ImVec2(-1.0f, -1.0f);
    return false;
}

// Um quadro com `tecla` apertada só nele (as teclas do contexto mapeadas nelas mesmas).
template <class Quadro>
void quadroComTecla(int tecla, Quadro&& quadro) {
    ImGuiIO& io = ImGui::GetIO();
    io.KeyMap[tecla] = tecla;
    io.KeysDown[tecla] = true;
    quadro();
    io.KeysDown[tecla] = false;
    quadro();
}
