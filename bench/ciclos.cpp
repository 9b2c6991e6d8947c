// Ciclos empilhados e graus do virabrequim: o corpo da tarefa dos ciclos (roda fônica,
// escala, fase e ciclos) sobre 30 s de três canais a 500 kS/s (precisa ficar abaixo de
// 300 ms) e a escala dos graus da tela sobre 1,6 milhão de amostras.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "analise/roda/ciclos.h"
#include "analise/roda/escala_graus.h"
#include "testes/analise/roda_sintetica.h"

namespace {

constexpr double taxa = 500e3;
constexpr std::size_t amostrasDaTela = 1600000;
const nucleo::Escala escala{0.05, -6.35};

// Marcha lenta que oscila entre 1.200 e 1.800 rpm; um ciclo em sete sem bico.
const teste::MotorSintetico& motor() {
    static const teste::MotorSintetico m = teste::motorSintetico(
        taxa, 30.0, [](double t) { return 1500.0 + 300.0 * std::sin(2.0 * std::numbers::pi * 0.2 * t); },
        [](long long ciclo) { return ciclo % 7 == 3; });
    return m;
}

nucleo::GrausPerfil grausDoCiclo() {
    nucleo::GrausPerfil g;
    g.ciclo = 720;
    g.canal_fase = 1;
    return g;
}

void porAmostra(benchmark::State& estado, std::size_t n) {
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * n));
}

nucleo::EscalaGraus escalaComFase(const std::uint8_t* virabrequim, const std::uint8_t* fase, std::size_t n) {
    const nucleo::GrausPerfil g = grausDoCiclo();
    nucleo::EscalaGraus e = nucleo::escalaPelaRoda(nucleo::analisarRoda(virabrequim, n, taxa, escala), g);
    nucleo::acertarFase(e, nucleo::pulsosDaRoda(fase, n, taxa), g, nullptr, 0.0);
    return e;
}

// O corpo da tarefa dos ciclos empilhados, em 30 s.
void tarefaDosCiclos(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    std::size_t ciclos = 0;
    for (auto _ : estado) {
        nucleo::AnaliseCiclos a =
            nucleo::analisarCiclos(escalaComFase(m.virabrequim.data(), m.fase.data(), n), m.bico.data(), n, taxa);
        ciclos = a.ciclos.size();
        benchmark::DoNotOptimize(a);
    }
    estado.counters["ciclos"] = static_cast<double>(ciclos);
    porAmostra(estado, 3 * n);
}
BENCHMARK(tarefaDosCiclos)->Unit(benchmark::kMillisecond);

// Só o corte e a comparação, com a escala pronta.
void cortarCiclos(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    const nucleo::EscalaGraus e = escalaComFase(m.virabrequim.data(), m.fase.data(), n);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarCiclos(e, m.bico.data(), n, taxa));
    porAmostra(estado, n);
}
BENCHMARK(cortarCiclos)->Unit(benchmark::kMillisecond);

// As partes que andam por todas as amostras: a roda fônica e os pulsos de um canal, em 30 s.
void rodaFonica(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.virabrequim.size();
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarRoda(m.virabrequim.data(), n, taxa, escala));
    porAmostra(estado, n);
}
BENCHMARK(rodaFonica)->Unit(benchmark::kMillisecond);

void pulsosDeUmCanal(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const std::size_t n = m.bico.size();
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::pulsosDaRoda(m.bico.data(), n, taxa));
    porAmostra(estado, n);
}
BENCHMARK(pulsosDeUmCanal)->Unit(benchmark::kMillisecond);

// A escala dos graus da tela: roda fônica, escala e fase sobre 1,6 milhão de amostras.
void escalaDaTela(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    for (auto _ : estado)
        benchmark::DoNotOptimize(escalaComFase(m.virabrequim.data(), m.fase.data(), amostrasDaTela));
    porAmostra(estado, amostrasDaTela);
}
BENCHMARK(escalaDaTela)->Unit(benchmark::kMillisecond);

// Só a montagem da escala, com a análise da roda pronta.
void montarEscala(benchmark::State& estado) {
    const teste::MotorSintetico& m = motor();
    const nucleo::AnaliseRoda roda = nucleo::analisarRoda(m.virabrequim.data(), amostrasDaTela, taxa, escala);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::escalaPelaRoda(roda, grausDoCiclo()));
    estado.counters["dentes"] = static_cast<double>(roda.dentes.size());
}
BENCHMARK(montarEscala)->Unit(benchmark::kMicrosecond);

}  // namespace
