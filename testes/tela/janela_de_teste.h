#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "imgui.h"
#include "plataforma/fonte.h"
#include "plataforma/janela.h"

// Janela de verdade com o ImGui ligado (precisa de uma tela: os testes rodam
// sob xvfb-run). Sem tela, o teste é pulado.
struct JanelaDeTeste {
    plataforma::Janela janela;
    plataforma::FontesDaInterface fontes;
    ImGuiContext* contexto = nullptr;
    std::string erro;

    static bool semTela() { return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"); }

    // Falso quando a janela não pôde ser criada (erro diz o motivo).
    bool criar(int largura = 1000, int altura = 640) {
        if (!janela.criar("Ondaris", largura, altura, 1000, 640, erro)) return false;
        contexto = ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;
        fontes = plataforma::carregarFontes(*ImGui::GetIO().Fonts, 16.0f);
        if (!janela.iniciarInterface(erro)) return false;
        janela.mostrarSemAtivar();
        return true;
    }

    ~JanelaDeTeste() {
        if (!contexto) return;
        janela.encerrarInterface();
        ImGui::DestroyContext(contexto);
    }

    // Um quadro inteiro: eventos, interface, desenho; `antesDeApresentar` lê o buffer de trás.
    void quadro(const std::function<void()>& desenho, const std::function<void()>& antesDeApresentar = {},
                plataforma::CorRgba fundo = {0.082f, 0.094f, 0.106f, 1.0f}) {
        janela.processarEventos();
        janela.iniciarQuadro();
        ImGui::NewFrame();
        if (desenho) desenho();
        ImGui::Render();
        janela.desenhar(ImGui::GetDrawData(), fundo);
        if (antesDeApresentar) antesDeApresentar();
        janela.apresentar();
    }
};

#define CRIAR_JANELA_OU_PULAR(j, ...)                                  \
    do {                                                               \
        if (JanelaDeTeste::semTela()) GTEST_SKIP() << "sem tela";      \
        ASSERT_TRUE((j).criar(__VA_ARGS__)) << (j).erro;               \
    } while (0)
