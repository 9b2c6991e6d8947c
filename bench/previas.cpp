// Prévias das fotos dos perfis: decodificar um JPEG de 4000 x 3000 (o trabalho que sai da
// thread da interface) ao lado de copiar os mesmos 48 MB de RGBA com memcpy e do quadro de
// 25 ms; e o que a thread da interface ainda paga: começar a tarefa e colher sem esperar.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "plataforma/imagem.h"
#include "veiculos/carga_de_previas.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLargura = 4000;
constexpr int kAltura = 3000;
constexpr int kLadoDaTextura = 4096;
constexpr int kLadoDaPrevia = 2048;

// Uma foto sintética com detalhe (para o JPEG não ficar trivial), criada uma vez.
struct Foto {
    fs::path pasta = fs::temp_directory_path() / "ondaris_bench_previas";
    fs::path arquivo = pasta / "foto.jpg";
    Foto() {
        fs::create_directories(pasta);
        std::vector<std::uint8_t> px(std::size_t(kLargura) * kAltura * 3);
        for (int y = 0; y < kAltura; ++y) {
            for (int x = 0; x < kLargura; ++x) {
                std::uint8_t* p = &px[(std::size_t(y) * kLargura + x) * 3];
                p[0] = std::uint8_t((x * 255 / kLargura) ^ (y & 31));
                p[1] = std::uint8_t(y * 255 / kAltura + ((x * y) >> 13));
                p[2] = std::uint8_t((x ^ y) & 63);
            }
        }
        if (!stbi_write_jpg(arquivo.string().c_str(), kLargura, kAltura, 3, px.data(), 90)) {
            throw std::runtime_error("não gravou o JPEG");
        }
    }
    ~Foto() {
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }
};

const Foto& foto() {
    static const Foto f;
    return f;
}

bool decodificar(const fs::path& arquivo, plataforma::ImagemRgba& imagem) {
    std::string erro;
    return plataforma::lerImagem(arquivo, kLadoDaPrevia, imagem, erro);
}

// Até o lado dado: 4096 mantém a foto inteira, 2048 é o lado das prévias em segundo plano.
void decodificarJpeg4000x3000(benchmark::State& estado) {
    plataforma::ImagemRgba imagem;
    for (auto _ : estado) {
        std::string erro;
        if (!plataforma::lerImagem(foto().arquivo, int(estado.range(0)), imagem, erro)) {
            estado.SkipWithError(erro.c_str());
        }
        benchmark::DoNotOptimize(imagem.bytes.data());
    }
    estado.counters["largura"] = imagem.largura;
    estado.counters["MB"] = double(imagem.bytes.size()) / 1e6;
}

// O par: só mover os bytes da imagem decodificada.
void memcpyDe48MB(benchmark::State& estado) {
    std::vector<std::uint8_t> de(std::size_t(kLargura) * kAltura * 4, 7);
    std::vector<std::uint8_t> para(de.size());
    for (auto _ : estado) {
        std::memcpy(para.data(), de.data(), de.size());
        benchmark::DoNotOptimize(para.data());
        benchmark::ClobberMemory();
    }
    estado.SetBytesProcessed(std::int64_t(estado.iterations()) * std::int64_t(de.size()));
}

// O que a thread da interface paga por prévia: pedir a decodificação e colher (a espera
// pela tarefa fica fora da medida).
void comecarEColherNaInterface(benchmark::State& estado) {
    tela::CargaDePrevias carga;
    carga.decodificarCom(decodificar);
    for (auto _ : estado) {
        carga.comecar(foto().arquivo);
        estado.PauseTiming();
        while (carga.emAndamento() > 0) {
            std::vector<tela::CargaDePrevias::Pronta> p = carga.colher(1);
            if (!p.empty()) break;
        }
        estado.ResumeTiming();
    }
}

BENCHMARK(decodificarJpeg4000x3000)
    ->Arg(kLadoDaTextura)
    ->Arg(kLadoDaPrevia)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(memcpyDe48MB)->Unit(benchmark::kMillisecond);
BENCHMARK(comecarEColherNaInterface)->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
