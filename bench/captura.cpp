// Gravar e ler uma captura ".vtl" de quatro canais com 2^24 amostras cada (64 MiB) numa
// pasta em memória (/dev/shm, ou a temporária do sistema): bytes por segundo (precisa
// ficar acima de 1 GB/s).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "bench/pasta_em_memoria.h"
#include "nucleo/captura.h"

namespace {

// 16,777,216 samples per channel at one byte each, so four channels give 67,108,864 bytes.
constexpr std::uint64_t amostras = std::uint64_t{1} << 24;

// Built on the first call and then shared by both benchmarks, outside their timed loops. The fixed
// generator seed gives the same bytes on every run.
const nucleo::Captura& capturaDeQuatroCanais() {
    static const nucleo::Captura c = [] {
        nucleo::Captura nova;
        nova.taxa = 1e6;
        nova.instante = 1.7e9;
        nova.amostras = amostras;
        std::mt19937 g(3);
        for (int canal = 0; canal < 4; ++canal) {
            nova.perfil.canais[canal].ligado = true;
            nova.dados[canal].resize(amostras);
            for (auto& x : nova.dados[canal]) x = static_cast<std::uint8_t>(g());
        }
        return nova;
    }();
    return c;
}

// Counts sample bytes only, so the reported rate leaves out anything else stored in the file.
std::int64_t bytesDaCaptura(const nucleo::Captura& c) {
    std::int64_t total = 0;
    for (const auto& d : c.dados) total += static_cast<std::int64_t>(d.size());
    return total;
}

void gravar(benchmark::State& estado) {
    const nucleo::Captura& c = capturaDeQuatroCanais();
    const std::filesystem::path pasta = pastaEmMemoria();
    const std::filesystem::path arquivo = pasta / "captura.vtl";
    std::string erro;
    // Each iteration saves to the same path, so the folder holds one capture however many
    // iterations run.
    for (auto _ : estado) {
        if (!nucleo::salvarCaptura(c, arquivo, erro)) estado.SkipWithError(erro.c_str());
    }
    estado.SetBytesProcessed(estado.iterations() * bytesDaCaptura(c));
    std::error_code ec;
    // The error_code form doesn't throw, so a failed cleanup doesn't abort the run.
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(gravar)->Unit(benchmark::kMillisecond);

void ler(benchmark::State& estado) {
    const nucleo::Captura& c = capturaDeQuatroCanais();
    const std::filesystem::path pasta = pastaEmMemoria();
    const std::filesystem::path arquivo = pasta / "captura.vtl";
    std::string erro;
    // The file is written once before timing starts. If that fails, the skip keeps the loop from
    // running and reading a file that isn't there.
    if (!nucleo::salvarCaptura(c, arquivo, erro)) estado.SkipWithError(erro.c_str());
    nucleo::Captura lida;
    for (auto _ : estado) {
        if (!nucleo::lerCaptura(arquivo, lida, erro)) estado.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(lida.dados[3].data());
    }
    estado.SetBytesProcessed(estado.iterations() * bytesDaCaptura(c));
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(ler)->Unit(benchmark::kMillisecond);

}  // namespace
