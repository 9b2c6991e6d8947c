#pragma once
#include <imgui.h>

#include "grafico/grafico.h"

// ImGui sem janela nem renderizador, com um contexto de gráficos, para as medições.
struct ImGuiSemTela {
    ImGuiSemTela() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920.0f, 1080.0f);
        io.DeltaTime = 1.0f / 60.0f;
        io.IniFilename = nullptr;
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        grafico::criarContexto();
    }
    ~ImGuiSemTela() {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }
    ImGuiSemTela(const ImGuiSemTela&) = delete;
    ImGuiSemTela& operator=(const ImGuiSemTela&) = delete;
};
