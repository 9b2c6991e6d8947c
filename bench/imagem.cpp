// Leitura de imagens até o lado da textura (4096): as compridas e a maior quadrada que o
// limite de 2^27 pixels admite, mais uma foto comum. O tempo inclui decodificar e reduzir.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "plataforma/imagem.h"
#include "tela/capturas_de_tela.h"

namespace {

namespace fs = std::filesystem;

// Times plataforma::lerImagem on large pictures generated in a temporary folder. Each benchmark
// function obtains its path from the shared Arquivos object, which writes the file if needed, and
// passes it to ler, which runs the timed loop. Since the path is an argument, the file is made
// before timing starts.
constexpr int ladoDaTextura = 4096;

// Arquivos criados uma vez por execução, apagados no fim.
struct Arquivos {
    fs::path pasta = fs::temp_directory_path() / "ondaris_bench_imagem";
    Arquivos() { fs::create_directories(pasta); }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~Arquivos() {
        std::error_code ec;
        fs::remove_all(pasta, ec);
    }

    fs::path png(const std::string& nome, int w, int h) const {
        const fs::path arquivo = pasta / nome;
        // Google Benchmark may call a function more than once, so a picture already on disk is
        // reused.
        if (fs::exists(arquivo)) return arquivo;
        plataforma::ImagemRgb img;
        img.largura = w;
        img.altura = h;
        // Widening w first makes the whole product std::size_t; 16777216 x 2 x 3 is 100,663,296
        // bytes.
        img.bytes.resize(std::size_t(w) * h * 3);
        // Dividing by 3 gives the three bytes of a pixel the same grey level, from 0 to 250.
        for (std::size_t i = 0; i < img.bytes.size(); ++i) img.bytes[i] = std::uint8_t((i / 3) % 251);
        std::string erro;
        if (!tela::gravarPng(arquivo, img, erro)) throw std::runtime_error(erro);
        return arquivo;
    }

    // 258 bytes: cabeçalho de um BMP de 24 bits de w x h e 204 bytes de pixels.
    fs::path bmpCortado(const std::string& nome, std::uint32_t w, std::uint32_t h) const {
        const fs::path arquivo = pasta / nome;
        std::string b(54, '\0');
        // Writes v low byte first, as BMP requires: 258 becomes 02 01 00 00.
        const auto poe32 = [&b](std::size_t onde, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) b[onde + i] = char((v >> (8 * i)) & 0xFF);
        };
        b[0] = 'B';
        b[1] = 'M';
        poe32(2, 258);
        poe32(10, 54);
        poe32(14, 40);
        poe32(18, w);
        poe32(22, h);
        b[26] = 1;
        b[28] = 24;
        std::ofstream(arquivo, std::ios::binary) << b << std::string(204, '\x40');
        return arquivo;
    }
};

const Arquivos& arquivos() {
    // Built on first use and destroyed at normal program exit, which removes the folder.
    static const Arquivos a;
    return a;
}

void ler(benchmark::State& estado, const fs::path& arquivo) {
    plataforma::ImagemRgba img;
    for (auto _ : estado) {
        std::string erro;
        if (!plataforma::lerImagem(arquivo, ladoDaTextura, img, erro)) estado.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(img.bytes.data());
    }
    // Read after the loop, so these are the dimensions lerImagem left in img, not those requested
    // for the file.
    estado.counters["largura"] = img.largura;
    estado.counters["altura"] = img.altura;
}

void bmpComprido(benchmark::State& estado) { ler(estado, arquivos().bmpCortado("comprida.bmp", 16777216, 2)); }
void pngComprido(benchmark::State& estado) { ler(estado, arquivos().png("comprida.png", 16777216, 2)); }
// 11585 squared is 134,212,225, just below 2^27 (134,217,728); 11586 squared would exceed it.
void pngQuadradoNoLimite(benchmark::State& estado) { ler(estado, arquivos().png("quadrada.png", 11585, 11585)); }
void pngFoto(benchmark::State& estado) { ler(estado, arquivos().png("foto.png", 6000, 4000)); }

BENCHMARK(bmpComprido)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(pngComprido)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(pngQuadradoNoLimite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(pngFoto)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
