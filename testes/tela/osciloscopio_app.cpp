// A tela do osciloscópio na App: escala na tela, zoom dos valores, marcadores de 0 V
// e a janela visível pelo mouse, em quadros de um ImGui sem janela.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <vector>

#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"
#include "tela/osciloscopio/tema.h"

namespace {

class TelaDoOsciloscopio : public testing::Test {
protected:
    TelaDoOsciloscopio() {
        criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
        plataforma::usarRelogioFalso(&relogio);
        for (nucleo::CanalPerfil& c : app.perfil.canais) c.ligado = false;
        app.perfil.disparo_modo = 0;
    }
    ~TelaDoOsciloscopio() override {
        plataforma::usarRelogioFalso(nullptr);
        ImGui::DestroyContext();
    }

    // Um segmento de 1 MSa/s com os canais dados ligados e 20.000 amostras de uma rampa.
    void sinal(std::vector<int> canais) {
        nucleo::AjustesAquisicao a;
        for (const int c : canais) {
            a.canais[static_cast<std::size_t>(c)].ligado = 1;
            app.perfil.canais[static_cast<std::size_t>(c)].ligado = true;
        }
        app.historico->novoTrecho(1e6, 1000.0, 0, a);
        std::vector<std::uint8_t> v(20000);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = static_cast<std::uint8_t>(i % 256);
        const std::uint8_t* p = v.data();
        app.historico->acrescentar({p, p, p, p}, v.size());
        app.amostraDaVista = 10000;
        app.vistaPosicionada = true;
        app.perfil.janela_s = 0.002;
        app.perfil.pre_disparo = 0.5;
        app.restaurarJanela();
    }

    void quadro() {
        ImGui::NewFrame();
        app.quadro();
        ImGui::Render();
        ImGui::GetIO().MouseWheel = 0.0f;
    }

    // Quadros com o mouse num ponto do meio da área do gráfico, a roda girada no último.
    void rodaNoGrafico(float roda) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(600.0f, 300.0f);
        quadro();
        quadro();
        io.MouseWheel = roda;
        quadro();
    }

