#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include <imgui.h>

#include "grafico/grafico.h"
#include "testes/tela/imgui_sem_janela.h"

// ImGui sem janela nem renderizador: contexto, atlas de fontes e quadros com uma
// janela de tela cheia sem margens, para desenhar gráficos e injetar o mouse.
class ImGuiSemTela : public ::testing::Test {
public:
    void SetUp() override {
        criarImGuiSemJanela(ImVec2(1920.0f, 1080.0f));
        ImGui::GetStyle().WindowPadding = ImVec2(0.0f, 0.0f);
        ImGui::GetStyle().ItemSpacing = ImVec2(0.0f, 0.0f);
        grafico::criarContexto();
    }

    void TearDown() override {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }

    template <class Corpo>
    void quadro(Corpo&& corpo) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("teste", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
        corpo();
        ImGui::End();
        ImGui::Render();
    }

    void quadroVazio() {
        quadro([] {});
    }

    // Estado do mouse para o próximo quadro; a posição vai em pixels inteiros, como o
    // ImGui a usa.
    static void mouse(ImVec2 posicao, bool esquerdo = false, float roda = 0.0f) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(std::floor(posicao.x), std::floor(posicao.y));
        io.MouseDown[0] = esquerdo;
        io.MouseWheel = roda;
    }
};
