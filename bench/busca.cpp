// Busca de falhas: a tarefa sobre 1.000.000 de pulsos de uma roda 60-2 (cerca de 140 s
// de sinal), a cópia que a thread da interface faz para lançá-la e quantos quadros de
// 6 ms as varreduras levam para alcançar um trecho de 2^26 amostras.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "analise/medidas/busca_falhas.h"

namespace {

constexpr std::size_t totalDePulsos = 1000000;
constexpr double taxa = 1e6;

// Roda 60-2 a rotação constante com alguns µs de variação nos tempos e nas larguras,
// um dente faltando a cada 50 voltas.
std::vector<nucleo::PulsoRoda> pulsosDaRoda(double rpm) {
    const double passo = 60.0 / rpm / 60.0;
    std::vector<nucleo::PulsoRoda> p;
    p.reserve(totalDePulsos);
    std::uint32_t semente = 7;
    const auto ruido = [&] {
        semente = semente * 1664525u + 1013904223u;
        return (static_cast<double>(semente >> 8) / 16777216.0 - 0.5) * 2e-6;
    };
    for (std::uint64_t posicao = 0; p.size() < totalDePulsos; ++posicao) {
        const std::uint64_t dente = posicao % 60, volta = posicao / 60;
        if (dente >= 58 || (volta % 50 == 49 && dente == 20)) continue;
        p.push_back({static_cast<double>(posicao) * passo + ruido(), 45e-6 + ruido()});
    }
    return p;
}

const nucleo::EntradaBusca& entrada() {
    static const nucleo::EntradaBusca e = [] {
        nucleo::EntradaBusca x;
        x.pulsos = pulsosDaRoda(7400.0);
        x.duracao = x.pulsos.back().inicio + 1e-3;
        x.taxa = taxa;
        x.trecho = 0;
        return x;
    }();
    return e;
}

void buscaNaRoda(benchmark::State& estado) {
    for (auto _ : estado) {
        estado.PauseTiming();
        nucleo::EntradaBusca e = entrada();
        estado.ResumeTiming();
        const nucleo::FeitoDaBusca f = nucleo::executarBusca(std::move(e));
        if (f.resultado.dentesDaRoda != 60 || f.resultado.falhas.empty()) {
            estado.SkipWithError("roda não reconhecida");
            break;
        }
        benchmark::DoNotOptimize(f);
    }
    estado.counters["segundos_de_sinal"] = entrada().duracao;
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * totalDePulsos));
}
BENCHMARK(buscaNaRoda)->Unit(benchmark::kMillisecond);

}  // namespace
