// Análises de resolver, detonação, sensor de roda, picos, faísca, som e fechamento da agulha
// sobre 2.000.000 de valores por canal, como a medição em segundo plano as chama.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "analise/perfil/analise_perfil.h"
#include "nucleo/tipo_analise.h"

namespace {

// Every series has this length whatever its rate, so the signal time differs: 2 s at 1 MHz, 10 s
// at 200 kHz and 20 s at 100 kHz.
constexpr std::size_t kValores = 2000000;

double seno(double t, double hz) {
    return std::sin(2.0 * std::numbers::pi * hz * t);
}

// The seed restarts at 5 on each call, so runs are repeatable and series of one case get identical
// noise at the same index.
std::vector<double> amostrar(double taxa, const std::function<double(double, double)>& f) {
    std::vector<double> v(kValores);
    std::uint32_t semente = 5;
    for (std::size_t i = 0; i < v.size(); ++i) {
        semente = semente * 1664525u + 1013904223u;
        // The top 24 bits of the generator, scaled to the range from -0.5 up to but not including
        // 0.5; the dropped low bits of such a generator repeat with short periods.
        const double ruido = static_cast<double>(semente >> 8) / 16777216.0 - 0.5;
        v[i] = f(static_cast<double>(i) / taxa, ruido);
    }
    return v;
}

// Time since the current period began, which makes any pulse shape repeat: t = 0.57 with a period
// of 0.5 gives 0.07.
double fase(double t, double periodo) {
    return t - periodo * std::floor(t / periodo);
}

struct Caso {
    nucleo::TipoAnalise tipo;
    double taxa;
    nucleo::SeriesDosCanais series;
};

// A 10 kHz carrier of amplitude 5, then two copies scaled by the sine and cosine of a 50 Hz turn,
// peaking near 2.5. The fourth series stays empty.
Caso resolver() {
    const double taxa = 1e6;
    auto x = [](double t) { return 5.0 * seno(t, 10000); };
    return {nucleo::analiseResolver,
            taxa,
            {amostrar(taxa, [&](double t, double r) { return x(t) + 0.01 * r; }),
             amostrar(taxa, [&](double t, double r) { return 0.5 * seno(t, 50) * x(t) + 0.01 * r; }),
             amostrar(taxa, [&](double t,
                                double r) { return 0.5 * std::cos(2 * std::numbers::pi * 50 * t) * x(t) + 0.01 * r; }),
             {}}};
}

Caso umCanal(nucleo::TipoAnalise tipo, double taxa, const std::function<double(double, double)>& f) {
    return {tipo, taxa, {amostrar(taxa, f), {}, {}, {}}};
}

// An 8 kHz burst restarts every 0.5 s and decays with a 10 ms time constant, so the 10 s series
// holds 20 bursts.
Caso detonacao() {
    return umCanal(nucleo::analiseDetonacao, 200e3, [](double t, double r) {
        const double d = fase(t, 0.5);
        return std::exp(-d / 0.01) * seno(d, 8000) + 0.02 * r;
    });
}

Caso detonacaoRuido() {
    return umCanal(nucleo::analiseDetonacao, 200e3, [](double, double r) { return r; });
}

Caso sensorRoda() {
    return umCanal(nucleo::analiseRodaAbs, 100e3,
                   [](double t, double r) { return (fase(t, 0.01) < 0.005 ? 1.4 : 0.7) + 0.02 * r; });
}

Caso picos() {
    return umCanal(nucleo::analisePicos, 100e3,
                   [](double t, double r) { return (fase(t, 0.05) < 0.005 ? 150.0 : 5.0) + r; });
}

Caso faisca() {
    return umCanal(nucleo::analiseIgnicao, 1e6, [](double t, double r) {
        const double d = fase(t, 0.01);
        if (d < 2e-5) return 350.0;
        if (d < 0.0015) return 40.0 + r;
        // At d = 1.5 ms the 5 kHz sine has completed 7.5 cycles, so the ringing starts from zero
        // as the 40 plateau ends.
        return 20.0 * std::exp(-(d - 0.0015) / 0.001) * seno(d, 5000) + r;
    });
}

Caso som() {
    return umCanal(nucleo::analiseSom, 200e3, [](double t, double r) {
        const double d = fase(t, 0.05);
        return (d < 0.001 ? seno(d, 3000) : 0.0) + 0.05 * r;
    });
}

Caso somRuido() {
    return umCanal(nucleo::analiseSom, 200e3, [](double, double r) { return r; });
}

Caso agulha() {
    return umCanal(nucleo::analiseAgulha, 1e6, [](double t, double r) {
        const double d = fase(t, 0.01);
        if (d < 0.001) return 12.0 + 0.05 * r;
        if (d < 0.004) return 0.5 + 0.05 * r;
        const double depois = d - 0.004;
        // A small bump centred 1.2 ms after the 0.5 level ends, 50 µs wide. The decay has fallen
        // from 48 to about 0.88 there, and the bump adds 0.3.
        const double b = (depois - 0.0012) / 5e-5;
        return 12.0 + 48.0 * std::exp(-depois / 3e-4) + 0.3 * std::exp(-0.5 * b * b) + 0.05 * r;
    });
}

void analisar(benchmark::State& estado, Caso (*montar)()) {
    // The signals are built before the timed loop, so their synthesis stays out of the
    // measurement.
    const Caso c = montar();
    nucleo::AnalisePerfil p;
    p.tipo = c.tipo;
    p.a = 0;
    p.b = 1;
    p.c = 2;
    const nucleo::UnidadesDosCanais unidades{"V"};
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarPerfil(p, c.series, c.taxa, unidades));
}

BENCHMARK_CAPTURE(analisar, resolver_12, resolver)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, detonacao_13, detonacao)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, detonacao_13_ruido, detonacaoRuido)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, roda_abs_14, sensorRoda)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, picos_15, picos)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, faisca_17, faisca)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, som_18, som)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, som_18_ruido, somRuido)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(analisar, agulha_19, agulha)->Unit(benchmark::kMillisecond);

}  // namespace
