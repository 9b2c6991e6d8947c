// A tela dos veículos: a releitura do que ela mostra (200 fichas, 1.000 arquivos salvos
// com notas: as fichas, os resumos das pastas e a lista da pasta mostrada) ao lado do piso,
// as mesmas pastas percorridas e os mesmos arquivos lidos crus; e um quadro inteiro da lista
// com 500 fichas e uma busca digitada (limite de 25 ms), ao lado do quadro com a lista vazia.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ficha_de_oficina.h"
#include "bench/pasta_em_memoria.h"
#include "testes/tela/imgui_sem_janela.h"
#include "veiculos/arquivo_salvo.h"
#include "veiculos/tela_veiculos.h"
#include "veiculos/veiculo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFichasDaReleitura = 200;
constexpr int kArquivosPorFicha = 5;
constexpr int kFichasDaLista = 500;
constexpr double kLimiteDoQuadroMs = 25.0;

struct Pastas {
    fs::path capturas = pastaEmMemoria() / "Capturas";
    fs::path raiz = capturas / "Veiculos";
    std::vector<fs::path> pastas;

    Pastas() {
        for (int i = 0; i < kFichasDaReleitura; ++i) {
            nucleo::Veiculo v = fichaDeOficina(i);
            std::string erro;
            nucleo::salvarVeiculo(raiz, v, erro);
            pastas.push_back(v.pasta);
            for (int k = 0; k < kArquivosPorFicha; ++k) {
                const std::string nome = "2024-05-1" + std::to_string(k) + "_14-30-05_Bateria_na_partida.vtl";
                std::ofstream(v.pasta / nome, std::ios::binary) << "VOLTRA1\n";
                std::ofstream(v.pasta / (nome + ".txt"), std::ios::binary)
                    << "anotacao=carga boa\\nmotor quente\nkm=23500\nnota=1\nresultado=Bateria boa\n"
                       "teste=Bateria na partida\n";
            }
        }
    }
    ~Pastas() {
        std::error_code ec;
        fs::remove_all(capturas.parent_path(), ec);
    }
};

const Pastas& pastas() {
    static const Pastas p;
    return p;
}

// O que App::recarregarVeiculos faz, com a ficha do primeiro veículo mostrada.
void releitura(benchmark::State& estado) {
    const Pastas& p = pastas();
    std::size_t arquivos = 0;
    for (auto _ : estado) {
        const std::vector<nucleo::Veiculo> veiculos = nucleo::lerVeiculos(nucleo::pastaDosVeiculos(p.capturas));
        std::vector<std::string> resumos;
        for (const nucleo::Veiculo& v : veiculos)
            resumos.push_back(nucleo::resumoDosArquivos(nucleo::arquivosDaPasta(v.pasta, false)));
        resumos.push_back(nucleo::resumoDosArquivos(nucleo::arquivosDaPasta(p.capturas, false)));
        const std::vector<nucleo::ArquivoSalvo> lista = nucleo::arquivosDaPasta(veiculos.front().pasta, true);
        arquivos = lista.size();
        benchmark::DoNotOptimize(resumos.data());
    }
    if (arquivos != kArquivosPorFicha) estado.SkipWithError("faltaram arquivos");
}
BENCHMARK(releitura)->Unit(benchmark::kMillisecond);

std::string lerCru(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Piso: cada pasta percorrida, cada ficha e as notas da pasta mostrada lidas cruas.
void pisoReleituraCrua(benchmark::State& estado) {
    const Pastas& p = pastas();
    for (auto _ : estado) {
        std::size_t bytes = 0;
        for (const fs::directory_entry& pasta : fs::directory_iterator(p.raiz)) {
            bytes += lerCru(pasta.path() / "veiculo.txt").size();
            for (const fs::directory_entry& e : fs::directory_iterator(pasta.path())) bytes += e.path().native().size();
        }
        for (const fs::directory_entry& e : fs::directory_iterator(p.pastas.front())) {
            if (e.path().extension() == ".txt") bytes += lerCru(e.path()).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(pisoReleituraCrua)->Unit(benchmark::kMillisecond);

// Um quadro da lista: a busca em todas as fichas e as linhas das achadas. range(0) é o
// número de fichas (0 é o piso: o quadro sem nenhuma).
const char* const kBuscas[] = {"", "honda", "turbo velas bateria", "xyz abc"};

void quadroDaLista(benchmark::State& estado) {
    criarImGuiSemJanela(ImVec2(1280.0f, 720.0f));
    std::vector<nucleo::Veiculo> veiculos;
    for (int i = 0; i < estado.range(0); ++i) veiculos.push_back(fichaDeOficina(i));
    const std::vector<std::string> resumos(veiculos.size() + 1, "5 arquivos, último em 14/05/2024");
    const fs::path emUso = veiculos.empty() ? fs::path() : veiculos.front().pasta;
    const fs::path nenhum;
    std::string busca = kBuscas[estado.range(1)];
    std::vector<nucleo::ArquivoSalvo> arquivos;
    tela::VistaDosVeiculos vista;
    vista.veiculos = &veiculos;
    vista.resumos = &resumos;
    vista.emUso = &emUso;
    vista.selecionado = &nenhum;
    vista.pastaDeCapturas = &nenhum;
    double pior = 0.0;
    for (auto _ : estado) {
        const auto inicio = std::chrono::steady_clock::now();
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(470.0f, 640.0f));
        ImGui::Begin("motos", nullptr, ImGuiWindowFlags_NoDecoration);
        benchmark::DoNotOptimize(tela::listaDeVeiculos(vista, {&busca, &arquivos}));
        ImGui::End();
        ImGui::Render();
        pior = std::max(pior, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count());
    }
    ImGui::DestroyContext();
    estado.SetLabel(busca.empty() ? "sem busca" : busca);
    estado.counters["pior_ms"] = pior;
    estado.counters["limite_ms"] = kLimiteDoQuadroMs;
}
BENCHMARK(quadroDaLista)
    ->ArgsProduct({{0, kFichasDaLista}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
