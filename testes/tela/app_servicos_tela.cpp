// Serviços do osciloscópio que o tique chama: guarda do canal do disparo, ajuste
// automático, correção de escala, ondas acumuladas e marcas antigas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/protocolo_memoria.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/relogio.h"
#include "testes/tela/historico_sintetico.h"

using tela::App;

namespace {

// Installs a fake clock for as long as the object lives and removes it in the destructor. The
// clock starts at 100 s and moves only when a test changes its ms. Declare it before the App, so
// that the App is built and destroyed with the fake clock still in place.
struct ComRelogioFalso {
    plataforma::RelogioFalso relogio{100'000, 1.7e9};
    ComRelogioFalso() { plataforma::usarRelogioFalso(&relogio); }
    ~ComRelogioFalso() { plataforma::usarRelogioFalso(nullptr); }
};

// App com a sua ligação (o filho só começa no primeiro tique) e o pedido lido da memória.
struct AppComLigacao {
    // Keep this order: members are built in the order they are declared, and app takes its options
    // from pasta.
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    AppComLigacao() {
        EXPECT_TRUE(app.ligacao && app.ligacao->aberta());
        sintetico::disparoNoCh1(app.perfil, 1);
    }
    // Opens the shared memory by name through a mapping of its own, so a test sees what was really
    // published for the acquisition and not the App's own copy of the settings.
    nucleo::AjustesAquisicao pedido() const {
        plataforma::MemoriaCompartilhada mapa;
        std::string erro;
        EXPECT_TRUE(mapa.abrir(app.ligacao->nomeDaMemoria(), nucleo::tamanhoMemoria, erro)) << erro;
        nucleo::AjustesAquisicao a;
        std::uint32_t sequencia = 0;
        EXPECT_TRUE(nucleo::lerAjustes(*static_cast<const nucleo::MemoriaAquisicao*>(mapa.dados()), a, sequencia));
        return a;
    }
};

// Puts the App in the middle of an adjustment without going through alternarAjuste and its
// refusals. The current profile becomes the reference for spotting later changes, and the start is
// stored in seconds of the same clock the tests move forward.
void iniciarAjuste(App& app) {
    app.autoAjuste = std::make_unique<tela::AutoAjusteAtivo>();
    app.autoAjuste->antes = app.perfil;
    app.autoAjuste->inicio = static_cast<double>(plataforma::tiquesMs()) / 1000.0;
}

}  // namespace

TEST(AppCanalDoDisparo, CanalDesligadoDesligaODisparoEEnviaOPedido) {
    AppComLigacao t;
    App& app = t.app;
    app.modoRapido = true;  // o modo Normal só aparece no pedido do modo rápido
    // CH2 stays on during the whole test: when the source channel goes off, the trigger is
    // switched off and does not move to another active channel.
    app.perfil.canais[1].ligado = true;
    app.perfil.disparo_canal = 2;
    // Channel indexes start at zero, so 2 is CH3. The copy gives it the settings of CH1, including
    // being on.
    app.perfil.canais[2] = app.perfil.canais[0];
    app.perfil.disparo_modo = 2;
    app.enviarPedidoAquisicao();
    ASSERT_EQ(t.pedido().disparoNormal, 1);

    app.perfil.canais[2].ligado = false;
    app.conferirCanalDoDisparo();
    EXPECT_EQ(app.perfil.disparo_modo, 0);
    // The mode that was in use is kept apart from the current one, so Normal is not lost when the
    // trigger goes off.
    EXPECT_EQ(app.ultimoModoDisparo, 2);
    EXPECT_EQ(app.textoMensagem, "CH3 desligado: o disparo foi desativado junto");
    EXPECT_FALSE(app.mensagemDeErro);
    // Nothing here calls enviarPedidoAquisicao again: the check itself must have published the new
    // request.
    const nucleo::AjustesAquisicao enviado = t.pedido();
    EXPECT_EQ(enviado.disparoNormal, 0);
    EXPECT_EQ(enviado.canais[2].ligado, 0);
    EXPECT_EQ(enviado, app.montarPedidoAquisicao(app.perfil, app.rodando));
}

TEST(AppCanalDoDisparo, NadaMudaComCanalLigadoModoLivreOuArquivoAberto) {
    struct Caso {
        const char* nome;
        bool canalLigado;
        int modo;
        bool arquivo;
    };
    // Each case removes just one of the conditions for switching the trigger off: the source
    // channel is on, there is no trigger to switch off, or a file is open. In the last one the
    // channel is off and the mode is Normal, so only the file holds the check back.
    for (const Caso& c : {Caso{"canal ligado", true, 1, false}, Caso{"modo livre", false, 0, false},
                          Caso{"arquivo aberto", false, 2, true}}) {
        SCOPED_TRACE(c.nome);
        sintetico::AppSintetico s(c.modo);
        s.app.perfil.canais[0].ligado = c.canalLigado;
        // An empty history is enough, because an open file is recognised by the pointer being set.
        if (c.arquivo) s.app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
        s.app.conferirCanalDoDisparo();
        EXPECT_EQ(s.app.perfil.disparo_modo, c.modo);
        EXPECT_EQ(s.app.ultimoModoDisparo, 1);
        EXPECT_TRUE(s.app.textoMensagem.empty());
    }
}

TEST(AppAjuste, CancelarMostraOMotivoComoErroSoQuandoHaMotivo) {
    struct Caso {
        std::string motivo;
        std::string texto;
        bool erro;
    };
    for (const Caso& c : {Caso{"", "Ajuste cancelado", false},
                          Caso{"o sinal não chegou", "Ajuste cancelado: o sinal não chegou", true}}) {
        SCOPED_TRACE(c.texto);
        sintetico::AppSintetico s;
        s.app.cancelarAjuste(c.motivo);  // nenhum ajuste: nada
        EXPECT_TRUE(s.app.textoMensagem.empty());
        iniciarAjuste(s.app);
        // The same call now finds an adjustment in progress. An empty reason gives the plain text
        // and no error; with a reason, the text gains it after the colon and the message becomes
        // an error.
        s.app.cancelarAjuste(c.motivo);
        EXPECT_FALSE(s.app.autoAjuste);
        EXPECT_EQ(s.app.textoMensagem, c.texto);
        EXPECT_EQ(s.app.mensagemDeErro, c.erro);
    }
}

TEST(AppAjuste, CancelarComArquivoAbertoEnviaOPerfilAoVivoParado) {
    AppComLigacao t;
    App& app = t.app;
    app.rodando = false;
    app.perfil.canais[0].volt_div = 9;
    // With a file open, perfil and perfilAoVivo differ on purpose: 9 and 3 V/div steps. The
    // adjustment started below also keeps the 9, so the 3 in the request can only come from the
    // live profile.
    app.perfilAoVivo = app.perfil;
    app.perfilAoVivo.canais[0].volt_div = 3;
    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    iniciarAjuste(app);
    app.cancelarAjuste("um ajuste foi mudado");
    const nucleo::AjustesAquisicao enviado = t.pedido();
    EXPECT_EQ(enviado.canais[0].vdiv, 3);
    // Cancelling republishes the settings but must not start an acquisition that was stopped.
    EXPECT_EQ(enviado.rodando, 0);
}

TEST(AppAjuste, PassoCancelaPelosMotivosDoTique) {
    struct Caso {
        const char* motivo;
        void (*mudar)(App&, plataforma::RelogioFalso&);
    };
    // Each case makes one change after a step that went well. Changing the probe factor or
    // stopping the acquisition counts as a changed setting too, just like the vertical scale.
    const Caso casos[] = {
        {"outra medição começou", [](App& a, plataforma::RelogioFalso&) { a.sessaoGuia.emAndamento = true; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.perfil.canais[0].volt_div = 5; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.perfil.canais[0].ponta = 10.0; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.rodando = false; }},
        {"o sinal não chegou", [](App&, plataforma::RelogioFalso& r) { r.ms += 20'001; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        // Created inside the loop so that each case starts again from 100 s.
        ComRelogioFalso relogio;
        sintetico::AppSintetico s;
        iniciarAjuste(s.app);
        // At 19 s the time limit is close but not reached, so in the first four cases only the
        // change can cancel. The last case moves on to 39.001 s after the start.
        relogio.relogio.ms += 19'000;
        s.app.passoAjuste();
        ASSERT_TRUE(s.app.autoAjuste);  // nada mudou e os 20 s não passaram
        c.mudar(s.app, relogio.relogio);
        s.app.passoAjuste();
        EXPECT_FALSE(s.app.autoAjuste);
        EXPECT_EQ(s.app.textoMensagem, std::string("Ajuste cancelado: ") + c.motivo);
        EXPECT_TRUE(s.app.mensagemDeErro);
    }
}

TEST(AppCorrecao, SemSinalParaComErroESemAquisicaoParaCalada) {
    ComRelogioFalso relogio;
    AppComLigacao t;
    App& app = t.app;
    // The last field is the time of the last change in seconds. With the clock at 100 s, a value
    // of 0.0 is long past the waiting limit.
    app.correcaoDeEscala[1] = {8, false, 0.0};  // a primeira etapa não achou dado
    app.perfil.canais[1].ligado = true;
    app.correcaoDeEscala[2] = {8, true, 0.0};   // canal desligado
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[1].etapa, 0);
    EXPECT_EQ(app.correcaoDeEscala[2].etapa, 0);
    // Two corrections ended in the same step, but only the channel that is on leaves a message.
    // CH3 is off and its correction is dropped silently.
    EXPECT_EQ(app.textoMensagem, "CH2: a correção parou, o sinal não chegou");
    EXPECT_TRUE(app.mensagemDeErro);

    app.textoMensagem.clear();
    app.correcaoDeEscala[0] = {8, false, 99.0};  // mudou há 1 s: espera
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 8);
    // Stopping the acquisition ends the correction at once, without waiting for the time limit.
    // The text was cleared above so that the silence can be checked.
    app.rodando = false;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 0);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(AppMarcas, TiqueDescartaAsMarcasQueOHistoricoJaPerdeu) {
    sintetico::AppSintetico s(0);
    // The history is replaced before any sample goes in, so that a few thousand samples are enough
    // to make it lose the oldest ones.
    s.app.historico = std::make_unique<nucleo::Historico>(12);  // 4096 amostras por canal
    sintetico::trecho(s.h(), 1000.0, 3000, 100);
    // The marks are out of order and surround the future limit: 2048 will be the first sample kept
    // and 2047 the last one lost. The survivors must keep their relative order.
    s.app.marcas = {{2999, "c"}, {100, "a"}, {2048, "b"}, {2047, "x"}};
    s.app.passo();
    EXPECT_EQ(s.app.marcas.size(), 4u);
    sintetico::acrescentar(s.h(), 3000, 100);
    // Of 6000 samples, 4096 fit, so at least 1904 must go. Rounded up to whole blocks of 256 that
    // is 8 blocks, or 2048.
    ASSERT_EQ(s.h().primeiro(), 2048u);  // o anel perde blocos inteiros de 256
    s.app.passo();
    ASSERT_EQ(s.app.marcas.size(), 2u);
    EXPECT_EQ(s.app.marcas[0].texto, "c");
    EXPECT_EQ(s.app.marcas[1].texto, "b");
}

TEST(AppOndasAcumuladas, JuntaAsOndasDoDisparoEmVistaSoQuandoLigadasEComDisparo) {
    sintetico::AppSintetico s(1);
    App& app = s.app;
    sintetico::trecho(s.h(), 1000.0, 1990, 100);
    app.passo();  // o disparador acha as subidas e a vista vai para a mais nova completa
    ASSERT_TRUE(app.vistaNoDisparo);
    app.acumularOndas();
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());  // desligadas
    EXPECT_EQ(app.linhaDeEstado().find("; acumulado"), std::string::npos);

