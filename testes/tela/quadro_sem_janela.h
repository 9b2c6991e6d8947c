#pragma once
// A App inteira num contexto do ImGui sem janela, quadro a quadro, com o relógio falso.
#include <gtest/gtest.h>

#include <imgui.h>

#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

class QuadroSemJanela : public testing::Test {
protected:
    QuadroSemJanela() {
        criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
        plataforma::usarRelogioFalso(&relogio);
    }
    ~QuadroSemJanela() override {
        plataforma::usarRelogioFalso(nullptr);
        ImGui::DestroyContext();
    }

    // Um quadro inteiro; `tecla` fica apertada só nele.
    void quadro(int tecla = -1) {
        ImGuiIO& io = ImGui::GetIO();
        if (tecla >= 0) io.KeysDown[tecla] = true;
        ImGui::NewFrame();
        app.quadro();
        ImGui::Render();
        if (tecla >= 0) io.KeysDown[tecla] = false;
    }

    plataforma::RelogioFalso relogio{50'000, 0.0};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
};
