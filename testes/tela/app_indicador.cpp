/*
 * Checks the short texts that tell the user where the signal comes from: the source indicator with
 * its colour, the shortening of long messages and the simulation label. The indicator and the
 * label are computed from app.vistaDoSinal(), so the tests change fields of the App and ask again,
 * with no frame drawn. An open file takes precedence over the live source in both. Steps within a
 * test build on the state left by earlier ones, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "nucleo/paleta.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "testes/tela/app_teste.h"

namespace {

using nucleo::SituacaoAquisicao;

// Exact comparison, alpha included: the indicator has to return the palette colour unchanged.
bool mesmaCor(const tela::Cor& a, const tela::Cor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(AppIndicador, TextoECorPelaSituacaoDaLigacao) {
    PastaDoApp pasta;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    struct Caso {
        SituacaoAquisicao estado;
        bool demo;
        std::string mensagem;
        std::string texto;
        const tela::Cor* cor;
    };
    // The message is appended or shown only in some situations: the demonstration and the stopped
    // state ignore the "x". The long error keeps its first 20 bytes and last 4; as "á" takes two
    // bytes in UTF-8, those 20 bytes show as 19 characters.
    const Caso casos[] = {
        {SituacaoAquisicao::nenhuma, false, "", "Iniciando a captura", &tela::corAviso},
        {SituacaoAquisicao::procurando, false, "Procurando o aparelho", "Procurando o aparelho", &tela::corAviso},
        {SituacaoAquisicao::adquirindo, true, "x", "Demonstração", &tela::corBom},
        {SituacaoAquisicao::adquirindo, false, "", "6074BE conectado", &tela::corBom},
        {SituacaoAquisicao::adquirindo, false, "USB 2", "6074BE conectado (USB 2)", &tela::corBom},
        {SituacaoAquisicao::parado, false, "x", "Parado", &tela::corTextoFraco},
        {SituacaoAquisicao::erro, false, "O aparelho está em uso por outra janela do programa Hantek",
         "O aparelho está em ...ntek", &tela::corRuim},
    };
    for (const Caso& c : casos) {
        app.estadoAquisicao.estado = c.estado;
        app.estadoAquisicao.mensagem = c.mensagem;
        app.sinalSimulado = c.demo;
        const tela::IndicadorDaFonte i = tela::indicadorDaFonte(app.vistaDoSinal(), app.estadoAquisicao);
        EXPECT_EQ(i.texto, c.texto);
        EXPECT_TRUE(mesmaCor(i.cor, *c.cor)) << c.texto;
    }
    // The state is still the error of the last case, so the file name and colour show that an open
    // file wins over it.
    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    app.nomeDoArquivo = "captura 1";
    EXPECT_EQ(tela::indicadorDaFonte(app.vistaDoSinal(), app.estadoAquisicao).texto, "captura 1");
    EXPECT_TRUE(mesmaCor(tela::indicadorDaFonte(app.vistaDoSinal(), app.estadoAquisicao).cor, tela::corDestaque));
}

// 60 characters become 20 + 3 + 4 = 27, while 48 pass through whole.
TEST(AppIndicador, TextoLongoEncurtado) {
    const std::string sessenta(60, 'a');
    EXPECT_EQ(tela::encurtarTexto(sessenta), std::string(20, 'a') + "..." + std::string(4, 'a'));
    EXPECT_EQ(tela::encurtarTexto(std::string(48, 'b')), std::string(48, 'b'));
}

TEST(AppIndicador, RotuloDaSimulacao) {
    PastaDoApp pasta;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), "");
    app.sinalSimulado = true;
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), "Simulação: dados ilustrativos");
    app.simulacao.defeito = 2;
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), std::string("Simulação: ") + nucleo::defeitoDemo(2).nome);
    // The defect stays at 2, but a surprise must not reveal its name.
    app.defeitoSurpresa = true;
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), "Simulação: defeito surpresa");
    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), "");  // arquivo de sinal real
    // For a file only its own simulated mark counts: the defect and surprise of the live
    // demonstration are still set and are not shown.
    app.arquivoSimulado = true;
    EXPECT_EQ(tela::rotuloDaSimulacao(app.vistaDoSinal()), "Simulação: dados ilustrativos");
}

}  // namespace
