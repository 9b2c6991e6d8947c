// Análises do perfil sobre 2.000.000 de valores por canal (o máximo que a medição em
// segundo plano entrega), cada tipo com um sinal parecido com o que ele espera.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "analise/perfil/analise_perfil.h"
#include "nucleo/tipo_analise.h"

namespace {

// Values generated per channel; dividing by a case's rate gives its duration, such as 1 s at 2e6
// or 10 s at 200e3.
constexpr std::size_t kValores = 2000000;
constexpr double kPi = std::numbers::pi;

// f(t) com um ruído uniforme de "ruido" de pico a pico.
std::vector<double> sinal(double taxa, double ruido, const std::function<double(double)>& f) {
    std::vector<double> v(kValores);
    std::uint32_t semente = 0x2545F491u;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Linear congruential generator that relies on unsigned wrap at 32 bits. The seed restarts
        // in each call, so runs are repeatable and channels with equal ruido receive the same
        // noise.
        semente = semente * 1664525u + 1013904223u;
        // Drops the eight low bits, the least random in such a generator, and scales the other 24
        // to -0.5 up to but not including 0.5.
        const double sorteio = static_cast<double>(semente >> 8) / 16777216.0 - 0.5;
        v[i] = f(static_cast<double>(i) / taxa) + ruido * sorteio;
    }
    return v;
}

// Position within the period, from 0 up to 1: t = 0.00075 s at 1000 Hz gives 0.75. floor also
// keeps the result in range for negative t, which partida needs.
double fase(double t, double hz) { return t * hz - std::floor(t * hz); }

// Corcovas de partida: 4 cilindros a 250 rpm (ou "rpm"), uma a cada 120 / (rpm x 4) s.
double corcova(double t, double rpm, int cilindros) {
    // x counts humps. Each starts at 0, peaks at 1 halfway and returns to 0; four cylinders at 250
    // rpm give one every 0.12 s, with the first peak at 0.06 s.
    const double x = t * rpm * cilindros / 120.0;
    return 0.5 + 0.5 * std::cos(2.0 * kPi * (x - std::floor(x) - 0.5));
}

struct Caso {
    nucleo::AnalisePerfil analise;
    nucleo::SeriesDosCanais series;
    nucleo::UnidadesDosCanais unidades;
    double taxa = 1e6;
};

// Times only the analysis, because the caller has already built the signals. DoNotOptimize keeps
// the compiler from discarding the unused result.
void rodar(benchmark::State& estado, const Caso& c) {
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarPerfil(c.analise, c.series, c.taxa, c.unidades));
    // Counts kValores once per iteration, even when the case fills several channels.
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * kValores));
    // Runs once more outside the timed loop to show the resulting title beside the figures.
    estado.SetLabel(nucleo::analisarPerfil(c.analise, c.series, c.taxa, c.unidades).titulo);
}

Caso caso(int tipo, double taxa, const char* unidade = "V") {
    Caso c;
    c.analise.tipo = tipo;
    c.analise.a = 0;
    c.analise.b = 1;
    c.analise.c = 2;
    c.taxa = taxa;
    c.unidades[0] = unidade;
    return c;
}

void frequencia(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseFrequencia, 2e6);
    // A 5 V square wave with half its period high: 2000 samples per period and 1000 periods in
    // all.
    c.series[0] = sinal(c.taxa, 0.1, [](double t) { return fase(t, 1000.0) < 0.5 ? 5.0 : 0.0; });
    rodar(estado, c);
}
BENCHMARK(frequencia)->Unit(benchmark::kMillisecond);

void pwm(benchmark::State& estado) {
    Caso c = caso(nucleo::analisePwm, 2e6);
    // High for 70 % of each 10 ms period, with 100 periods in the second covered.
    c.series[0] = sinal(c.taxa, 0.2, [](double t) { return fase(t, 100.0) < 0.7 ? 13.8 : 0.4; });
    rodar(estado, c);
}
BENCHMARK(pwm)->Unit(benchmark::kMillisecond);

void linear(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseLinear, 1e6);
    // Ramp from 0.5 V to 4.5 V over 2 s, with a 1 V dip lasting 2 ms, about 2000 samples, for the
    // analysis to meet halfway.
    c.series[0] = sinal(c.taxa, 0.02, [](double t) { return 0.5 + 2.0 * t - (t > 1.0 && t < 1.002 ? 1.0 : 0.0); });
    rodar(estado, c);
}
BENCHMARK(linear)->Unit(benchmark::kMillisecond);

void etanol(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseEtanol, 1e6);
    c.series[0] = sinal(c.taxa, 0.1, [](double t) { return fase(t, 80.0) < 0.8 ? 5.0 : 0.0; });
    rodar(estado, c);
}
BENCHMARK(etanol)->Unit(benchmark::kMillisecond);

