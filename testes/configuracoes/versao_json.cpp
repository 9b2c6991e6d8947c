// "versao.json": os campos, as versões e as regras de uma resposta aceita.
#include <gtest/gtest.h>

#include <string>

#include "configuracoes/versao_json.h"

namespace {

// The lookup is a plain text search, not a full JSON parse: the first "versao" wins even inside a
// nested object, which gives "9". A quoted value ends at the next quote, with or without a
// backslash before it. A number runs to the comma and keeps its trailing space, as in "123 ". A
// missing key or an open string gives empty text.
TEST(VersaoJson, CampoJsonEPartesDaVersao) {
    EXPECT_EQ(tela::campoJson(R"({"versao" : "1.26.0", "tamanho":123})", "versao"), "1.26.0");
    EXPECT_EQ(tela::campoJson("{\"versao\":\n  \"2.0\"}", "versao"), "2.0");
    EXPECT_EQ(tela::campoJson(R"({"tamanho": 123 , "x":1})", "tamanho"), "123 ");
    EXPECT_EQ(tela::campoJson(R"({"a":"x\"y"})", "a"), "x\\");
    EXPECT_EQ(tela::campoJson(R"({"a":"sem fim)", "a"), "");
    EXPECT_EQ(tela::campoJson(R"({"b":1})", "a"), "");
    EXPECT_EQ(tela::campoJson(R"({"antes": {"versao": "9"}, "versao": "1.0.0"})", "versao"), "9");
    using P = std::array<std::int32_t, 3>;
    EXPECT_EQ(tela::partesDaVersao("1.25.1"), (P{1, 25, 1}));
    // Missing parts count as 0, and reading stops at the first part that is not a number: "1.x.3"
    // keeps the 1 and drops the 3.
    EXPECT_EQ(tela::partesDaVersao("2.0"), (P{2, 0, 0}));
    EXPECT_EQ(tela::partesDaVersao(" 1.25.10"), (P{1, 25, 10}));
    EXPECT_EQ(tela::partesDaVersao("v1.2.3"), (P{0, 0, 0}));
    EXPECT_EQ(tela::partesDaVersao("1.x.3"), (P{1, 0, 0}));
}

// Leading spaces are skipped and reading stops at the first character that is not a digit, so "
// 12abc" gives 12. Without digits or without the field the size is 0.
TEST(VersaoJson, TamanhoLidoComoDecimal) {
    auto tamanho = [](const std::string& valor) {
        return tela::lerRespostaDaVersao("{\"tamanho\": " + valor + "}").tamanho;
    };
    EXPECT_EQ(tamanho("4096"), 4096u);
    EXPECT_EQ(tamanho("\"  12abc\""), 12u);
    EXPECT_EQ(tamanho("0"), 0u);
    EXPECT_EQ(tamanho("\"sem algarismos\""), 0u);
    EXPECT_EQ(tela::lerRespostaDaVersao("{}").tamanho, 0u);
    // The largest 64-bit value must come back exact; passing through a double would round it.
    EXPECT_EQ(tamanho("18446744073709551615"), 18446744073709551615u);
}

// The name has 1 to 128 characters and does not start with "." or "-". Slashes, backslashes,
// colons, spaces and accented letters are refused.
TEST(VersaoJson, SoUmNomeSimplesEUmSha256Hexadecimal) {
    const std::string hex(64, 'a');
    struct Caso {
        std::string versao, instalador, sha256;
        bool aceita;
    };
    const Caso casos[] = {
        {"1.26.0", "Ondaris-1.26.0_x64.run", hex, true},
        {"1.26.0", "9.run", std::string(32, 'A') + std::string(32, 'f'), true},
        {"1.26.0", std::string(128, 'x'), hex, true},
        {"1.26.0", std::string(129, 'x'), hex, false},
        {"", "x.run", hex, false},
        {"1.26.0", "", hex, false},
        {"1.26.0", ".", hex, false},
        {"1.26.0", "..", hex, false},
        {"1.26.0", ".escondido", hex, false},
        {"1.26.0", "-opcao", hex, false},
        {"1.26.0", "pasta/x.run", hex, false},
        {"1.26.0", "pasta\\x.run", hex, false},
        {"1.26.0", "c:x.run", hex, false},
        {"1.26.0", "com espaco.run", hex, false},
        {"1.26.0", "instalação.run", hex, false},
        {"1.26.0", "x.run", std::string(63, 'a'), false},
        {"1.26.0", "x.run", std::string(65, 'a'), false},
        {"1.26.0", "x.run", std::string(63, 'a') + "g", false},
    };
    for (const Caso& c : casos) {
        // The size is 0 in every case, so a missing size alone does not refuse an answer.
        EXPECT_EQ(tela::respostaCompleta({c.versao, c.instalador, c.sha256, 0}), c.aceita)
            << c.versao << " | " << c.instalador << " | " << c.sha256;
    }
}

}  // namespace
