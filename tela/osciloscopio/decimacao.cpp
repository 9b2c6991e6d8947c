/*
 * Turns stored samples into points for plotting, few enough for the width in pixels while keeping
 * each bucket's peaks. trechosNaJanela picks the stretches of history inside the visible window
 * and gives each its sample range and samples per pixel, which are the inputs decimarOnda takes to
 * produce points. pontosDoFiltro does the same for buckets already reduced by the filter, and both
 * share one rule for ordering minimum and maximum. The output vectors are cleared on entry, so
 * callers can reuse them.
 */
#include "tela/osciloscopio/decimacao.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "nucleo/historico.h"

namespace tela {

namespace {

// Mínimo e máximo de um balde no ponto x: o extremo mais perto do último valor
// primeiro (empate: o mínimo), um ponto só quando são iguais. Devolve o último valor.
template <class T>
T acrescentarBalde(double x, T mn, T mx, T ultimo, const MapaLinear& y, std::vector<double>& xs,
                   std::vector<double>& ys) {
    // Starting from the nearer extreme keeps the joining line short. With the last value at 50, a
    // bucket of 20..48 gives 48 then 20, and 20 becomes the reference for the next bucket.
    const bool maximoPrimeiro = std::abs(mx - ultimo) < std::abs(mn - ultimo);
    const T primeiro = maximoPrimeiro ? mx : mn;
    const T segundo = maximoPrimeiro ? mn : mx;
    xs.push_back(x);
    ys.push_back(y(static_cast<double>(primeiro)));
    if (mn == mx) return primeiro;
    xs.push_back(x);
    ys.push_back(y(static_cast<double>(segundo)));
    return segundo;
}

}  // namespace

std::uint64_t amostrasPorBalde(double amostrasPorPixel, std::uint64_t fim) {
    // Um balde maior que o intervalo já junta tudo: preso aí, o infinito e o NaN também
    // dão um balde de tamanho válido, sem estourar a conversão.
    const double maior = std::min(static_cast<double>(std::max<std::uint64_t>(fim, 1)), 0x1p62);
    // The negated comparison also catches NaN, for which any "less than" is false. K = 7.9 with
    // fim = 1000 goes past here and gives 7; infinity gives 1000.
    if (!(amostrasPorPixel < maior)) return static_cast<std::uint64_t>(maior);
    return amostrasPorPixel < 1.0 ? 1 : static_cast<std::uint64_t>(amostrasPorPixel);
}

void decimarOnda(const nucleo::Historico& historico, int canal, std::uint64_t primeira, std::uint64_t fim,
                 double amostrasPorPixel, const MapaLinear& x, const MapaLinear& y, std::vector<double>& xs,
                 std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    if (primeira >= fim) return;
    if (amostrasPorPixel <= 2.0) {
        const std::uint8_t* anel = historico.anel(canal);
        const std::uint64_t mascara = historico.mascara();
        for (std::uint64_t i = primeira; i < fim; ++i) {
            xs.push_back(x(static_cast<double>(i)));
            // The ring is indexed by the absolute sample number under the mask, so a range that
            // crosses the end of the buffer needs no split.
            ys.push_back(y(anel[i & mascara]));
        }
        return;
    }
    const std::uint64_t g = amostrasPorBalde(amostrasPorPixel, fim);
    thread_local std::vector<nucleo::MinMaxCodigo> baldes;
    historico.minMaxEmBaldes(canal, primeira, fim, g, baldes);
    // Buckets start at multiples of g, not at the first visible sample, so scrolling doesn't
    // regroup samples and make peaks flicker. With primeira = 1005 and g = 10, the first bucket
    // starts at 1000.
    const std::uint64_t h0 = primeira - primeira % g;
    int ultimo = 0;
    for (std::size_t k = 0; k < baldes.size(); ++k) {
        const nucleo::MinMaxCodigo mm = baldes[k];
        // Maximum below minimum marks a bucket without data; it adds no point and leaves the last
        // value as it was.
        if (mm.maximo < mm.minimo) continue;
        const double centro = static_cast<double>(h0 + k * g) + static_cast<double>(g) / 2.0;
        ultimo = acrescentarBalde<int>(x(centro), mm.minimo, mm.maximo, ultimo, y, xs, ys);
    }
}

void pontosDoFiltro(const std::vector<nucleo::PontoFiltro>& baldes, std::uint64_t balde, const MapaLinear& x,
                    const MapaLinear& y, std::vector<double>& xs, std::vector<double>& ys) {
    xs.clear();
    ys.clear();
    // Middle of the samples in a bucket: 10 samples from 1000 give 1004.5. The subtraction is
    // unsigned, so balde must be at least 1.
    const double meio = static_cast<double>(balde - 1) / 2.0;
    float ultimo = 0.0f;
    for (const nucleo::PontoFiltro& p : baldes) {
        ultimo = acrescentarBalde<float>(x(static_cast<double>(p.inicio) + meio), p.minimo, p.maximo, ultimo, y, xs,
                                         ys);
    }
}

void trechosNaJanela(const nucleo::Historico& historico, int canal, std::uint64_t amostraDaVista, double inicioS,
                     double fimS, float largura, std::vector<TrechoNaJanela>& saida) {
    saida.clear();
    const nucleo::TrechoHist* s = historico.trechoDe(amostraDaVista);
    if (!s || largura < 2.0f || canal < 0 || canal >= nucleo::Historico::canais) return;
    const double instanteDaVista = s->instante + s->tempoRelativo(amostraDaVista);
    int numero = 0;
    for (const nucleo::TrechoHist& o : historico.trechos()) {
        // Counted before the filters below, so a stretch keeps its number when others are skipped.
        ++numero;
        if (!o.ajustes.canais[static_cast<std::size_t>(canal)].ligado || o.taxa <= 0.0) continue;
        const double t = &o == s ? -s->tempoRelativo(amostraDaVista) : o.instante - instanteDaVista;
        const double primeiro = static_cast<double>(o.primeiro);
        // One extra sample on each side lets the line reach the window edges. With primeiro =
        // 1000, 100 samples/s, t = -2 and a window of -1..1 s, the range is [1099, 1302).
        const double a = std::floor(primeiro + o.taxa * (inicioS - t)) - 1.0;
        const double b = std::ceil(primeiro + o.taxa * (fimS - t)) + 2.0;
        const std::uint64_t guardado = std::max(o.primeiro, historico.primeiro());
        // Compared as double because a and b can be negative or huge; they become unsigned further
        // down, once known to lie inside the stored range.
        if (!(static_cast<double>(guardado) < b) || !(a < static_cast<double>(o.fim))) continue;
        TrechoNaJanela j;
        j.trecho = &o;
        j.numero = numero;
        j.de = a > static_cast<double>(guardado) ? static_cast<std::uint64_t>(a) : guardado;
        j.ate = b < static_cast<double>(o.fim) ? static_cast<std::uint64_t>(b) : o.fim;
        j.amostrasPorPixel = (fimS - inicioS) * o.taxa / static_cast<double>(largura);
        j.inicio = t;
        if (j.de < j.ate) saida.push_back(j);
    }
}

}  // namespace tela
