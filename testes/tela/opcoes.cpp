/*
 * Checks how a list of command-line arguments becomes a LinhaDeComando, with window size,
 * duration, output paths and script at the top level and the remaining choices inside opcoes. Most
 * cases are table rows passed through ler, which supplies the program name before calling the
 * parser. The first tests look at defaults and at single options; the later ones look at flags
 * derived from several options together, namely temporizado, interativo and persistir. Only the
 * script test needs files on disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tela/opcoes_de_inicio.h"
#include "testes/tela/pastas_temporaria.h"

namespace {

using tela::LinhaDeComando;

// Takes the list by value because it inserts the program name in front. The parser does not treat
// that first element as a file to open, so without it the first real argument would be lost.
LinhaDeComando ler(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), "Ondaris");
    return tela::lerLinhaDeComando(argumentos);
}

TEST(OpcoesDeInicio, SemArgumentosFicamOsPadroes) {
    const LinhaDeComando l = tela::lerLinhaDeComando({"Ondaris"});
    const tela::OpcoesDeInicio& o = l.opcoes;
    EXPECT_EQ(l.largura, 1600);
    EXPECT_EQ(l.altura, 900);
    EXPECT_EQ(l.segundos, 0.0);
    EXPECT_TRUE(l.captura.empty() && l.relatorio.empty() && l.monitor.empty() && l.dados.empty());
    EXPECT_TRUE(l.roteiro.empty());
    EXPECT_EQ(o.segundosPorParte, 30.0);
    EXPECT_EQ(o.cargaMaxima, 134'213'632u);
    // Minus one marks an index that was not given, since zero can be asked for explicitly.
    EXPECT_EQ(o.indiceDoPerfil, -1);
    EXPECT_EQ(o.abaConfig, -1);
    // An optional keeps "no limit" apart from a limit of 0.0, which is what --limite without a
    // value produces.
    EXPECT_FALSE(o.limite.has_value());
    EXPECT_TRUE(o.persistir);
    EXPECT_TRUE(o.interativo);
    EXPECT_FALSE(o.temporizado);
    EXPECT_FALSE(o.demo || o.sobreposto || o.desfile || o.reguas || o.single || o.roda || o.tendencia || o.busca ||
                 o.ciclos || o.graus || o.guia || o.motos || o.sobre);
    EXPECT_EQ(o.enderecoAtualizacao, tela::kEnderecoAtualizacao);
    EXPECT_EQ(o.enderecoAtualizacao.back(), '/');
}

// Cada opção com valor, o valor lido e o campo onde ele cai.
struct CasoDeValor {
    std::vector<std::string> argumentos;
    // Each row carries its own check, because the value may land in a different field or change
    // several at once.
    std::function<bool(const LinhaDeComando&)> confere;
    // Printed on failure, as a false result from confere does not say which row or field was
    // wrong.
    const char* descricao;
};

// Numbers are read from the start of the text and stop at the first character that does not fit:
// "2.5e1s" gives 25, "0,5" gives 0 and "abc" gives 0. Integers beyond 32 bits stop at the nearest
// limit. A profile counts as an index only when it consists of digits, so "12a" and "+3" are
// names.
TEST(OpcoesDeInicio, ValoresDasOpcoes) {
    // The load rows cover the conversion from floating point to 64 unsigned bits, which C++ leaves
    // undefined outside the range. 1e19 is above 2^63 but below 2^64 and must survive exactly,
    // 1e30 stops at the maximum and -5 becomes 0. Window sides are likewise held between 0 and
    // kMaiorLadoDaJanela.
    const std::vector<CasoDeValor> casos = {
        {{"--defeito", "259"}, [](auto& l) { return l.opcoes.defeito == 259; }, "defeito"},
        {{"--defeito", "  -12xyz"}, [](auto& l) { return l.opcoes.defeito == -12; }, "inteiro com brancos e resto"},
        {{"--defeito", "abc"}, [](auto& l) { return l.opcoes.defeito == 0; }, "inteiro ilegível"},
        {{"--defeito", "99999999999"}, [](auto& l) { return l.opcoes.defeito == INT32_MAX; }, "inteiro satura"},
        {{"--defeito", "-99999999999"}, [](auto& l) { return l.opcoes.defeito == INT32_MIN; }, "negativo satura"},
        {{"--perfil", "12"}, [](auto& l) { return l.opcoes.indiceDoPerfil == 12 && l.opcoes.nomeDoPerfil.empty(); },
         "perfil por índice"},
        {{"--perfil", "12a"}, [](auto& l) { return l.opcoes.indiceDoPerfil == -1 && l.opcoes.nomeDoPerfil == "12a"; },
         "perfil por nome"},
        {{"--perfil", "+3"}, [](auto& l) { return l.opcoes.indiceDoPerfil == -1 && l.opcoes.nomeDoPerfil == "+3"; },
         "sinal não é dígito"},
        {{"--perfil", "Ignição (faísca)"}, [](auto& l) { return l.opcoes.nomeDoPerfil == "Ignição (faísca)"; },
         "nome acentuado"},
        {{"--perfil"}, [](auto& l) { return l.opcoes.indiceDoPerfil == -1 && l.opcoes.nomeDoPerfil.empty(); },
         "perfil sem valor"},
        {{"--segundos", "5"}, [](auto& l) { return l.segundos == 5.0 && l.opcoes.temporizado; }, "segundos"},
        {{"--segundos", "2.5e1s"}, [](auto& l) { return l.segundos == 25.0; }, "número com expoente e resto"},
        {{"--segundos", "1e"}, [](auto& l) { return l.segundos == 1.0; }, "expoente sem dígitos"},
        {{"--segundos", "0"}, [](auto& l) { return !l.opcoes.temporizado; }, "zero não é temporizado"},
        {{"--segundos", "-3"}, [](auto& l) { return l.segundos == -3.0 && !l.opcoes.temporizado; }, "negativo"},
        {{"--segundos", "1e999"}, [](auto& l) { return std::isinf(l.segundos) && l.segundos > 0; }, "estouro"},
        {{"--segundos", "1e-999"}, [](auto& l) { return l.segundos == 0.0; }, "número pequeno demais"},
        {{"--segundos", "0,5"}, [](auto& l) { return l.segundos == 0.0 && !l.opcoes.temporizado; },
         "vírgula não é decimal"},
        {{"--janela", "0.002"}, [](auto& l) { return l.opcoes.janela == 0.002; }, "janela"},
        {{"--largura", "1200", "--altura", "700"}, [](auto& l) { return l.largura == 1200 && l.altura == 700; },
         "tamanho"},
        {{"--largura", "2147483647", "--altura", "-5"},
         [](auto& l) { return l.largura == tela::kMaiorLadoDaJanela && l.altura == 0; },
         "tamanho preso antes da conta com a escala"},
        {{"--limite", "-1.5"}, [](auto& l) { return l.opcoes.limite == -1.5; }, "limite"},
        {{"--limite"}, [](auto& l) { return l.opcoes.limite == 0.0; }, "limite sem valor"},
        {{"--parte", "12.5"}, [](auto& l) { return l.opcoes.segundosPorParte == 12.5; }, "parte"},
        {{"--carga", "1000000"}, [](auto& l) { return l.opcoes.cargaMaxima == 1'000'000u; }, "carga"},
        {{"--carga", "1e19"}, [](auto& l) { return l.opcoes.cargaMaxima == 10'000'000'000'000'000'000u; },
         "carga acima de 2^63"},
        {{"--carga", "1e30"}, [](auto& l) { return l.opcoes.cargaMaxima == UINT64_MAX; }, "carga satura"},
        {{"--carga", "-5"}, [](auto& l) { return l.opcoes.cargaMaxima == 0u; }, "carga negativa"},
        {{"--abaconfig", "2"}, [](auto& l) { return l.opcoes.abaConfig == 2; }, "aba"},
        {{"--atualizacao", "https://exemplo/"},
         [](auto& l) { return l.opcoes.enderecoAtualizacao == "https://exemplo/"; }, "atualização"},
        {{"--pasta", "/tmp/c"}, [](auto& l) { return l.opcoes.pastaDeCapturas == "/tmp/c"; }, "pasta"},
        {{"--dados", "/tmp/d"}, [](auto& l) { return l.dados == "/tmp/d"; }, "dados"},
        {{"--captura", "out/a.png"}, [](auto& l) { return l.captura == "out/a.png"; }, "captura"},
        {{"--relatorio", "r.txt"}, [](auto& l) { return l.relatorio == "r.txt"; }, "relatório"},
        {{"--monitor", "m"}, [](auto& l) { return l.monitor == "m"; }, "monitor"},
        {{"--referencia", "r.vtl"}, [](auto& l) { return l.opcoes.referenciaParaAbrir == "r.vtl"; }, "referência"},
        {{"--gravacao", "g"}, [](auto& l) { return l.opcoes.gravacaoParaAbrir == "g"; }, "gravação"},
    };
    for (const CasoDeValor& c : casos) EXPECT_TRUE(c.confere(ler(c.argumentos))) << c.descricao;
}

// All the switches go in one command on purpose: if one of them took the next argument as its
// value, the switch after it would stay off.
TEST(OpcoesDeInicio, ChavesSemValor) {
    const tela::OpcoesDeInicio o = ler({"--demo", "--sobreposto", "--desfile", "--reguas", "--single", "--roda",
                                        "--tendencia", "--busca", "--ciclos", "--guia", "--sobre", "--motos",
                                        "--graus"})
                                       .opcoes;
    EXPECT_TRUE(o.demo && o.sobreposto && o.desfile && o.reguas && o.single && o.roda && o.tendencia && o.busca &&
                o.ciclos && o.guia && o.sobre && o.motos && o.graus);
}

TEST(OpcoesDeInicio, ArquivoParaAbrirOpcoesDesconhecidasELetrasDiferentes) {
    // Several loose arguments compete for the file to open and the last one wins. Unknown options
    // are ignored without an error.
    const LinhaDeComando l = ler({"a.vtl", "--Demo", "--xyz", "b.vtl", "-demo"});
    EXPECT_EQ(l.opcoes.arquivoParaAbrir, "-demo");  // só "--" marca opção
    // Option names are case sensitive, so "--Demo" does not count, and neither does "-demo" with a
    // single dash.
    EXPECT_FALSE(l.opcoes.demo);
    // An unknown option takes no value with it, so "b.vtl" after "--xyz" is still read as a file.
    EXPECT_EQ(ler({"a.vtl", "--xyz", "b.vtl"}).opcoes.arquivoParaAbrir, "b.vtl");
    // O valor de uma opção nunca é o arquivo, mesmo parecendo um.
    EXPECT_TRUE(ler({"--captura", "c.vtl"}).opcoes.arquivoParaAbrir.empty());
    // Uma opção como valor de outra é consumida como valor.
    const LinhaDeComando v = ler({"--captura", "--demo"});
    // An option that needs a value takes the next argument whatever it looks like, so --demo
    // becomes the capture path and never acts as a switch.
    EXPECT_EQ(v.captura, "--demo");
    EXPECT_FALSE(v.opcoes.demo);
}

// A positive duration makes the run timed, which turns off both interaction and persistence.
// --dados brings persistence back and --novidades brings interaction back, each without touching
// the other. With a duration of 0 nothing is turned off in the first place.
TEST(OpcoesDeInicio, TemporizadoInterativoEPersistencia) {
    struct Caso {
        std::vector<std::string> argumentos;
        bool temporizado, interativo, persistir;
    };
    const std::vector<Caso> casos = {
        {{}, false, true, true},
        {{"--segundos", "30"}, true, false, false},
        {{"--segundos", "30", "--dados", "/tmp/d"}, true, false, true},
        {{"--segundos", "30", "--novidades"}, true, true, false},
        {{"--segundos", "0", "--novidades"}, false, true, true},
    };
    for (const Caso& c : casos) {
        const tela::OpcoesDeInicio o = ler(c.argumentos).opcoes;
        // The arguments are printed as the message because the rows have no description of their
        // own.
        EXPECT_EQ(o.temporizado, c.temporizado) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(o.interativo, c.interativo) << testing::PrintToString(c.argumentos);
        EXPECT_EQ(o.persistir, c.persistir) << testing::PrintToString(c.argumentos);
    }
}

// What counts is whether the script yields steps, not whether --roteiro was given. Unlike a
// duration, a script with steps turns off interaction only: the run stays untimed and persistence
// stays on.
TEST(OpcoesDeInicio, RoteiroComPassosTiraAInteratividade) {
    const PastaTemporaria temporaria;
    const std::filesystem::path& pasta = temporaria.raiz;
    gravarTexto(pasta / "com.txt", "1 mouse 10 20\n");
    // A comment and a blank line produce no steps, so this script must behave as if there were
    // none.
    gravarTexto(pasta / "sem.txt", "# só comentário\n\n");

    const LinhaDeComando com = ler({"--roteiro", (pasta / "com.txt").string()});
    // Stops the test if the single line was not read as one step, since the flags below depend on
    // it.
    ASSERT_EQ(com.roteiro.size(), 1u);
    EXPECT_FALSE(com.opcoes.interativo);
    EXPECT_FALSE(com.opcoes.temporizado);
    EXPECT_TRUE(com.opcoes.persistir);
    EXPECT_TRUE(ler({"--roteiro", (pasta / "sem.txt").string()}).opcoes.interativo);
    // A script that cannot be found gives no steps either, and the program stays interactive.
    EXPECT_TRUE(ler({"--roteiro", (pasta / "nao_existe.txt").string()}).opcoes.interativo);
    // --novidades prevails over a script with steps, just as it does over a duration.
    EXPECT_TRUE(ler({"--roteiro", (pasta / "com.txt").string(), "--novidades"}).opcoes.interativo);
}

}  // namespace
