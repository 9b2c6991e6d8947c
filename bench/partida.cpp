// A análise da corrente do motor de partida: 6 s a 100 kSa/s e 40.000.000 de amostras a 1 MSa/s,
// com a roda fônica; o comutador sozinho nos seus 6 s de 1 MSa/s; ao lado, uma cópia com memcpy
// dos mesmos códigos e as 24 transformadas do comutador pela FFTW.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cstring>
#include <vector>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "guia/comutador_partida.h"
#include "guia/corrente_partida.h"
#include "testes/guia/partida_sintetica.h"

namespace {

// A partida do carro com a roda e a pinça, já com a análise da roda (a do sensor, fora da medida).
struct Trecho {
    nucleo::EntradaGuia entrada;
    nucleo::AnaliseRoda roda;
};

Trecho trecho(double taxa, double repouso, double girando, double depois) {
    teste::Partida p;
    p.taxa = taxa;
    p.repouso = repouso;
    p.girando = girando;
    p.depois = depois;
    Trecho t{teste::partidaSintetica(p), {}};
    const std::vector<std::uint8_t>& ckp = t.entrada.canais[0];
    t.roda = nucleo::analisarRoda(ckp.data(), ckp.size(), taxa, t.entrada.escalas[0]);
    return t;
}

const Trecho& seisSegundos() {
    static const Trecho t = trecho(100'000.0, 1.0, 4.5, 0.5);
    return t;
}

const Trecho& quarentaMilhoes() {
    static const Trecho t = trecho(1'000'000.0, 1.0, 38.0, 1.0);
    return t;
}

void analisar(benchmark::State& estado, const Trecho& t) {
    const nucleo::EntradaGuia& e = t.entrada;
    for (auto _ : estado)
        benchmark::DoNotOptimize(nucleo::analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], 4, &t.roda));
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * e.canais[1].size()));
}

void analisarSeisSegundos(benchmark::State& estado) { analisar(estado, seisSegundos()); }
BENCHMARK(analisarSeisSegundos)->Unit(benchmark::kMillisecond);

void analisarQuarentaMilhoes(benchmark::State& estado) { analisar(estado, quarentaMilhoes()); }
BENCHMARK(analisarQuarentaMilhoes)->Unit(benchmark::kMillisecond);

// O teste inteiro do tipo 10, com a análise da roda do CH1 dentro.
void avaliarQuarentaMilhoes(benchmark::State& estado) {
    const nucleo::EntradaGuia& e = quarentaMilhoes().entrada;
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::avaliarGuia(nucleo::guiaMotorDePartida, e));
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * e.canais[1].size()));
}
BENCHMARK(avaliarQuarentaMilhoes)->Unit(benchmark::kMillisecond);

// O comutador sobre os 6 s de 1 MSa/s que a análise lhe dá, do começo da fase firme.
void comutadorSeisSegundos(benchmark::State& estado) {
    const nucleo::EntradaGuia& e = quarentaMilhoes().entrada;
    const std::size_t primeira = 1'300'000, d = 6'000'000;
    const std::span<const std::uint8_t> codigos(e.canais[1].data() + primeira, d);
    std::vector<float> correntes(d);
    for (std::size_t i = 0; i < d; ++i) correntes[i] = static_cast<float>(e.escalas[1].valor(codigos[i]));
    const std::vector<double> compressoes;
    for (auto _ : estado) {
        nucleo::AnaliseCorrentePartida a;
        benchmark::DoNotOptimize(nucleo::analisarComutador({correntes, codigos, e.taxa, primeira, compressoes}, a));
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * d));
}
BENCHMARK(comutadorSeisSegundos)->Unit(benchmark::kMillisecond);

// Os limites: copiar os mesmos códigos.
void copia(benchmark::State& estado, const Trecho& t) {
    const std::vector<std::uint8_t>& c = t.entrada.canais[1];
    std::vector<std::uint8_t> destino(c.size());
    for (auto _ : estado) {
        std::memcpy(destino.data(), c.data(), c.size());
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * c.size()));
}

void memcpySeisSegundos(benchmark::State& estado) { copia(estado, seisSegundos()); }
BENCHMARK(memcpySeisSegundos)->Unit(benchmark::kMillisecond);

void memcpyQuarentaMilhoes(benchmark::State& estado) { copia(estado, quarentaMilhoes()); }
BENCHMARK(memcpyQuarentaMilhoes)->Unit(benchmark::kMillisecond);

// As 24 transformadas reais de 131.072 pontos (50 ms a 1 MSa/s, completados com zeros) pela FFTW.
void fftwDoComutador(benchmark::State& estado) {
    constexpr int n = 131'072, janelas = 24, pontos = 50'000;
    double* entrada = fftw_alloc_real(n);
    fftw_complex* saida = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plano = fftw_plan_dft_r2c_1d(n, entrada, saida, FFTW_MEASURE);
    const std::vector<std::uint8_t>& c = quarentaMilhoes().entrada.canais[1];
    for (auto _ : estado) {
        for (int j = 0; j < janelas; ++j) {
            for (int i = 0; i < n; ++i) entrada[i] = i < pontos ? c[2'000'000 + j * pontos + i] : 0.0;
            fftw_execute(plano);
        }
        benchmark::DoNotOptimize(saida);
    }
    fftw_destroy_plan(plano);
    fftw_free(saida);
    fftw_free(entrada);
}
BENCHMARK(fftwDoComutador)->Unit(benchmark::kMillisecond);

}  // namespace
