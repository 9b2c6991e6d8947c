#include "tela/gravacao/gravador.h"

#include <utility>

namespace tela {

Gravador::Gravador(std::filesystem::path pasta, ConfigGravacao config)
    : pasta_(std::move(pasta)), config_(std::move(config)) {}

void Gravador::parar() {
    parado_ = true;
    std::lock_guard trava(trava_);
    estado_.terminou = true;
}

EstadoGravacao Gravador::estado() const {
    std::lock_guard trava(trava_);
    return estado_;
}

}  // namespace tela
