// Relatório: a seção de uma captura de 4 canais com 2^24 amostras cada, depois da leitura
// (as ondas em SVG e a tabela das medições, abaixo de 150 ms; as ondas sozinhas ao lado),
// junto do piso: os mesmos bytes copiados por memcpy, e da leitura do arquivo, que vem antes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "veiculos/ondas_svg.h"
#include "veiculos/relatorio.h"

namespace {

// Four benchmarks work on one synthetic capture that is built once and kept in memory: drawing the
// section, drawing the waves alone, copying the bytes and reading them back from a file. Each one
// obtains the capture before its timed loop, so building it is not measured. This constant is the
// count per channel, 16,777,216, and it sizes the capture, the copy target and the reported byte
// rates.
constexpr std::uint64_t kAmostras = std::uint64_t{1} << 24;

// Quatro senoides com ruído de 10 s a 1,6 MHz e quatro medições por canal.
const nucleo::Captura& capturaGrande() {
    static const nucleo::Captura c = [] {
        nucleo::Captura c;
        // 16,777,216 / 10 = 1,677,721.6 samples per second, which makes the samples fill exactly
        // the 10 s of janela_s.
        c.taxa = static_cast<double>(kAmostras) / 10.0;
        c.amostras = kAmostras;
        c.perfil.janela_s = 10.0;
        std::uint32_t ruido = 1;
        for (int k = 0; k < 4; ++k) {
            c.perfil.canais[static_cast<std::size_t>(k)].ligado = true;
            for (int t : {0, 1, 4, 7}) c.perfil.medicoes.push_back({k, t});
            auto& dados = c.dados[static_cast<std::size_t>(k)];
            dados.resize(kAmostras);
            for (std::uint64_t i = 0; i < kAmostras; ++i) {
                // Unsigned arithmetic wraps around on overflow, and the fixed seed gives the same
                // noise in each run, so timings are taken on equal data.
                ruido = ruido * 1664525u + 1013904223u;
                const double v = 127.0 + 100.0 * std::sin(static_cast<double>(i) * 0.0004 * (k + 1));
                // The sine stays between 27 and 227 and the top three bits of ruido add 0 to 7, so
                // the sum is at most 234 and fits a byte.
                dados[i] = static_cast<std::uint8_t>(v + static_cast<double>(ruido >> 29));
            }
        }
        return c;
    }();
    return c;
}

void secaoDaCaptura(benchmark::State& estado) {
    const nucleo::Captura& c = capturaGrande();
    const std::vector<double> passos = {1.0, 2.0, 3.0};
    for (auto _ : estado) {
        std::string svg = tela::ondasEmSvg(c, passos);
        std::string tabela = tela::tabelaDeMedidas(c);
        benchmark::DoNotOptimize(svg.data());
        benchmark::DoNotOptimize(tabela.data());
    }
    // 67,108,864 bytes per iteration, the same figure as in pisoMemcpy and leituraDaCaptura, so
    // the three rates can be compared.
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * 4 * kAmostras));
    estado.SetLabel("limite 150 ms");
}
BENCHMARK(secaoDaCaptura)->Unit(benchmark::kMillisecond)->UseRealTime();

void soOndas(benchmark::State& estado) {
    const nucleo::Captura& c = capturaGrande();
    for (auto _ : estado) benchmark::DoNotOptimize(tela::ondasEmSvg(c, {}).data());
}
BENCHMARK(soOndas)->Unit(benchmark::kMillisecond)->UseRealTime();

void pisoMemcpy(benchmark::State& estado) {
    const nucleo::Captura& c = capturaGrande();
    // The vector is zeroed here, so the first touch of its memory is not timed.
    std::vector<std::uint8_t> destino(4 * kAmostras);
    for (auto _ : estado) {
        for (std::size_t k = 0; k < 4; ++k) std::memcpy(destino.data() + k * kAmostras, c.dados[k].data(), kAmostras);
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * 4 * kAmostras));
}
BENCHMARK(pisoMemcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

void leituraDaCaptura(benchmark::State& estado) {
    const std::filesystem::path arquivo = std::filesystem::temp_directory_path() / "ondaris_bench_relatorio.vtl";
    std::string erro;
    // Saved once before the loop, so only the reading is timed.
    if (!nucleo::salvarCaptura(capturaGrande(), arquivo, erro)) {
        estado.SkipWithError(erro.c_str());
        return;
    }
    for (auto _ : estado) {
        // A fresh capture per iteration puts allocating and freeing the channel data into the
        // measured time.
        nucleo::Captura lida;
        if (!nucleo::lerCaptura(arquivo, lida, erro)) estado.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(lida.dados[3].data());
    }
    std::filesystem::remove(arquivo);
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * 4 * kAmostras));
}
BENCHMARK(leituraDaCaptura)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
