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

struct ComRelogioFalso {
    plataforma::RelogioFalso relogio{100'000, 1.7e9};
    ComRelogioFalso() { plataforma::usarRelogioFalso(&relogio); }
    ~ComRelogioFalso() { plataforma::usarRelogioFalso(nullptr); }
};

// App com a sua ligação (o filho só começa no primeiro tique) e o pedido lido da memória.
struct AppComLigacao {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    AppComLigacao() {
        EXPECT_TRUE(app.ligacao && app.ligacao->aberta());
        sintetico::disparoNoCh1(app.perfil, 1);
    }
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
    app.perfil.canais[1].ligado = true;
    app.perfil.disparo_canal = 2;
    app.perfil.canais[2] = app.perfil.canais[0];
    app.perfil.disparo_modo = 2;
    app.enviarPedidoAquisicao();
    ASSERT_EQ(t.pedido().disparoNormal, 1);

    app.perfil.canais[2].ligado = false;
    app.conferirCanalDoDisparo();
    EXPECT_EQ(app.perfil.disparo_modo, 0);
    EXPECT_EQ(app.ultimoModoDisparo, 2);
    EXPECT_EQ(app.textoMensagem, "CH3 desligado: o disparo foi desativado junto");
    EXPECT_FALSE(app.mensagemDeErro);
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
    for (const Caso& c : {Caso{"canal ligado", true, 1, false}, Caso{"modo livre", false, 0, false},
                          Caso{"arquivo aberto", false, 2, true}}) {
        SCOPED_TRACE(c.nome);
        sintetico::AppSintetico s(c.modo);
        s.app.perfil.canais[0].ligado = c.canalLigado;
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
    app.perfilAoVivo = app.perfil;
    app.perfilAoVivo.canais[0].volt_div = 3;
    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    iniciarAjuste(app);
    app.cancelarAjuste("um ajuste foi mudado");
    const nucleo::AjustesAquisicao enviado = t.pedido();
    EXPECT_EQ(enviado.canais[0].vdiv, 3);
    EXPECT_EQ(enviado.rodando, 0);
}

TEST(AppAjuste, PassoCancelaPelosMotivosDoTique) {
    struct Caso {
        const char* motivo;
        void (*mudar)(App&, plataforma::RelogioFalso&);
    };
    const Caso casos[] = {
        {"outra medição começou", [](App& a, plataforma::RelogioFalso&) { a.testeGuiadoAtivo = true; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.perfil.canais[0].volt_div = 5; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.perfil.canais[0].ponta = 10.0; }},
        {"um ajuste foi mudado", [](App& a, plataforma::RelogioFalso&) { a.rodando = false; }},
        {"o sinal não chegou", [](App&, plataforma::RelogioFalso& r) { r.ms += 20'001; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        ComRelogioFalso relogio;
        sintetico::AppSintetico s;
        iniciarAjuste(s.app);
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
    app.correcaoDeEscala[1] = {8, false, 0.0};  // a primeira etapa não achou dado
    app.perfil.canais[1].ligado = true;
    app.correcaoDeEscala[2] = {8, true, 0.0};   // canal desligado
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[1].etapa, 0);
    EXPECT_EQ(app.correcaoDeEscala[2].etapa, 0);
    EXPECT_EQ(app.textoMensagem, "CH2: a correção parou, o sinal não chegou");
    EXPECT_TRUE(app.mensagemDeErro);

    app.textoMensagem.clear();
    app.correcaoDeEscala[0] = {8, false, 99.0};  // mudou há 1 s: espera
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 8);
    app.rodando = false;
    app.passoCorrecao();
    EXPECT_EQ(app.correcaoDeEscala[0].etapa, 0);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(AppMarcas, TiqueDescartaAsMarcasQueOHistoricoJaPerdeu) {
    sintetico::AppSintetico s(0);
    s.app.historico = std::make_unique<nucleo::Historico>(12);  // 4096 amostras por canal
    sintetico::trecho(s.h(), 1000.0, 3000, 100);
    s.app.marcas = {{2999, "c"}, {100, "a"}, {2048, "b"}, {2047, "x"}};
    s.app.passo();
    EXPECT_EQ(s.app.marcas.size(), 4u);
    sintetico::acrescentar(s.h(), 3000, 100);
    ASSERT_EQ(s.h().primeiro(), 2048u);  // o anel perde blocos inteiros de 256
    s.app.passo();
    ASSERT_EQ(s.app.marcas.size(), 2u);
    EXPECT_EQ(s.app.marcas[0].texto, "c");
    EXPECT_EQ(s.app.marcas[1].texto, "b");
}

TEST(AppOndasAcumuladas, JuntaAsOndasDoDisparoEmVistaSoQuandoMostradas) {
    sintetico::AppSintetico s(1);
    App& app = s.app;
    sintetico::trecho(s.h(), 1000.0, 1990, 100);
    app.vistaPosicionada = true;
    app.vistaNoDisparo = true;
    app.amostraDaVista = 150;
    app.acumularOndas();
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());  // desligadas

    app.acumuladoLigado = true;
    app.acumulado_ondas = 20;
    for (std::uint64_t p = 150; p < 2000; p += 100) {
        app.amostraDaVista = p;
        app.acumularOndas();
    }
    // A janela do disparo em 1950 ainda não chegou inteira.
    ASSERT_EQ(app.ondasAcumuladas.ondas.size(), 18u);
    EXPECT_EQ(app.ondasAcumuladas.ondas.back().disparo, 1850u);
    EXPECT_DOUBLE_EQ(app.ondasAcumuladas.ondas.back().instante, 1.85);

    app.acumulado_ondas = 5;
    app.amostraDaVista = 1450;  // a vista voltou: saem as de depois
    app.acumularOndas();
    ASSERT_EQ(app.ondasAcumuladas.ondas.size(), 5u);
    EXPECT_EQ(app.ondasAcumuladas.ondas.front().disparo, 1050u);
    EXPECT_EQ(app.ondasAcumuladas.ondas.back().disparo, 1450u);

    app.perfil.disparo_nivel_v = 0.5;  // outro disparo: recomeça
    app.amostraDaVista = 1550;
    app.acumularOndas();
    ASSERT_EQ(app.ondasAcumuladas.ondas.size(), 1u);
    EXPECT_EQ(app.ondasAcumuladas.ondas.front().disparo, 1550u);

    app.ondasAcumuladas.limpar();
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());
    EXPECT_EQ(app.ondasAcumuladas.fim, 0.0);
    app.perfil.disparo_modo = 0;  // Livre: nada a alinhar
    app.acumularOndas();
    EXPECT_TRUE(app.ondasAcumuladas.ondas.empty());
}

TEST(AppServicosDaTela, TiqueSemNadaEmCursoNaoMudaNada) {
    sintetico::AppSintetico s(1);
    App& app = s.app;
    sintetico::trecho(app.historicoEmUso(), 1000.0, 2000, 100);
    app.marcas = {{10, "a"}};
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
