/*
 * Loads a stretch of a recording around a given time and decides which sample the view lands on
 * afterwards. carregarTrecho fills a self-contained result with the window and its triggers;
 * amostraDaCarga then works on the window, history and trigger finder handed to it. Times can be
 * held inside the recording with tempoNaGravacao.
 */
#include "tela/gravacao/navegacao_da_gravacao.h"

#include <algorithm>
#include <new>

#include "tela/disparo_do_perfil.h"
#include "tela/gravacao/fim_da_gravacao.h"

namespace tela {

CargaGravacao carregarTrecho(const IndiceGravacao& indice, double tempo, std::uint64_t orcamento,
                             const nucleo::Disparo& emVigor, bool primeira) {
    CargaGravacao carga;
    try {
        carga.janela = nucleo::carregarPartes(indice, tempo, orcamento);
        if (carga.janela.historico) {
            const nucleo::Disparo d = primeira ? disparoDoPerfil(carga.janela.perfil) : emVigor;
            // Triggers are searched only when a history was loaded; otherwise the window goes back
            // with no trigger search done.
            carga.disparador.atualizar(*carga.janela.historico, d, 0);
        }
    } catch (const std::bad_alloc&) {
        // Replacing the whole result drops anything half loaded, so the error never travels with a
        // partial window.
        carga = CargaGravacao{};
        carga.janela.erro = "memória insuficiente";
    }
    return carga;
}

std::uint64_t amostraDaCarga(const JanelaGravacao& janela, const nucleo::Historico& historico,
                             const nucleo::Disparador& disparador, double tempo, bool primeira) {
    std::uint64_t amostra = historico.fim() > 0 ? historico.fim() - 1 : 0;
    if (!janela.amostraDoTempo(tempo, amostra)) {
        // Takes the first match, so the segments must be in time order. With segments starting at
        // 0 s and 10 s and a gap at 7 s, the view goes to the start of the second.
        const auto depois = std::find_if(janela.segmentos.begin(), janela.segmentos.end(),
                                         [tempo](const SegmentoDeTempo& s) { return s.t0 >= tempo; });
        if (depois != janela.segmentos.end()) amostra = depois->inicio;
    }
    std::uint64_t disparo = 0;
    if (primeira && disparador.primeiroEntre(amostra, historico.fim(), disparo)) amostra = disparo;
    return amostra;
}

double tempoNaGravacao(const IndiceGravacao& gravacao, double tempo) {
    return std::clamp(tempo, 0.0, fimDaGravacao(gravacao));
}

}  // namespace tela
