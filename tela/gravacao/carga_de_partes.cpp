/*
 * Loads a stretch of a long recording into one history and converts between recording time and
 * sample positions in it. A load picks the part that holds the requested time, widens the choice
 * to neighbours within a sample budget, then appends the parts in order. Each part leaves a
 * segment tying its first history sample to its start time and rate. Those segments are what both
 * conversions read, so gaps between parts stay visible as times with no sample.
 */
#include <array>
#include <cmath>
#include <new>

#include "nucleo/captura_historico.h"
#include "tela/gravacao/indice_gravacao.h"

namespace tela {

bool JanelaGravacao::amostraDoTempo(double tempo, std::uint64_t& amostra) const {
    for (const SegmentoDeTempo& s : segmentos) {
        // Rounds to the nearest sample: at 1000 samples/s with t0 = 10, time 10.0024 gives 2.4 and
        // so sample 2 of the segment.
        const double a = std::round((tempo - s.t0) * s.taxa);
        if (a >= 0.0 && a < static_cast<double>(s.amostras)) {
            amostra = s.inicio + static_cast<std::uint64_t>(a);
            return true;
        }
    }
    return false;
}

double JanelaGravacao::tempoDaAmostra(std::uint64_t amostra) const {
    if (segmentos.empty()) return 0.0;
    const SegmentoDeTempo* s = &segmentos.front();
    for (const SegmentoDeTempo& candidato : segmentos) {
        // Segments are stored in ascending order, so the last match is the one holding the sample.
        // A position before them all is extrapolated from the first, which is why the subtraction
        // below is done in double: unsigned would wrap.
        if (candidato.inicio <= amostra) s = &candidato;
    }
    return s->t0 + (static_cast<double>(amostra) - static_cast<double>(s->inicio)) / s->taxa;
}

}  // namespace tela

namespace nucleo {

namespace {

// As partes [i, j) em volta da escolhida: uma depois, uma antes, a cada passada, enquanto
// couberem no orçamento. A escolhida entra sempre.
struct Faixa {
    std::size_t i = 0;
    std::size_t j = 0;
    std::uint64_t total = 0;
};

Faixa faixaDaCarga(const std::vector<tela::ParteGravacao>& partes, double tempo, std::uint64_t orcamento) {
    Faixa f;
    for (std::size_t k = 0; k < partes.size(); ++k) {
        // Keeps the last part that starts by the requested time; a time before every start leaves
        // part 0.
        if (partes[k].cabecalho.parte.t0 <= tempo) f.i = k;
    }
    f.total = partes[f.i].cabecalho.amostras;
    f.j = f.i + 1;
    for (bool cresceu = true; cresceu;) {
        cresceu = false;
        // With three parts of 40 samples, a budget of 100 and the middle one chosen, the next part
        // brings the total to 80 and the previous would make 120, so the result is [1, 3).
        if (f.j < partes.size() && orcamento >= f.total + partes[f.j].cabecalho.amostras) {
            f.total += partes[f.j++].cabecalho.amostras;
            cresceu = true;
        }
        if (f.i > 0 && orcamento >= f.total + partes[f.i - 1].cabecalho.amostras) {
            f.total += partes[--f.i].cabecalho.amostras;
            cresceu = true;
        }
    }
    return f;
}

bool carregarFaixa(const tela::IndiceGravacao& indice, const Faixa& f, tela::JanelaGravacao& janela) {
    auto historico = std::make_unique<Historico>(bitsParaAmostras(f.total));
    janela.perfil = indice.partes[f.i].cabecalho.perfil;
    for (std::size_t k = f.i; k < f.j; ++k) {
        const tela::ParteGravacao& parte = indice.partes[k];
        const Captura& c = parte.cabecalho;
        // The first loaded part needs a new stretch even when it continues another, because its
        // predecessor is not in this history.
        if (k == f.i || !c.parte.continua) {
            historico->novoTrecho(c.taxa, c.instante, k == f.i ? motivoArquivo : c.parte.motivo,
                                  c.perfil.ajustesAquisicao(false));
        }
        // The end of the history is read before appending, which makes it the position of this
        // part's first sample.
        janela.segmentos.push_back({historico->fim(), c.amostras, c.parte.t0, c.taxa});
        Captura lida;
        std::string erro;
        if (!acrescentarCaptura(parte.caminho, c, lida, *historico, erro)) {
            janela.erro = "parte " + std::to_string(c.parte.numero) + ": " + erro;
            janela.segmentos.clear();
            return false;
        }
    }
    // Handed over only after every part went in, so a failed load leaves the window with a message
    // and no history.
    janela.historico = std::move(historico);
    return true;
}

}  // namespace

tela::JanelaGravacao carregarPartes(const tela::IndiceGravacao& indice, double tempo, std::uint64_t orcamento) {
    tela::JanelaGravacao janela;
    if (indice.partes.empty()) {
        janela.erro = "gravação vazia";
        return janela;
    }
    try {
        carregarFaixa(indice, faixaDaCarga(indice.partes, tempo, orcamento), janela);
    } catch (const std::bad_alloc&) {
        // A parte escolhida entra mesmo acima do orçamento: pode não caber na memória.
        janela = tela::JanelaGravacao{};
        janela.erro = "memória insuficiente";
    }
    return janela;
}

}  // namespace nucleo
