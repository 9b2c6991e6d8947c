#pragma once
#include <chrono>

namespace fabricante {

// Relógio contínuo em segundos, com resolução de nanossegundos.
inline double segundosAgora() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace fabricante
