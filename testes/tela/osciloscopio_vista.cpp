// As telas do osciloscópio sem a App: uma vista do sinal montada à mão sobre um
// histórico sintético, como a App monta a sua a cada quadro.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "grafico/grafico.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/historico.h"
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"
#include "testes/tela/imgui_sem_janela.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/estado_do_grafico.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/onda.h"
#include "tela/vista_do_sinal.h"

namespace {

// Dois trechos ao vivo de 1 MSa/s com o CH1 ligado a 1 V/div e uma rampa; o primeiro
// medido com ponta x10 (um perfil que já não vale), o segundo com o perfil em vigor.
struct SinalSintetico {
    nucleo::Historico historico{16};
    nucleo::Perfil perfil;
    nucleo::Perfil perfilAoVivo;
    std::vector<tela::PerfilVigente> vigentes;
    std::string nome = "captura 1";
    nucleo::OpcoesDemo simulacao;

    SinalSintetico() {
        nucleo::AjustesAquisicao a;
        a.canais[0] = {1, 8, 127, 0};
        for (nucleo::CanalPerfil& c : perfil.canais) c.ligado = false;
        perfil.canais[0].ligado = true;
        perfil.canais[0].ponta = 1.0;
        std::vector<std::uint8_t> rampa(4000);
        for (std::size_t i = 0; i < rampa.size(); ++i) rampa[i] = static_cast<std::uint8_t>(i % 256);
        const std::uint8_t* p = rampa.data();
        for (int t = 0; t < 2; ++t) {
            historico.novoTrecho(1e6, 1000.0 + t, 1, a);
            historico.acrescentar({p, nullptr, nullptr, nullptr}, rampa.size());
        }
        tela::PerfilVigente antigo{historico.trechos().front().fim, perfil};
        antigo.perfil.canais[0].ponta = 10.0;
        vigentes.push_back(antigo);
    }

    tela::VistaDoSinal vista(std::uint64_t amostra) const {
        tela::VistaDoSinal v;
        v.historico = &historico;
        v.historicoAoVivo = &historico;
        v.perfil = &perfil;
        v.perfilAoVivo = &perfilAoVivo;
        v.perfisVigentes = &vigentes;
        v.trecho = historico.trechoDe(amostra);
        v.amostraDaVista = amostra;
        v.vistaPosicionada = true;
        v.inicioDaJanela = -0.001;
        v.fimDaJanela = 0.001;
        v.nomeDoArquivo = &nome;
        v.simulacao = &simulacao;
        return v;
    }
};

TEST(VistaDoSinal, PerfilEscalaEAmostrasDoTrechoSemApp) {
    const SinalSintetico s;
    const tela::VistaDoSinal antigo = s.vista(1000);
    const tela::VistaDoSinal novo = s.vista(6000);
    EXPECT_EQ(tela::perfilDaVista(antigo).canais[0].ponta, 10.0);
    EXPECT_EQ(&tela::perfilDaVista(novo), &s.perfil);
    EXPECT_DOUBLE_EQ(tela::escalaDoCanal(antigo, *antigo.trecho, 0).ganho,
                     10.0 * tela::escalaDoCanal(novo, *novo.trecho, 0).ganho);

    std::uint64_t primeira = 0, fim = 0;
    ASSERT_TRUE(tela::amostrasNaTela(antigo, primeira, fim));
    EXPECT_EQ(primeira, 0u);  // a janela começa antes do trecho: presa ao começo
    EXPECT_EQ(fim, 2000u);
    ASSERT_TRUE(tela::amostrasNaTela(novo, primeira, fim));
    EXPECT_EQ(primeira, 5000u);
    EXPECT_EQ(fim, 7000u);
}

TEST(VistaDoSinal, IndicadorERotuloDaFonteSemApp) {
    const SinalSintetico s;
    tela::VistaDoSinal v = s.vista(6000);
    nucleo::EstadoAquisicao estado;
    estado.estado = nucleo::SituacaoAquisicao::adquirindo;
    v.demonstracao = true;
    EXPECT_EQ(tela::indicadorDaFonte(v, estado).texto, "Demonstração");
    EXPECT_EQ(tela::rotuloDaSimulacao(v), "");  // a fonte é a demonstração, mas o sinal em uso não é simulado
    v.simulado = true;
    v.defeitoSurpresa = true;
    EXPECT_EQ(tela::rotuloDaSimulacao(v), "Simulação: defeito surpresa");
    v.arquivo = true;
    EXPECT_EQ(tela::indicadorDaFonte(v, estado).texto, "captura 1");
    EXPECT_EQ(tela::rotuloDaSimulacao(v), "Simulação: dados ilustrativos");
}

// A onda de cada trecho no seu instante, reduzida a uns dois pontos por pixel, num
// gráfico de um ImGui sem janela.
TEST(VistaDoSinal, OndaDosTrechosNaJanelaSemApp) {
    criarImGuiSemJanela(ImVec2(1200.0f, 600.0f));
    {
        const SinalSintetico s;
        tela::VistaDoSinal v = s.vista(4000);  // o começo do segundo trecho, 1 s depois do primeiro
        v.inicioDaJanela = -0.0005;
        v.fimDaJanela = 0.0015;
        tela::EstadoDoGrafico estado;
        const tela::AjustesDaTela ajustes;
        double inicio = v.inicioDaJanela, fim = v.fimDaJanela;
        ImGui::NewFrame();
        ImGui::Begin("teste");
        grafico::EixoX x;
        x.inicio = &inicio;
        x.fim = &fim;
        grafico::EixoY y;
        y.min = -20.0;
        y.max = 20.0;
        ASSERT_TRUE(grafico::iniciarGrafico("##onda", ImVec2(1000.0f, 400.0f), x, y));
        const float largura = grafico::tamanhoDaArea().x;
        tela::desenharOnda(v, ajustes, tela::EstiloDaOnda{}, estado, 0, false, largura);
        grafico::terminarGrafico();
        ImGui::End();
        ImGui::Render();

        // Só o segundo trecho cai na janela: o primeiro ficou 1 s antes.
        ASSERT_EQ(estado.trechos.size(), 1u);
        EXPECT_EQ(estado.trechos[0].numero, 2);
        ASSERT_FALSE(estado.pontosX.empty());
        EXPECT_LE(estado.pontosX.size(), static_cast<std::size_t>(2.0f * largura + 4.0f));
        const auto [menor, maior] = std::minmax_element(estado.pontosX.begin(), estado.pontosX.end());
        EXPECT_GE(*menor, -0.00001);  // começa no começo do trecho, no 0 s da vista
        EXPECT_LE(*maior, 0.0015 + 0.00001);
    }
    ImGui::DestroyContext();
}

}  // namespace
