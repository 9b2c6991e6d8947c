#pragma once
#include "plataforma/relogio.h"

namespace fabricante {

// Relógio contínuo em segundos, o monotônico da plataforma (o falso nos testes).
inline double segundosAgora() { return plataforma::segundosMonotonicos(); }

}  // namespace fabricante
