// Marcas ao vivo cujas amostras o histórico já deixou para trás.
#include <vector>

#include "tela/app.h"

namespace tela {

void App::descartarMarcasAntigas() {
    const std::uint64_t primeira = historico->primeiro();
    std::erase_if(marcas, [primeira](const Marca& m) { return m.amostra < primeira; });
}

}  // namespace tela
