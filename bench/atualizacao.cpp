// O consumidor do download do instalador: cada bloco de 64 KiB no arquivo e no SHA-256,
// com o progresso publicado sob uma trava (precisa ficar acima de 200 MB/s), ao lado da
// mesma escrita sem o resumo e de um memcpy dos blocos, numa pasta em memória (0) e na
// temporária do disco (1).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench/pasta_em_memoria.h"
#include "configuracoes/destino_do_download.h"
#include "plataforma/pasta_privada.h"

namespace {

constexpr std::size_t kBloco = 65'536;
constexpr std::size_t kBlocosPorArquivo = 4096;  // 256 MiB, e o arquivo recomeça

std::vector<char> bloco() {
    std::vector<char> b(kBloco);
    std::mt19937 g(3);
    for (char& c : b) c = static_cast<char>(g());
    return b;
}

// Uma pasta da medição, apagada no fim, com a pasta privada dentro.
std::filesystem::path pasta(const benchmark::State& estado) {
    const std::filesystem::path base =
        estado.range(0) == 0
            ? pastaEmMemoria()
            : std::filesystem::temp_directory_path() / ("ondaris_bench_" + std::to_string(plataforma::idDoProcesso()));
    return base / "atualizacao";
}

// Um arquivo novo na pasta privada, trocado a cada kBlocosPorArquivo blocos.
struct ArquivoDaMedicao {
    explicit ArquivoDaMedicao(const std::filesystem::path& caminho) {
        pasta.abrir(caminho);
        recomecar();
    }
    ~ArquivoDaMedicao() {
        arquivo = {};
        pasta.remover("instalador.parcial");
        std::error_code ec;
        std::filesystem::remove_all(pasta.caminho().parent_path(), ec);
    }
    void recomecar() {
        arquivo = {};
        pasta.remover("instalador.parcial");
        arquivo = pasta.criar("instalador.parcial");
    }
    plataforma::PastaPrivada pasta;
    plataforma::ArquivoNovo arquivo;
};

void BM_ConsumidorDoDownload(benchmark::State& estado) {
    const std::vector<char> b = bloco();
    ArquivoDaMedicao m(pasta(estado));
    std::atomic<bool> cancelar{false};
    std::mutex trava;
    std::uint64_t baixados = 0;
    std::uint64_t total = 0;
    auto progresso = [&](std::uint64_t n, std::uint64_t anunciado) {
        std::lock_guard t(trava);
        baixados = n;
        if (total == 0) total = anunciado;
    };
    std::optional<tela::DestinoDoDownload> destino;
    destino.emplace(m.arquivo, 0, cancelar, progresso);
    std::size_t n = 0;
    for (auto _ : estado) {
        if (n++ == kBlocosPorArquivo) {
            estado.PauseTiming();
            benchmark::DoNotOptimize(destino->resumo());
            m.recomecar();
            destino.emplace(m.arquivo, 0, cancelar, progresso);
            n = 1;
            estado.ResumeTiming();
        }
        if (!destino->receber(b.data(), b.size(), 0)) estado.SkipWithError("o consumidor parou");
    }
    benchmark::DoNotOptimize(destino->resumo());
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(kBloco));
}
BENCHMARK(BM_ConsumidorDoDownload)->Arg(0)->Arg(1)->UseRealTime();

// O par: os mesmos blocos só gravados, sem resumo nem progresso.
void BM_SoGravar(benchmark::State& estado) {
    const std::vector<char> b = bloco();
    ArquivoDaMedicao m(pasta(estado));
    std::size_t n = 0;
    for (auto _ : estado) {
        if (n++ == kBlocosPorArquivo) {
            estado.PauseTiming();
            m.recomecar();
            n = 1;
            estado.ResumeTiming();
        }
        std::string motivo;
        if (!m.arquivo.escrever(b.data(), b.size(), motivo)) estado.SkipWithError("a gravação falhou");
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(kBloco));
}
BENCHMARK(BM_SoGravar)->Arg(0)->Arg(1)->UseRealTime();

void BM_MemcpyDosBlocos(benchmark::State& estado) {
    const std::vector<char> b = bloco();
    std::vector<char> destino(kBloco);
    for (auto _ : estado) {
        std::memcpy(destino.data(), b.data(), kBloco);
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(kBloco));
}
BENCHMARK(BM_MemcpyDosBlocos);

}  // namespace