void lambda(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseLambda, 200e3);
    // Swings between 0.10 V and 0.80 V once per second, ten cycles in total.
    c.series[0] = sinal(c.taxa, 0.02, [](double t) { return 0.45 + 0.35 * std::sin(2.0 * kPi * t); });
    rodar(estado, c);
}
BENCHMARK(lambda)->Unit(benchmark::kMillisecond);

void duasTrilhas(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseDuasTrilhas, 1e6);
    c.series[0] = sinal(c.taxa, 0.01, [](double t) { return 0.5 + 2.0 * t; });
    // Half of the first track at every instant before noise, so the two keep a constant ratio.
    c.series[1] = sinal(c.taxa, 0.01, [](double t) { return 0.25 + 1.0 * t; });
    rodar(estado, c);
}
BENCHMARK(duasTrilhas)->Unit(benchmark::kMillisecond);

// Corrente de partida (ou pulsos do motor funcionando) com a faísca do cilindro 1 em CH2;
// a tela tem 2.000.000 / taxa segundos.
Caso partida(int tipo, double taxa, int cilindros, bool comFaisca) {
    Caso c = caso(tipo, taxa, "A");
    c.analise.motor.cilindros = cilindros;
    // Cranking speed for compression, running speed for anything else; humps with four cylinders
    // are then 0.12 s or 0.02 s apart.
    const double rpm = tipo == nucleo::analiseCompressao ? 250.0 : 1500.0;
    c.series[0] = sinal(c.taxa, 2.0, [=](double t) { return 100.0 + 50.0 * corcova(t, rpm, cilindros); });
    if (comFaisca) {
        // um pulso de uma amostra no pico de cada corcova do cilindro 1
        c.analise.sinc = 1;
        // A full cycle is two turns, 120 / rpm seconds, shared equally by the cylinders.
        const double intervalo = 120.0 / (rpm * cilindros);
        const double ciclo = intervalo * cilindros;
        // Copied out because using c.taxa inside the [=] lambda would capture the whole Caso,
        // including its 2,000,000 current values.
        const double taxaDoCaso = c.taxa;
        c.series[1] = sinal(c.taxa, 0.0, [=](double t) {
            // Turns the time since cylinder 1's last peak into samples, so only the first one
            // after each peak reaches 20. At 250 rpm with four cylinders the pulses fall at 0.06
            // s, 0.54 s and so on.
            return fase(t - 0.5 * intervalo, 1.0 / ciclo) * ciclo * taxaDoCaso < 1.0 ? 20.0 : 0.0;
        });
    }
    return c;
}

// Argumentos: taxa, cilindros, com faísca.
void compressao(benchmark::State& estado) {
    rodar(estado, partida(nucleo::analiseCompressao, static_cast<double>(estado.range(0)),
                          static_cast<int>(estado.range(1)), estado.range(2) != 0));
}
// Lower rates spread the same number of values over more humps: 4 s and about 33 at 500000, but
// 100 s and about 833 at 20000 with four cylinders.
BENCHMARK(compressao)
    ->Args({500000, 4, 1})
    ->Args({500000, 4, 0})
    ->Args({20000, 4, 0})
    ->Args({20000, 1, 0})
    ->Args({10000, 1, 0})
    ->Unit(benchmark::kMillisecond);

void pulsosPorCilindro(benchmark::State& estado) {
    rodar(estado, partida(nucleo::analisePulsosPorCilindro, static_cast<double>(estado.range(0)),
                          static_cast<int>(estado.range(1)), estado.range(2) != 0));
}
// At 1500 rpm with four cylinders, 1000000 covers 100 humps and 20000 covers 5000, which shows how
// cost grows with pulse count.
BENCHMARK(pulsosPorCilindro)
    ->Args({1000000, 4, 1})
    ->Args({1000000, 4, 0})
    ->Args({100000, 4, 0})
    ->Args({20000, 4, 0})
    ->Unit(benchmark::kMillisecond);

void ondulacao(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseOndulacao, 1e6);
    // Taking the absolute value doubles the 300 Hz sine to 600 ripples per second, between 14.0
    // and 14.3 V.
    c.series[0] = sinal(c.taxa, 0.02, [](double t) { return 14.0 + 0.3 * std::fabs(std::sin(2.0 * kPi * 300.0 * t)); });
    rodar(estado, c);
}
BENCHMARK(ondulacao)->Unit(benchmark::kMillisecond);

void fasesDoGerador(benchmark::State& estado) {
    Caso c = caso(nucleo::analiseFasesDoGerador, 1e6);
    // Three 200 Hz sines of amplitude 40, each shifted a third of a period from the previous one.
    for (std::size_t k = 0; k < 3; ++k)
        c.series[k] =
            sinal(c.taxa, 0.5, [=](double t) { return 40.0 * std::sin(2.0 * kPi * 200.0 * t + 2.0 * kPi * k / 3.0); });
    rodar(estado, c);
}
BENCHMARK(fasesDoGerador)->Unit(benchmark::kMillisecond);

}  // namespace
