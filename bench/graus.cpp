// A tarefa dos graus da tela no maior trecho que ela aceita: 1,6 milhão de amostras de
// um motor de quatro tempos (virabrequim 60-2, fase e bico), com a escala anterior para a
// volta do ciclo e as listas de pulsos dos canais examinados.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "analise/roda/graus_da_tela.h"
#include "testes/analise/roda_sintetica.h"

namespace {

constexpr double taxa = 500e3;

nucleo::EntradaDosGraus entradaGrande() {
    const teste::MotorSintetico m = teste::motorSintetico(
        taxa, nucleo::kAmostrasDosGraus / taxa, [](double t) { return 900.0 + 100.0 * t; },
        [](long long) { return false; });
    nucleo::EntradaDosGraus e;
    e.taxa = taxa;
    e.escala = {0.05, -6.35};
    e.canal = 0;
    e.ajustes.ligado = true;
    e.ajustes.ciclo = 720;
    e.ajustes.canal_fase = 1;
    e.codigos[0] = std::make_shared<const std::vector<std::uint8_t>>(m.virabrequim);
    e.codigos[1] = std::make_shared<const std::vector<std::uint8_t>>(m.fase);
    e.codigos[2] = std::make_shared<const std::vector<std::uint8_t>>(m.bico);
    e.comPulsos = true;
    e.examinar = {false, true, true, false};
    // A escala de um quadro antes, como a tela a passa à tarefa seguinte.
    e.anterior = nucleo::calcularGraus(e).escala;
    e.temAnterior = true;
    e.deslocamento = 0.01;
    return e;
}

void tarefaDosGraus(benchmark::State& estado) {
    const nucleo::EntradaDosGraus e = entradaGrande();
    for (auto _ : estado) {
        nucleo::ResultadoDosGraus r = nucleo::calcularGraus(e);
        benchmark::DoNotOptimize(r);
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<std::int64_t>(e.codigos[0]->size()));
}
BENCHMARK(tarefaDosGraus)->Unit(benchmark::kMillisecond);

}  // namespace
