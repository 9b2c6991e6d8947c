// Pico de memória residente ao abrir uma captura de um canal com 2^30 amostras (1 GiB):
// direto no histórico (como a tela abre capturas e referências) e, para comparar, lendo a
// captura inteira e depois acrescentando os códigos.
// Cada abertura roda num processo filho, para que o pico seja só dela.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/captura_historico.h"
#include "nucleo/historico.h"

namespace {

namespace fs = std::filesystem;

constexpr double mebi = 1024.0 * 1024.0;

// Pico (bytes) de um filho que roda a tarefa; negativo quando a tarefa falhou.
double picoNoFilho(const std::function<bool()>& tarefa) {
    const pid_t filho = ::fork();
    if (filho == 0) ::_exit(tarefa() ? 0 : 1);
    int situacao = 0;
    rusage uso{};
    if (filho < 0 || ::wait4(filho, &situacao, 0, &uso) != filho || !WIFEXITED(situacao) ||
        WEXITSTATUS(situacao) != 0)
        return -1.0;
    return static_cast<double>(uso.ru_maxrss) * 1024.0;
}

struct ArquivoGrande {
    fs::path caminho = fs::temp_directory_path() / "ondaris_bench_captura_1gib.vtl";
    ArquivoGrande() {
        // Gravado num filho: o processo da medição não fica com o gigabyte residente.
        picoNoFilho([this] {
            nucleo::Captura c;
            c.perfil.canais[0].ligado = true;
            for (int k = 1; k < 4; ++k) c.perfil.canais[k].ligado = false;
            c.taxa = 1e6;
            c.amostras = nucleo::kMaxAmostrasCaptura;
            c.dados[0].resize(c.amostras);
            for (std::size_t i = 0; i < c.amostras; ++i) c.dados[0][i] = static_cast<std::uint8_t>(i * 7 + (i >> 12));
            std::string erro;
            return nucleo::salvarCaptura(c, caminho, erro);
        });
    }
    ~ArquivoGrande() {
        std::error_code ec;
        fs::remove(caminho, ec);
    }
};

const fs::path& arquivoGrande() {
    static const ArquivoGrande a;
    return a.caminho;
}

void medir(benchmark::State& estado, const std::function<bool()>& tarefa) {
    // Gravado antes, aqui: gravado dentro da tarefa, o pico do filho que grava entraria na conta.
    arquivoGrande();
    const double base = picoNoFilho([] { return true; });
    double pico = 0.0;
    for (auto _ : estado) pico = picoNoFilho(tarefa);
    if (pico < 0.0) estado.SkipWithError("a abertura falhou");
    estado.counters["pico_MiB"] = (pico - base) / mebi;
    estado.counters["arquivo_MiB"] = static_cast<double>(fs::file_size(arquivoGrande())) / mebi;
}

void abrirNoHistorico(benchmark::State& estado) {
    medir(estado, [] {
        nucleo::Captura cabecalho;
        std::unique_ptr<nucleo::Historico> h;
        std::string erro;
        return nucleo::lerCapturaNoHistorico(arquivoGrande(), cabecalho, h, erro);
    });
}

// Para comparar: a captura inteira na memória e depois o histórico.
void lerEAcrescentar(benchmark::State& estado) {
    medir(estado, [] {
        nucleo::Captura c;
        std::string erro;
        if (!nucleo::lerCaptura(arquivoGrande(), c, erro)) return false;
        nucleo::Historico h(nucleo::bitsParaAmostras(c.amostras));
        h.novoTrecho(c.taxa, c.instante, nucleo::motivoArquivo, c.perfil.ajustesAquisicao(false));
        std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
        for (std::size_t k = 0; k < codigos.size(); ++k)
            if (!c.dados[k].empty()) codigos[k] = c.dados[k].data();
        h.acrescentar(codigos, c.amostras);
        return true;
    });
}

BENCHMARK(abrirNoHistorico)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(lerEAcrescentar)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
