// O painel da busca de falhas num ImGui sem janela: o clique numa linha enquanto a
// lista segue o fim ao vivo e cresce, e a escolha de "Por limites".
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "analise/medidas/tela_busca.h"
#include "grafico/grafico.h"
#include "testes/tela/dados_da_vista.h"
#include "testes/tela/historico_sintetico.h"
#include "testes/tela/imgui_sem_janela.h"
#include "tela/vista_do_sinal.h"

namespace {

constexpr float kLargura = 500.0f;
constexpr float kAltura = 800.0f;

struct PainelSemApp : DadosDaVista {
    nucleo::FeitoDaBusca feito;
    nucleo::TiposDeFalha visiveis = {true, true, true, true, true, true, true, true, true, true};
    double selecionada = -1.0;
    double antes = -1.0;
    tela::PedidosDaBusca pedidos;

    PainelSemApp() {
        criarImGuiSemJanela(ImVec2(kLargura, kAltura));
        grafico::criarContexto();
        sintetico::disparoNoCh1(perfil, 1);
        sintetico::trecho(historico, 1000.0, 100000, 20);
        feito.pronto = true;
        feito.trecho = 0;
        feito.resultado.pulsos = 5000;
        feito.resultado.larguraTipica = 0.01;
        feito.resultado.intervaloTipico = 0.02;
        for (int i = 0; i < 100; ++i) maisUma();
    }
    ~PainelSemApp() {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }

    void maisUma() {
        const double t = 1.0 + 0.5 * static_cast<double>(feito.resultado.falhas.size());
        feito.resultado.falhas.push_back({.tipo = nucleo::falhaPulsoAMais, .tempo = t});
    }

    void quadro(ImVec2 mouse, bool apertado) {
        quadroNaJanela(ImVec2(kLargura, kAltura), mouse, apertado, [&] {
            pedidos = {};
            const tela::EstadoDaBusca e{&perfil.busca, &feito, &visiveis, &selecionada, &antes};
            tela::desenharPainelBusca(vistaAoVivo(), e, 0, [] {}, kLargura, kAltura, nullptr, pedidos);
        });
    }
};

TEST(BuscaNaTela, CliqueNaUltimaLinhaEnquantoAListaCresce) {
    PainelSemApp p;
    // Com o mouse fora, a lista segue o fim: a última linha fica rente ao pé do painel
    // (12 px de margem); com ele em cima, ela para.
    const ImVec2 ultima(120.0f, kAltura - 12.0f - 15.0f);
    for (int i = 0; i < 3; ++i) p.quadro(ImVec2(0.0f, 0.0f), false);
    p.maisUma();
    for (int i = 0; i < 2; ++i) p.quadro(ImVec2(0.0f, 0.0f), false);
    p.quadro(ultima, false);
    const double tempoDaUltima = p.feito.resultado.falhas.back().tempo;
    p.quadro(ultima, true);
    p.maisUma();  // chega uma falha nova entre apertar e soltar
    for (int i = 0; i < 4; ++i) p.quadro(ultima, true);
    p.quadro(ultima, false);
    ASSERT_TRUE(p.pedidos.irPara.has_value());
    EXPECT_EQ(p.pedidos.irPara->tempo, tempoDaUltima);
}

TEST(BuscaNaTela, SemTrechoNemResultado) {
    PainelSemApp p;
    p.historico.limpar();
    p.quadro(ImVec2(0.0f, 0.0f), false);
    EXPECT_FALSE(p.pedidos.irPara.has_value());
    EXPECT_EQ(p.pedidos.vizinha, 0);
}

}  // namespace
