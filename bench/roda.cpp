// Análise da roda fônica sobre o maior trecho da tela da roda: 30 s de um canal a
// 500.000 amostras por segundo (15 milhões de códigos), sensor Hall e indutivo.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "testes/analise/roda_sintetica.h"

namespace {

constexpr double taxa = 500e3;
constexpr double segundos = 30.0;
const nucleo::Escala escala{0.05, -6.35};

// Ruído de alguns códigos, como o de um sinal de verdade.
std::vector<std::uint8_t> comRuido(std::vector<std::uint8_t> v) {
    std::uint32_t semente = 1;
    for (std::uint8_t& c : v) {
        semente = semente * 1664525u + 1013904223u;
        c = static_cast<std::uint8_t>(std::clamp(c + static_cast<int>(semente >> 29) - 4, 0, 255));
    }
    return v;
}

const std::vector<std::uint8_t>& sinalHall() {
    static const std::vector<std::uint8_t> v =
        comRuido(teste::rodaSintetica(taxa, segundos, [](double t) { return 800.0 + 20.0 * t; }));
    return v;
}

const std::vector<std::uint8_t>& sinalIndutivo() {
    static const std::vector<std::uint8_t> v = [] {
        teste::RodaIndutiva onda;
        onda.taxa = taxa;
        onda.segundos = segundos;
        onda.rpm = 900.0;
        onda.voltsPor1000rpm = 2.5;
        return comRuido(teste::codigosDe(onda.valores(), escala));
    }();
    return v;
}

void analisar(benchmark::State& estado, const std::vector<std::uint8_t>& v, bool indutivo) {
    for (auto _ : estado) {
        const nucleo::AnaliseRoda r = nucleo::analisarRoda(v.data(), v.size(), taxa, escala);
        if (r.estado != nucleo::rodaConfirmada || r.indutivo != indutivo || r.dentesPorVolta != 60) {
            estado.SkipWithError("roda não reconhecida");
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * v.size()));
}

void rodaHall(benchmark::State& estado) { analisar(estado, sinalHall(), false); }
BENCHMARK(rodaHall)->Unit(benchmark::kMillisecond);

void rodaIndutiva(benchmark::State& estado) { analisar(estado, sinalIndutivo(), true); }
BENCHMARK(rodaIndutiva)->Unit(benchmark::kMillisecond);

}  // namespace