    // The limit is set above what will fit, so the count below depends on which waves have a
    // complete window and not on this setting.
    app.acumulado_ondas = 20;
    app.alternarOndasAcumuladas();
    EXPECT_TRUE(app.gruposAbertos[tela::grupoAcumulado]);
    EXPECT_TRUE(app.textoMensagem.empty());
    app.acumularOndas();
    // 1990 samples hold 20 rises, from 50 to 1950, and 19 of them are joined. They are 100 samples
    // apart, so 18 intervals of 0.1 s give the 1,8 s in the status line.
    EXPECT_EQ(app.ondasAcumuladas.ondas.size(), 19u);
    EXPECT_EQ(app.ondasAcumuladas.ondas.back().disparo, app.amostraDaVista);
    EXPECT_NE(app.linhaDeEstado().find("; acumulado 19 ondas em 1,8 s; moto "), std::string::npos);

    app.alternarOndasAcumuladas();  // desligar limpa
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());
    app.perfil.disparo_modo = 0;
    app.alternarOndasAcumuladas();
    // Without a trigger the option still turns on and only warns, so it is already active when the
    // user picks Auto or Normal.
    EXPECT_TRUE(app.acumuladoLigado);
    EXPECT_EQ(app.textoMensagem, "Ondas acumuladas precisam de disparo. Use Auto ou Normal");
    EXPECT_TRUE(app.mensagemDeErro);
    app.acumularOndas();  // Livre: nada a alinhar
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());
}

