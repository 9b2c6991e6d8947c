/*
 * Cuts a recorded stretch out of the sample history and copies it for evaluation a piece at a
 * time. recortarTrecho picks the segment and its limits; the time functions then express events in
 * seconds from that start; comecarCopiaDoGuia and repeated calls to continuarCopiaDoGuia fill the
 * channels. Sample positions are absolute and ranges exclude their end. mediaDoFim is separate and
 * reads the newest segment directly.
 */
#include "guia/trecho_do_guia.h"

#include <algorithm>
#include <cmath>

namespace nucleo {

RecorteDoGuia recortarTrecho(const Historico& historico, std::uint64_t primeira, std::uint64_t fim) {
    RecorteDoGuia r;
    const std::uint64_t de = std::max(primeira, historico.primeiro());
    std::uint64_t maior = 0;
    std::size_t cobrem = 0;
    const auto& trechos = historico.trechos();
    for (std::size_t i = 0; i < trechos.size(); ++i) {
        // Intersects the segment with the request. For a request of 100 to 500 and segments 0 to
        // 200 and 200 to 600, the overlaps are 100 and 300 samples: the second wins, the cut is
        // 200 to 500 and interrompida becomes true.
        const std::uint64_t f = std::max(de, trechos[i].primeiro);
        const std::uint64_t g = std::min(fim, trechos[i].fim);
        if (g <= f) continue;
        ++cobrem;
        if (!r.achou || g - f > maior) {
            r.achou = true;
            r.trecho = i;
            r.primeira = f;
            r.fim = g;
            maior = g - f;
        }
    }
    if (!r.achou) return r;
    r.taxa = trechos[r.trecho].taxa;
    r.interrompida = cobrem > 1;
    // The limit is applied after the choice, so the segments compete with their full overlap, and
    // a long cut loses its end, not its beginning.
    r.fim = std::min(r.fim, r.primeira + kMaximoDeAmostrasDoGuia);
    return r;
}

namespace {

double duracao(const RecorteDoGuia& r) { return static_cast<double>(r.fim - r.primeira) / r.taxa; }

}  // namespace

std::vector<double> temposDasMarcas(const std::vector<std::uint64_t>& marcas, const RecorteDoGuia& recorte) {
    std::vector<double> t;
    for (const std::uint64_t m : marcas) {
        // Has to precede the subtraction, which is unsigned and would wrap to a huge time. With
        // primeira 1000, fim 3000 and a rate of 1000, mark 1500 gives 0.5 s and mark 5000 is held
        // at 2.0 s.
        if (m < recorte.primeira) continue;
        t.push_back(std::min(static_cast<double>(m - recorte.primeira) / recorte.taxa, duracao(recorte)));
    }
    return t;
}

std::vector<double> temposDosCiclos(const std::vector<double>& ciclos, std::uint64_t primeiraDoArquivo,
                                    const RecorteDoGuia& recorte) {
    // Each position becomes double before subtracting because the cut may start before the file's
    // first sample, which makes the offset negative. A cut 2000 samples in, at 1000 per second,
    // turns 2.5 s into 0.5 s.
    const double desvio =
        (static_cast<double>(recorte.primeira) - static_cast<double>(primeiraDoArquivo)) / recorte.taxa;
    std::vector<double> t;
    for (const double c : ciclos) {
        const double s = c - desvio;
        if (!std::isfinite(s) || s < 0.0) continue;
        t.push_back(std::min(s, duracao(recorte)));
    }
    return t;
}

void comecarCopiaDoGuia(CopiaDoGuia& copia, const Historico& historico, const RecorteDoGuia& recorte,
                        const std::array<int, 4>& mapa, EntradaGuia entrada, std::int32_t tipo) {
    copia.ativa = true;
    copia.historico = &historico;
    copia.recorte = recorte;
    copia.mapa = mapa;
    copia.proxima = recorte.primeira;
    copia.tipo = tipo;
    copia.entrada = std::move(entrada);
    const TrechoHist& trecho = historico.trechos()[recorte.trecho];
    for (std::size_t c = 0; c < copia.entrada.canais.size(); ++c) {
        copia.entrada.canais[c].clear();
        const int u = mapa[c];
        const bool ligado = u >= 0 && u < Historico::canais && trecho.ajustes.canais[static_cast<std::size_t>(u)].ligado;
        // Marking the channel as -1 lets later steps skip it without looking at the segment again.
        // Its vector stays empty, which is how checarVirabrequim recognizes a channel that is off.
        if (!ligado) copia.mapa[c] = -1;
        else copia.entrada.canais[c].reserve(recorte.fim - recorte.primeira);
    }
}

PassoDaCopia continuarCopiaDoGuia(CopiaDoGuia& copia, const Historico* emUso, std::uint64_t amostras) {
    if (!copia.ativa) return PassoDaCopia::perdida;
    // The pointer comparison comes first, so a null or different history is never dereferenced.
    // Samples already copied may have left the ring; only the part from proxima on must still be
    // there.
    if (emUso != copia.historico || copia.proxima < emUso->primeiro() || copia.recorte.fim > emUso->fim()) {
        copia.ativa = false;
        copia.entrada = {};
        return PassoDaCopia::perdida;
    }
    const std::uint64_t ate = std::min(copia.recorte.fim, copia.proxima + amostras);
    for (std::size_t c = 0; c < copia.entrada.canais.size(); ++c)
        if (copia.mapa[c] >= 0) emUso->acrescentarCanal(copia.mapa[c], copia.proxima, ate, copia.entrada.canais[c]);
    // Advances only after all channels received the same range, which keeps them aligned.
    copia.proxima = ate;
    if (ate < copia.recorte.fim) return PassoDaCopia::continua;
    // The finished entry stays in the copy for the caller to take. Another call after this returns
    // perdida.
    copia.ativa = false;
    return PassoDaCopia::acabou;
}

bool mediaDoFim(const Historico& historico, int canal, double segundos, double& media, std::size_t pontos) {
    if (historico.trechos().empty() || canal < 0 || canal >= Historico::canais || pontos == 0) return false;
    const TrechoHist& t = historico.trechos().back();
    if (!t.ajustes.canais[static_cast<std::size_t>(canal)].ligado) return false;
    const std::uint64_t fim = std::min(t.fim, historico.fim());
    const std::uint64_t primeiro = std::max(t.primeiro, historico.primeiro());
    if (fim <= primeiro) return false;
    const auto pedidas = static_cast<std::uint64_t>(std::max(1.0, std::ceil(segundos * t.taxa)));
    const std::uint64_t n = std::min(pedidas, fim - primeiro);
    // The minimum of 1 matters when there are fewer samples than pontos: the quotient would be 0
    // and the loop would not advance.
    const std::uint64_t passo = std::max<std::uint64_t>(1, n / pontos);
    const std::uint8_t* anel = historico.anel(canal);
    double soma = 0.0;
    std::uint64_t contadas = 0;
    // Positions are absolute, so the mask wraps each one into the ring.
    for (std::uint64_t i = fim - n; i < fim; i += passo, ++contadas) soma += anel[i & historico.mascara()];
    media = soma / static_cast<double>(contadas);
    return true;
}

}  // namespace nucleo
