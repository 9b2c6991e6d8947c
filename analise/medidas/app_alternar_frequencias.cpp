// O espectro ligado ou desligado pelo teclado; ligado, o seu grupo abre e o eixo se ajusta.
#include "tela/app.h"

namespace tela {

void App::alternarEspectro() {
    perfil.espectro_ligado = !perfil.espectro_ligado;
    if (!perfil.espectro_ligado) return;
    gruposAbertos[grupoEspectro] = true;
    eixoEspectro.ajustar = true;
}

}  // namespace tela
