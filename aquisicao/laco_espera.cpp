/*
 * Holds the acquisition process until it owns the device lock, with a pulse and a message after
 * each failed try.
 */
#include <string>

#include "aquisicao/laco.h"
#include "aquisicao/laco_publicador.h"
#include "plataforma/atomico.h"

namespace aquisicao {

namespace {
constexpr unsigned esperaDaTravaMs = 100;
}  // namespace

bool esperarAparelho(nucleo::MemoriaAquisicao& m, const plataforma::ProcessoVigiado& pai,
                     plataforma::TravaDispositivo& trava) {
    Publicador publicador(m);
    std::string erro;
    for (plataforma::EstadoTrava r = trava.tomar(esperaDaTravaMs, erro); r != plataforma::EstadoTrava::tomada;
         r = trava.tomar(esperaDaTravaMs, erro)) {
        plataforma::somarAtomico(m.pulso, 1);
        // Uma trava que nem pôde ser aberta não é "em uso": mostra o motivo.
        publicador.publicarEstado(nucleo::SituacaoAquisicao::erro,
                                  r == plataforma::EstadoTrava::ocupada ? std::string(textoEmUso)
                                                                        : "Não foi possível usar a " + erro);
        // Checked only after a failed try, so a free lock is taken and true returned even with an
        // exit request pending. On false the caller does not hold the lock.
        if (plataforma::lerAtomico(m.sair) != 0 || pai.terminou()) return false;
    }
    return true;
}

}  // namespace aquisicao
