// Veículos e imagens: a busca da lista (uma vez por veículo a cada quadro, limite de 2 ms
// por quadro com 500 fichas de todos os campos preenchidos), a leitura de 500 pastas de
// veículo e a lista de 2.000 imagens de um perfil com as notas. Ao lado de cada uma, o
// piso: os mesmos bytes percorridos por std::string::find, e os mesmos arquivos lidos
// crus, sem nada interpretado.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ficha_de_oficina.h"
#include "bench/pasta_em_memoria.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/veiculo.h"

namespace {

namespace fs = std::filesystem;

constexpr int kVeiculos = 500;
constexpr int kImagens = 2000;
constexpr double kLimiteDoQuadroMs = 2.0;

const std::vector<nucleo::Veiculo>& fichas() {
    static const std::vector<nucleo::Veiculo> lista = [] {
        std::vector<nucleo::Veiculo> v;
        for (int i = 0; i < kVeiculos; ++i) v.push_back(fichaDeOficina(i));
        return v;
    }();
    return lista;
}

// Buscas: uma palavra num campo geral, uma só no km, duas que não acham nada (o pior
// caso, todos os campos também sem separadores) e uma placa digitada sem o hífen.
const char* const kBuscas[] = {"honda", "10037", "xyz abc", "qrs17d23", "turbo velas bateria"};

void buscaEmQuinhentasFichas(benchmark::State& estado) {
    const std::string busca = kBuscas[estado.range(0)];
    int achados = 0;
    for (auto _ : estado) {
        achados = 0;
        std::vector<std::string> rotulos;
        for (const nucleo::Veiculo& v : fichas()) achados += v.combinaCom(busca, &rotulos);
        benchmark::DoNotOptimize(achados);
    }
    estado.SetLabel(busca);
    estado.counters["achados"] = achados;
    estado.counters["limite_ms"] = kLimiteDoQuadroMs;
}
BENCHMARK(buscaEmQuinhentasFichas)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// Piso: cada palavra procurada uma vez nos dez campos juntos, sem dobrar nem separar.
void pisoDaBuscaFind(benchmark::State& estado) {
    std::vector<std::string> juntos;
    for (const nucleo::Veiculo& v : fichas()) {
        juntos.push_back(v.nome + v.modelo + v.placa + v.km + v.defeito + v.feito + v.marca + v.ano +
                         v.proprietario);
    }
    const std::string busca = kBuscas[estado.range(0)];
    for (auto _ : estado) {
        int achados = 0;
        for (const std::string& texto : juntos) achados += texto.find(busca) != std::string::npos;
        benchmark::DoNotOptimize(achados);
    }
    estado.SetLabel(busca);
}
BENCHMARK(pisoDaBuscaFind)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

// A pasta em memória das medições, apagada na saída do programa.
const fs::path& pastaDasMedicoes() {
    struct Pasta {
        fs::path raiz = pastaEmMemoria();
        ~Pasta() {
            std::error_code ec;
            fs::remove_all(raiz, ec);
        }
    };
    static const Pasta pasta;
    return pasta.raiz;
}

fs::path raizDosVeiculos() {
    static const fs::path raiz = [] {
        const fs::path r = pastaDasMedicoes() / "Veiculos";
        for (int i = 0; i < kVeiculos; ++i) {
            nucleo::Veiculo v = fichaDeOficina(i);
            std::string erro;
            nucleo::salvarVeiculo(r, v, erro);
        }
        return r;
    }();
    return raiz;
}

void lerQuinhentasPastas(benchmark::State& estado) {
    const fs::path raiz = raizDosVeiculos();
    std::size_t lidos = 0;
    for (auto _ : estado) {
        const std::vector<nucleo::Veiculo> v = nucleo::lerVeiculos(raiz);
        lidos = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    if (lidos != kVeiculos) estado.SkipWithError("faltaram fichas");
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kVeiculos);
}
BENCHMARK(lerQuinhentasPastas)->Unit(benchmark::kMillisecond);

std::string lerCru(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Piso: as mesmas pastas percorridas e as fichas lidas inteiras, sem interpretar nada.
void pisoLerPastasCru(benchmark::State& estado) {
    const fs::path raiz = raizDosVeiculos();
    for (auto _ : estado) {
        std::size_t bytes = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(raiz)) bytes += lerCru(e.path() / "veiculo.txt").size();
        benchmark::DoNotOptimize(bytes);
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kVeiculos);
}
BENCHMARK(pisoLerPastasCru)->Unit(benchmark::kMillisecond);

fs::path dadosComImagens() {
    static const fs::path dados = [] {
        const fs::path d = pastaDasMedicoes() / "Dados";
        const fs::path pasta = nucleo::pastaImagensDoPerfil(d, "Bico injetor");
        fs::create_directories(pasta);
        char nome[8];
        for (int i = 1; i <= kImagens; ++i) {
            std::snprintf(nome, sizeof nome, "%04d", i);
            std::ofstream(pasta / (std::string(nome) + ".png"), std::ios::binary) << "PNG";
            nucleo::gravarNotasImagem(pasta / (std::string(nome) + ".txt"), i % 4, "Bico " + std::to_string(i),
                                      "Pico de 60 V no fechamento.\nMedido em marcha lenta, motor quente.\n");
        }
        return d;
    }();
    return dados;
}

void listarDuasMilImagens(benchmark::State& estado) {
    const fs::path dados = dadosComImagens();
    std::size_t n = 0;
    for (auto _ : estado) {
        const std::vector<nucleo::ImagemPerfil> lista = nucleo::imagensDoPerfil(dados, {}, "Bico injetor");
        n = lista.size();
        benchmark::DoNotOptimize(lista.data());
    }
    if (n != kImagens) estado.SkipWithError("faltaram imagens");
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kImagens);
}
BENCHMARK(listarDuasMilImagens)->Unit(benchmark::kMillisecond);

// Piso: a pasta percorrida e cada ".txt" lido inteiro, sem interpretar nem ordenar.
void pisoListarImagensCru(benchmark::State& estado) {
    const fs::path pasta = nucleo::pastaImagensDoPerfil(dadosComImagens(), "Bico injetor");
    for (auto _ : estado) {
        std::size_t bytes = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(pasta)) {
            if (e.path().extension() == ".txt") bytes += lerCru(e.path()).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations()) * kImagens);
}
BENCHMARK(pisoListarImagensCru)->Unit(benchmark::kMillisecond);

}  // namespace
