// Medição da janela visível em segundo plano e a tarefa sobre cópias.
#include <gtest/gtest.h>

#include <vector>

#include "plataforma/relogio.h"
#include "tela/copia_da_medicao.h"
#include "tela/medicao.h"
#include "testes/tela/historico_sintetico.h"

namespace {

using sintetico::AppSintetico;

class AppMedir : public testing::Test {
protected:
    AppMedir() { plataforma::usarRelogioFalso(&relogio); }
    ~AppMedir() override {
        if (t.app.tarefaMedicao.pendente()) t.app.tarefaMedicao.esperar();
        plataforma::usarRelogioFalso(nullptr);
    }

    // Um quadro no instante dado (ms), depois de a tarefa anterior acabar.
    void quadroEm(std::uint64_t ms) {
        if (t.app.tarefaMedicao.pendente()) t.app.tarefaMedicao.esperar();
        relogio.ms = ms;
        t.app.medirAgora();
    }

    plataforma::RelogioFalso relogio{10'000, 0.0};
    AppSintetico t;
};

TEST_F(AppMedir, MedeOsCanaisLigadosNoTrechoEmVista) {
    t.janela(0.1, 0.5);
    sintetico::trecho(t.h(), 10000.0, 5000, 100);  // 100 Hz entre os códigos 50 e 200
    t.app.perfil.canais[1].ligado = true;          // ligado no perfil, desligado no trecho
    t.app.irParaAmostra(2500, false);
    quadroEm(10'000);
    ASSERT_TRUE(t.app.tarefaMedicao.pendente());
    quadroEm(10'200);
    EXPECT_TRUE(t.app.resultado.medido[0]);
    EXPECT_FALSE(t.app.resultado.medido[1]);
    EXPECT_NEAR(t.app.resultado.canais[0].frequencia, 100.0, 0.5);
    EXPECT_NEAR(t.app.resultado.canais[0].nivelAlto, (200 - 127) * 8.0 / 255.0, 1e-9);
    EXPECT_FALSE(t.app.resultado.cortado);
    EXPECT_EQ(t.app.resultado.analise.titulo, "");
}

TEST_F(AppMedir, UmaTarefaACadaQuinzeCentesimos) {
    sintetico::trecho(t.h(), 10000.0, 5000, 100);
    t.app.irParaAmostra(2500, false);
    quadroEm(10'000);
    quadroEm(10'100);  // o resultado entra, mas nenhuma tarefa nova começa
    EXPECT_TRUE(t.app.resultado.medido[0]);
    EXPECT_FALSE(t.app.tarefaMedicao.pendente());
    quadroEm(10'150);
    EXPECT_TRUE(t.app.tarefaMedicao.pendente());
}

TEST_F(AppMedir, SemVistaOuSemTrechoOResultadoFicaVazio) {
    sintetico::trecho(t.h(), 10000.0, 5000, 100);
    t.app.irParaAmostra(2500, false);
    quadroEm(10'000);
    quadroEm(10'200);
    ASSERT_TRUE(t.app.resultado.medido[0]);
    t.app.vistaPosicionada = false;
    quadroEm(10'400);
    EXPECT_FALSE(t.app.resultado.medido[0]);
}

TEST_F(AppMedir, ResultadoDeAntesDaTrocaDoSinalEDescartado) {
    sintetico::trecho(t.h(), 10000.0, 5000, 100);
    t.app.irParaAmostra(2500, false);
    quadroEm(10'000);
    t.app.limparAnalises();  // um perfil novo ou um arquivo aberto enquanto a tarefa rodava
    quadroEm(10'200);
    EXPECT_FALSE(t.app.resultado.medido[0]);
    ASSERT_TRUE(t.app.tarefaMedicao.pendente());  // a medição seguinte já é do sinal novo
    quadroEm(10'400);
    EXPECT_TRUE(t.app.resultado.medido[0]);
}

TEST_F(AppMedir, EntreAsReguasLimitadoAoTrecho) {
    t.janela(0.1, 0.5);
    sintetico::trecho(t.h(), 10000.0, 5000, 100);
    t.app.irParaAmostra(2500, false);
    t.app.reguasDeTempo = true;
    t.app.medirEntreReguas = true;
    t.app.reguaT1 = 1.0;  // depois do fim do trecho
    t.app.reguaT2 = -1.0;  // antes do começo
    quadroEm(10'000);
    quadroEm(10'200);
    EXPECT_EQ(t.app.resultado.canais[0].amostras, 5000u);

    t.app.reguaT2 = t.app.reguaT1;  // réguas no mesmo instante
    quadroEm(10'400);
    EXPECT_FALSE(t.app.resultado.medido[0]);
    EXPECT_FALSE(t.app.tarefaMedicao.pendente());
}

// As 8 M amostras do fim vêm em pedaços, um por quadro; a tarefa só começa com a cópia inteira.
TEST_F(AppMedir, JanelaLongaMedeSoOFimCopiadoAosPoucos) {
    t.janela(20.0, 0.0);
    sintetico::trecho(t.h(), 500000.0, 10000000, 1000);
    t.app.irParaAmostra(0, false);
    std::uint64_t quadros = 0;
    for (std::uint64_t ms = 10'000; !t.app.tarefaMedicao.pendente() && quadros < 100; ms += 16, ++quadros) {
        quadroEm(ms);
    }
    EXPECT_EQ(quadros, (tela::kMaximoMedido + tela::kAmostrasCopiadasPorQuadro - 1) / tela::kAmostrasCopiadasPorQuadro);
    quadroEm(12'000);
    EXPECT_TRUE(t.app.resultado.cortado);
    EXPECT_EQ(t.app.resultado.canais[0].amostras, 8000000u);
}

// O histórico que volta ao começo no meio da cópia leva a cópia junto: nada de números misturados.
TEST_F(AppMedir, CopiaPerdidaNaTrocaDoSinalNaoDaResultado) {
    t.janela(20.0, 0.0);
    sintetico::trecho(t.h(), 500000.0, 10000000, 1000);
    t.app.irParaAmostra(0, false);
    quadroEm(10'000);
    ASSERT_TRUE(t.app.copiaDaMedicao.ativa());
    t.app.limparAnalises();
    EXPECT_FALSE(t.app.copiaDaMedicao.ativa());
    quadroEm(10'016);
    EXPECT_FALSE(t.app.tarefaMedicao.pendente());
    EXPECT_FALSE(t.app.resultado.medido[0]);
}

TEST_F(AppMedir, AnaliseDoPerfilDoTrecho) {
    sintetico::trecho(t.h(), 10000.0, 5000, 100);
    t.app.perfil.analise.tipo = 1;
    t.app.perfil.analise.a = 2;  // CH3 está desligado no trecho
    t.app.irParaAmostra(2500, false);
    quadroEm(10'000);
    quadroEm(10'200);
    EXPECT_EQ(t.app.resultado.analise.tipo, 1);
    EXPECT_EQ(t.app.resultado.analise.nota, 2);
    EXPECT_EQ(t.app.resultado.analise.titulo, "Ligue os canais que esta análise usa");
    EXPECT_EQ(t.app.resultado.analise.dica, "Canais usados: CH3.");
}

// Em pedaços ou de uma vez, os mesmos códigos; o que o histórico já descartou perde a cópia.
TEST(CopiaDaMedicao, PedacosDaoOsMesmosCodigosEPerdemOQueSaiuDoHistorico) {
    nucleo::Historico h(12);
    sintetico::trecho(h, 1000.0, 3000, 7);
    tela::CopiaDaMedicao copia;
    copia.comecar({}, {true, false, false, false}, h, 100, 2900);
    int pedacos = 1;
    while (!copia.continuar(h, 1000)) ++pedacos;
    EXPECT_EQ(pedacos, 3);
    std::vector<std::uint8_t> inteiro;
    h.copiarCanal(0, 100, 2900, inteiro);
    const std::shared_ptr<const tela::EntradaMedicao> e = copia.tirar();
    EXPECT_EQ(e->codigos[0], inteiro);
    EXPECT_TRUE(e->codigos[1].empty());

    // Sem canal ligado, completa de uma vez.
    copia.comecar({}, {}, h, 0, 3000);
    EXPECT_TRUE(copia.continuar(h, 10));
    copia.tirar();

    // Os vetores de uma entrada ainda em uso não são os da próxima cópia.
    copia.comecar({}, {true, false, false, false}, h, 0, 10);
    EXPECT_TRUE(copia.continuar(h, 1000));
    EXPECT_NE(copia.tirar().get(), e.get());

    copia.comecar({}, {true, false, false, false}, h, 0, 3000);
    EXPECT_FALSE(copia.continuar(h, 1000));
    sintetico::acrescentar(h, 4096, 7);  // o anel dá a volta sobre o que faltava copiar
    EXPECT_FALSE(copia.continuar(h, 1000));
    EXPECT_FALSE(copia.ativa());
    nucleo::Historico outro(12);
    copia.comecar({}, {true, false, false, false}, h, h.primeiro(), h.primeiro() + 10);
    EXPECT_FALSE(copia.continuar(outro, 1000));
}

TEST(Medicao, TarefaSobreCopias) {
    tela::EntradaMedicao e;
    e.taxa = 1000.0;
    e.codigos[0].assign(3000, 60);
    e.codigos[1].assign(3000, 40);
    for (std::size_t i = 0; i < 3000; i += 20) e.codigos[0][i] = 200;
    e.escalas[0] = {0.1, -5.0};
    e.escalas[1] = {0.1, -4.0};
    e.diferenca.ligado = true;
    e.diferenca.a = 0;
    e.diferenca.b = 1;
    e.correcaoDiferenca = 0.5;
    e.atraso.ligado = true;
    e.atraso.a = 1;
    e.atraso.b = 1;  // o mesmo canal: sem atraso
    e.cortado = true;
    const tela::ResultadoMedicao r = tela::medirJanela(e);
    EXPECT_TRUE(r.cortado);
    EXPECT_TRUE(r.medido[0] && r.medido[1]);
    EXPECT_FALSE(r.medido[2] || r.medido[3]);
    ASSERT_TRUE(r.diferenca.valida);
    EXPECT_NEAR(r.diferenca.minimo, 6.0 - 5.0 - (4.0 - 4.0) - 0.5, 1e-9);
    EXPECT_EQ(r.atraso.quantidade, 0);
    EXPECT_DOUBLE_EQ(r.analise.calombo, -1.0);  // tipo 0: análise vazia
    EXPECT_TRUE(r.analise.titulo.empty());
}

TEST(Medicao, AnaliseRecebeValoresNaUnidadeDoCanal) {
    tela::EntradaMedicao e;
    e.taxa = 1000.0;
    e.codigos[0].assign(100, 10);
    e.analise.tipo = 6;  // duas trilhas: usa CH1 e CH2
    e.analise.a = 0;
    e.analise.b = 1;
    e.codigos[1].assign(15, 10);  // menos de 16 valores não servem
    tela::ResultadoMedicao r = tela::medirJanela(e);
    EXPECT_EQ(r.analise.titulo, "Ligue os canais que esta análise usa");
    EXPECT_EQ(r.analise.dica, "Canais usados: CH1, CH2.");
    e.codigos[1].assign(16, 10);
    r = tela::medirJanela(e);
    EXPECT_EQ(r.analise.titulo, "Não consegui analisar este trecho");
    EXPECT_EQ(r.analise.nota, 2);
    EXPECT_EQ(r.analise.dica, "Confira o tempo na tela e se o sinal é o que o perfil espera.");
}

}  // namespace
