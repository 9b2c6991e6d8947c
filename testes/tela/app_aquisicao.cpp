/*
 * Checks how the App turns a profile into an acquisition request, and how run, stop, Single,
 * source change and fast mode alter its state. Requests go through montarPedidoAquisicao, which
 * takes a profile as argument, while disparoAtual reads app.perfil. The control tests seed
 * history, marks or counters by hand, call a method and look at what it cleared, kept or reported.
 * No tick runs, so the acquisition state is also filled in by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nucleo/opcoes_demo.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"

namespace {

using tela::App;

// Packs the request as running and unpacks its opcoesDemo integer, so tests compare named fields
// instead of bits. The App must be in demonstration mode, or the integer is 0.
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
    // Defect 7 was set in the options, yet without demonstration it must not reach the request;
    // the whole request then equals the profile's own settings.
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
    // The scenario comes from the profile passed in, so renaming a channel of p changes the next
    // request without touching app.perfil, and the defect from the start options goes along.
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
    // The ponta factor travels as a code. In these tests 1 gives 0, 10 gives 1, 20 gives 2 and 100
    // gives 3.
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
    // Types 20 and 21 share model 31, so variante has to tell them apart.
    p.analise.tipo = 21;
    EXPECT_EQ(opcoesDo(app, p).modelo, 31);
    EXPECT_TRUE(opcoesDo(app, p).variante);
    p.analise.tipo = 16;
    p.analise.vale = false;
    EXPECT_EQ(opcoesDo(app, p).modelo, 16);
    EXPECT_TRUE(opcoesDo(app, p).variante);
    // analise.a and analise.b name the channels that carry the two outputs, so saidaA becomes 0
    // and saidaB 3, and the ponta codes are read from those same channels.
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
    // Analysis type 5 alone gives model 5. The name of a channel that is on is applied afterwards
    // and wins, giving model 23 and moving output A to that channel.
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

// CH2 a 1 V/div, ponta x10, zero 127: 8 / 255 x 10 V por código.
nucleo::Perfil perfilDoDisparoNoCh2() {
    nucleo::Perfil p;
    p.canais[1].ligado = true;
    p.canais[1].volt_div = 8;
    p.canais[1].ponta = 10.0;
    p.canais[1].zero = 127;
    p.disparo_canal = 1;
    p.disparo_nivel_v = 5.0;
    // A fraction of the window: with 100 µs, 40 µs lie before the trigger. The request carries it
    // as a percentage, 40.
    p.pre_disparo = 0.4;
    p.janela_s = 0.0001;
    return p;
}

TEST(AppPedido, ModoRapidoLevaBaseDisparoEFotos) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    nucleo::Perfil p = perfilDoDisparoNoCh2();
    EXPECT_EQ(app.montarPedidoAquisicao(p, true), p.ajustesAquisicao(true));  // fora do modo rápido

    app.modoRapido = true;
    app.pref_fotos_s = 30;
    nucleo::AjustesAquisicao a = app.montarPedidoAquisicao(p, true);
    const tela::BaseDeTempoRapida b = tela::baseDeTempoRapida(p.janela_s, p.canaisLigados());
    EXPECT_EQ(a.modoRapido, 1);
    EXPECT_EQ(a.baseTempo, b.passo);
    EXPECT_EQ(a.amostras, b.amostras);
    EXPECT_EQ(a.preDisparo, 40);
    EXPECT_EQ(a.fonteDisparo, 1);
    EXPECT_EQ(a.nivelDisparo, 143);  // 5 / 0,31373 + 127 = 142,94
    EXPECT_EQ(a.bordaDescida, 0);
    EXPECT_EQ(a.disparoNormal, 0);
    EXPECT_EQ(a.fotosPorSegundo, 30);

    p.canais[1].inverter = true;  // invertido: a borda do aparelho é a outra e o nível muda de lado
    // Mode 2 asks for a normal trigger. Inverting mirrors the level about the zero of 127: 15.94
    // codes above becomes 15.94 below, 111.06, rounded to 111.
    p.disparo_modo = 2;
    a = app.montarPedidoAquisicao(p, true);
    EXPECT_EQ(a.bordaDescida, 1);
    EXPECT_EQ(a.disparoNormal, 1);
    EXPECT_EQ(a.nivelDisparo, 111);  // 127 - 15,94

    p.canais[1].inverter = false;
    p.canais[1].unidade = "bar";  // 5 bar x 0,5 V/bar + 0,5 V = 3 V
    p.canais[1].volts_por_unidade = 0.5;
    p.canais[1].volts_no_zero = 0.5;
    p.disparo_nivel_v = 5.0;
    p.disparo_modo = 1;
    // Out-of-range values are clamped: 1.7 becomes 100 percent and channel 9 becomes index 3. The
    // bar conversion belongs to CH2, so with CH4 as source the level stays 5 V.
    p.pre_disparo = 1.7;
    p.disparo_canal = 9;  // limitado ao CH4, a 0,5 V/div com ponta x10: 5 / 0,15686 + 127
    a = app.montarPedidoAquisicao(p, true);
    EXPECT_EQ(a.fonteDisparo, 3);
    EXPECT_EQ(a.preDisparo, 100);
    EXPECT_EQ(a.nivelDisparo, 159);
    p.disparo_canal = 1;
    EXPECT_EQ(app.montarPedidoAquisicao(p, true).nivelDisparo, 137);  // 3 / 0,31373 + 127 = 136,56

    // This flag sits in the App and not in the profile, so the request depends on both.
    app.aguardandoDisparoUnico = true;  // o Single pede disparo normal
    EXPECT_EQ(app.montarPedidoAquisicao(p, true).disparoNormal, 1);
}

TEST(AppPedido, DisparoEmVigorConverteOTransdutorEmVolts) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.perfil = perfilDoDisparoNoCh2();
    app.perfil.disparo_retencao_s = 0.01;
    app.perfil.disparo_largura = 2;
    app.perfil.disparo_largura_s = 0.003;
    nucleo::Disparo d = app.disparoAtual();
    EXPECT_EQ(d.canal, 1);
    EXPECT_DOUBLE_EQ(d.nivel, 5.0);
    EXPECT_DOUBLE_EQ(d.ponta, 10.0);
    EXPECT_DOUBLE_EQ(d.retencao, 0.01);
    EXPECT_EQ(d.largura, 2);
    EXPECT_DOUBLE_EQ(d.larguraS, 0.003);
    app.perfil.canais[1].unidade = "bar";
    app.perfil.canais[1].volts_por_unidade = 0.5;
    app.perfil.canais[1].volts_no_zero = 0.5;
    // disparo_nivel_v is in the channel's unit once a transducer is set: 5 bar x 0.5 V/bar + 0.5 V
    // = 3 V. The trigger works in volts.
    EXPECT_DOUBLE_EQ(app.disparoAtual().nivel, 3.0);
}

TEST(AppControle, NovaAquisicaoRecusaPerguntaOuRodaDireto) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.rodando = false;
    app.novaAquisicao();  // histórico vazio: roda sem perguntar
    EXPECT_TRUE(app.rodando);
    EXPECT_FALSE(app.confirmacao);

    app.historico->novoTrecho(1000.0, 0.0, 0, {});
    const std::uint8_t codigo = 100;
    // One sample is enough for the history to count as non-empty, which is what makes
    // novaAquisicao ask first.
    app.historico->acrescentar({&codigo, &codigo, &codigo, &codigo}, 1);
    app.sessaoGuia.emAndamento = true;
    app.novaAquisicao();
    EXPECT_EQ(app.textoMensagem, "Termine o teste guiado antes de começar uma aquisição nova");
    EXPECT_TRUE(app.mensagemDeErro);
    // A running guided test is checked before the question, so the refusal leaves no pending
    // confirmation behind.
    EXPECT_FALSE(app.confirmacao);

    app.sessaoGuia.emAndamento = false;
    app.novaAquisicao();
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Nova aquisição");
    EXPECT_EQ(app.confirmacao->botao1, "Apagar e começar de novo");
    EXPECT_NE(app.confirmacao->detalhe.find("\nO que ainda não foi salvo se perde."), std::string::npos);
    // Asking erases nothing: the sample is still there while the question is pending.
    EXPECT_EQ(app.historico->fim(), 1u);
}

TEST(AppControle, RecomecarApagaOHistoricoMasNaoOTempo) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.historico->novoTrecho(1000.0, 100.0, 0, {});
    std::vector<std::uint8_t> codigos(3000, 90);
    app.historico->acrescentar({codigos.data(), nullptr, nullptr, nullptr}, codigos.size());
    app.marcas.push_back({10, "marca"});
    app.perfisVigentes.push_back({2000, app.perfil});
    app.aguardandoDisparoUnico = true;
    app.resultado.medido[0] = true;
    const std::int32_t geracao = app.geracaoAnalises;
    app.recomecarAquisicao();
    // Sample numbers go on instead of restarting: the first valid one becomes 3000, the old end.
    // The new stretch starts at 100 s + 3000 / 1000 per second = 103 s, so time does not jump
    // back.
    EXPECT_EQ(app.historico->primeiro(), 3000u);
    ASSERT_EQ(app.historico->trechos().size(), 1u);
    EXPECT_DOUBLE_EQ(app.historico->trechos().back().instante, 103.0);
    EXPECT_TRUE(app.marcas.empty());
    EXPECT_TRUE(app.perfisVigentes.empty());
    EXPECT_FALSE(app.aguardandoDisparoUnico);
    EXPECT_FALSE(app.resultado.medido[0]);
    EXPECT_GT(app.geracaoAnalises, geracao);
    EXPECT_TRUE(app.rodando);
    EXPECT_EQ(app.textoMensagem, "Aquisição nova: o histórico de antes foi apagado");
}

TEST(AppControle, RodarPararESingle) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.historico->novoTrecho(1000.0, 0.0, 0, {});
    std::vector<std::uint8_t> codigos(500, 90);
    app.historico->acrescentar({codigos.data(), nullptr, nullptr, nullptr}, codigos.size());
    app.disparoUnico();
    EXPECT_TRUE(app.rodando);
    EXPECT_TRUE(app.aguardandoDisparoUnico);
    // The Single remembers the end of the history, 500, so a trigger among samples 0 to 499 lies
    // before it and can be told from a new one.
    EXPECT_EQ(app.amostraDoDisparoUnico, 500u);
    app.rodar(false);
    EXPECT_FALSE(app.rodando);
    // Stopping also cancels the waiting Single; left on, it would still ask for a normal trigger
    // in the next fast mode request.
    EXPECT_FALSE(app.aguardandoDisparoUnico);
    app.vistaPosicionada = true;
    app.seguindo = false;
    app.inicioDaJanela = 7.0;
    app.rodar(true);  // estava parado: a vista volta a acompanhar
    EXPECT_FALSE(app.vistaPosicionada);
    EXPECT_TRUE(app.seguindo);
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -app.perfil.pre_disparo * app.perfil.janela_s);
}

TEST(AppControle, TrocarFonteParadoContinuaParadoEZeraContadores) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.rodando = false;
    app.quedasVistas = 3;
    app.reiniciosVistos = 2;
    app.historico->novoTrecho(1000.0, 0.0, 0, {});
    app.vistaPosicionada = true;
    app.trocarFonte(true);
    EXPECT_FALSE(app.rodando);
    EXPECT_TRUE(app.sinalSimulado);
    // Unlike recomecarAquisicao, which leaves one new stretch, a source change empties the list.
    EXPECT_TRUE(app.historico->trechos().empty());
    EXPECT_FALSE(app.vistaPosicionada);
    EXPECT_EQ(app.quedasVistas, 0);
    EXPECT_EQ(app.reiniciosVistos, 0);
    ASSERT_TRUE(app.ligacao);
    // The seen counters and the state counters both stand at 0 for the new source, so no stale
    // difference becomes an event line.
    app.registrarEventos();
    EXPECT_TRUE(app.eventosRecentes.empty());
}

TEST(AppControle, ModoRapidoTrocaAsJanelasDeCadaModo) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.perfil.janela_s = 0.2;
    app.janelaRapida = 0.5;  // fora da faixa do modo rápido
    app.mudarModoRapido(true);
    EXPECT_TRUE(app.modoRapido);
    // The stored 0.5 s is cut to the fast mode's 1 ms ceiling, while the 0.2 s in use is kept in
    // janelaNormal for the way back.
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.001);
    EXPECT_DOUBLE_EQ(app.janelaNormal, 0.2);
    EXPECT_DOUBLE_EQ(app.fimDaJanela - app.inicioDaJanela, 0.001);
    EXPECT_EQ(app.textoMensagem, "Modo rápido: fotos curtas em alta taxa, com lacunas entre elas");
    app.perfil.janela_s = 0.0002;
    app.mudarModoRapido(false);
    EXPECT_FALSE(app.modoRapido);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.2);
    EXPECT_DOUBLE_EQ(app.janelaRapida, 0.0002);
    EXPECT_EQ(app.textoMensagem, "Modo normal: captura contínua");

    app.sessaoGuia.emAndamento = true;
    app.mudarModoRapido(true);
    EXPECT_FALSE(app.modoRapido);
    EXPECT_EQ(app.textoMensagem, "Termine o teste guiado para usar o modo rápido");

    app.sessaoGuia.emAndamento = false;
    app.rodando = false;
    app.mudarModoRapido(true);  // parado: liga e roda
    EXPECT_TRUE(app.rodando);
}

TEST(AppControle, EscolhaDaDemonstracao) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    nucleo::OpcoesDemo o;
    o.defeito = 9;
    app.escolherSimulacao(o, true);
    EXPECT_EQ(app.simulacao, o);
    EXPECT_TRUE(app.defeitoSurpresa);
}

TEST(AppEventos, ContadoresQueMudamViramLinhas) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    // Timed runs keep events out of eventos.log, so this must be off for the file check at the
    // end.
    o.temporizado = false;
    App app(o, {nullptr, nullptr});
    app.estadoAquisicao.quedas = 2;  // duas quedas entre dois tiques: uma linha
    app.estadoAquisicao.reinicios = 1;
    app.registrarEventos();
    // The second call finds counters equal to those already seen and adds nothing, hence two lines
    // and not four.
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
        // The search for "linha 1" would also match "linha 10" or "linha 199"; comparing the
        // length proves that "linha 0" was the one dropped from 201.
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
    // Matched as a prefix, because the window figures that follow are not pinned here. procurando
    // is printed as 1, followed by the text of mensagem.
    EXPECT_EQ(linha.rfind("estado 1 Procurando; perdas 4; quedas 0; reinicios 0; trechos 0; amostras 0; disparos 0;"
                          " rodando 1 seguindo 1 janela ", 0),
              0u)
        << linha;
    EXPECT_NE(linha.find("; rapido 0 fotos 0 taxa 0"), std::string::npos);
}

}  // namespace
