/*
 * Checks opening a saved capture in place of the live signal and closing it again. Captures and
 * annotations are written to the test folder, opened through abrirCaptura and read back from the
 * App. Opening sets the live profile aside in perfilAoVivo and fills historicoDoArquivo;
 * fecharArquivo restores the profile and drops that history. A failed open must leave the profile,
 * the run state and any file already open untouched.
 */
#include <gtest/gtest.h>

#include "testes/tela/app_sinal_teste.h"

namespace {

using tela::App;

// Member order matters: app is built from options that pasta supplies, so pasta must be created
// first, and it is then destroyed last.
struct AppComArquivo : testing::Test {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    std::filesystem::path salvar(const nucleo::Captura& c, const std::string& nome) {
        return sinal::gravar(c, pasta.raiz / nome);
    }
};

TEST_F(AppComArquivo, HistoricoDoTamanhoDaCaptura) {
    // Pairs of samples and expected capacity. 3584 is seven eighths of 4096 and still fits; one
    // sample more doubles the size, and a tiny capture gets 4096 as well.
    const std::pair<std::uint64_t, std::uint64_t> casos[] = {{3584, 4096}, {3585, 8192}, {10, 4096}};
    for (const auto& [amostras, capacidade] : casos) {
        app.abrirCaptura(salvar(sinal::captura(amostras, {true, false, false, false}), "a.vtl"));
        ASSERT_TRUE(app.historicoDoArquivo) << app.textoMensagem;
        EXPECT_EQ(app.historicoDoArquivo->capacidade(), capacidade);
    }
}

TEST_F(AppComArquivo, AbreNoLugarDoSinalAoVivo) {
    nucleo::Captura c = sinal::captura(2000, {true, true, false, true}, "Bico injetor");
    c.simulado = true;
    const auto caminho = salvar(c, "Bico.vtl");
    nucleo::Anotacao nota;
    // At 1000 samples per second over 2000 samples, 0.5 s becomes sample 500. The marks at -1.0 s
    // and 2.0 s fall outside the capture and are dropped, leaving two.
    nota.marcas = {{0.5, "partida"}, {-1.0, "antes"}, {1.9999, "fim"}, {2.0, "fora"}};
    nota.teste = "Bico";
    nota.resultadoGuia.linhas = {{1, "Pulso", "3 ms", "2 a 4 ms"}};
    std::string erro;
    // The annotation must be on disk before the capture is opened, because abrirCaptura loads
    // both.
    ASSERT_TRUE(nucleo::salvarAnotacao(caminho, nota, erro));
    const nucleo::Perfil aoVivo = app.perfil;

    app.abrirCaptura(caminho);
    ASSERT_TRUE(app.historicoDoArquivo);
    EXPECT_FALSE(app.rodando);
    EXPECT_FALSE(app.seguindo);
    EXPECT_EQ(app.perfil.nome, "Bico injetor");
    EXPECT_EQ(app.perfilAoVivo, aoVivo);
    EXPECT_TRUE(app.arquivoSimulado);
    EXPECT_EQ(app.nomeDoArquivo, "Bico.vtl");
    EXPECT_EQ(app.caminhoDoArquivo, caminho);
    EXPECT_EQ(app.amostraDaVista, 1000u);
    EXPECT_TRUE(app.vistaPosicionada && app.vistaNoDisparo);
    ASSERT_EQ(app.linhasDoArquivo.size(), 1u);
    EXPECT_EQ(app.linhasDoArquivo[0].item, "Pulso");
    ASSERT_EQ(app.marcasDoArquivo.size(), 2u);
    EXPECT_EQ(app.marcasDoArquivo[0].amostra, 500u);
    EXPECT_EQ(app.marcasDoArquivo[0].texto, "partida");
    EXPECT_EQ(app.marcasDoArquivo[1].amostra, 1999u);  // 1,9999 s arredonda para o fim: fica na última

    const nucleo::Historico& h = *app.historicoDoArquivo;
    ASSERT_EQ(h.trechos().size(), 1u);
    EXPECT_EQ(h.trechos()[0].motivo, 5);
    EXPECT_DOUBLE_EQ(h.trechos()[0].taxa, 1000.0);
    EXPECT_DOUBLE_EQ(h.trechos()[0].instante, c.instante);
    EXPECT_EQ(h.primeiro(), 0u);
    EXPECT_EQ(h.fim(), 2000u);
    EXPECT_EQ(h.anel(1)[60], 160);
    EXPECT_EQ(h.anel(2)[60], 0);  // canal desligado vira zeros
    EXPECT_EQ(h.anel(3)[10], 100);
}

TEST_F(AppComArquivo, SegundoArquivoGuardaOPerfilAoVivoDoPrimeiro) {
    const nucleo::Perfil aoVivo = app.perfil;
    app.abrirCaptura(salvar(sinal::captura(100, {true, false, false, false}, "Um"), "um.vtl"));
    app.abrirCaptura(salvar(sinal::captura(100, {true, false, false, false}, "Dois"), "dois.vtl"));
    EXPECT_EQ(app.perfil.nome, "Dois");
    // The live profile is set aside on the first open; saving it again on the second would make
    // "Um" pass for the live one.
    EXPECT_EQ(app.perfilAoVivo, aoVivo);
    app.fecharArquivo();
    EXPECT_FALSE(app.historicoDoArquivo);
    EXPECT_EQ(app.perfil, aoVivo);
    EXPECT_TRUE(app.seguindo);
    EXPECT_TRUE(app.marcasDoArquivo.empty());
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -aoVivo.pre_disparo * aoVivo.janela_s);
    EXPECT_DOUBLE_EQ(app.fimDaJanela, app.inicioDaJanela + aoVivo.janela_s);
    app.fecharArquivo();  // nada aberto: nada muda
    EXPECT_EQ(app.perfil, aoVivo);
}

