// Exportação CSV de uma captura de quatro canais (2^20 linhas) com a coluna da
// diferença: bytes de texto por segundo (precisa ficar acima de 100 MB/s).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "bench/pasta_em_memoria.h"
#include "nucleo/csv.h"

namespace {

// 1,048,576 rows, with the trigger placed at the middle one.
constexpr std::uint64_t linhas = std::uint64_t{1} << 20;

// Built once and shared by all iterations. The fixed seed repeats the same codes in every run, so
// results can be compared between runs.
const nucleo::Captura& captura() {
    static const nucleo::Captura c = [] {
        nucleo::Captura nova;
        nova.taxa = 1e6;
        nova.amostras = linhas;
        nova.disparo = linhas / 2;
        std::mt19937 g(4);
        for (int canal = 0; canal < 4; ++canal) {
            nucleo::CanalPerfil& p = nova.perfil.canais[canal];
            p.ligado = true;
            // Gives each channel a different setting, 5 to 8.
            p.volt_div = 5 + canal;
            nova.dados[canal].resize(linhas);
            for (auto& x : nova.dados[canal]) x = static_cast<std::uint8_t>(g());
        }
        // Turns on the extra column, computed from the first two channels.
        nova.perfil.diferenca.ligado = true;
        nova.perfil.diferenca.a = 0;
        nova.perfil.diferenca.b = 1;
        return nova;
    }();
    return c;
}

// Measures text produced, not samples read: the file size is added after each save, and the total
// becomes the bytes per second reported.
void salvar(benchmark::State& estado) {
    std::error_code ec;
    const std::filesystem::path pasta = pastaEmMemoria();
    const std::filesystem::path arquivo = pasta / "tabela.csv";
    std::string erro;
    std::int64_t bytes = 0;
    for (auto _ : estado) {
        if (!nucleo::salvarCsv(captura(), arquivo, erro)) estado.SkipWithError(erro.c_str());
        bytes += static_cast<std::int64_t>(std::filesystem::file_size(arquivo, ec));
    }
    estado.SetBytesProcessed(bytes);
    // With the error code, a failed removal does not throw.
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(salvar)->Unit(benchmark::kMillisecond);

}  // namespace
