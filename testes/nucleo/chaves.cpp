/*
 * Pins down the key=value text format: how lines become a map, how the map is written back, and
 * how values are escaped, read as integers and trimmed. Escaping comes before writing and
 * unescaping after parsing, because a raw line feed in a value would end its line.
 */
#include "nucleo/chaves.h"

#include <gtest/gtest.h>

#include "captura_pasta.h"

namespace {

using nucleo::Chaves;

TEST(Chaves, LeLinhasComoBytes) {
    struct Caso {
        std::string texto;
        Chaves esperado;
    };
    // The first '=' splits a line, so x=1=2 gives the value 1=2; a line without one is skipped.
    // Only one CR directly before LF is dropped, so CR CR LF leaves a CR in the value, and a lone
    // CR does not end a line.
    const Caso casos[] = {
        {"a=1\r\nb=2", {{"a", "1"}, {"b", "2"}}},
        {"a=1\na=2", {{"a", "2"}}},
        {"k = v\n", {{"k ", " v"}}},
        {"=x\n", {{"", "x"}}},
        {"k=\n", {{"k", ""}}},
        {"texto\n\n\r\nx=1=2\n", {{"x", "1=2"}}},
        {"a=1\r\r\n", {{"a", "1\r"}}},
        {"a=1\rb=2\n", {{"a", "1\rb=2"}}},
        {"", {}},
    };
    for (const auto& c : casos) EXPECT_EQ(nucleo::lerChaves(c.texto), c.esperado) << c.texto;
}

TEST(Chaves, ChaveRepetidaFicaComAUltimaLinha) {
    const Chaves chaves = nucleo::lerChaves("nome=A\nkm=1\nnome=B\nnome=C\n");
    EXPECT_EQ(chaves.at("nome"), "C");
    EXPECT_EQ(chaves.size(), 2u);
}

TEST(Chaves, EscreveEmOrdemDeBytes) {
    // 'A' (0x41) sorts before 'a' (0x61), and 0xC3 lands after the ASCII keys only if bytes
    // compare as unsigned.
    const Chaves chaves = {{"b", "2"}, {"a", "1"}, {"A", "3"}, {"ch1_nome", "x"}, {"ch1_ligado", "1"},
                           {"\xC3\xA9", "é"}};
    EXPECT_EQ(nucleo::escreverChaves(chaves), "A=3\na=1\nb=2\nch1_ligado=1\nch1_nome=x\n\xC3\xA9=é\n");
    EXPECT_EQ(nucleo::escreverChaves({}), "");
    EXPECT_EQ(nucleo::lerChaves(nucleo::escreverChaves(chaves)), chaves);
}

TEST(Chaves, EscapeVaiEVolta) {
    const std::string valor = "C:\\x\n";
    EXPECT_EQ(nucleo::escapar(valor), "C:\\\\x\\n");
    EXPECT_EQ(nucleo::desescapar(nucleo::escapar(valor)), valor);

    // CR LF comes back as LF, while a backslash followed by n stays two characters because the
    // backslash itself is escaped.
    const std::string nota = "linha 1\r\nlinha\t2\\fim\\n literal";
    EXPECT_EQ(nucleo::desescapar(nucleo::escapar(nota)), "linha 1\nlinha\t2\\fim\\n literal");

    EXPECT_EQ(nucleo::desescapar("fim\\"), "fim\\");
    EXPECT_EQ(nucleo::desescapar("\\r\\\\\\t"), "r\\\t");

    // Um valor escapado sobrevive à escrita e à leitura do mapa.
    Chaves chaves{{"nota", nucleo::escapar(nota)}};
    EXPECT_EQ(nucleo::lerTexto(nucleo::lerChaves(nucleo::escreverChaves(chaves)), "nota"),
              "linha 1\nlinha\t2\\fim\\n literal");
}

TEST(Chaves, LerTextoEInteiro) {
    const Chaves chaves = nucleo::lerChaves(
        "neg=-5\nsete=7\nbranco= 7\ngrande=99999999999\nkm=12 km\nmais=+3\nvazio=\nnota=a\\nb\n");
    EXPECT_EQ(nucleo::lerTexto(chaves, "nota"), "a\nb");
    EXPECT_EQ(nucleo::lerTexto(chaves, "falta"), "");
    // The last argument is an upper limit: 7 with limit 5 gives 5. A sign, a leading space or a
    // missing number gives 0, and so does 99999999999, which is not cut to the limit. Text after
    // the digits is ignored.
    EXPECT_EQ(nucleo::lerInteiro(chaves, "neg", 10), 0);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "sete", 5), 5);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "sete", 10), 7);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "branco", 10), 0);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "grande", 2147483647), 0);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "km", 1000000), 12);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "mais", 10), 0);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "vazio", 10), 0);
    EXPECT_EQ(nucleo::lerInteiro(chaves, "falta", 10), 0);
}

TEST(Chaves, Aparar) {
    EXPECT_EQ(nucleo::aparar(" \t\r\nGol 1.6 \r\n"), "Gol 1.6");
    EXPECT_EQ(nucleo::aparar(" \t\r\n"), "");
    EXPECT_EQ(nucleo::aparar("x"), "x");
}

TEST(Chaves, InicioDoCaractereRecuaSoDentroDeUmCaractere) {
    const std::string texto = "aé€😀";  // 1, 2, 3 e 4 bytes: começos em 0, 1, 3 e 6
    // Offset 5 is the last byte of the character starting at 3, so it moves back to 3. Offset 11
    // is past the 10-byte text and is cut to 10.
    const std::size_t esperado[] = {0, 1, 1, 3, 3, 3, 6, 6, 6, 6, 10, 10};
    for (std::size_t p = 0; p < std::size(esperado); ++p) {
        EXPECT_EQ(nucleo::inicioDoCaractere(texto, p), esperado[p]) << p;
    }
}

TEST(Chaves, ArquivoSemMarcaUtf8ESemTraduzirFimDeLinha) {
    const PastaDeTeste pasta;
    // Left in place, the three mark bytes would become part of the first key and perfil would not
    // be found.
    PastaDeTeste::gravar(pasta / "bom.txt", "\xEF\xBB\xBFperfil=X\r\nnome=Ação\n");
    PastaDeTeste::gravar(pasta / "so_marca.txt", "\xEF\xBB\xBF");
    PastaDeTeste::gravar(pasta / "curto.txt", "\xEF\xBB");
    EXPECT_EQ(nucleo::lerArquivoChaves(pasta / "bom.txt"), (Chaves{{"perfil", "X"}, {"nome", "Ação"}}));
    EXPECT_TRUE(nucleo::lerArquivoChaves(pasta / "so_marca.txt").empty());
    EXPECT_TRUE(nucleo::lerArquivoChaves(pasta / "curto.txt").empty());
    // A missing file and a directory both read as an empty map, not as an exception.
    EXPECT_TRUE(nucleo::lerArquivoChaves(pasta / "nao_existe.txt").empty());
    EXPECT_TRUE(nucleo::lerArquivoChaves(pasta.raiz).empty());
}

}  // namespace
