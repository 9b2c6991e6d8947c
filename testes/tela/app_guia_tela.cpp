// O painel dos testes guiados em quadros inteiros sem janela: a variante que não é do tipo do
// veículo sai, toda etapa de todo teste desenha (com as faixas do motor no gráfico) e o Enter
// termina a gravação.
#include <gtest/gtest.h>

#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using AppGuiaTela = QuadrosDaApp;

// Gives the position in the catalogue of the first guide meant for cars, or -1 when there is none.
// The catalogue position doubles as the guide number that escolherGuia takes, so the caller checks
// for -1 first.
int primeiraVarianteDeCarro() {
    const std::vector<nucleo::Guia>& c = nucleo::catalogoDeGuias();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i].variante == nucleo::varianteCarro) return static_cast<int>(i);
    return -1;
}

// A guide leaves the session when a frame is drawn and guia becomes -1. With vehicle type 1 the
// car variant goes at stage 1, but stays at stage 3, where the result is shown, and at stage 2
// while recording.
TEST_F(AppGuiaTela, VarianteDeOutroTipoSaiForaDaGravacaoEDoResultado) {
    app.telaAtual = tela::kTelaGuia;
    const int carro = primeiraVarianteDeCarro();
    ASSERT_GE(carro, 0);
    struct Caso {
        int tipo;
        int etapa;
        bool gravando;
        bool fica;
    };
    const Caso casos[] = {{2, 1, false, true}, {1, 1, false, false}, {0, 0, false, false},
                          {1, 3, false, true}, {1, 2, true, true}};
    for (const Caso& c : casos) {
        app.tipoDeVeiculoDoGuia = c.tipo;
        app.escolherGuia(carro);
        // The session is placed by hand after the choice, so each case reaches its stage without
        // passing through the earlier ones.
        app.sessaoGuia.etapa = c.etapa;
        app.sessaoGuia.emAndamento = c.gravando;
        // Clock in seconds and end of the history: before the frame, the recording has neither
        // elapsed time nor samples.
        app.sessaoGuia.inicio = static_cast<double>(relogio.ms) / 1000.0;
        app.sessaoGuia.primeira = app.historico->fim();
        quadro();
        EXPECT_EQ(app.sessaoGuia.guia, c.fica ? carro : -1) << c.tipo << " " << c.etapa;
        app.sessaoGuia.emAndamento = false;
    }
}

TEST_F(AppGuiaTela, TodaEtapaDeTodoTesteDesenha) {
    app.telaAtual = tela::kTelaGuia;
    app.tipoDeVeiculoDoGuia = 2;
    sinal::acrescentar(*app.historico, 5000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    quadro();
    nucleo::ResultadoGuia r;
    r.nota = 0;
    r.resultado = "CH1 título";
    r.linhas = {{0, "a", "b", "c"}, {3, "d", "e", "f"}};
    r.procurar = {"um", "dois"};
    // The phases join without gaps from 0 to 4 s, inside the 5 s that 5000 samples at 1000 per
    // second give. Two of them are very short, 0.01 s and 0.1 s.
    r.fases = {{0.0, 0.01, 0}, {0.01, 2.0, 1}, {2.0, 2.1, 2}, {2.1, 4.0, 3}};
    const std::size_t n = nucleo::catalogoDeGuias().size();
    for (std::size_t g = 0; g < n; ++g) {
        for (int etapa = 0; etapa < 4; ++etapa) {
            // The type has to follow the variant, or the frame could remove the guide and the
            // check on guia below would fail.
            app.tipoDeVeiculoDoGuia = nucleo::catalogoDeGuias()[g].variante == nucleo::varianteMoto ? 1 : 2;
            app.escolherGuia(static_cast<int>(g));
            app.sessaoGuia.etapa = etapa;
            app.sessaoGuia.resultadoPronto = etapa == 3;
            app.sessaoGuia.resultadoGuia = r;
            app.sessaoGuia.primeira = 0;
            app.sessaoGuia.ultima = 5000;
            app.sessaoGuia.taxa = 1000.0;
            app.sessaoGuia.simulado = true;
            quadro();
            EXPECT_EQ(app.sessaoGuia.guia, static_cast<int>(g));
            EXPECT_EQ(app.sessaoGuia.etapa, etapa);
        }
        // A gravação de cada tipo, no meio do tempo dela.
        app.sessaoGuia.etapa = 2;
        app.comecarGuia();
        relogio.ms += 9000;
        quadro();
        app.sessaoGuia.emAndamento = false;
    }
}

TEST_F(AppGuiaTela, EnterTerminaAGravacao) {
    app.telaAtual = tela::kTelaGuia;
    sinal::acrescentar(*app.historico, 5000, 1000.0, 100.0, app.perfil.ajustesAquisicao(true));
    quadro();
    app.escolherGuia(nucleo::guiaBateria);
    app.sessaoGuia.etapa = 2;
    app.comecarGuia();
    const std::vector<std::uint8_t> v = sinal::quadrada(3000);
    // These 3000 samples arrive after comecarGuia, so they belong to the recording; the earlier
    // 5000 do not.
    app.historico->acrescentar({v.data(), v.data(), v.data(), v.data()}, v.size());
    quadro();
    // The recording must survive a frame without a key, which shows that the next frame ends it
    // because of Enter.
    ASSERT_TRUE(app.sessaoGuia.emAndamento);
    quadro(ImGuiKey_Enter);
    EXPECT_FALSE(app.sessaoGuia.emAndamento);
    EXPECT_EQ(app.sessaoGuia.etapa, 3);
}

}  // namespace
