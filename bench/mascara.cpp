// A máscara: uma onda de 4 canais com 5000 amostras contra os limites em cache, e a
// construção dos limites com as maiores folgas (união corrida de ±r celas).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/historico.h"
#include "tela/gravacao/mascara.h"

namespace {

constexpr double kTaxa = 1e6;
constexpr double kInicio = -0.0025;  // 5000 amostras a 1 MSa/s
constexpr double kFim = 0.0025;
constexpr nucleo::Escala kEscala{0.05, -6.0};

// Pulso de injetor: alto, desce por 1 ms com um pico na subida, ruído de 1 código.
std::vector<std::uint8_t> onda(std::size_t n, std::int64_t disparo) {
    std::vector<std::uint8_t> v(n);
    std::uint32_t ruido = 777;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t t = static_cast<std::int64_t>(i) - disparo;
        ruido = ruido * 1664525u + 1013904223u;
        double c = (t >= 0 && t < 1000) ? 20.0 : 200.0;
        if (t >= 1000 && t < 1100) c = 250.0 - static_cast<double>(t - 1000) * 0.5;
        v[i] = static_cast<std::uint8_t>(c + static_cast<double>(ruido >> 31));
    }
    return v;
}

tela::Mascara mascaraDe4Canais(double folgaTempo, double folgaTensao) {
    tela::Mascara m(kInicio, kFim, {});
    const auto antes = static_cast<std::int64_t>(std::ceil(-m.inicioGrade * kTaxa));
    const auto n = static_cast<std::size_t>(std::ceil((m.fimGrade - m.inicioGrade) * kTaxa)) + 2;
    const std::vector<std::uint8_t> boa = onda(n, antes);
    for (int c = 0; c < 4; ++c) {
        m.acrescentarOnda(c, boa, -static_cast<double>(antes) / kTaxa, 1.0 / kTaxa, kEscala);
    }
    m.construir(folgaTempo, folgaTensao);
    return m;
}

void ondaContraOsLimites(benchmark::State& estado) {
    const tela::Mascara m = mascaraDe4Canais(0.1, 0.1);
    nucleo::Historico h(16);
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    h.novoTrecho(kTaxa, 0.0, 1, a);
    const std::vector<std::uint8_t> viva = onda(20000, 10000);
    h.acrescentar({viva.data(), viva.data(), viva.data(), viva.data()}, viva.size());
    const tela::EscalaDoTrecho escala = [](const nucleo::TrechoHist&, int) { return kEscala; };
    tela::ConferenciaMascara conf;
    tela::FalhaMascara falha;
    if (conf.conferirOnda(h, h.trechos().front(), 10000, m, escala, falha)) estado.SkipWithError("onda boa fora");
    for (auto _ : estado) {
        benchmark::DoNotOptimize(conf.conferirOnda(h, h.trechos().front(), 10000, m, escala, falha));
    }
    estado.counters["amostras"] = static_cast<double>(conf.amostras);
}
BENCHMARK(ondaContraOsLimites)->Unit(benchmark::kMicrosecond);

// Por canal: a construção refaz os quatro.
void construirComAsMaioresFolgas(benchmark::State& estado) {
    tela::Mascara m = mascaraDe4Canais(0.3, 0.5);
    for (auto _ : estado) {
        m.construir(0.3, 0.5);
        benchmark::DoNotOptimize(m.limites[0].data());
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * 4);
}
BENCHMARK(construirComAsMaioresFolgas)->Unit(benchmark::kMicrosecond);

}  // namespace