TEST(AppServicosDaTela, TiqueSemNadaEmCursoNaoMudaNada) {
    sintetico::AppSintetico s(1);
    App& app = s.app;
    sintetico::trecho(app.historicoEmUso(), 1000.0, 2000, 100);
    app.marcas = {{10, "a"}};
    // The first tick is allowed to move the view; the state is recorded after it, so that the
    // second tick has nothing left to do.
    app.passo();  // a vista vai para o disparo mais novo
    const nucleo::Perfil perfil = app.perfil;
    const std::uint64_t vista = app.amostraDaVista;
    app.passo();
    EXPECT_EQ(app.perfil, perfil);
    EXPECT_EQ(app.amostraDaVista, vista);
    EXPECT_FALSE(app.autoAjuste);
    for (const tela::CorrecaoDeEscala& c : app.correcaoDeEscala) EXPECT_EQ(c.etapa, 0);
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());
    EXPECT_EQ(app.marcas.size(), 1u);
    EXPECT_TRUE(app.textoMensagem.empty());
    EXPECT_EQ(app.ultimoModoDisparo, 1);
}

namespace {

// Espera o ajuste terminar ou cancelar, tique a tique (a análise do tempo roda em segundo plano).
void esperarAjuste(App& app) {
    // The limit turns an adjustment that never ends into a failed check in the caller, at the cost
    // of at least 2 s, and not into a test that hangs.
    for (int i = 0; i < 2000 && app.autoAjuste; ++i) {
        app.passoAjuste();
        if (app.autoAjuste) plataforma::dormirMs(1);
    }
}

}  // namespace

