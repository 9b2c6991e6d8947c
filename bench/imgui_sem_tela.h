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
