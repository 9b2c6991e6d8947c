#pragma once
#include <imgui.h>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "testes/tela/imgui_sem_janela.h"

// Enquanto vive: um ImGui sem janela de 1600 x 900, com as teclas mapeadas, e o relógio
// falso dado no lugar do relógio do sistema. Membro declarado depois da App do teste, ele
// começa depois dela e termina antes.
class ImGuiERelogioDeTeste {
public:
    explicit ImGuiERelogioDeTeste(plataforma::RelogioFalso& relogio) {
        criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
        plataforma::usarRelogioFalso(&relogio);
    }
    ~ImGuiERelogioDeTeste() {
        plataforma::usarRelogioFalso(nullptr);
        ImGui::DestroyContext();
    }
    ImGuiERelogioDeTeste(const ImGuiERelogioDeTeste&) = delete;
    ImGuiERelogioDeTeste& operator=(const ImGuiERelogioDeTeste&) = delete;
};

// Um quadro inteiro da App; `tecla` fica apertada só nele.
inline void quadroDaApp(tela::App& app, int tecla = -1) {
    ImGuiIO& io = ImGui::GetIO();
    if (tecla >= 0) io.KeysDown[tecla] = true;
    ImGui::NewFrame();
    app.quadro();
    ImGui::Render();
    if (tecla >= 0) io.KeysDown[tecla] = false;
}