TEST(AppAjuste, RecusasNaOrdem) {
    struct Caso {
        const char* texto;
        void (*preparar)(App&);
    };
    // The first four cases set up two obstacles at once, and the expected text is that of the
    // first one checked. This fixes the order: file, watcher, guided test, quick mode, and then
    // the connection or the channels. The last two cases share one text.
    const Caso casos[] = {
        {"Feche o arquivo para ajustar o sinal ao vivo",
         [](App& a) {
             a.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
             a.vigia = std::make_unique<tela::Vigia>();
         }},
        {"Pare o vigia antes de ajustar",
         [](App& a) {
             a.vigia = std::make_unique<tela::Vigia>();
             a.sessaoGuia.emAndamento = true;
         }},
        {"Termine o teste guiado antes de ajustar",
         [](App& a) {
             a.sessaoGuia.emAndamento = true;
             a.modoRapido = true;
         }},
        {"O ajuste automático usa a captura contínua. Desligue o modo rápido",
         [](App& a) {
             a.modoRapido = true;
             a.ligacao.reset();
         }},
        {"Ligue pelo menos um canal", [](App& a) { a.ligacao.reset(); }},
        {"Ligue pelo menos um canal", [](App& a) { a.perfil.canais[0].ligado = false; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        AppComLigacao t;
        c.preparar(t.app);
        t.app.alternarAjuste();
        EXPECT_FALSE(t.app.autoAjuste);
        EXPECT_EQ(t.app.textoMensagem, c.texto);
        EXPECT_TRUE(t.app.mensagemDeErro);
        t.app.historicoDoArquivo.reset();
        t.app.vigia.reset();
    }
}

TEST(AppAjuste, ComecaTerminaNoPerfilDeUmaVezEDesfazSoOQueAjustou) {
    AppComLigacao t;
    App& app = t.app;
    app.perfil.time_div = 18;
    app.perfil.canais[0].nome = "Rotação";
    app.aguardandoDisparoUnico = true;
    nucleo::Perfil deTeste = app.perfil;
    deTeste.time_div = 16;  // o ajuste testa no máximo com o passo 16
    // The segment must carry the same settings the adjustment will ask for, with the time base at
    // 16 and not 18, so that these samples pass as data captured during the test.
    sintetico::trecho(*app.historico, 1000.0, 1000, 100, 1, 0.0, deTeste.ajustesAquisicao(true));
    const nucleo::Perfil antes = app.perfil;
    app.alternarAjuste();
    ASSERT_TRUE(app.autoAjuste);
    // Starting an adjustment gives up a pending single shot.
    EXPECT_FALSE(app.aguardandoDisparoUnico);
    EXPECT_TRUE(app.rodando);
    EXPECT_EQ(t.pedido().baseTempo, 16);  // os ajustes de teste vão para a aquisição
    EXPECT_EQ(app.perfil, antes);          // o perfil só muda no fim
    EXPECT_NE(app.linhaDeEstado().find(" ajustando 1 aviso"), std::string::npos);

    app.passoAjuste();  // o marco
    // These samples arrive after the step that set the marker, so they are the new data the
    // analysis waits for. They belong to the segment opened above, with the same settings.
    sintetico::acrescentar(*app.historico, 2000, 100);
    esperarAjuste(app);
    ASSERT_FALSE(app.autoAjuste);
    // One rise per 100 samples at 1000 Sa/s is a period of 0.1 s, so 500 ms shows five periods.
    EXPECT_EQ(app.textoMensagem, "Ajustado: disparo em CH1, 500 ms na tela");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_TRUE(app.podeDesfazerAjuste);
    EXPECT_EQ(app.perfilAntesDoAjuste, antes);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.5);
    EXPECT_EQ(app.perfil.disparo_modo, 1);
    EXPECT_EQ(app.perfil.time_div, 18);  // a base do começo tem amostras de sobra
    EXPECT_TRUE(app.seguindo);
    EXPECT_FALSE(app.vistaPosicionada);
    // The window start is counted from the trigger, which is at zero: a 0.5 s window begins before
    // it by its pre-trigger fraction.
    EXPECT_DOUBLE_EQ(app.inicioDaJanela, -0.5 * app.perfil.pre_disparo);
    EXPECT_EQ(t.pedido(), app.montarPedidoAquisicao(app.perfil, true));

    // O desfazer traz de volta só o que o ajuste escolhe; o nome mudado depois fica.
    app.perfil.canais[0].nome = "Outro";
    app.desfazerAjuste();
    EXPECT_EQ(app.textoMensagem, "Ajustes de antes de volta");
    EXPECT_FALSE(app.podeDesfazerAjuste);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, antes.janela_s);
    EXPECT_EQ(app.perfil.canais[0].nome, "Outro");
    // Cleared so that a second undo, which must do nothing, would be noticed if it wrote a
    // message.
    app.textoMensagem.clear();
    app.desfazerAjuste();  // uma vez só
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(AppAjuste, AplicarOutroPerfilEsqueceODesfazerEOsAvisosOcultos) {
    sintetico::AppSintetico s;
    s.app.podeDesfazerAjuste = true;
    s.app.avisosOcultos = {"nivel", "perfil"};
    // Even applying the very same profile forgets both: the undo belongs to the profile that was
    // in use before, and the hidden warnings return.
    s.app.aplicarPerfil(s.app.perfil, false);
    EXPECT_FALSE(s.app.podeDesfazerAjuste);
    EXPECT_TRUE(s.app.avisosOcultos.empty());
}

namespace {

// A vista num trecho com os ajustes do perfil e a medição do canal 0 cortada ou não.
void medicaoNaVista(App& app, bool cortado, double minimo, double maximo) {
    // The segment gets the settings of the profile at the time of the call. After a correction
    // step, calling this again therefore simulates data captured with the corrected scale.
    nucleo::AjustesAquisicao a = app.perfil.ajustesAquisicao(true);
    sintetico::trecho(*app.historico, 1000.0, 1000, 100, 1, 0.0, a);
    app.vistaPosicionada = true;
    // Ten samples before the end is always inside the segment just created, even when older
    // segments exist.
    app.amostraDaVista = app.historico->fim() - 10;
    app.resultado.medido[0] = true;
    app.resultado.canais[0].saturado = cortado;
    app.resultado.canais[0].minimo = minimo;
    app.resultado.canais[0].maximo = maximo;
    // The measurement is written straight into the result, without an analysis. One sample in ten
    // is clipped, far above the limits for an automatic start.
    app.resultado.canais[0].amostrasSaturadas = cortado ? 100 : 0;
    app.resultado.canais[0].amostras = 1000;
}

}  // namespace

TEST(AppCorrecao, CorrigeSoOCanalEOUltimoPassoDizAEscala) {
    ComRelogioFalso relogio;
    AppComLigacao t;
    App& app = t.app;
    app.perfil.canais[0].volt_div = 5;
    app.perfil.canais[0].zero = 20;
    app.perfil.canais[0].ponta = 10.0;
    const nucleo::Perfil antes = app.perfil;
    // 0,1 V/div x10: código 255 é 7,37 V; a onda corta em cima.
    medicaoNaVista(app, true, 0.0, (255 - 20) * 0.1 * 8 / 255 * 10);
    app.iniciarCorrecao(0, false);
    EXPECT_TRUE(app.podeDesfazerAjuste);
    EXPECT_EQ(app.perfilAntesDoAjuste, antes);
    EXPECT_EQ(app.perfil.canais[0].volt_div, 6);
    EXPECT_EQ(app.perfil.canais[0].zero, 39);
    // The stage is a count of steps left: it starts at 8 and this first step used one. Zero means
    // that no correction is in progress.
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 7);
    EXPECT_DOUBLE_EQ(app.correcaoDeEscala[0].desde, 100.0);
    EXPECT_FALSE(app.vistaPosicionada);  // ajustes novos: a vista segue de novo
    EXPECT_EQ(t.pedido().canais[0].vdiv, 6);

    // Outro canal depois: o desfazer continua com o que valia antes do primeiro.
    app.perfil.canais[1].ligado = true;
    app.iniciarCorrecao(1, false);
    EXPECT_EQ(app.perfilAntesDoAjuste, antes);

    // O dado novo chega com 0,3 s e a onda cabe.
    relogio.relogio.ms += 200;
    // The profile already has step 6, so this segment matches the new scale, and 5 V fits without
    // clipping.
    medicaoNaVista(app, false, 0.0, 5.0);
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 7);  // antes de 0,3 s não olha
    // The first look came 0.2 s after the change; this brings it to 0.4 s, past the 0.3 s wait.
    relogio.relogio.ms += 200;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 0);
    // The text includes the probe: step 6 is 0.2 V/div, and times 10 it reads 2 V/div.
    EXPECT_EQ(app.textoMensagem, "CH1 corrigido: 2 V/div. O que passou antes não foi gravado");
    EXPECT_FALSE(app.mensagemDeErro);
}

