// Entradas que o fuzzing achou (testes/fuzz), uma linha por achado, com o que cada leitor
// deve fazer com ela agora. Rodam na suíte comum; sob ASan e UBSan pegam a volta da falha.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/captura_historico.h"
#include "plataforma/imagem.h"
#include "testes/caminhos_dos_testes.h"
#include "testes/nucleo/captura_pasta.h"
#include "veiculos/anotacao.h"

namespace {

namespace fs = std::filesystem;


// JPEG com uma tabela de Huffman de `simbolos` símbolos (o formato aceita até 256), depois
// de `enchimento` bytes FF antes do início da imagem.
std::string jpegComTabela(int simbolos, int enchimento = 0) {
    std::string j(static_cast<std::size_t>(enchimento), '\xFF');
    j += "\xFF\xD8\xFF\xC4";
    // The length field counts its own 2 bytes, the table byte with the 16 counts (17) and the
    // symbols, but not the FF C4 marker. With 257 symbols it is 276, stored high byte first as 01
    // 14.
    const int comprimento = 2 + 17 + simbolos;
    j += static_cast<char>(comprimento >> 8);
    j += static_cast<char>(comprimento & 0xFF);
    // Appended as a char, since a string literal holding only a zero would end at once and add
    // nothing.
    j += '\x00';  // tabela 0 de DC
    for (int i = 0; i < 16; ++i) {
        // Spreads the total over the sixteen counts, at most 255 in each because a count is one
        // byte: 257 becomes 255, 2 and then zeros, and 4080 fills the sixteen with 255. With a
        // larger total the counts would stop matching the symbols appended below.
        const int aqui = std::min(255, std::max(0, simbolos - 255 * i));
        j += static_cast<char>(aqui);
    }
    return j + std::string(static_cast<std::size_t>(simbolos), '\x01');
}

// One row of the table in the test. alvo and descricao just label a failure; conferir makes its
// own expectations and uses the folder for its input file.
struct Achado {
    const char* alvo;
    const char* descricao;
    std::function<void(const PastaDeTeste&)> conferir;
};

// Os bytes de um achado guardado ao lado deste arquivo, com o tamanho conferido.
std::string achadoGuardado(const char* nome, std::size_t tamanho) {
    std::ifstream f(fs::path(ONDARIS_FONTE) / "testes/fuzz/regressoes" / nome, std::ios::binary);
    // Braces keep this from being read as a function declaration. If the file does not open, the
    // string is empty and the size check fails without ending the test.
    std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.size(), tamanho) << nome;
    return bytes;
}

// Demands both the refusal and the exact message, so a failure with another message does not pass.
// The name ends in .jpg for the PNG entry too.
void imagemRecusada(const PastaDeTeste& p, const std::string& bytes) {
    plataforma::ImagemRgba img;
    std::string erro;
    EXPECT_FALSE(plataforma::lerImagem(p.criar("achado.jpg", bytes), 4096, img, erro));
    EXPECT_EQ(erro, "imagem danificada ou num formato desconhecido");
}

TEST(AchadosDoFuzzing, CadaEntradaTemOResultadoCerto) {
    const Achado achados[] = {
        {"imagem", "tabela de Huffman com 257 símbolos: o stb 2.27 escrevia além da tabela",
         [](const PastaDeTeste& p) { imagemRecusada(p, jpegComTabela(257)); }},
        {"imagem", "a mesma tabela com 4080 símbolos, depois de FF de enchimento antes do início",
         [](const PastaDeTeste& p) { imagemRecusada(p, jpegComTabela(4080, 300)); }},
        {"imagem", "trecho comprimido que acaba antes da hora: o stb 2.27 deslocava 33 bits",
         [](const PastaDeTeste& p) { imagemRecusada(p, achadoGuardado("jpeg_que_acaba_antes.jpg", 739)); }},
        {"imagem", "PNG cujo primeiro pedaço IDAT é vazio: o stb passava um ponteiro nulo ao memcpy",
         [](const PastaDeTeste& p) { imagemRecusada(p, achadoGuardado("png_com_idat_vazio.png", 136)); }},
        {"captura", "arquivo vazio: cópia de um bloco nulo ao ler a mágica",
         [](const PastaDeTeste& p) {
             const fs::path vazio = p.criar("vazio.vtl", "");
             nucleo::Captura c;
             std::unique_ptr<nucleo::Historico> h;
             std::string erro;
             EXPECT_FALSE(nucleo::lerCaptura(vazio, c, erro));
             EXPECT_EQ(erro, "não é uma captura do Ondaris");
             EXPECT_FALSE(nucleo::lerCapturaNoHistorico(vazio, c, h, erro));
             EXPECT_EQ(erro, "não é uma captura do Ondaris");
         }},
        {"anotacao", "teste só de CR: o resultado sumia na segunda gravação",
         [](const PastaDeTeste&) {
             const nucleo::Chaves lidas = nucleo::lerChaves(
                 "teste=\r\r\r\r\nresultado=Reprovado\nlinha01=2\tPico\t40 V\t60 V\nnota=2\n");
             // The first pass through Anotacao may normalise the keys, so the second pass is
             // compared with the first and not with the text read. A key that survived one pass
             // and vanished in the next would break the equality.
             const nucleo::Chaves uma = nucleo::chavesDaAnotacao(nucleo::anotacaoDasChaves(lidas));
             EXPECT_EQ(nucleo::chavesDaAnotacao(nucleo::anotacaoDasChaves(uma)), uma);
             EXPECT_FALSE(uma.contains("teste"));
         }},
    };
    for (const Achado& a : achados) {
        SCOPED_TRACE(std::string(a.alvo) + ": " + a.descricao);
        const PastaDeTeste p;
        a.conferir(p);
    }
}

}  // namespace
