#pragma once
#include <imgui.h>

#include "plataforma/fonte.h"

// Um contexto do ImGui sem janela nem renderizador, do tamanho dado, com o atlas das
// fontes pronto; quem chama destrói com ImGui::DestroyContext. Com `fontes`, as fontes
// do programa (16 px) entram no atlas, para medir os textos como na tela.
inline void criarImGuiSemJanela(ImVec2 tamanho, plataforma::FontesDaInterface* fontes = nullptr) {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = tamanho;
    io.DeltaTime = 1.0f / 60.0f;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    if (fontes) *fontes = plataforma::carregarFontes(*io.Fonts, 16.0f);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
}

// Um quadro com o mouse dado e, no canto, uma janela sem margens do tamanho dado com
// `corpo` dentro.
template <class Corpo>
void quadroNaJanela(ImVec2 tamanho, ImVec2 mouse, bool apertado, Corpo&& corpo) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = mouse;
    io.MouseDown[0] = apertado;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(tamanho);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::Begin("teste", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleVar();
    corpo();
    ImGui::End();
    ImGui::Render();
}
