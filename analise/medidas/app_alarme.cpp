/*
 * Sounds the alarm, except when opcoes.temporizado is set, where the call does nothing.
 */
#include "analise/medidas/som_do_alarme.h"
#include "tela/app.h"

namespace tela {

void App::tocarAlarme() {
    if (!opcoes.temporizado) somDoAlarme();
}

}  // namespace tela
