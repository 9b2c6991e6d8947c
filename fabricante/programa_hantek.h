#pragma once

namespace fabricante {

// O programa do próprio fabricante ("Scope.exe") está rodando? Ele não pode
// segurar o aparelho ao mesmo tempo. Sem a lista de processos, diz que não.
bool programaDaHantekAberto();

}  // namespace fabricante
