/*
 * Hands the panel notices their current state, passing the acknowledged drop and loss counts by
 * address so that the drawing code can update them.
 */
#include "tela/app.h"
#include "tela/gravacao/referencia.h"
#include "tela/osciloscopio/avisos_do_painel.h"

namespace tela {

void App::avisosDoPainel() {
    const bool sinalEmUsoSimulado = historicoDoArquivo ? arquivoSimulado : sinalSimulado;
    // True only when a simulated reference is shown over a signal that is not simulated.
    const bool referenciaSimulada = referencia && referencia->mostrar && referencia->simulado && !sinalEmUsoSimulado;
    desenharAvisosDoPainel(&avisoDePontas, referenciaSimulada, estadoAquisicao.quedas, estadoAquisicao.perdas,
                           &quedasCientes, &perdasCientes);
}

}  // namespace tela
