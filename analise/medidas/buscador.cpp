#include "analise/medidas/buscador.h"

namespace nucleo {

Buscador::~Buscador() {
    tarefa.esperar();
}

void Buscador::limpar() {
    varreduraDePulsos.reset();
    varreduraDaMinima.reset();
    varreduraDaMaxima.reset();
    ajustes = BuscaPerfil{};
    canal = -1;
    trecho = kSemTrecho;
    feito = Feito{};
    fimLancado = 0;
    ultimoLancamento = -100.0;
    ++geracao;
}

}  // namespace nucleo
