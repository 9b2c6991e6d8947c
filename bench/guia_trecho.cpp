// O corte e a cópia do trecho de um teste guiado no limite de 40 000 000 amostras nos quatro
// canais, inteira e o pedaço de um quadro, ao lado de um memcpy dos mesmos bytes; e o começo de uma avaliação com outra ainda
// rodando, que não espera por ela.
#include <benchmark/benchmark.h>

#include <cstring>
#include <future>
#include <vector>

#include "guia/trecho_do_guia.h"
#include "nucleo/tarefa.h"

namespace {

constexpr unsigned kBits = 26;  // o histórico ao vivo: 2^26 amostras por canal

nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = [] {
        nucleo::Historico novo(kBits);
        nucleo::AjustesAquisicao a;
        for (auto& c : a.canais) c.ligado = 1;
        novo.novoTrecho(50e6, 0.0, 0, a);
        std::vector<std::uint8_t> bloco(1 << 20);
        for (std::size_t i = 0; i < bloco.size(); ++i) bloco[i] = static_cast<std::uint8_t>(i * 7);
        for (std::uint64_t n = 0; n < (1ull << kBits); n += bloco.size())
            novo.acrescentar({bloco.data(), bloco.data(), bloco.data(), bloco.data()}, bloco.size());
        return novo;
    }();
    return h;
}

void BM_CorteECopiaDoTrecho(benchmark::State& state) {
    const nucleo::Historico& h = historicoCheio();
    for (auto _ : state) {
        const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, h.primeiro(), h.fim());
        nucleo::CopiaDoGuia copia;
        nucleo::comecarCopiaDoGuia(copia, h, r, {0, 1, 2, 3}, {}, 0);
        while (nucleo::continuarCopiaDoGuia(copia, &h) == nucleo::PassoDaCopia::continua) {
        }
        benchmark::DoNotOptimize(copia.entrada.canais[3].data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4 *
                            static_cast<std::int64_t>(nucleo::kMaximoDeAmostrasDoGuia));
}
BENCHMARK(BM_CorteECopiaDoTrecho)->Unit(benchmark::kMillisecond)->UseRealTime();

// O que um quadro paga: um pedaço da cópia (o primeiro, com as páginas novas dos vetores).
void BM_PedacoDaCopiaPorQuadro(benchmark::State& state) {
    const nucleo::Historico& h = historicoCheio();
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, h.primeiro(), h.fim());
    for (auto _ : state) {
        state.PauseTiming();
        nucleo::CopiaDoGuia copia;
        nucleo::comecarCopiaDoGuia(copia, h, r, {0, 1, 2, 3}, {}, 0);
        state.ResumeTiming();
        nucleo::continuarCopiaDoGuia(copia, &h);
        benchmark::DoNotOptimize(copia.entrada.canais[3].data());
        state.PauseTiming();
        copia = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PedacoDaCopiaPorQuadro)->Unit(benchmark::kMillisecond)->UseRealTime();

// O par: os mesmos bytes para quatro vetores novos, com memcpy.
void BM_MemcpyDosMesmosBytes(benchmark::State& state) {
    const std::vector<std::uint8_t> fonte(nucleo::kMaximoDeAmostrasDoGuia, 3);
    for (auto _ : state) {
        std::array<std::vector<std::uint8_t>, 4> destino;
        for (auto& d : destino) {
            d.resize(fonte.size());
            std::memcpy(d.data(), fonte.data(), fonte.size());
        }
        benchmark::DoNotOptimize(destino[3].data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4 *
                            static_cast<std::int64_t>(nucleo::kMaximoDeAmostrasDoGuia));
}
BENCHMARK(BM_MemcpyDosMesmosBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Substituir com a anterior presa: só o custo de lançar a nova, sem esperar a presa.
void BM_SubstituirComOutraRodando(benchmark::State& state) {
    std::promise<void> solta;
    const std::shared_future<void> soltar = solta.get_future().share();
    nucleo::Tarefa<int> t;
    t.iniciar([soltar] {
        soltar.wait();
        return 0;
    });
    for (auto _ : state) t.substituir([] { return 1; });
    solta.set_value();
}
BENCHMARK(BM_SubstituirComOutraRodando)->Unit(benchmark::kMicrosecond)->Iterations(200);

// O par: iniciar (que espera a anterior) com a anterior já terminada.
void BM_IniciarComAnteriorTerminada(benchmark::State& state) {
    nucleo::Tarefa<int> t;
    for (auto _ : state) {
        t.iniciar([] { return 1; });
        t.esperar();
    }
}
BENCHMARK(BM_IniciarComAnteriorTerminada)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
