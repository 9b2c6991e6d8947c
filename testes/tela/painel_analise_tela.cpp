// O corpo do grupo da análise num ImGui sem janela: sem resultado só a instrução; com a
// curva do fechamento e os editores do motor, quadros seguidos sem erro, mesmo com a
// curva do último pulso mais curta que a média ou vazia.
#include <gtest/gtest.h>

#include <imgui.h>

#include "analise/perfil/tela_painel_analise.h"
#include "grafico/grafico.h"
#include "nucleo/perfil.h"
#include "nucleo/tipo_analise.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

class PainelAnaliseSemJanela : public ::testing::Test {
protected:
    PainelAnaliseSemJanela() {
        criarImGuiSemJanela(ImVec2(400.0f, 1600.0f));
        grafico::criarContexto();
    }
    ~PainelAnaliseSemJanela() override {
        grafico::destruirContexto();
        ImGui::DestroyContext();
    }

    bool quadro(const nucleo::Perfil& vista) {
        const tela::PlanoDoPainelAnalise plano = tela::planejarPainelAnalise({vista, perfil, resultado, false});
        const tela::ControlesDoPainelAnalise c{&perfil.analise.motor, &perfil.analise.sinc, perfil.analise.a,
                                               &estado, &umPulsoSo, nullptr};
        ImGui::NewFrame();
        ImGui::Begin("painel");
        const bool corpo = tela::desenharCorpoDaAnalise(plano, resultado, c);
        if (corpo) tela::desenharNotaDaAnalise();
        ImGui::End();
        ImGui::Render();
        return corpo;
    }

    nucleo::Perfil perfil;
    nucleo::ResultadoAnalise resultado;
    tela::EstadoEditorMotor estado;
    bool umPulsoSo = true;
};

TEST_F(PainelAnaliseSemJanela, SemResultadoSoAInstrucao) {
    perfil.analise.tipo = nucleo::analiseLambda;
    resultado.tipo = nucleo::analiseLinear;
    resultado.titulo = "de outra análise";
    EXPECT_FALSE(quadro(perfil));
}

TEST_F(PainelAnaliseSemJanela, CurvaEMotorEmQuadrosSeguidos) {
    perfil.analise.tipo = nucleo::analiseAgulha;
    resultado.tipo = nucleo::analiseAgulha;
    resultado.titulo = "Agulha fecha 900 µs depois do desligamento";
    resultado.adicionar(1, "Pulsos analisados", "4", "");
    resultado.passoCurva = 1e-5;
    resultado.pulsosNaMedia = 4;
    resultado.calombo = 9e-4;
    for (int i = 0; i < 300; ++i) resultado.curvaMedia.push_back(static_cast<float>(12.0 + 40.0 / (1 + i)));
    resultado.curvaUltima.assign(120, 13.0f);
    for (int q = 0; q < 3; ++q) EXPECT_TRUE(quadro(perfil));
    resultado.curvaUltima.clear();
    EXPECT_TRUE(quadro(perfil));

    // Compressão com os editores do perfil atual e, para um trecho de outro perfil, a linha dele.
    perfil.analise.tipo = nucleo::analiseCompressao;
    resultado.tipo = nucleo::analiseCompressao;
    resultado.curvaMedia.clear();
    for (int q = 0; q < 2; ++q) EXPECT_TRUE(quadro(perfil));
    EXPECT_EQ(perfil.analise.motor.cilindros, 4);
    const nucleo::Perfil antigo = perfil;
    EXPECT_TRUE(quadro(antigo));
}

}  // namespace
