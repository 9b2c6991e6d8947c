#pragma once
#include <imgui.h>

#include "grafico/grafico.h"
#include "testes/tela/imgui_sem_janela.h"

// ImGui sem janela nem renderizador, com um contexto de gráficos, para as medições.
struct ImGuiSemTela {
    explicit ImGuiSemTela(ImVec2 tamanho = ImVec2(1920.0f, 1080.0f)) {
        criarImGuiSemJanela(tamanho);
        grafico::criarContexto();
    }
    ~ImGuiSemTela() {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }
    ImGuiSemTela(const ImGuiSemTela&) = delete;
    ImGuiSemTela& operator=(const ImGuiSemTela&) = delete;
};

// Um quadro inteiro com uma janela do tamanho da tela e, nela, um gráfico sobre
// [inicio, fim] x [yMin, yMax] em que itens() desenha.
template <class Itens>
void quadroComGrafico(const char* id, ImVec2 tamanho, double& inicio, double& fim, double yMin, double yMax,
                      Itens&& itens) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
    grafico::EixoX x{.inicio = &inicio, .fim = &fim};
    grafico::EixoY y{.min = yMin, .max = yMax};
    if (grafico::iniciarGrafico(id, tamanho, x, y)) {
        itens();
        grafico::terminarGrafico();
    }
    ImGui::End();
    ImGui::Render();
}
