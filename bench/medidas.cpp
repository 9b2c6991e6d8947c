// Medidas da janela visível (até 8.000.000 de amostras por canal, como na medição em
// segundo plano) e o filtro da tela sobre o histórico.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/diferenca.h"
#include "nucleo/filtro_tela.h"
#include "nucleo/historico.h"
#include "nucleo/medidas_canal.h"

namespace {

// Measures the throughput of the channel measurements and of the screen filter on synthetic pulse
// trains. Two 8,000,000-sample windows are generated once each and shared; the measurements read
// them directly or as a converted series, while the filter benchmarks first copy the start of
// window A into a history of their own. Each benchmark reports its samples after the loop, when
// the iteration count is final.
constexpr std::size_t amostrasJanela = 8000000;
// The offset is -127 times the gain (about 0.157 per code), so code 127 lands on zero.
const nucleo::Escala escala{0.5 * 8 / 255 * 10, -127 * (0.5 * 8 / 255 * 10)};

// Sinal de sensor de rotação: pulsos de 1 kHz a 1 MSa/s com ruído de alguns códigos.
std::vector<std::uint8_t> pulsos(std::size_t n, std::uint32_t semente) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is fully determined by the seed.
        semente = semente * 1664525u + 1013904223u;
        const int base = i % 1000 < 300 ? 200 : 40;
        // The top three bits give 0 to 7, so the noise is -4 to 3: codes stay in 196 to 203 when
        // high and 36 to 43 when low, and the cast never wraps.
        v[i] = static_cast<std::uint8_t>(base + static_cast<int>(semente >> 29) - 4);
    }
    return v;
}

const std::vector<std::uint8_t>& janelaA() {
    static const std::vector<std::uint8_t> v = pulsos(amostrasJanela, 1);
    return v;
}

const std::vector<std::uint8_t>& janelaB() {
    // Same length and pulse positions as window A; only the seed, and so the noise, differs.
    static const std::vector<std::uint8_t> v = pulsos(amostrasJanela, 2);
    return v;
}

void porAmostra(benchmark::State& estado, std::size_t n) {
    // The library expects the total over all iterations, not the count of one pass, to derive
    // items per second.
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * n));
}

void medirCanal(benchmark::State& estado) {
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::medirCanal(janelaA(), 1e6, escala));
    porAmostra(estado, amostrasJanela);
}
BENCHMARK(medirCanal)->Unit(benchmark::kMillisecond);

void medirSerie(benchmark::State& estado) {
    // Codes are converted to scaled doubles before the loop, so the conversion is not timed.
    std::vector<double> v(janelaA().begin(), janelaA().begin() + 2000000);
    for (double& x : v) x = escala.valor(x);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::medirSerie(v, 1e6));
    porAmostra(estado, v.size());
}
BENCHMARK(medirSerie)->Unit(benchmark::kMillisecond);

void medirAtraso(benchmark::State& estado) {
    const nucleo::CanalBorda a{janelaA(), escala, true};
    const nucleo::CanalBorda b{janelaB(), escala, false};
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::medirAtraso(a, b, 1e6));
    // Both windows count: 16,000,000 samples per pass.
    porAmostra(estado, 2 * amostrasJanela);
}
BENCHMARK(medirAtraso)->Unit(benchmark::kMillisecond);

void medirDiferenca(benchmark::State& estado) {
    for (auto _ : estado)
        benchmark::DoNotOptimize(nucleo::medirDiferenca(janelaA(), janelaB(), escala, escala, 0.0));
    // Counts pairs, so the window length enters once although two windows are read.
    porAmostra(estado, amostrasJanela);
}
BENCHMARK(medirDiferenca)->Unit(benchmark::kMillisecond);

void pulsosDoCanal(benchmark::State& estado) {
    bool paraBaixo = false;
    // The window holds 8,000 periods of 1,000 samples.
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::pulsosDoCanal(janelaA(), 1e6, false, paraBaixo));
    porAmostra(estado, amostrasJanela);
}
BENCHMARK(pulsosDoCanal)->Unit(benchmark::kMillisecond);

// Filtro forte (1 kHz a 1 MSa/s, n = 159) sobre um pedaço de 65.536 amostras, como um
// passo do cache.
void copiarFiltrado(benchmark::State& estado) {
    nucleo::Historico h(20);
    nucleo::AjustesAquisicao ajustes;
    ajustes.canais[0].ligado = 1;
    h.novoTrecho(1e6, 0.0, 0, ajustes);
    h.acrescentar({janelaA().data(), nullptr, nullptr, nullptr}, 1 << 20);
    std::vector<float> saida;
    const int n = nucleo::meiaLarguraDoFiltro(1000, 1e6);
    for (auto _ : estado) {
        // With n = 159 on each side, the range 100,000 to 165,536 needs samples 99,841 to 165,695,
        // well inside the 1,048,576 appended.
        nucleo::copiarFiltrado(h, h.trechos().back(), 0, n, 100000, 100000 + 65536, saida);
        benchmark::DoNotOptimize(saida.data());
    }
    porAmostra(estado, 65536);
}
BENCHMARK(copiarFiltrado)->Unit(benchmark::kMicrosecond);

// Cache inteiro de um histórico de 2^22 amostras, sem limite de tempo.
void cacheCompleto(benchmark::State& estado) {
    nucleo::Historico h(22);
    nucleo::AjustesAquisicao ajustes;
    ajustes.canais[0].ligado = 1;
    h.novoTrecho(1e6, 0.0, 0, ajustes);
    h.acrescentar({janelaA().data(), nullptr, nullptr, nullptr}, 1 << 22);
    for (auto _ : estado) {
        // Created inside the loop so each pass starts from an empty cache; a cache kept between
        // passes would already hold the work being timed.
        nucleo::CacheFiltro cache;
        cache.prepararCanal(h, 0, 1000, 1e9);
        benchmark::DoNotOptimize(cache.entradas.data());
    }
    porAmostra(estado, 1 << 22);
}
BENCHMARK(cacheCompleto)->Unit(benchmark::kMillisecond);

}  // namespace
