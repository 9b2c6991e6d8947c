/*
 * Toggles the difference curve of the profile and opens its panel group when it was turned on.
 */
#include "analise/medidas/alternar_diferenca.h"
#include "tela/app.h"

namespace tela {

void App::alternarDiferenca() {
    if (alternarDiferencaDoPerfil(perfil)) gruposAbertos[grupoDiferenca] = true;
}

}  // namespace tela
