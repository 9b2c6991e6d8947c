// Busca de falhas: a tarefa sobre 1.000.000 de pulsos de uma roda 60-2 (cerca de 140 s
// de sinal), a cópia que a thread da interface faz para lançá-la e quantos quadros de
// 6 ms as varreduras levam para alcançar um trecho de 2^26 amostras.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "analise/medidas/buscador.h"
#include "nucleo/historico.h"
#include "testes/analise/roda_sintetica.h"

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

// A cópia dos pontos de pulso das varreduras para a entrada da tarefa (tela da busca,
// trecho todo).
void copiaDoLancamento(benchmark::State& estado) {
    nucleo::Buscador b;
    b.varreduraDePulsos = std::make_unique<nucleo::Tendencia>(0, nucleo::tendenciaPulsoBaixo);
    for (const nucleo::PulsoRoda& p : entrada().pulsos) b.varreduraDePulsos->pontos.push_back({p.inicio, p.largura});
    nucleo::TrechoHist t;
    t.taxa = taxa;
    t.fim = static_cast<std::uint64_t>(entrada().duracao * taxa);
    for (auto _ : estado) {
        nucleo::EntradaBusca e = b.entradaDaBusca(t);
        benchmark::DoNotOptimize(e);
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * totalDePulsos));
}
BENCHMARK(copiaDoLancamento)->Unit(benchmark::kMillisecond);

// Um trecho de 2^26 amostras (67 s de roda 60-2 a 1 MS/s) visto pela primeira vez:
// quantos quadros de 6 ms as varreduras levam até a primeira busca.
void alcanceDasVarreduras(benchmark::State& estado) {
    constexpr unsigned bits = 26;
    const nucleo::Escala escala{0.05, -6.35};
    nucleo::Historico h(bits);
    nucleo::AjustesAquisicao ajustes;
    ajustes.canais[0] = {1, 8, 127, 0};
    h.novoTrecho(taxa, 0.0, 0, ajustes);
    {
        const std::vector<std::uint8_t> v = teste::rodaSintetica(
            taxa, static_cast<double>(std::uint64_t{1} << bits) / taxa, [](double) { return 900.0; });
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    nucleo::BuscaPerfil busca;
    int quadros = 0;
    double maiorQuadroMs = 0.0;
    for (auto _ : estado) {
        nucleo::Buscador b;
        quadros = 0;
        while (!b.tarefa.pendente()) {
            const auto antes = std::chrono::steady_clock::now();
            b.atualizar(h, &h.trechos().back(), escala, 0, busca, 1.0 + quadros, 6.0);
            const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - antes;
            maiorQuadroMs = std::max(maiorQuadroMs, ms.count());
            ++quadros;
        }
        b.tarefa.esperar();
    }
    estado.counters["quadros"] = quadros;
    estado.counters["maior_quadro_ms"] = maiorQuadroMs;
}
BENCHMARK(alcanceDasVarreduras)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
