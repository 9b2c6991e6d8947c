#include "plataforma/imagem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;


// PNG com os canais dados (1 a 4), linhas de cima para baixo.
fs::path png(const fs::path& arquivo, int w, int h, int canais, const std::vector<std::uint8_t>& pixels) {
    EXPECT_TRUE(stbi_write_png(arquivo.c_str(), w, h, canais, pixels.data(), w * canais)) << arquivo;
    return arquivo;
}

// BMP de 24 bits que declara w x h e traz só `bytes` de pixels (o leitor completa com zeros).
std::string bmpCortado(std::int32_t w, std::int32_t h, std::size_t bytes) {
    std::string b(54, '\0');
    const auto poe32 = [&b](std::size_t onde, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[onde + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    poe32(2, std::uint32_t(54 + bytes));
    poe32(10, 54);
    poe32(14, 40);
    poe32(18, std::uint32_t(w));
    poe32(22, std::uint32_t(h));
    b[26] = 1;   // planos
    b[28] = 24;  // bits por pixel
    return b + std::string(bytes, '\x40');
}

plataforma::ImagemRgba ler(const fs::path& arquivo, int lado) {
    plataforma::ImagemRgba img;
    std::string erro;
    EXPECT_TRUE(plataforma::lerImagem(arquivo, lado, img, erro)) << arquivo << ": " << erro;
    EXPECT_EQ(img.bytes.size(), std::size_t(img.largura) * img.altura * 4);
    return img;
}

// Média de área exata, com a cor pesada pelo alfa.
TEST(Imagem, ReducaoPelaAreaComACorPesadaPeloAlfa) {
    const PastaDeTeste p;
    // Três pixels cinza em dois: 2/3 do primeiro e 1/3 do segundo, e vice-versa.
    plataforma::ImagemRgba img = ler(png(p.raiz / "cinza.png", 3, 1, 1, {0, 90, 180}), 2);
    ASSERT_EQ(img.largura, 2);
    ASSERT_EQ(img.altura, 1);
    EXPECT_EQ(img.bytes, (std::vector<std::uint8_t>{30, 30, 30, 255, 150, 150, 150, 255}));
    // Vermelho opaco e azul transparente: a cor é só o vermelho, o alfa a média.
    img = ler(png(p.raiz / "alfa.png", 2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 0}), 1);
    EXPECT_EQ(img.bytes, (std::vector<std::uint8_t>{255, 0, 0, 128}));
    img = ler(png(p.raiz / "transparente.png", 2, 2, 2, {9, 0, 9, 0, 9, 0, 9, 0}), 1);
    EXPECT_EQ(img.bytes, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // Duas linhas em uma: metade de cada.
    img = ler(png(p.raiz / "linhas.png", 2, 4, 3, {10, 20, 30, 10, 20, 30, 50, 60, 70, 50, 60, 70,
                                                   100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0}), 2);
    ASSERT_EQ(img.largura, 1);
    ASSERT_EQ(img.altura, 2);
    EXPECT_EQ(img.bytes, (std::vector<std::uint8_t>{30, 40, 50, 255, 50, 50, 50, 255}));
}

TEST(Imagem, SemReducaoSoCompletaOsCanais) {
    const PastaDeTeste p;
    EXPECT_EQ(ler(png(p.raiz / "c.png", 2, 1, 1, {7, 200}), 8).bytes,
              (std::vector<std::uint8_t>{7, 7, 7, 255, 200, 200, 200, 255}));
    EXPECT_EQ(ler(png(p.raiz / "ca.png", 1, 1, 2, {7, 99}), 8).bytes, (std::vector<std::uint8_t>{7, 7, 7, 99}));
    EXPECT_EQ(ler(png(p.raiz / "rgb.png", 1, 1, 3, {1, 2, 3}), 8).bytes, (std::vector<std::uint8_t>{1, 2, 3, 255}));
    EXPECT_EQ(ler(png(p.raiz / "rgba.png", 1, 1, 4, {1, 2, 3, 4}), 8).bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// Imagens compridas que o limite de pixels admite: a redução segue os pixels da entrada
// (o tempo fica no bench de imagens).
TEST(Imagem, ImagensCompridasSaoReduzidas) {
    const PastaDeTeste p;
    {
        const std::string bmp = bmpCortado(16777216, 2, 204);
        ASSERT_EQ(bmp.size(), 258u);
        std::ofstream(p.raiz / "comprida.bmp", std::ios::binary) << bmp;
    }
    plataforma::ImagemRgba img = ler(p.raiz / "comprida.bmp", 4096);
    EXPECT_EQ(img.largura, 4096);
    EXPECT_EQ(img.altura, 1);
    EXPECT_EQ(img.bytes[3], 255);
    const int w = 1 << 20;
    std::vector<std::uint8_t> pixels(std::size_t(w) * 2 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint8_t(i % 3 == 0 ? 200 : 10);
    img = ler(png(p.raiz / "comprida.png", w, 2, 3, pixels), 4096);
    EXPECT_EQ(img.largura, 4096);
    EXPECT_EQ(img.altura, 1);
    EXPECT_EQ(img.bytes[0], 200);
    EXPECT_EQ(img.bytes[4 * 4095 + 1], 10);
    // Acima de 2^27 pixels, recusada antes de decodificar.
    std::ofstream(p.raiz / "enorme.bmp", std::ios::binary) << bmpCortado(16777216, 9, 10);
    std::string erro;
    EXPECT_FALSE(plataforma::lerImagem(p.raiz / "enorme.bmp", 4096, img, erro));
    EXPECT_EQ(erro, "imagem grande demais");
    // O limite pode ser menor (os alvos de fuzzing não decodificam imagens enormes).
    EXPECT_FALSE(plataforma::lerImagem(p.raiz / "comprida.bmp", 4096, img, erro, 1 << 20));
    EXPECT_EQ(erro, "imagem grande demais");
}

// Segmento DHT com uma tabela de `simbolos` símbolos e o comprimento dado (0: o certo).
std::string dht(int simbolos, int comprimento = 0) {
    if (comprimento == 0) comprimento = 2 + 17 + simbolos;
    std::string d = "\xFF\xC4";
    d += char(comprimento >> 8);
    d += char(comprimento & 0xFF);
    d += '\x10';  // tabela 0 de AC
    for (int i = 0; i < 16; ++i) d += char(std::min(255, std::max(0, simbolos - 255 * i)));
    return d + std::string(std::size_t(simbolos), '\x02');
}

TEST(Imagem, TabelasDeHuffmanAlemDoFormatoSaoRecusadas) {
    const PastaDeTeste p;
    std::vector<std::uint8_t> rgb(16 * 8 * 3, 90);
    ASSERT_TRUE(stbi_write_jpg((p.raiz / "boa.jpg").c_str(), 16, 8, 3, rgb.data(), 90));
    std::string boa;
    {
        std::ifstream f(p.raiz / "boa.jpg", std::ios::binary);
        boa.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    using namespace std::string_literals;
    const std::string inicio = "\xFF\xD8";
    // Cabeçalho de varredura (SOS) e dados comprimidos com FF 00 e um RST no meio.
    const std::string varredura = std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10) +
                                  std::string("\x12\xFF\x00\x34\xFF\xD3\x56", 7);
    const struct {
        const char* nome;
        std::string bytes;
        bool aceito;
    } casos[] = {
        {"JPEG gravado pelo stb", boa, true},
        {"não é JPEG", "\x89PNG\r\n", true},
        {"256 símbolos", inicio + dht(256), true},
        {"257 símbolos", inicio + dht(257), false},
        {"FF de enchimento antes do início", std::string(5, '\xFF') + inicio + dht(300), false},
        {"tabela ruim depois de um segmento APP", inicio + "\xFF\xE1\x00\x04\xFF\xC4"s + dht(999), false},
        {"dentro de um APP não é tabela", inicio + "\xFF\xE1\x00\x16"s + dht(999).substr(0, 20) + dht(10), true},
        {"tabela ruim entre varreduras", inicio + dht(10) + varredura + dht(400), false},
        // Comprimento maior: a tabela seguinte é lida dos bytes de depois, como o decodificador faz.
        {"comprimento maior que as tabelas", inicio + dht(10, 40) + dht(500), false},
        {"comprimento menor: o decodificador desiste ali", inicio + dht(10, 25) + dht(500), true},
        {"depois do fim da imagem não conta", boa + dht(600), true},
    };
    for (const auto& c : casos) EXPECT_EQ(plataforma::tabelasDeHuffmanNoLimite(c.bytes), c.aceito) << c.nome;
    EXPECT_EQ(ler(p.raiz / "boa.jpg", 64).largura, 16);
}

TEST(Imagem, SoDeArquivoComum) {
    const PastaDeTeste p;
    ASSERT_EQ(::mkfifo((p.raiz / "fifo.png").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", p.raiz / "zero.png");
    for (const char* nome : {"fifo.png", "zero.png", "falta.png"}) {
        plataforma::ImagemRgba img;
        std::string erro;
        EXPECT_FALSE(plataforma::lerImagem(p.raiz / nome, 4096, img, erro)) << nome;
        EXPECT_EQ(erro, "não foi possível abrir a imagem") << nome;
    }
}

}  // namespace
