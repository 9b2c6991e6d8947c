/*
 * Checks how free text turns into file names and how paths turn into UTF-8 and back.
 * nomeParaArquivo repairs what it gets, so that utf8ParaCaminho accepts the result. The
 * conversions themselves are strict and throw std::range_error on invalid UTF-8, while
 * caminhoEmUtf8 returns false instead and caminhoParaMostrar puts a substitute character in place
 * of what cannot be read.
 */
#include "nucleo/caminhos.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Caminhos, NomeParaArquivo) {
    struct Caso {
        std::string nome;
        std::string esperado;
    };
    // A reserved device name is recognised in upper or lower case and by what comes before the
    // first dot, so nul.tar.gz gains the underscore and com10 does not. Final dots drop out, which
    // turns LPT9. into _LPT9, and a name left with nothing becomes captura.
    const Caso casos[] = {
        {"Gol 1.6 / 2010", "Gol_1.6_-_2010"},
        {"a\\b:c*d?e\"f<g>h|i\tj\x01k", "a-b-c-d-e-f-g-h-i-j-k"},
        {"Ação\x7F", "Ação\x7F"},
        {"CON", "_CON"},
        {"con.txt", "_con.txt"},
        {"Aux", "_Aux"},
        {"nul.tar.gz", "_nul.tar.gz"},
        {"PRN", "_PRN"},
        {"com1.txt", "_com1.txt"},
        {"com10", "com10"},
        {"lpt0", "_lpt0"},
        {"LPT9.", "_LPT9"},
        {"coma", "coma"},
        {"console", "console"},
        {"...", "captura"},
        {"", "captura"},
        {"abc.", "abc"},
        {"abc...", "abc"},
        {".oculto", ".oculto"},
        {"Fusca \xE9", "Fusca_-"},                   // Latin-1: não é UTF-8
        {"a\xC3", "a-"},                             // letra cortada no fim
        {"\xED\xA0\x80 \xC3\xA9", "---_\xC3\xA9"},  // substituto UTF-16, depois um é válido
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nucleo::nomeParaArquivo(c.nome), c.esperado) << c.nome;
        EXPECT_NO_THROW(nucleo::utf8ParaCaminho(nucleo::nomeParaArquivo(c.nome))) << c.nome;
    }
}

TEST(Caminhos, CorteEm80BytesSemPartirLetra) {
    std::string cem;
    for (int i = 0; i < 100; ++i) cem += "é";
    std::string quarenta;
    for (int i = 0; i < 40; ++i) quarenta += "é";
    EXPECT_EQ(nucleo::nomeParaArquivo(cem), quarenta);

    // O 81º byte é o segundo de uma letra de dois bytes: corta depois de 79.
    const std::string deslocado = "a" + cem;
    // The a takes one byte and 39 whole letters take 78, which gives 79; a fortieth would need
    // byte 81.
    EXPECT_EQ(nucleo::nomeParaArquivo(deslocado), deslocado.substr(0, 79));

    const std::string ascii(100, 'x');
    EXPECT_EQ(nucleo::nomeParaArquivo(ascii), std::string(80, 'x'));

    // Pontos que ficam no fim depois do corte também saem.
    EXPECT_EQ(nucleo::nomeParaArquivo(std::string(79, 'x') + "...."), std::string(79, 'x'));
    // Letras de três e quatro bytes.
    std::string euros;
    for (int i = 0; i < 30; ++i) euros += "€";
    // The 30 signs of three bytes make 90; 26 whole ones fit in 80, and 26 times 3 is 78.
    EXPECT_EQ(nucleo::nomeParaArquivo(euros).size(), 78u);
}

TEST(Caminhos, Utf8EmCaminhoEVolta) {
    const std::string texto = "Veículos/Gol 1.6/captura ção €.vtl";
    const auto caminho = nucleo::utf8ParaCaminho(texto);
    EXPECT_EQ(caminho.filename().string(), "captura ção €.vtl");
    EXPECT_EQ(nucleo::caminhoParaUtf8(caminho), texto);
    EXPECT_EQ(nucleo::caminhoParaUtf8(nucleo::utf8ParaCaminho("")), "");
}

TEST(Caminhos, Utf8InvalidoLancaOuFalhaOuMostraSubstituto) {
    // Each byte outside a valid sequence gets its own substitute: the overlong pair gives two, the
    // encoded surrogate three and the code above U+10FFFF four.
    const struct {
        std::string ruim;
        std::string mostrado;
    } casos[] = {
        {"\xC3", "\uFFFD"},
        {"a\xFFz", "a\uFFFDz"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80", "\uFFFD"},
        {"Fusca_\xE9", "Fusca_\uFFFD"},
        {"ção\xE9€", "ção\uFFFD€"},
    };
    for (const auto& c : casos) {
        EXPECT_THROW(nucleo::utf8ParaCaminho(c.ruim), std::range_error);
        EXPECT_THROW(nucleo::caminhoParaUtf8(std::filesystem::path(c.ruim)), std::range_error);
        // Starts filled so that the check below proves a failure empties it.
        std::string texto = "antes";
        EXPECT_FALSE(nucleo::caminhoEmUtf8(std::filesystem::path(c.ruim), texto));
        EXPECT_TRUE(texto.empty());
        EXPECT_EQ(nucleo::caminhoParaMostrar(std::filesystem::path(c.ruim)), c.mostrado);
    }
    std::string texto;
    EXPECT_TRUE(nucleo::caminhoEmUtf8(std::filesystem::path("Gol/ção €"), texto));
    EXPECT_EQ(texto, "Gol/ção €");
    EXPECT_EQ(nucleo::caminhoParaMostrar(std::filesystem::path("Gol/ção €")), "Gol/ção €");
}

}  // namespace
