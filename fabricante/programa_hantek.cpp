/*
 * Reduces the platform's optional process lookup to a plain yes or no.
 */
#include "fabricante/programa_hantek.h"

#include "plataforma/processos.h"

namespace fabricante {

bool programaDaHantekAberto() { return plataforma::processoEmExecucao("Scope.exe").value_or(false); }

}  // namespace fabricante
