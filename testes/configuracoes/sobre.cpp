// As linhas da janela "Sobre o Ondaris" e o texto que ela copia.
#include "configuracoes/sobre.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using nucleo::SituacaoAquisicao;

// Checks which source wins when the device text is chosen: demonstration mode, then the message,
// then the state.
TEST(Sobre, Aparelho) {
    struct Caso {
        bool demonstracao;
        SituacaoAquisicao estado;
        const char* mensagem;
        const char* texto;
    };
    // The first row has an error and a message, yet demonstration mode hides both. Without it, a
    // message that is not empty is shown as it stands, even while acquiring. An empty message
    // leaves the choice to the state: adquirindo and parado count as connected, while erro,
    // procurando and nenhuma do not.
    const Caso casos[] = {
        {true, SituacaoAquisicao::erro, "Aparelho ocupado", "Demonstração: sinais simulados, sem o aparelho"},
        {false, SituacaoAquisicao::adquirindo, "", "Hantek 6074BE conectado"},
        {false, SituacaoAquisicao::parado, "", "Hantek 6074BE conectado"},
        {false, SituacaoAquisicao::adquirindo, "Hantek 6074BE pelo motor USB", "Hantek 6074BE pelo motor USB"},
        {false, SituacaoAquisicao::erro, "Aparelho ocupado", "Aparelho ocupado"},
        {false, SituacaoAquisicao::erro, "", "Hantek 6074BE não conectado"},
        {false, SituacaoAquisicao::procurando, "", "Hantek 6074BE não conectado"},
        {false, SituacaoAquisicao::nenhuma, "", "Hantek 6074BE não conectado"},
    };
    for (const Caso& c : casos) {
        nucleo::EstadoAquisicao e;
        e.estado = c.estado;
        e.mensagem = c.mensagem;
        EXPECT_EQ(tela::textoDoAparelho(c.demonstracao, e), c.texto) << c.mensagem;
    }
}

TEST(Sobre, MemoriaEmGigabytesInteirosECompilacao) {
    // The unit is binary, 1073741824 bytes, although the text says GB.
    constexpr double kGiB = 1024.0 * 1024.0 * 1024.0;
    // Rounds to the nearest whole number: 15.7 goes up to 16 and 15.4 goes down to 15. Zero bytes
    // gives an empty text instead of "0 GB".
    EXPECT_EQ(tela::textoDaMemoria(static_cast<std::uint64_t>(15.7 * kGiB)), "16 GB de memória");
    EXPECT_EQ(tela::textoDaMemoria(static_cast<std::uint64_t>(15.4 * kGiB)), "15 GB de memória");
    EXPECT_EQ(tela::textoDaMemoria(static_cast<std::uint64_t>(64.0 * kGiB)), "64 GB de memória");
    EXPECT_EQ(tela::textoDaMemoria(0), "");

    // The inputs have the form of the compiler's __DATE__ and __TIME__. A day below ten is padded
    // there with a space, so "Jan  5 2027" must become 05/01/2027. The seconds are dropped.
    EXPECT_EQ(tela::textoDaCompilacao("Dec 19 2026", "16:02:33"), "19/12/2026 às 16:02");
    EXPECT_EQ(tela::textoDaCompilacao("Jan  5 2027", "09:07:00"), "05/01/2027 às 09:07");
    // An unknown month or a time cut short gives an empty text, not a half-converted date.
    EXPECT_EQ(tela::textoDaCompilacao("Xyz 19 2026", "16:02:33"), "");
    EXPECT_EQ(tela::textoDaCompilacao("Dec 19 2026", "16"), "");
    EXPECT_TRUE(std::regex_match(tela::textoDoCompilador(), std::regex("(GCC|Clang) [0-9]+\\.[0-9]+\\.[0-9]+")))
        << tela::textoDoCompilador();
}

TEST(Sobre, OitoLinhasEOTextoCopiado) {
    tela::EntradaDoSobre e;
    e.demonstracao = true;
    e.pastaDoPrograma = "/opt/Ondaris";
    e.pastaDasCapturas = "/home/oficina/Capturas ação";
    e.sistema = "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)";
    // The 64-bit type is needed before the shift: 16 shifted by 30 is 17179869184, which does not
    // fit in 32 bits.
    e.memoria = std::uint64_t{16} << 30;
    const std::vector<tela::LinhaDoSobre> l = tela::linhasDoSobre(e);
    std::vector<std::string> rotulos;
    for (const tela::LinhaDoSobre& x : l) rotulos.push_back(x.rotulo);
    // Comparing all the labels at once fixes their order, which the numeric indices below rely on.
    EXPECT_EQ(rotulos, (std::vector<std::string>{"Versão", "Compilado em", "Programa", "Compilador", "Aparelho",
                                                 "Sistema", "Pasta do programa", "Pasta das capturas"}));
    // An assertion that stops the test, because the lines below index up to l[7].
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].valor, "1.25.1");
    // The build moment changes with each compilation, so the shape is checked and not the value.
    EXPECT_TRUE(std::regex_match(l[1].valor, std::regex("[0-3][0-9]/[01][0-9]/20[0-9]{2} às [0-2][0-9]:[0-5][0-9]")))
        << l[1].valor;
    EXPECT_EQ(l[2].valor, "Tela de 64 bits e aquisição de 64 bits (protocolo 5)");
    EXPECT_EQ(l[4].valor, "Demonstração: sinais simulados, sem o aparelho");
    EXPECT_EQ(l[5].valor, "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), 16 GB de memória");
    EXPECT_EQ(l[6].valor, "/opt/Ondaris");
    EXPECT_EQ(l[7].valor, "/home/oficina/Capturas ação");
    e.memoria = 0;
    EXPECT_EQ(tela::linhasDoSobre(e)[5].valor, "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64), ");

    // The copied text is a title with the version, then one "label: value" line per entry, each
    // ended by a line break, the last one included.
    std::string esperado = "Ondaris 1.25.1\n";
    for (const tela::LinhaDoSobre& x : l) esperado += x.rotulo + ": " + x.valor + "\n";
    EXPECT_EQ(tela::informacoesParaCopiar(l), esperado);
    // Checks the expected text itself, so that the accented path is seen to pass through the
    // joining unchanged.
    EXPECT_TRUE(esperado.ends_with("Pasta das capturas: /home/oficina/Capturas ação\n"));
}

}  // namespace
