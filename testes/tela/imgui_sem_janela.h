#pragma once
#include <imgui.h>

// Um contexto do ImGui sem janela nem renderizador, do tamanho dado, com o atlas das
// fontes pronto; quem chama destrói com ImGui::DestroyContext.
inline void criarImGuiSemJanela(ImVec2 tamanho) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = tamanho;
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}
