#include <array>

#include "tela/app.h"
#include "tela/osciloscopio/ajustes_de_outro_perfil.h"
#include "tela/osciloscopio/popup_perfil_do_canal.h"

namespace tela {

void App::popupPerfilDoCanal(int canal) {
    desenharPopupPerfilDoCanal(canal, perfisProntos, perfisDoUsuario,
                               [this, canal](const nucleo::Perfil& fonte) { itemPerfilDoCanal(canal, fonte); });
}

void App::itemPerfilDoCanal(int canal, const nucleo::Perfil& fonte) {
    tela::itemPerfilDoCanal(fonte, [this, canal](const nucleo::Perfil& f, int c) { trazerAjustesDoCanal(canal, f, c); });
}

void App::trazerAjustesDoCanal(int canal, const nucleo::Perfil& fonte, int canalDaFonte) {
    // A fonte pode ser o próprio perfil em vigor: a cópia vem de um retrato dele.
    const nucleo::Perfil retrato = fonte;
    const AjustesTrazidos r = tela::trazerAjustesDoCanal(perfil, canal, retrato, canalDaFonte);
    converterValoresDoCanal(canal, r.antes);
    mensagem(r.mensagem, false);
}

void App::converterValoresDoCanal(int canal, const nucleo::CanalPerfil& antes) {
    if (canal < 0 || canal >= nucleo::kCanais) return;
    const nucleo::CanalPerfil& agora = perfil.canais[static_cast<std::size_t>(canal)];
    // Os valores guardados na unidade de um canal. Réguas de tensão e limite: o que houver
    // deles na unidade de um canal entra nesta lista, com o canal a que pertence.
    const std::array<ValorNaUnidade, 3> valores{{
        {&reguaV1, canalDaRegua},
        {&reguaV2, canalDaRegua},
        {&nivelDoLimite, canalDoLimite},
    }};
    if (!converterValoresNaUnidade(canal, antes, agora, valores)) return;
    if (mascara) mascara->reescalarCanal(canal, escalaDaUnidade(antes), escalaDaUnidade(agora));
}

}  // namespace tela
