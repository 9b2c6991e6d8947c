#include <gtest/gtest.h>

#include <string>

#include "nucleo/opcoes_demo.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"

namespace {

using tela::App;

nucleo::OpcoesDemo opcoesDo(const App& app, const nucleo::Perfil& p) {
    return nucleo::lerOpcoesDemo(app.montarPedidoAquisicao(p, true).opcoesDemo);
}

nucleo::Perfil perfilDeCategoria() {
    nucleo::Perfil p;
    p.categoria = "Sensores";
    p.nome = "Qualquer";
    return p;
}

TEST(AppPedido, SemDemonstracaoNaoLevaOpcoesDemo) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.defeito = 7;
    App app(o, {nullptr, nullptr});
    const nucleo::AjustesAquisicao a = app.montarPedidoAquisicao(app.perfil, false);
    EXPECT_EQ(a.opcoesDemo, 0);
    EXPECT_EQ(a.rodando, 0);
    EXPECT_EQ(a, app.perfil.ajustesAquisicao(false));
}

TEST(AppPedido, CenarioPeloNomeDoCanalDoSinalDois) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.demo = true;
    o.defeito = 3;
    App app(o, {nullptr, nullptr});
    nucleo::Perfil p = perfilDeCategoria();
    p.canais[2].nome = "Bateria";  // sinal 2 no CH3 (mapa identidade)
    EXPECT_EQ(opcoesDo(app, p).cenario, 1);
    EXPECT_EQ(opcoesDo(app, p).defeito, 3);
    p.canais[2].nome = "Lado da bateria";  // começa com "Lado da bateria" e não com "Bateria"
    EXPECT_EQ(opcoesDo(app, p).cenario, 4);
    p.canais[2].nome = "Sensor de carga";
    EXPECT_EQ(opcoesDo(app, p).cenario, 5);
}

TEST(AppPedido, PincaDePartidaNumPerfilSemCategoria) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.demo = true;
    App app(o, {nullptr, nullptr});
    nucleo::Perfil p;  // perfil do usuário sem categoria
    p.canais[1].ligado = true;
    p.canais[1].pinca = true;
    p.canais[1].nome = "Corrente de partida";
    p.canais[1].ponta = 100.0;
    const nucleo::OpcoesDemo d = opcoesDo(app, p);
    EXPECT_TRUE(d.variante);
    EXPECT_EQ(d.pontaA, 3);
}

TEST(AppPedido, TipoDeAnaliseEscolheOModelo) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.demo = true;
    App app(o, {nullptr, nullptr});
    nucleo::Perfil p = perfilDeCategoria();
    p.analise.tipo = 20;
    EXPECT_EQ(opcoesDo(app, p).modelo, 31);
    EXPECT_FALSE(opcoesDo(app, p).variante);
    p.analise.tipo = 21;
    EXPECT_EQ(opcoesDo(app, p).modelo, 31);
    EXPECT_TRUE(opcoesDo(app, p).variante);
    p.analise.tipo = 16;
    p.analise.vale = false;
    EXPECT_EQ(opcoesDo(app, p).modelo, 16);
    EXPECT_TRUE(opcoesDo(app, p).variante);
    p.analise.a = 0;
    p.analise.b = 3;
    p.canais[0].ponta = 20.0;
    p.canais[3].ponta = 1.0;
    p.canais[0].unidade = "bar";
    const nucleo::OpcoesDemo d = opcoesDo(app, p);
    EXPECT_EQ(d.saidaA, 0);
    EXPECT_EQ(d.saidaB, 3);
    EXPECT_EQ(d.pontaA, 2);
    EXPECT_EQ(d.pontaB, 0);
    EXPECT_TRUE(d.corrente);
}

TEST(AppPedido, NomeDoCanalLigadoDaOModeloPorUltimo) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.demo = true;
    App app(o, {nullptr, nullptr});
    nucleo::Perfil p = perfilDeCategoria();
    p.analise.tipo = 5;
    p.canais[3].ligado = true;
    p.canais[3].nome = std::string("Bico piezo");
    p.canais[3].ponta = 10.0;
    nucleo::OpcoesDemo d = opcoesDo(app, p);
    EXPECT_EQ(d.modelo, 23);
    EXPECT_EQ(d.saidaA, 3);
    EXPECT_FALSE(d.corrente);
    EXPECT_EQ(d.pontaA, 1);
    p.canais[3].ligado = false;  // desligado não conta
    EXPECT_EQ(opcoesDo(app, p).modelo, 5);
}

TEST(AppEventos, ContadoresQueMudamViramLinhas) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.temporizado = false;
    App app(o, {nullptr, nullptr});
    app.estadoAquisicao.quedas = 2;  // duas quedas entre dois tiques: uma linha
    app.estadoAquisicao.reinicios = 1;
    app.registrarEventos();
    app.registrarEventos();
    ASSERT_EQ(app.eventosRecentes.size(), 2u);
    EXPECT_NE(app.eventosRecentes[0].find("  Queda de USB (total nesta sessão: 2)"), std::string::npos);
    EXPECT_NE(app.eventosRecentes[1].find("  Processo de aquisição reiniciado"), std::string::npos);
    const std::string arquivo = PastaDoApp::ler(o.pastaDeDados / "eventos.log");
    EXPECT_EQ(arquivo, app.eventosRecentes[0] + "\r\n" + app.eventosRecentes[1] + "\r\n");
}

TEST(AppEventos, MemoriaGuardaDuzentasLinhasEExecucaoTemporizadaNaoGrava) {
    PastaDoApp pasta;
    plataforma::RelogioFalso relogio{0, 86400.0 * 365};
    plataforma::usarRelogioFalso(&relogio);
    {
        App app(pasta.opcoes(), {nullptr, nullptr});
        for (int i = 0; i < 201; ++i) app.registrarEvento("linha " + std::to_string(i));
        ASSERT_EQ(app.eventosRecentes.size(), 200u);
        EXPECT_NE(app.eventosRecentes.front().find("linha 1"), std::string::npos);
        EXPECT_EQ(app.eventosRecentes.front().size(), std::string("dd/mm/aaaa hh:mm:ss  linha 1").size());
        EXPECT_FALSE(std::filesystem::exists(pasta.raiz / "Dados" / "eventos.log"));
    }
    plataforma::usarRelogioFalso(nullptr);
}

TEST(AppEstado, LinhaDeEstadoComecaPeloEstadoDaLigacao) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.estadoAquisicao.estado = nucleo::SituacaoAquisicao::procurando;
    app.estadoAquisicao.mensagem = "Procurando";
    app.estadoAquisicao.perdas = 4;
    const std::string linha = app.linhaDeEstado();
    EXPECT_EQ(linha.rfind("estado 1 Procurando; perdas 4; quedas 0; reinicios 0; trechos 0; amostras 0; disparos 0;"
                          " rodando 1 seguindo 1 janela ", 0),
              0u)
        << linha;
    EXPECT_NE(linha.find("; rapido 0 fotos 0 taxa 0"), std::string::npos);
}

}  // namespace