TEST(AppCorrecao, SemDadoNoPrimeiroPassoEsperaOsSeisSegundos) {
    ComRelogioFalso relogio;
    AppComLigacao t;
    App& app = t.app;
    app.iniciarCorrecao(0, true);  // vista não posicionada: o passo não acha dado
    // A step without data does not use up an attempt, so the stage stays at 8 while the time runs.
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 8);
    relogio.relogio.ms += 100;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 8);
    EXPECT_TRUE(app.textoMensagem.empty());
    // The checks fall at 0.1, 5.9 and 6.1 s after the start, so the last two lie on either side of
    // the six-second limit.
    relogio.relogio.ms += 5'800;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 8);
    relogio.relogio.ms += 200;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 0);
    EXPECT_EQ(app.textoMensagem, "CH1: a correção parou, o sinal não chegou");
}

TEST(AppCorrecao, NoLimiteDesisteComAPontaNoTexto) {
    ComRelogioFalso relogio;
    AppComLigacao t;
    App& app = t.app;
    // Step 11 is the coarsest one available here, so there is no wider scale to try and the
    // correction ends in its first step with the setting untouched. The 100 V/div in the text
    // already includes the x10 probe.
    app.perfil.canais[0].volt_div = 11;
    app.perfil.canais[0].ponta = 10.0;
    medicaoNaVista(app, true, -500.0, 500.0);
    app.iniciarCorrecao(0, true);
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 0);
    EXPECT_EQ(app.textoMensagem,
              "CH1: mesmo em 100 V/div a onda passa da tela. Use a ponta em x10 ou o atenuador indicado no perfil");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.perfil.canais[0].volt_div, 11);
}

