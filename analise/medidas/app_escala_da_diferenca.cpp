// Escala do canal das réguas de tensão: a do canal no perfil da vista ou, no canal
// diferença, a faixa da diferença espalhada pelos 255 códigos.
#include "tela/app.h"

namespace tela {

nucleo::Escala App::escalaDaDiferenca() const {
    if (canalDaRegua >= 0 && canalDaRegua < nucleo::kCanais)
        return perfilDaVista().canais[static_cast<std::size_t>(canalDaRegua)].escala();
    double minimo = 0.0;
    double maximo = 0.0;
    faixaDaDiferenca(minimo, maximo);
    return {(maximo - minimo) / 255.0, minimo};
}

}  // namespace tela
