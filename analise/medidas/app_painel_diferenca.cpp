// A resolução da diferença e o corpo do grupo "Diferença", vazio enquanto a curva não
// é desenhada.
#include <algorithm>
#include <cmath>

#include "tela/app.h"

namespace tela {

double App::resolucaoDaDiferenca() const {
    const auto ganho = [&](int c) {
        if (c < 0 || c >= nucleo::kCanais) return 0.0;
        return std::fabs(perfil.canais[static_cast<std::size_t>(c)].escala().ganho);
    };
    return std::max(ganho(perfil.diferenca.a), ganho(perfil.diferenca.b));
}

void App::painelDiferenca() {}

}  // namespace tela
