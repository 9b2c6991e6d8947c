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

// Um quadro com uma janela da tela inteira e nela um gráfico do tamanho e da faixa
// vertical dados, com `itens` dentro.
template <class Itens>
void quadroComGrafico(ImVec2 tamanho, double& inicio, double& fim, double minimo, double maximo, Itens&& itens) {
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
    grafico::EixoX x{.inicio = &inicio, .fim = &fim};
    grafico::EixoY y{.min = minimo, .max = maximo};
    if (grafico::iniciarGrafico("##grafico", tamanho, x, y)) {
        itens();
        grafico::terminarGrafico();
    }
    ImGui::End();
    ImGui::Render();
}
