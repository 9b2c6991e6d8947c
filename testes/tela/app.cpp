/*
 * Checks what a newly built App holds for given start options, then how its message and
 * confirmation requests replace one another. A test adjusts the options handed out by PastaDoApp,
 * builds the App with null fonts and reads its public fields. Nothing here runs a tick, so a
 * checked value comes from the constructor or from the call just before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "nucleo/opcoes_demo.h"
#include "nucleo/perfis_prontos.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"

namespace {

using tela::App;
using tela::OpcoesDeInicio;

// The reference points into app.perfisProntos, so it holds while the App lives and that list is
// left alone. The list must contain the name; with duplicates the last one would be returned.
const nucleo::Perfil& usoGeral(const App& app) {
    const nucleo::Perfil* achado = nullptr;
    for (const nucleo::Perfil& p : app.perfisProntos) {
        if (p.nome == "Uso geral") achado = &p;
    }
    return *achado;
}

TEST(AppConstrucao, PrimeiraVezFicaComUsoGeralRemapeado) {
    PastaDoApp pasta;
    OpcoesDeInicio o = pasta.opcoes();
    o.persistir = true;  // sem "atual.txt": primeira vez
    o.temporizado = false;
    App app(o, {nullptr, nullptr});
    ASSERT_EQ(app.perfisProntos.size(), 62u);
    EXPECT_EQ(app.prontosOriginais, app.perfisProntos);
    const nucleo::Perfil& base = usoGeral(app);
    EXPECT_EQ(app.perfil, nucleo::perfilRemapeado(base, nucleo::mapaSemDefeito(base, 0)));
    EXPECT_TRUE(app.rodando);
    EXPECT_EQ(app.telaAtual, 0);
    // The window is laid around the trigger at time zero. With pre_disparo 0.4 and janela_s 0.1 it
    // starts at -0.04 s and ends at 0.06 s.
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -(app.perfil.pre_disparo * app.perfil.janela_s));
    EXPECT_DOUBLE_EQ(app.fimDaJanela, app.perfil.janela_s + app.inicioDaJanela);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(AppConstrucao, PerfilPelaLinhaDeComando) {
    PastaDoApp pasta;
    const std::vector<nucleo::Perfil> prontos = nucleo::perfisProntos();
    struct Caso {
        std::int32_t indice;
        std::string nome;
        std::string esperado;
    };
    // Valid indices run from 0 to 61, so 62 is the first one past the end. An index or name that
    // matches nothing falls back to "Uso geral" instead of failing.
    const Caso casos[] = {
        {12, "", prontos[12].nome},
        {62, "", "Uso geral"},                          // fora da lista
        {-1, "não existe", "Uso geral"},                // nome sem perfil
        {-1, prontos[30].nome, prontos[30].nome},
        {12, prontos[30].nome, prontos[30].nome},       // o nome vem depois do índice
    };
    for (const Caso& c : casos) {
        OpcoesDeInicio o = pasta.opcoes();
        o.indiceDoPerfil = c.indice;
        o.nomeDoPerfil = c.nome;
        App app(o, {nullptr, nullptr});
        EXPECT_EQ(app.perfil.nome, c.esperado) << c.indice << " " << c.nome;
    }
}

TEST(AppConstrucao, TelaInicialPelaPrecedencia) {
    PastaDoApp pasta;
    struct Caso {
        std::function<void(OpcoesDeInicio&)> ligar;
        std::int32_t tela;
    };
    // From motos on, a row with two options pairs neighbours in the precedence, so the chain
    // motos, guia, roda, ciclos, tendencia, busca is pinned link by link. Tab 0 of abaConfig
    // already counts as a request, so its "not asked" value must be something else.
    const Caso casos[] = {
        {[](OpcoesDeInicio&) {}, 0},
        {[](OpcoesDeInicio& o) { o.abaConfig = 0, o.roda = true; }, 7},
        {[](OpcoesDeInicio& o) { o.motos = true, o.guia = true; }, 6},
        {[](OpcoesDeInicio& o) { o.guia = true, o.roda = true; }, 5},
        {[](OpcoesDeInicio& o) { o.roda = true, o.ciclos = true; }, 1},
        {[](OpcoesDeInicio& o) { o.ciclos = true, o.tendencia = true; }, 2},
        {[](OpcoesDeInicio& o) { o.tendencia = true, o.busca = true; }, 3},
        {[](OpcoesDeInicio& o) { o.busca = true; }, 4},
    };
    for (const Caso& c : casos) {
        OpcoesDeInicio o = pasta.opcoes();
        c.ligar(o);
        App app(o, {nullptr, nullptr});
        EXPECT_EQ(app.telaAtual, c.tela);
    }
}

TEST(AppConstrucao, JanelaLimitadaECanais) {
    PastaDoApp pasta;
    // Pairs of requested and granted window, in seconds: 10 ns is raised to 50 ns, 1000 s is cut
    // to 100 s, and 0.2 s passes unchanged.
    const std::pair<double, double> casos[] = {{0.00000001, 0.00000005}, {1000.0, 100.0}, {0.2, 0.2}};
    for (const auto& [pedida, esperada] : casos) {
        OpcoesDeInicio o = pasta.opcoes();
        o.janela = pedida;
        o.sobreposto = true;
        o.desfile = true;
        App app(o, {nullptr, nullptr});
        EXPECT_DOUBLE_EQ(app.perfil.janela_s, esperada);
        EXPECT_DOUBLE_EQ(app.fimDaJanela - app.inicioDaJanela, esperada);
        // Both channel layouts were asked for; they exclude each other and desfile wins.
        EXPECT_FALSE(app.canaisSobrepostos);
        EXPECT_TRUE(app.canaisLadoALado);
    }
}

TEST(AppConstrucao, ReguasLimiteGrausEReferencia) {
    PastaDoApp pasta;
    OpcoesDeInicio o = pasta.opcoes();
    o.reguas = true;
    o.limite = 2.5;
    o.graus = true;
    o.sobre = true;
    o.referenciaParaAbrir = pasta.raiz / "ref.vtl";
    App app(o, {nullptr, nullptr});
    EXPECT_TRUE(app.reguasDeTempo && app.reguasDeTensao);
    EXPECT_DOUBLE_EQ(app.reguaT2, 0.1 * app.perfil.janela_s);
    EXPECT_EQ(app.canalDaRegua, app.perfil.disparo_canal);
    EXPECT_DOUBLE_EQ(app.reguaV1, app.perfil.disparo_nivel_v);
    EXPECT_DOUBLE_EQ(app.reguaV2, app.perfil.disparo_nivel_v / 2.0);
    EXPECT_TRUE(app.limiteLigado);
    EXPECT_DOUBLE_EQ(app.nivelDoLimite, 2.5);
    EXPECT_TRUE(app.perfil.graus.ligado);
    EXPECT_TRUE(app.janelaSobreAberta);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReguas]);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoGraus]);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReferencia]);
    EXPECT_FALSE(app.gruposAbertos[tela::grupoDisparo]);
}

TEST(AppConstrucao, LigacaoCriadaSemIniciarProcesso) {
    PastaDoApp pasta;
    OpcoesDeInicio o = pasta.opcoes();
    o.demo = true;
    o.defeito = 5;
    App app(o, {nullptr, nullptr});
    ASSERT_TRUE(app.ligacao);
    EXPECT_TRUE(app.ligacao->aberta());
    EXPECT_EQ(app.ligacao->pidDoFilho(), 0);  // o primeiro tique inicia o filho
    EXPECT_TRUE(app.sinalSimulado);
    EXPECT_EQ(app.simulacao, nucleo::lerOpcoesDemo(5));
    const std::string nome = app.ligacao->nomeDaMemoria();
    // rfind from position 0 can match only at the start, so this is a prefix test; the rest of the
    // name is left free.
    EXPECT_EQ(nome.rfind("voltrilha-", 0), 0u);
}

TEST(AppMensagem, ExclamacaoSomeEOTempoSegueOErro) {
    PastaDoApp pasta;
    plataforma::RelogioFalso relogio{100'500, 0.0};
    plataforma::usarRelogioFalso(&relogio);
    {
        // The App ends inside this block, while the fake clock is still installed; relogio must
        // outlive whatever reads it.
        App app(pasta.opcoes(), {nullptr, nullptr});
        app.mensagem("!falhou", true);
        EXPECT_EQ(app.textoMensagem, "falhou");
        EXPECT_TRUE(app.mensagemDeErro);
        // Time is counted in whole seconds: 100,500 ms gives 100, and an error stays 8 s, so it
        // ends at 108. A normal message stays 5 s and ends at 105.
        EXPECT_DOUBLE_EQ(app.fimDaMensagem, 108.0);
        app.mensagem("!falhou", false);
        EXPECT_EQ(app.textoMensagem, "falhou");
        EXPECT_FALSE(app.mensagemDeErro);
        EXPECT_DOUBLE_EQ(app.fimDaMensagem, 105.0);
        relogio.ms = 103'000;
        app.mensagem("Perfil salvo: X", false);  // substitui e recomeça o tempo
        EXPECT_EQ(app.textoMensagem, "Perfil salvo: X");
        EXPECT_DOUBLE_EQ(app.fimDaMensagem, 108.0);
    }
    plataforma::usarRelogioFalso(nullptr);
}

TEST(AppConfirmacao, PedidoNovoSubstituiOPendente) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    int rodou = 0;
    app.pedirConfirmacao("Primeira", "d", "Sim", [&] { rodou = 1; });
    app.confirmacao->aberto = true;
    app.pedirEscolha("Segunda", "detalhe", "Um", "Dois", [&] { rodou = 2; }, [&] { rodou = 3; });
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Segunda");
    EXPECT_EQ(app.confirmacao->botao2, "Dois");
    // The pending request was marked as opened; the new one must begin unopened and not inherit
    // that state.
    EXPECT_FALSE(app.confirmacao->aberto);
    app.confirmacao->acao2();
    EXPECT_EQ(rodou, 3);
    app.pedirConfirmacao("Terceira", "", "Apagar", [&] { rodou = 4; });
    // A plain confirmation must drop the second button and action left by the earlier choice.
    EXPECT_TRUE(app.confirmacao->botao2.empty());
    EXPECT_FALSE(app.confirmacao->acao2);
}

}  // namespace
