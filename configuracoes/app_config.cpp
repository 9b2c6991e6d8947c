/*
 * Draws the settings tab strip and hands the space left over to the body registered in kCorpos for
 * the open tab.
 */
#include <imgui.h>

#include "configuracoes/tela_config.h"
#include "tela/app.h"

namespace tela {

namespace {

// O corpo de cada aba; uma aba sem linha fica vazia.
struct CorpoDeAba {
    int aba;
    void (App::*desenhar)(const ImVec2& tamanho);
};

constexpr CorpoDeAba kCorpos[] = {
    {kAbaPerfis, &App::telaConfigPerfis},
    {kAbaAtenuacoes, &App::telaAtenuacoes},
    {kAbaTransdutores, &App::telaTransdutores},
    {kAbaPreferencias, &App::telaPreferencias},
};

}  // namespace

// The lambda receives the tab number and remaining size; a number absent from kCorpos draws
// nothing.
void App::telaConfig(const ImVec2& tamanho) {
    desenharAbasConfig(abasConfig, opcoes.abaConfig, &abaConfigPedida, tamanho, [this](int aba, const ImVec2& resto) {
        for (const CorpoDeAba& c : kCorpos) {
            if (c.aba == aba) (this->*c.desenhar)(resto);
        }
    });
}

}  // namespace tela