TEST(AppCorrecao, ComecaSozinhaSoComBastantesAmostrasCortadas) {
    struct Caso {
        const char* nome;
        std::uint64_t cortadas, amostras;
        void (*mudar)(App&);
        bool comeca;
    };
    // Two limits apply together: at least 5 clipped samples and at least one per thousand. Four in
    // 1000 passes the proportion but not the count; 9 in 10000 passes the count but not the
    // proportion. The remaining cases have enough clipping and are held back by the state of the
    // App.
    const Caso casos[] = {
        {"cinco de mil", 5, 1000, nullptr, true},
        {"quatro", 4, 1000, nullptr, false},
        {"menos de um por mil", 9, 10000, nullptr, false},
        {"sem a preferência", 5, 1000, [](App& a) { a.pref_corrigir_sozinho = false; }, false},
        {"na tela dos testes guiados", 5, 1000, [](App& a) { a.telaAtual = tela::kTelaGuia; }, false},
        {"parado", 5, 1000, [](App& a) { a.rodando = false; }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        AppComLigacao t;
        App& app = t.app;
        app.pref_corrigir_sozinho = true;
        medicaoNaVista(app, true, -500.0, 500.0);
        // Replaces the 100 in 1000 that the helper wrote.
        app.resultado.canais[0].amostrasSaturadas = c.cortadas;
        app.resultado.canais[0].amostras = c.amostras;
        if (c.mudar) c.mudar(app);
        app.passoCorrecao();
        EXPECT_EQ(app.podeDesfazerAjuste, c.comeca);
        // The profile starts at step 8, so a different value shows that a correction really took a
        // step.
        EXPECT_EQ(app.perfil.canais[0].volt_div != 8, c.comeca);
    }
}
