// O trabalho de um quadro da tela das tendências para uma medida, sem o desenho: os
// pontos visíveis (menor, maior e média), a curva reduzida por coluna de pixel e o
// ponto sob o mouse, com 12 mil a 1,2 milhão de pontos visíveis num gráfico de 1400 px.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "analise/medidas/tela_tendencia_regras.h"

namespace {

constexpr double kSegundos = 120.0;
constexpr double kLargura = 1400.0;

void quadroDeUmaMedida(benchmark::State& estado) {
    const auto n = static_cast<std::size_t>(estado.range(0));
    nucleo::PontosDeTendencia pontos(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = kSegundos * static_cast<double>(i) / static_cast<double>(n);
        pontos[i] = {t, 1e-3 + 1e-5 * std::sin(t), i % 5000 == 0};
    }
    std::vector<double> xs, ys;
    const double porPixel = kSegundos / kLargura;
    for (auto _ : estado) {
        const tela::PontosVisiveis v = tela::pontosVisiveis(pontos, 0.0, kSegundos);
        tela::montarCurva(pontos, v, porPixel, xs, ys);
        benchmark::DoNotOptimize(tela::pontoSobOMouse(pontos, v, kSegundos / 2.0, 5.0 * porPixel));
        benchmark::DoNotOptimize(tela::faixaDeValores(3, pontos, v, 1.0));
    }
    estado.counters["pontos_curva"] = static_cast<double>(xs.size());
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(n));
}
BENCHMARK(quadroDeUmaMedida)->Arg(12000)->Arg(120000)->Arg(360000)->Arg(1200000)->Unit(benchmark::kMicrosecond);

}  // namespace