TEST_F(AppComArquivo, FalhaNaoMudaNada) {
    const auto bom = salvar(sinal::captura(500, {true, false, true, false}), "bom.vtl");
    PastaDoApp::gravar(pasta.raiz / "texto.vtl", "isto não é uma captura\n");
    std::string curto = PastaDoApp::ler(bom);
    curto.pop_back();
    PastaDoApp::gravar(pasta.raiz / "curto.vtl", curto);
    const std::pair<std::string, std::string> casos[] = {
        {"texto.vtl", "Não abriu: não é uma captura do Ondaris"},
        {"curto.vtl", "Não abriu: arquivo incompleto"},
        {"falta.vtl", "Não abriu: não é uma captura do Ondaris"},
    };
    // The same failures run first with the live signal and then over an open file. The state is
    // copied after bom is opened, so the comparison shows what the failures themselves disturb.
    for (const bool comArquivo : {false, true}) {
        if (comArquivo) app.abrirCaptura(bom);
        const nucleo::Perfil antes = app.perfil;
        const bool rodava = app.rodando;
        for (const auto& [nome, texto] : casos) {
            app.abrirCaptura(pasta.raiz / nome);
            EXPECT_EQ(app.textoMensagem, texto);
            EXPECT_TRUE(app.mensagemDeErro);
            EXPECT_EQ(app.rodando, rodava);
            EXPECT_EQ(app.perfil, antes);
            EXPECT_EQ(static_cast<bool>(app.historicoDoArquivo), comArquivo);
            if (comArquivo) {
                EXPECT_EQ(app.caminhoDoArquivo, bom);
            }
        }
    }
}

TEST_F(AppComArquivo, FecharParadoVoltaAoUltimoDisparoDaJanela) {
    nucleo::Historico& h = *app.historico;
    sinal::acrescentar(h, 10'000, 1000.0, 0.0, app.perfil.ajustesAquisicao(true));
    app.perfil.disparo_canal = 0;
    app.perfil.janela_s = 0.1;
    // Sets the level at code 130 of channel 0: with a zero of 127 that is 3 codes x volts per
    // code.
    app.perfil.disparo_nivel_v = (130 - app.perfil.canais[0].zero) * app.perfil.canais[0].escala().ganho;
    // No tick runs here, so the triggers are searched for by hand before closing looks for the
    // last one.
    app.disparador.atualizar(h, app.disparoAtual(), 0);
    ASSERT_FALSE(app.disparador.disparos().empty());
    const std::uint64_t ultimo = app.disparador.disparos().back();

    app.abrirCaptura(salvar(sinal::captura(100, {true, false, false, false}), "a.vtl"));
    ASSERT_FALSE(app.rodando);
    app.fecharArquivo();
    EXPECT_TRUE(app.vistaPosicionada);
    EXPECT_TRUE(app.vistaNoDisparo);
    EXPECT_EQ(app.amostraDaVista, ultimo);

    // Sem disparo a menos de uma janela da amostra mais nova, a vista fica nela.
    app.perfil.janela_s = 0.02;
    // 40 samples at 1000 per second are 40 ms, twice the 20 ms window, so the last known trigger
    // is now too far from the newest sample.
    sinal::acrescentar(h, 40, 1000.0, 10.0, app.perfil.ajustesAquisicao(true));
    app.abrirCaptura(salvar(sinal::captura(100, {true, false, false, false}), "a.vtl"));
    app.fecharArquivo();
    EXPECT_FALSE(app.vistaNoDisparo);
    EXPECT_EQ(app.amostraDaVista, h.fim() - 1);
}

TEST_F(AppComArquivo, MarcasDoTrechoDaListaEmUso) {
    app.marcas = {{100, "a"}, {250, "b"}, {400, "c"}};
    // The end is excluded: sample 400 drops out and 100 lies before the start, which leaves "b" at
    // (250 - 200) / 1000 = 0.05 s.
    const auto ao = app.marcasDoTrecho(200, 400, 1000.0);
    ASSERT_EQ(ao.size(), 1u);
    EXPECT_DOUBLE_EQ(ao[0].tempo, 0.05);
    EXPECT_EQ(ao[0].texto, "b");
    app.abrirCaptura(salvar(sinal::captura(1000, {true, false, false, false}), "a.vtl"));
    app.marcasDoArquivo = {{10, "x"}};
    // With a file open its own marks are used; the live list would have given three.
    EXPECT_EQ(app.marcasDoTrecho(0, 1000, 1000.0).size(), 1u);
}

}  // namespace