    plataforma::RelogioFalso relogio{50'000, 0.0};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
};

TEST_F(TelaDoOsciloscopio, VoltsPorDivisaoDaTelaSoComArquivoAberto) {
    nucleo::CanalPerfil& c = app.perfil.canais[0];
    c.volt_div = 8;  // 1 V/div
    c.ponta = 10.0;
    c.zero = 100;
    app.ajustesDaTela.vdivNaTela[0] = 2.0;
    EXPECT_EQ(app.escalaNaTela(0), c.escala());

    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(10);
    const nucleo::Escala e = app.escalaNaTela(0);
    EXPECT_DOUBLE_EQ(e.ganho, 2.0 * 8.0 / 255.0);
    EXPECT_NEAR(e.codigo(0.0), 100.0, 1e-9);  // o zero fica no mesmo código
    c.inverter = true;
    EXPECT_DOUBLE_EQ(app.escalaNaTela(0).ganho, -2.0 * 8.0 / 255.0);
    EXPECT_EQ(app.aplicarVdivDaTela(1, c.escala()), c.escala());  // CH2 sem V/div na tela

    // 64..192 na faixa sobreposta: 128 dos 255 códigos, perto da metade do V/div.
    const double inteiro = app.voltsPorDivisaoNaTela(0);
    EXPECT_DOUBLE_EQ(inteiro, 2.0);
    app.ajustesDaTela.zoomComum = {true, 64.0, 192.0, 0.0, 0.0};
    EXPECT_DOUBLE_EQ(app.voltsPorDivisaoNaTela(0), inteiro * 128.0 / 255.0);
}

TEST_F(TelaDoOsciloscopio, ZoomDoCanalVoltaQuandoAEscalaVolta) {
    nucleo::CanalPerfil& c = app.perfil.canais[0];
    const nucleo::Escala antes = c.escala();
    app.ajustesDaTela.zoomDoCanal[0] = {true, -1.0, 1.0, antes.ganho, antes.deslocamento};
    EXPECT_EQ(app.faixaDeVolts(0), std::make_pair(-1.0, 1.0));
    c.volt_div += 1;
    const nucleo::Escala nova = c.escala();
    EXPECT_EQ(app.faixaDeVolts(0), std::make_pair(nova.valor(0.0), nova.valor(255.0)));
    c.volt_div -= 1;
    EXPECT_EQ(app.faixaDeVolts(0), std::make_pair(-1.0, 1.0));
    c.inverter = true;  // invertido: o código 255 dá o menor valor
    const nucleo::Escala inv = c.escala();
    EXPECT_EQ(app.faixaDeVolts(0), std::make_pair(inv.valor(255.0), inv.valor(0.0)));
}

TEST_F(TelaDoOsciloscopio, TrechoEmVistaSeguindoEOMaisNovo) {
    sinal({0});
    app.historico->novoTrecho(2e6, 1000.5, 1, app.historico->trechos().back().ajustes);
    std::vector<std::uint8_t> v(100, 1);
    app.historico->acrescentar({v.data(), v.data(), v.data(), v.data()}, v.size());
    app.seguindo = true;
    EXPECT_EQ(app.trechoEmVista(), &app.historico->trechos().back());
    app.seguindo = false;
    EXPECT_EQ(app.trechoEmVista(), &app.historico->trechos().front());
    app.vistaPosicionada = false;
    EXPECT_EQ(app.trechoEmVista(), &app.historico->trechos().back());
}

TEST_F(TelaDoOsciloscopio, MarcadoresNaMesmaAlturaLadoALadoEAcimaPresoNoTopo) {
    sinal({0, 1, 2});
    app.canaisSobrepostos = true;
    app.ajustesDaTela.deslocamentoNaTela[0] = 255.0;  // o 0 V do CH1 sai por cima
    quadro();
    const std::vector<tela::Retangulo>& caixas = app.ajustesDaTela.caixasDosZeros;
    ASSERT_EQ(caixas.size(), 3u);
    const float s = tela::escalaDaInterface();
    EXPECT_FLOAT_EQ(caixas[1].y0, caixas[2].y0);
    EXPECT_FLOAT_EQ(caixas[2].x0, caixas[1].x1 + 2.0f * s);
    EXPECT_LT(caixas[0].y0, caixas[1].y0);
    EXPECT_FLOAT_EQ(caixas[0].x0, caixas[1].x0);  // no topo não cobre os outros
    EXPECT_FLOAT_EQ(caixas[0].y0, app.estadoDoGrafico.areaDaEscalaComum.y0);

    // Faixas separadas: uma caixa por faixa, cada uma no seu gráfico.
    app.canaisSobrepostos = false;
    quadro();
    EXPECT_EQ(caixas.size(), 3u);
    EXPECT_GT(caixas[1].y0, caixas[0].y1);
}

TEST_F(TelaDoOsciloscopio, RodaParadaSoMudaAVistaAoVivoMudaAJanelaDoPerfil) {
    sinal({0});
    app.rodando = false;
    app.seguindo = true;
    rodaNoGrafico(1.0f);
    const double largura = app.fimDaJanela - app.inicioDaJanela;
    EXPECT_NEAR(largura, 0.002 / 1.2, 1e-9);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.002);

    app.rodando = true;
    rodaNoGrafico(-1.0f);
    EXPECT_NEAR(app.perfil.janela_s, largura * 1.2, 1e-9);
    EXPECT_NEAR(app.fimDaJanela - app.inicioDaJanela, app.perfil.janela_s, 1e-12);
    EXPECT_NEAR(app.inicioDaJanela, -app.perfil.pre_disparo * app.perfil.janela_s, 1e-12);

    // Abaixo da menor janela ao vivo, janela_s fica na menor.
    for (int i = 0; i < 60; ++i) rodaNoGrafico(1.0f);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, app.janelaMinima());
}

TEST_F(TelaDoOsciloscopio, RodaNoEixoDosValoresAmpliaSoAquelaFaixa) {
    sinal({0});
    ImGuiIO& io = ImGui::GetIO();
    quadro();
    // O eixo dos valores fica entre a borda da moldura e a área; o mouse logo à esquerda da área.
    const float x = app.estadoDoGrafico.areaDaEscalaComum.x0;
    EXPECT_EQ(x, 0.0f);  // sem faixa sobreposta, sem escala comum
    io.MousePos = ImVec2(165.0f, 300.0f);
    quadro();
    quadro();
    io.MouseWheel = 1.0f;
    quadro();
    const tela::ZoomDeEscala& z = app.ajustesDaTela.zoomDoCanal[0];
    ASSERT_TRUE(z.ligado);
    const nucleo::Escala e = app.perfil.canais[0].escala();
    EXPECT_NEAR(z.maximo - z.minimo, 255.0 * std::fabs(e.ganho) * 0.8, 1e-9);
    EXPECT_DOUBLE_EQ(app.perfil.janela_s, 0.002);
}

}  // namespace
