// Síntese dos sinais da demonstração: quantas vezes o tempo real o gerador anda
// nas taxas da fonte de demonstração. O contador "x_tempo_real" é segundos simulados
// por segundo de relógio (precisa ficar acima de 20).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "aquisicao/demo_veiculo.h"

namespace {

// Um segundo simulado em passos de 1 / taxa, em lotes de 4096 amostras.
void sintetizar(benchmark::State& estado, aquisicao::GeradorDemo g, double taxa) {
    const double dt = 1.0 / taxa;
    constexpr int lote = 4096;
    for (auto _ : estado) {
        double soma = 0.0;
        for (int i = 0; i < lote; ++i) {
            const auto v = g.avancar(dt);
            soma += v[0] + v[1] + v[2] + v[3];
        }
        benchmark::DoNotOptimize(soma);
    }
    const auto amostras = static_cast<double>(estado.iterations()) * lote;
    estado.SetItemsProcessed(static_cast<std::int64_t>(amostras));
    estado.counters["x_tempo_real"] = benchmark::Counter(amostras * dt, benchmark::Counter::kIsRate);
}

// Cenários 0..5 sem modelo; taxa em amostras por segundo (250 por divisão no modo contínuo:
// 12,5 k a 20 ms/div, 500 k a 500 us/div, que também é o passo da busca de disparo).
void cenario(benchmark::State& estado) {
    aquisicao::GeradorDemo g;
    g.cenario = static_cast<std::int32_t>(estado.range(0));
    g.variante = g.cenario == 1;
    g.defeito = g.cenario == 0 ? 12 : 0;  // com ruído no sensor: o caso que mais sorteia
    sintetizar(estado, g, static_cast<double>(estado.range(1)));
}
BENCHMARK(cenario)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {12500, 500000, 1250000}});

// Cada modelo de sinal sobre o cenário 0, a 500 kS/s.
void modelo(benchmark::State& estado) {
    aquisicao::GeradorDemo g;
    g.modelo = static_cast<std::int32_t>(estado.range(0));
    g.variante = estado.range(1) != 0;
    sintetizar(estado, g, 500000.0);
}
BENCHMARK(modelo)->ArgsProduct({benchmark::CreateDenseRange(1, 31, 1), {0, 1}});

}  // namespace
