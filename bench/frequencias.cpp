// A transformada real do espectro ao lado da FFTW (só esta medição liga a FFTW), com os
// pontos já na janela; e o espectro inteiro de 2.000.000 de valores.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "analise/medidas/frequencias.h"
#include "analise/medidas/fft.h"

namespace {

// N valores: metade de pontos de um sinal com ruído na janela de Hann, metade de zeros.
std::vector<double> pontosNaJanela(std::size_t n) {
    std::vector<double> v(n, 0.0);
    const std::size_t pontos = n / 2;
    std::uint32_t semente = 7;
    for (std::size_t j = 0; j < pontos; ++j) {
        semente = semente * 1664525u + 1013904223u;
        const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(j) / (pontos - 1.0));
        const double x = std::sin(0.01 * static_cast<double>(j)) + static_cast<double>(semente >> 8) * 1e-8;
        v[j] = w * x;
    }
    return v;
}

void nossaTransformada(benchmark::State& estado) {
    const std::size_t n = std::size_t{1} << estado.range(0);
    const std::vector<double> x = pontosNaJanela(n);
    std::vector<double> pares(n / 2), impares(n / 2);
    std::vector<std::complex<double>> saida(n / 2 + 1);
    for (auto _ : estado) {
        for (std::size_t j = 0; j < n / 2; ++j) {
            pares[j] = x[2 * j];
            impares[j] = x[2 * j + 1];
        }
        nucleo::fftReal(pares, impares, saida);
        benchmark::DoNotOptimize(saida.data());
    }
}
BENCHMARK(nossaTransformada)->Arg(15)->Arg(21)->Unit(benchmark::kMicrosecond);

void fftwReal(benchmark::State& estado) {
    const auto n = static_cast<int>(std::size_t{1} << estado.range(0));
    double* entrada = fftw_alloc_real(static_cast<std::size_t>(n));
    fftw_complex* saida = fftw_alloc_complex(static_cast<std::size_t>(n / 2 + 1));
    fftw_plan plano = fftw_plan_dft_r2c_1d(n, entrada, saida, FFTW_MEASURE);
    const std::vector<double> x = pontosNaJanela(static_cast<std::size_t>(n));
    std::copy(x.begin(), x.end(), entrada);
    for (auto _ : estado) {
        fftw_execute(plano);
        benchmark::DoNotOptimize(saida);
    }
    fftw_destroy_plan(plano);
    fftw_free(saida);
    fftw_free(entrada);
}
BENCHMARK(fftwReal)->Arg(15)->Arg(21)->Unit(benchmark::kMicrosecond);

// Um tom com pouco ruído (poucas candidatas) e ruído puro (todas as faixas são candidatas e
// o chão local é medido em cada uma: o pior caso).
std::vector<float> doisMilhoes(double tom, double ruido) {
    std::vector<float> v(2000000);
    std::uint32_t semente = 3;
    for (std::size_t i = 0; i < v.size(); ++i) {
        semente = semente * 1664525u + 1013904223u;
        const double r = static_cast<double>(semente >> 8) / 16777216.0 - 0.5;
        v[i] = static_cast<float>(tom * std::sin(2.0 * std::numbers::pi * 1234.5 * static_cast<double>(i) / 1e6) +
                                  ruido * r);
    }
    return v;
}

void espectroDeUmTom(benchmark::State& estado) {
    const std::vector<float> v = doisMilhoes(1.0, 1e-6);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::calcularEspectro(v, 1e6, 6));
}
BENCHMARK(espectroDeUmTom)->Unit(benchmark::kMillisecond);

void espectroDeRuido(benchmark::State& estado) {
    const std::vector<float> v = doisMilhoes(0.0, 1.0);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::calcularEspectro(v, 1e6, 6));
}
BENCHMARK(espectroDeRuido)->Unit(benchmark::kMillisecond);

}  // namespace
