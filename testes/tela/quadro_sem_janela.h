#pragma once
#include <gtest/gtest.h>

#include <imgui.h>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "testes/tela/app_teste.h"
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

// Quadros inteiros de uma App numa pasta temporária, no ImGui sem janela e no relógio falso.
class QuadrosDaApp : public testing::Test {
protected:
    void quadro(int tecla = -1) { quadroDaApp(app, tecla); }

    plataforma::RelogioFalso relogio{50'000, 0.0};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
    ImGuiERelogioDeTeste semJanela{relogio};
};
