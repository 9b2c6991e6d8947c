// Vazão do histórico vivo (2^26 amostras por canal): acréscimo e consultas de mínimo/máximo.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "nucleo/historico.h"

namespace {

constexpr unsigned bitsVivo = 26;

std::vector<std::uint8_t> sinal(std::size_t n, unsigned semente) {
    std::mt19937 g(semente);
    std::uniform_int_distribution<int> d(0, 255);
    std::vector<std::uint8_t> v(n);
    for (auto& x : v) x = static_cast<std::uint8_t>(d(g));
    return v;
}

// Histórico vivo já cheio e dando a volta.
nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = [] {
        nucleo::Historico novo(bitsVivo);
        novo.novoTrecho(1e6, 0.0, 0, nucleo::AjustesAquisicao{});
        const std::vector<std::uint8_t> a = sinal(1 << 20, 1);
        for (std::uint64_t i = 0; i < (std::uint64_t{1} << bitsVivo) / a.size() + 3; ++i)
            novo.acrescentar({a.data(), a.data(), a.data(), a.data()}, a.size());
        return novo;
    }();
    return h;
}

// Acréscimo de blocos como os que a ligação traz a cada tique.
void acrescentar(benchmark::State& estado) {
    nucleo::Historico& h = historicoCheio();
    const auto n = static_cast<std::size_t>(estado.range(0));
    const std::vector<std::uint8_t> a = sinal(n, 2), b = sinal(n, 3), c = sinal(n, 4), d = sinal(n, 5);
    for (auto _ : estado) {
        h.acrescentar({a.data(), b.data(), c.data(), d.data()}, n);
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * n * 4));
}
BENCHMARK(acrescentar)->Arg(1000)->Arg(65536)->Arg(1 << 20);

// Um mínimo/máximo sobre um trecho longo (linha do tempo inteira).
void minMaxLongo(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    std::uint64_t de = h.primeiro() + 77;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(h.minMax(1, de, de + n));
        de = de + 4099 < h.fim() - n ? de + 4099 : h.primeiro() + 77;
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * n));
}
BENCHMARK(minMaxLongo)->Arg(1 << 16)->Arg(1 << 22)->Arg((1 << 26) - 1024);

// Uma consulta por coluna de pixel: 2000 colunas sobre uma janela de 10 milhões de amostras.
void minMaxPorColuna(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const std::uint64_t janela = 10'000'000, colunas = 2000, passo = janela / colunas;
    const std::uint64_t inicio = h.fim() - janela - 13;
    for (auto _ : estado) {
        for (std::uint64_t k = 0; k < colunas; ++k)
            benchmark::DoNotOptimize(h.minMax(static_cast<int>(k & 3), inicio + k * passo, inicio + (k + 1) * passo));
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * janela));
}
BENCHMARK(minMaxPorColuna);

}  // namespace
