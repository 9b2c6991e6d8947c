/*
 * Checks how App::trocarPerfil swaps the acquisition profile: at once when the live history is
 * empty, not at all during a guided test, and otherwise after a confirmation. The fixture opens an
 * App over its own folder, appends synthetic samples to the live history and counts the runs of
 * the callback handed over with the swap. With samples stored, nothing changes until the test runs
 * acao1, which keeps the history and notes which profile ruled the older samples, or acao2, which
 * empties it.
 */
#include <gtest/gtest.h>

#include "nucleo/perfil_texto.h"
#include "tela/app_configuracao.h"
#include "testes/tela/app_sinal_teste.h"

namespace {

using tela::App;

struct AppTrocaDePerfil : testing::Test {
    // Declared before app because the initializer of app calls pasta.opcoes(). Destruction runs
    // the other way, so the App ends while the folder object still exists.
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
    int chamadas = 0;

    // Copies a ready-made profile so that the settings around the new name are complete. The index
    // 10 needs at least eleven profiles in the list.
    nucleo::Perfil outro(const std::string& nome) const {
        nucleo::Perfil p = app.perfisProntos[10];
        p.nome = nome;
        return p;
    }
    void comAmostras(std::uint64_t n = 1000) {
        sinal::acrescentar(*app.historico, n, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    }
    std::function<void()> contar() {
        return [this] { ++chamadas; };
    }
};

TEST_F(AppTrocaDePerfil, HistoricoVazioAplicaNaHoraMesmoComArquivoAberto) {
    const auto arquivo = sinal::gravar(sinal::captura(100, {true, false, false, false}), pasta.raiz / "a.vtl");
    app.abrirCaptura(arquivo);
    const nucleo::Perfil aoVivo = app.perfilAoVivo;
    // The opened capture has samples, but only the live history decides whether to ask, and that
    // one is empty.
    app.trocarPerfil(outro("Novo"), contar());
    EXPECT_FALSE(app.confirmacao);
    EXPECT_EQ(chamadas, 1);
    EXPECT_FALSE(app.historicoDoArquivo);
    EXPECT_EQ(app.perfil.nome, "Novo");
    EXPECT_TRUE(app.temPerfilAnterior);
    EXPECT_EQ(app.perfilAnterior, aoVivo);
    EXPECT_TRUE(app.rodando);
    EXPECT_TRUE(app.seguindo);
    EXPECT_FALSE(app.vistaPosicionada);
}

TEST_F(AppTrocaDePerfil, TesteGuiadoRecusa) {
    comAmostras();
    app.sessaoGuia.emAndamento = true;
    const nucleo::Perfil antes = app.perfil;
    app.trocarPerfil(outro("Novo"), contar());
    EXPECT_EQ(app.textoMensagem, "Termine o teste guiado antes de trocar de perfil");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_FALSE(app.confirmacao);
    EXPECT_EQ(chamadas, 0);
    EXPECT_EQ(app.perfil, antes);
}

TEST_F(AppTrocaDePerfil, PerguntaEOCancelarNaoMudaNada) {
    comAmostras();
    const nucleo::Perfil antes = app.perfil;
    nucleo::Perfil escolhido = outro("Sensor X");
    app.trocarPerfil(escolhido, contar());
    escolhido.nome = "mudou depois";  // a escolha foi copiada
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Trocar de perfil");
    // rfind with position 0 can match only at the start, so a result of 0 means that the text
    // begins with this passage.
    EXPECT_EQ(app.confirmacao->detalhe.rfind("Para o perfil Sensor X. O que fazer com o histórico já guardado?\n\n"
                                             "Manter o histórico: ",
                                             0),
              0u);
    EXPECT_NE(app.confirmacao->detalhe.find("máscara.\n\nComeçar do zero: apaga o histórico"), std::string::npos);
    EXPECT_EQ(app.confirmacao->botao1, "Manter o histórico");
    EXPECT_EQ(app.confirmacao->botao2, "Começar do zero");
    app.confirmacao.reset();  // "Cancelar"
    EXPECT_EQ(app.perfil, antes);
    EXPECT_FALSE(app.temPerfilAnterior);
    EXPECT_EQ(app.historico->fim(), 1000u);
    EXPECT_EQ(chamadas, 0);
}

TEST_F(AppTrocaDePerfil, ManterGuardaOPerfilDoTrechoAntigo) {
    // The 12 gives a ring of 2^12 = 4096 samples, small enough for a later append to push out the
    // oldest stretches.
    app.historico = std::make_unique<nucleo::Historico>(12);
    comAmostras(1000);
    const nucleo::Perfil primeiro = app.perfil;
    app.trocarPerfil(outro("B"), contar());
    app.confirmacao->acao1();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(app.perfil.nome, "B");
    ASSERT_EQ(app.perfisVigentes.size(), 1u);
    // The limit is exclusive: the old profile covers samples 0 to 999, and 1000 is already the
    // first one of the new stretch.
    EXPECT_EQ(app.perfisVigentes[0].ultima, 1000u);
    EXPECT_EQ(app.perfisVigentes[0].perfil, primeiro);
    ASSERT_EQ(app.historico->trechos().size(), 2u);
    const nucleo::TrechoHist& novo = app.historico->trechos().back();
    EXPECT_EQ(novo.motivo, 1);
    EXPECT_EQ(novo.primeiro, 1000u);
    // 1000 samples at 1000 per second, starting at 100.0, end at 101.0.
    EXPECT_DOUBLE_EQ(novo.instante, 101.0);
    EXPECT_EQ(app.perfilDoTrecho(app.historico->trechos().front()), primeiro);

    comAmostras(1000);
    app.trocarPerfil(outro("C"), contar());
    app.confirmacao->acao1();
    ASSERT_EQ(app.perfisVigentes.size(), 2u);
    EXPECT_EQ(app.perfisVigentes[1].ultima, 2000u);

    comAmostras(5000);  // o anel de 4096 amostras já não guarda as primeiras 2000
    ASSERT_GT(app.historico->primeiro(), 2000u);
    app.trocarPerfil(outro("D"), contar());
    app.confirmacao->acao1();
    // 7000 samples have gone in, so the ring starts no earlier than 2904. The entries ending at
    // 1000 and 2000 describe nothing that is still stored and are dropped; the one for C, ending
    // at 7000, stays.
    ASSERT_EQ(app.perfisVigentes.size(), 1u);
    EXPECT_EQ(app.perfisVigentes[0].perfil.nome, "C");
}

TEST_F(AppTrocaDePerfil, ComecarDoZeroApagaOHistorico) {
    comAmostras();
    app.perfisVigentes.push_back({500, app.perfil});
    app.trocarPerfil(outro("Novo"), contar());
    app.confirmacao->acao2();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(app.perfil.nome, "Novo");
    EXPECT_TRUE(app.perfisVigentes.empty());
    EXPECT_EQ(app.historico->primeiro(), app.historico->fim());
    EXPECT_EQ(app.textoMensagem, "Aquisição nova: o histórico de antes foi apagado");
}

TEST_F(AppTrocaDePerfil, ModoRapidoGuardaAJanelaNormal) {
    app.modoRapido = true;
    app.janelaNormal = 0.2;
    app.janelaRapida = 0.5;
    app.perfil.janela_s = 0.0001;
    nucleo::Perfil novo = outro("Rápido");
    novo.janela_s = 0.3;
    app.trocarPerfil(novo, {});
    // In fast mode perfil.janela_s holds the fast window. The previous profile must therefore
    // receive the normal 0.2 and not the 0.0001 on screen, and the 0.3 of the new profile waits in
    // janelaNormal.
    EXPECT_DOUBLE_EQ(app.perfilAnterior.janela_s, 0.2);
    EXPECT_DOUBLE_EQ(app.janelaNormal, 0.3);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.001);
}

TEST_F(AppTrocaDePerfil, GruposAbremMasNaoFecham) {
    app.gruposAbertos[tela::grupoEspectro] = false;
    app.gruposAbertos[tela::grupoDiferenca] = true;
    nucleo::Perfil p = outro("Espectro");
    p.espectro_ligado = true;
    p.diferenca.ligado = false;
    p.analise.tipo = 0;
    app.limiteLigado = true;
    app.reguasDeTempo = true;
    p.disparo_canal = 3;
    app.trocarPerfil(p, {});
    // A group that the new profile needs is opened, and one already open stays so even with its
    // function off.
    EXPECT_TRUE(app.gruposAbertos[tela::grupoEspectro]);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoDiferenca]);
    EXPECT_FALSE(app.gruposAbertos[tela::grupoAnalise]);
    EXPECT_FALSE(app.limiteLigado);
    EXPECT_FALSE(app.reguasDeTempo);
    EXPECT_EQ(app.canalDaRegua, 3);
    EXPECT_EQ(app.canalDoLimite, 3);
}

TEST_F(AppTrocaDePerfil, PersistenciaGravaOPerfilNovo) {
    // Turned on after the App was built, so both files read below come from the swap itself and
    // not from closing the program.
    app.opcoes.persistir = true;
    app.trocarPerfil(outro("Guardado"), {});
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(app.opcoes.pastaDeDados / "atual.txt", lido));
    EXPECT_EQ(lido.nome, "Guardado");
    ASSERT_TRUE(tela::lerArquivoPerfil(app.opcoes.pastaDeDados / "anterior.txt", lido));
}

}  // namespace
