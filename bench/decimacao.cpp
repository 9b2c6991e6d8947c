// Redução de um canal do histórico vivo (2^26 amostras) a um gráfico de 1600 pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/historico.h"
#include "tela/osciloscopio/decimacao.h"

namespace {

constexpr unsigned kBits = 26;
constexpr float kLargura = 1600.0f;

// Histórico cheio e dando a volta, com uma senoide com ruído em cada canal.
nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = [] {
        nucleo::Historico novo(kBits);
        nucleo::AjustesAquisicao a;
        for (auto& c : a.canais) c.ligado = 1;
        novo.novoTrecho(1e6, 0.0, 0, a);
        std::vector<std::uint8_t> bloco(1 << 20);
        std::uint32_t ruido = 12345;
        for (std::size_t i = 0; i < bloco.size(); ++i) {
            ruido = ruido * 1664525u + 1013904223u;
            const double v = 127.0 + 100.0 * std::sin(static_cast<double>(i) * 0.001) + (ruido >> 29);
            bloco[i] = static_cast<std::uint8_t>(v);
        }
        const std::uint8_t* p = bloco.data();
        for (std::uint64_t k = 0; k < (std::uint64_t{1} << kBits) / bloco.size() + 1; ++k)
            novo.acrescentar({p, p, p, p}, bloco.size());
        return novo;
    }();
    return h;
}

// A janela inteira do histórico: cada balde junta ~42.000 amostras (precisa ficar em 100 us).
void historicoInteiro(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const double k = static_cast<double>(h.fim() - h.primeiro()) / kLargura;
    std::vector<double> xs, ys;
    const tela::MapaLinear x{static_cast<double>(h.primeiro()), 1e-6, 0.0};
    const tela::MapaLinear y{0.0, 0.03, -3.8};
    for (auto _ : estado) {
        tela::decimarOnda(h, 0, h.primeiro(), h.fim(), k, x, y, xs, ys);
        benchmark::DoNotOptimize(xs.data());
        benchmark::DoNotOptimize(ys.data());
    }
    estado.counters["pontos"] = static_cast<double>(xs.size());
}
BENCHMARK(historicoInteiro)->Unit(benchmark::kMicrosecond);

// Janelas mais curtas: baldes de poucas amostras, lidas direto do anel.
void janelaCurta(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    const double k = static_cast<double>(n) / kLargura;
    std::vector<double> xs, ys;
    const tela::MapaLinear x{static_cast<double>(h.fim() - n), 1e-6, 0.0};
    const tela::MapaLinear y{0.0, 0.03, -3.8};
    for (auto _ : estado) {
        tela::decimarOnda(h, 0, h.fim() - n, h.fim(), k, x, y, xs, ys);
        benchmark::DoNotOptimize(xs.data());
    }
}
BENCHMARK(janelaCurta)->Arg(3200)->Arg(50000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// O caminho inteiro de um canal: trechos na janela e redução de cada um.
void trechosEReducao(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const std::uint64_t vista = h.fim() - 1;
    const double inicio = -static_cast<double>(h.fim() - h.primeiro()) / 1e6;
    std::vector<tela::TrechoNaJanela> trechos;
    std::vector<double> xs, ys;
    for (auto _ : estado) {
        tela::trechosNaJanela(h, 0, vista, inicio, 0.0, kLargura, trechos);
        for (const tela::TrechoNaJanela& t : trechos) {
            const tela::MapaLinear x{static_cast<double>(t.trecho->primeiro), 1.0 / t.trecho->taxa, t.inicio};
            tela::decimarOnda(h, 0, t.de, t.ate, t.amostrasPorPixel, x, tela::MapaLinear{}, xs, ys);
        }
        benchmark::DoNotOptimize(xs.data());
    }
}
BENCHMARK(trechosEReducao)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// O limite: ler os 2^18 resumos do canal inteiro de uma vez, sem pontas (uns 40 us).
void limiteResumos(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const std::uint64_t de = (h.primeiro() + 255) / 256 * 256;
    for (auto _ : estado) {
        const nucleo::MinMaxCodigo mm = h.minMax(0, de, de + (std::uint64_t{1} << 26) - 256);
        benchmark::DoNotOptimize(mm);
    }
}
BENCHMARK(limiteResumos)->Unit(benchmark::kMicrosecond);

}  // namespace
