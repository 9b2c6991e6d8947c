#pragma once
#include <cstdint>

#include "nucleo/perfil.h"

namespace tela {

// Perfil que valeu no histórico ao vivo até a amostra `ultima` (exclusiva).
struct PerfilVigente {
    std::uint64_t ultima = 0;
    nucleo::Perfil perfil;
};

}  // namespace tela
