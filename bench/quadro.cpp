// O trabalho de um quadro da tela do osciloscópio sobre o histórico vivo cheio (2^26 amostras
// em quatro canais, 50 s a 1,34 MS/s): os trechos na janela e a redução de cada canal (bruta
// ou pela curva filtrada em cache) a um gráfico de 1400 pixels, e um pedaço da cópia da
// medição. O argumento é a janela em ms: o custo deve seguir os pixels, não as amostras.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "bench/historico_de_senoides.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/historico.h"
#include "tela/copia_da_medicao.h"
#include "tela/osciloscopio/decimacao.h"

namespace {

constexpr double kTaxa = kTaxaDoHistoricoCheio;
constexpr float kLargura = 1400.0f;
constexpr double kCorte = 100.0;  // o filtro automático de uma janela de 50 s

// Histórico cheio e dando a volta: uma senoide com ruído, defasada em cada canal.
nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = historicoDeSenoides(4, 1.0);
    return h;
}

// O cache da curva filtrada de cada canal, já em dia com o histórico.
std::array<nucleo::CacheFiltro, 4>& cachesCheios() {
    static std::array<nucleo::CacheFiltro, 4> caches = [] {
        std::array<nucleo::CacheFiltro, 4> novos;
        for (int c = 0; c < 4; ++c) novos[static_cast<std::size_t>(c)].prepararCanal(historicoCheio(), c, kCorte, 1e9);
        return novos;
    }();
    return caches;
}

// Um quadro: os trechos de cada canal na janela [-ms, 0], que termina na amostra mais nova,
// e os pontos de cada trecho pelo `reduzir` (canal, trecho, xs, ys); conta os pontos.
template <class Reduzir>
void quadro(benchmark::State& estado, Reduzir reduzir) {
    const nucleo::Historico& h = historicoCheio();
    const double inicio = -static_cast<double>(estado.range(0)) / 1000.0;
    std::vector<tela::TrechoNaJanela> trechos;
    std::vector<double> xs, ys;
    std::size_t pontos = 0;
    for (auto _ : estado) {
        pontos = 0;
        for (int c = 0; c < 4; ++c) {
            tela::trechosNaJanela(h, c, h.fim() - 1, inicio, 0.0, kLargura, trechos);
            for (const tela::TrechoNaJanela& t : trechos) {
                reduzir(c, t, xs, ys);
                pontos += xs.size();
            }
        }
        benchmark::DoNotOptimize(xs.data());
    }
    estado.counters["pontos"] = static_cast<double>(pontos);
}

tela::MapaLinear tempoDoTrecho(const tela::TrechoNaJanela& t) {
    return {static_cast<double>(t.trecho->primeiro), 1.0 / t.trecho->taxa, t.inicio};
}

void ondasBrutas(benchmark::State& estado) {
    quadro(estado, [](int c, const tela::TrechoNaJanela& t, std::vector<double>& xs, std::vector<double>& ys) {
        tela::decimarOnda(historicoCheio(), c, t.de, t.ate, t.amostrasPorPixel, tempoDoTrecho(t), {}, xs, ys);
    });
}
BENCHMARK(ondasBrutas)->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// Com o cache de cada canal posto em dia a cada quadro, como a onda faz.
void ondasFiltradas(benchmark::State& estado) {
    std::array<nucleo::CacheFiltro, 4>& caches = cachesCheios();  // montados fora da medição
    std::vector<nucleo::PontoFiltro> baldes;
    quadro(estado, [&](int c, const tela::TrechoNaJanela& t, std::vector<double>& xs, std::vector<double>& ys) {
        const nucleo::Historico& h = historicoCheio();
        nucleo::CacheFiltro& cache = caches[static_cast<std::size_t>(c)];
        cache.prepararCanal(h, c, kCorte, 3.0);
        const std::uint64_t balde = tela::amostrasPorBalde(t.amostrasPorPixel, t.ate);
        cache.pontos(h, *t.trecho, c, t.de, t.ate, balde, baldes);
        tela::pontosDoFiltro(baldes, balde, tempoDoTrecho(t), {}, xs, ys);
    });
}
BENCHMARK(ondasFiltradas)->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// O pedaço da cópia da medição que cabe num quadro (a janela inteira vem em vários quadros).
void pedacoDaCopia(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const auto janela = static_cast<std::uint64_t>(static_cast<double>(estado.range(0)) / 1000.0 * kTaxa);
    const std::uint64_t n = std::min(janela, tela::kMaximoMedido);
    tela::CopiaDaMedicao copia;
    for (auto _ : estado) {
        estado.PauseTiming();
        copia.comecar({}, {true, true, true, true}, h, h.fim() - n, h.fim());
        estado.ResumeTiming();
        benchmark::DoNotOptimize(copia.continuar(h, tela::kAmostrasCopiadasPorQuadro));
        estado.PauseTiming();
        copia.tirar();
        estado.ResumeTiming();
    }
}
BENCHMARK(pedacoDaCopia)->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
