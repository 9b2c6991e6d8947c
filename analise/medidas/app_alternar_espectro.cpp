// O espectro ligado ou desligado pelo teclado; ligado, o seu grupo abre.
#include "tela/app.h"

namespace tela {

void App::alternarEspectro() {
    perfil.espectro_ligado = !perfil.espectro_ligado;
    if (perfil.espectro_ligado) gruposAbertos[grupoEspectro] = true;
}

}  // namespace tela
