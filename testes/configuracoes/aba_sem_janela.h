#pragma once
#include <imgui.h>

#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/itens_por_id.h"

// Enquanto vive: um ImGui sem janela alto o bastante para uma aba inteira sem rolagem
// (nenhum item fica cortado), com as teclas mapeadas.
class AbaSemJanela {
public:
    static constexpr float kLargura = 1600.0f;
    static constexpr float kAltura = 4000.0f;

    AbaSemJanela() {
        criarImGuiSemJanela(ImVec2(kLargura, kAltura));
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~AbaSemJanela() { ImGui::DestroyContext(); }
    AbaSemJanela(const AbaSemJanela&) = delete;
    AbaSemJanela& operator=(const AbaSemJanela&) = delete;

    // Um quadro com o mouse fora da janela.
    template <class Corpo>
    void quadro(Corpo&& corpo) {
        quadroNaJanela(ImVec2(kLargura, kAltura), ImVec2(-100.0f, -100.0f), false, corpo);
    }
};
