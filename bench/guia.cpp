// As peças das avaliações guiadas sobre o maior trecho que um teste avalia (40.000.000 de
// códigos), ao lado de uma cópia com memcpy e de uma soma simples dos mesmos bytes; e o
// catálogo depois da primeira chamada.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "guia/catalogo_guias.h"
#include "guia/ferramentas_guia.h"

namespace {

constexpr std::size_t codigosDoTrecho = 40'000'000;
const nucleo::Escala escala{0.5 * 8 / 255 * 10, -127 * (0.5 * 8 / 255 * 10)};

// Tensão de carga: 14 V com ondulação de 2 kHz e ruído de alguns códigos; às vezes encosta em 255.
const std::vector<std::uint8_t>& trecho() {
    static const std::vector<std::uint8_t> v = [] {
        std::vector<std::uint8_t> c(codigosDoTrecho);
        std::uint32_t semente = 1;
        for (std::size_t i = 0; i < c.size(); ++i) {
            semente = semente * 1664525u + 1013904223u;
            const int ondulacao = i % 500 < 250 ? 20 : -20;
            const int codigo = 200 + ondulacao + static_cast<int>(semente >> 28) - 8 + (i % 97'000 == 0 ? 80 : 0);
            c[i] = static_cast<std::uint8_t>(std::clamp(codigo, 0, 255));
        }
        return c;
    }();
    return v;
}

void porCodigo(benchmark::State& estado) {
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * codigosDoTrecho));
}

// O limite: copiar os mesmos bytes.
void copiaMemcpy(benchmark::State& estado) {
    std::vector<std::uint8_t> destino(codigosDoTrecho);
    for (auto _ : estado) {
        std::memcpy(destino.data(), trecho().data(), codigosDoTrecho);
        benchmark::ClobberMemory();
    }
    porCodigo(estado);
}
BENCHMARK(copiaMemcpy)->Unit(benchmark::kMillisecond);

// O limite de uma passada que lê cada byte uma vez.
void somaSimples(benchmark::State& estado) {
    for (auto _ : estado) {
        std::uint64_t soma = 0;
        for (const std::uint8_t c : trecho()) soma += c;
        benchmark::DoNotOptimize(soma);
    }
    porCodigo(estado);
}
BENCHMARK(somaSimples)->Unit(benchmark::kMillisecond);

// Taxas de 10 kSa/s (blocos de 50) e de 1 MSa/s (blocos de 5.000).
void serieDe5ms(benchmark::State& estado) {
    const double taxa = static_cast<double>(estado.range(0));
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::serieDe5ms(trecho(), taxa, escala));
    porCodigo(estado);
}
BENCHMARK(serieDe5ms)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void contarSaturadas(benchmark::State& estado) {
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::contarSaturadas(trecho()));
    porCodigo(estado);
}
BENCHMARK(contarSaturadas)->Unit(benchmark::kMillisecond);

// Janelas de 200 códigos (10 kSa/s: 200.000 janelas) e de 20.000 (1 MSa/s).
void ondulacaoMediana(benchmark::State& estado) {
    const double taxa = static_cast<double>(estado.range(0));
    for (auto _ : estado) {
        bool fora = false;
        benchmark::DoNotOptimize(nucleo::ondulacaoMediana(trecho(), 0, codigosDoTrecho, taxa, escala, fora));
    }
    porCodigo(estado);
}
BENCHMARK(ondulacaoMediana)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Depois da primeira chamada: uma referência ao mesmo vetor, sem cópia.
void catalogoDeGuias(benchmark::State& estado) {
    benchmark::DoNotOptimize(nucleo::catalogoDeGuias());
    for (auto _ : estado) benchmark::DoNotOptimize(&nucleo::catalogoDeGuias());
}
BENCHMARK(catalogoDeGuias);

}  // namespace
