// Análise da roda fônica sobre o maior trecho da tela da roda: 30 s de um canal a
// 500.000 amostras por segundo (15 milhões de códigos), sensor Hall e indutivo; e a
// cópia desse trecho do histórico, que a tela faz em pedaços na thread da interface.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "analise/roda/tarefa_roda.h"
#include "nucleo/historico.h"
#include "testes/analise/roda_sintetica.h"

namespace {

constexpr double taxa = 500e3;
constexpr double segundos = 30.0;
const nucleo::Escala escala{0.05, -6.35};

const std::vector<std::uint8_t>& sinalHall() {
    static const std::vector<std::uint8_t> v =
        teste::comRuido(teste::rodaSintetica(taxa, segundos, [](double t) { return 800.0 + 20.0 * t; }));
    return v;
}

const std::vector<std::uint8_t>& sinalIndutivo() {
    static const std::vector<std::uint8_t> v = [] {
        teste::RodaIndutiva onda;
        onda.taxa = taxa;
        onda.segundos = segundos;
        onda.rpm = 900.0;
        onda.voltsPor1000rpm = 2.5;
        return teste::comRuido(teste::codigosDe(onda.valores(), escala));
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

// O histórico ao vivo (2^26 amostras por canal) com o sinal Hall no CH1.
const nucleo::Historico& historicoHall() {
    static const nucleo::Historico h = [] {
        nucleo::Historico novo(26);
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        novo.novoTrecho(taxa, 0.0, 0, a);
        const std::vector<std::uint8_t>& v = sinalHall();
        novo.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
        return novo;
    }();
    return h;
}

// A cópia de n amostras do trecho para um vetor reservado para o trecho inteiro, como a
// tela faz: n = o pedaço de um quadro, ou o trecho todo de uma vez. O limite fixo do mmap
// faz cada vetor vir em páginas novas: o custo das faltas de página entra na medida.
void copiar(benchmark::State& estado, std::uint64_t n) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const nucleo::Historico& h = historicoHall();
    const std::uint64_t total = h.fim() - h.primeiro();
    for (auto _ : estado) {
        std::vector<std::uint8_t> codigos;
        codigos.reserve(static_cast<std::size_t>(total));
        h.acrescentarCanal(0, h.primeiro(), h.primeiro() + n, codigos);
        benchmark::DoNotOptimize(codigos.data());
        // A tarefa é que solta o vetor, fora da thread da interface.
        estado.PauseTiming();
        codigos = {};
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * n));
}

void copiaDaRodaPorQuadro(benchmark::State& estado) { copiar(estado, nucleo::kAmostrasDaRodaPorQuadro); }
BENCHMARK(copiaDaRodaPorQuadro)->Unit(benchmark::kMillisecond);

// O mesmo pedaço no vetor que a cópia guarda de um trecho para o outro.
void copiaDaRodaPorQuadroNoMesmoVetor(benchmark::State& estado) {
    const nucleo::Historico& h = historicoHall();
    std::vector<std::uint8_t> codigos;
    codigos.reserve(static_cast<std::size_t>(h.fim() - h.primeiro()));
    for (auto _ : estado) {
        codigos.clear();
        h.acrescentarCanal(0, h.primeiro(), h.primeiro() + nucleo::kAmostrasDaRodaPorQuadro, codigos);
        benchmark::DoNotOptimize(codigos.data());
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * nucleo::kAmostrasDaRodaPorQuadro));
}
BENCHMARK(copiaDaRodaPorQuadroNoMesmoVetor)->Unit(benchmark::kMillisecond);

void copiaDaRodaInteira(benchmark::State& estado) { copiar(estado, sinalHall().size()); }
BENCHMARK(copiaDaRodaInteira)->Unit(benchmark::kMillisecond);

}  // namespace
