// Os cartões dos canais: estado, clique simples e duplo com relógio falso, passo do V/div
// ao vivo e com um arquivo aberto, mesmo V/div em todos, zeros alinhados e o cartão completo.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <string>

#include "nucleo/filtro_tela.h"
#include "plataforma/relogio.h"
#include "tela/osciloscopio/ajustes_do_canal.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

using tela::EstadoDoMiniCartao;

// Exercises the channel cards in two ways: through whole frames with a simulated mouse and a fake
// clock, and by calling the App methods behind a click directly. The fixture owns the App, the
// clock and the view of the signal, and puts the channels in one known state before each test.
// Most scenarios depend on the source: live, a step or click changes the profile; with a file
// open, the profile describes the recording and the changes go to the on-screen settings. The last
// two tests need no App and check the probe, zero, range and filter functions on bare profiles.
class CartoesDosCanais : public testing::Test {
protected:
    // Gives the four channels the same start, so the expected numbers below can be worked out by
    // hand: 1 V/div over 8 divisions is 8 V across codes 0 to 255, with 0 V at code 127.
    CartoesDosCanais() {
        for (nucleo::CanalPerfil& c : app.perfil.canais) {
            c.ligado = false;
            c.ponta = 1.0;
            c.volt_div = 8;  // 1 V/div
            c.zero = 127;
        }
        app.perfil.diferenca.ligado = false;
    }
    void quadro() { quadroDaApp(app); }
    // Um aperto e a soltura do botão esquerdo no ponto, em quadros seguidos.
    void clique(ImVec2 ponto) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ponto;
        quadro();
        io.MouseDown[0] = true;
        quadro();
        io.MouseDown[0] = false;
        quadro();
    }
    // Um ponto do meio do mini cartão, longe dos botões de dentro.
    ImVec2 noCartao(int n) {
        quadro();
        return ImVec2(60.0f, app.cartoes.topoDosCartoes[0] + static_cast<float>(n) * 72.0f + 32.0f);
    }
    // A history that is present but empty is enough to put the App in file mode; no file is read.
    void abrirArquivo() { app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12); }
    // Works from the vista member, not from the current App state, so a test has to refresh vista
    // after changing the App and before calling this.
    tela::CanaisNaTela canais() { return app.canaisNaTela(vista); }

    // Declared before semJanela, which is built from it, so the clock is destroyed after it. Tests
    // move time by changing ms by hand.
    plataforma::RelogioFalso relogio{50'000, 0.0};
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
    tela::VistaDoSinal vista;
    ImGuiERelogioDeTeste semJanela{relogio};
};

TEST_F(CartoesDosCanais, EstadoDoMiniCartaoNaOrdemDaTabela) {
    // Bit n marks channel n, so bits 0 and 2 are CH1 and CH3.
    app.pref_canais_defeito = 0b0101;  // CH1 e CH3
    app.perfil.canais[0].ligado = true;  // ligado: o defeito não vale
    app.perfil.canais[1].ligado = true;
    vista = app.vistaDoSinal();
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 0), EstadoDoMiniCartao::mostrado);
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 2), EstadoDoMiniCartao::comDefeito);
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 3), EstadoDoMiniCartao::desligado);
    abrirArquivo();
    app.ajustesDaTela.canalOculto[1] = true;
    vista = app.vistaDoSinal();
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 1), EstadoDoMiniCartao::desligado);  // oculto na gravação
    // CH3 is both marked as defective and absent from the recording; the defect wins. CH4, with no
    // defect, changes from off to not recorded once the file is open.
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 2), EstadoDoMiniCartao::comDefeito);
    EXPECT_EQ(tela::estadoDoMiniCartao(canais(), 3), EstadoDoMiniCartao::naoGravado);
}

TEST_F(CartoesDosCanais, CliqueSimplesSoDepoisDoTempoDoDuploClique) {
    const ImVec2 ch2 = noCartao(1);
    clique(ch2);
    EXPECT_FALSE(app.perfil.canais[1].ligado);
    relogio.ms += 300;  // 0,30 s ainda não passa do tempo do duplo clique
    quadro();
    EXPECT_FALSE(app.perfil.canais[1].ligado);
    relogio.ms += 10;
    quadro();
    EXPECT_TRUE(app.perfil.canais[1].ligado);
    // The pending click is cleared once it is carried out; left set, it could toggle the channel
    // again in a later frame.
    EXPECT_EQ(app.cartoes.cartaoClicado, tela::kNenhumCartao);
}

TEST_F(CartoesDosCanais, DuploCliqueAbreOCartaoCompletoENuncaLigaOCanal) {
    const ImVec2 ch3 = noCartao(2);
    // The clock is not moved between the two clicks, so the second falls within the double-click
    // time.
    clique(ch3);
    clique(ch3);
    // Goes far past the double-click time: if the first click were still pending, these frames
    // would turn CH3 on.
    relogio.ms += 2000;
    quadro();
    quadro();
    EXPECT_FALSE(app.perfil.canais[2].ligado);
    EXPECT_EQ(app.cartoes.cartaoAberto, 2);

    // Esc no cartão completo, sem nada sendo editado, fecha o popup.
    ImGui::GetIO().KeysDown[ImGuiKey_Escape] = true;
    quadro();
    ImGui::GetIO().KeysDown[ImGuiKey_Escape] = false;
    quadro();
    EXPECT_EQ(app.cartoes.cartaoAberto, tela::kNenhumCartao);
}

TEST_F(CartoesDosCanais, DuploCliqueNoABMostraOsAjustesSemDesligar) {
    app.perfil.canais[0].ligado = app.perfil.canais[1].ligado = true;
    app.perfil.diferenca = {true, 0, 1};
    // Starts on another screen with the right panel closed, so the checks below can only pass if
    // the double click changes both.
    app.telaAtual = tela::kTelaBusca;
    app.painel_direito = false;
    const ImVec2 ab = noCartao(4);
    clique(ab);
    clique(ab);
    relogio.ms += 2000;
    quadro();
    EXPECT_TRUE(app.perfil.diferenca.ligado);
    EXPECT_EQ(app.telaAtual, tela::kTelaOsciloscopio);
    EXPECT_TRUE(app.painel_direito);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoDiferenca]);
    EXPECT_EQ(app.textoMensagem, "Ajustes do A - B no painel da direita, em Diferença");

    // Um clique simples nele desliga o canal diferença.
    clique(ab);
    relogio.ms += 400;
    quadro();
    EXPECT_FALSE(app.perfil.diferenca.ligado);
}

TEST_F(CartoesDosCanais, CliqueAoVivoComDefeitoEComArquivoAberto) {
    app.pref_canais_defeito = 1u << 2;
    // Called directly, without the mouse, so there is no double-click wait and the effect is
    // immediate.
    app.cliqueNoCartao(2);
    EXPECT_FALSE(app.perfil.canais[2].ligado);
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.textoMensagem,
              "CH3 está marcado com defeito em Configurações > Preferências. Dois cliques abrem o card");
    app.cliqueNoCartao(0);
    EXPECT_TRUE(app.perfil.canais[0].ligado);
    app.cliqueNoCartao(0);
    EXPECT_FALSE(app.perfil.canais[0].ligado);

    abrirArquivo();
    // With a file open, ligado says the channel was recorded, and visibility is kept apart in
    // canalOculto. The click therefore hides CH1 and leaves its profile alone.
    app.perfil.canais[0].ligado = true;
    app.cliqueNoCartao(0);
    EXPECT_TRUE(app.perfil.canais[0].ligado);  // a gravação não muda
    EXPECT_TRUE(app.ajustesDaTela.canalOculto[0]);
    app.cliqueNoCartao(1);  // não gravado: nada
    EXPECT_FALSE(app.perfil.canais[1].ligado);
    EXPECT_FALSE(app.ajustesDaTela.canalOculto[1]);
}

// In passoVdivDoCartao, true goes to a smaller V/div and false to a larger one. The index stays
// within 0 to 11, and a step past either end does nothing.
TEST_F(CartoesDosCanais, PassoDoVdivAoVivoPresoNasPontas) {
    nucleo::CanalPerfil& c = app.perfil.canais[0];
    c.volt_div = 0;
    app.passoVdivDoCartao(0, true);
    EXPECT_EQ(c.volt_div, 0);
    app.passoVdivDoCartao(0, false);
    EXPECT_EQ(c.volt_div, 1);
    c.volt_div = 11;
    app.passoVdivDoCartao(0, false);
    EXPECT_EQ(c.volt_div, 11);
    // The card multiplies by the probe: index 11 is 10 V/div at the input, so a 10x probe shows
    // 100 V/div.
    c.ponta = 10.0;
    EXPECT_EQ(app.textoVdivDoCartao(0), "100 V/div");
}

TEST_F(CartoesDosCanais, PassoDoVdivComArquivoAbertoSoNaTela) {
    nucleo::CanalPerfil& c = app.perfil.canais[0];
    c.ligado = true;
    c.ponta = 10.0;  // 10 V/div gravado
    abrirArquivo();
    EXPECT_EQ(app.textoVdivDoCartao(0), "10 V/div");
    app.passoVdivDoCartao(0, true);
    EXPECT_EQ(c.volt_div, 8);  // o perfil do arquivo não muda
    EXPECT_EQ(app.textoVdivDoCartao(0), "5 V/div");
    const auto [lo, hi] = app.faixaDeVolts(0);
    // 5 V/div over 8 divisions is 40 V from edge to edge.
    EXPECT_NEAR(hi - lo, 40.0, 1e-9);
    EXPECT_LE(lo, 0.0);  // o 0 V continua na tela
    EXPECT_GE(hi, 0.0);
    // Seven steps already go from 5 V/div to 20 mV/div (2, 1, 0.5, 0.2, 0.1, 0.05, 0.02); the
    // other thirteen must have no effect.
    for (int i = 0; i < 20; ++i) app.passoVdivDoCartao(0, true);
    EXPECT_EQ(app.textoVdivDoCartao(0), "20 mV/div");  // o menor candidato: nada abaixo dele
    app.passoVdivDoCartao(0, false);
    EXPECT_EQ(app.textoVdivDoCartao(0), "50 mV/div");

    // Sobrepostos: o V/div da tela do canal.
    app.canaisSobrepostos = true;
    // Overlapped channels keep their own on-screen V/div, separate from the zoom of the split
    // view. The step up therefore starts at the recorded 10 V/div and gives 20, not at the 50
    // mV/div just set.
    app.passoVdivDoCartao(0, false);
    EXPECT_EQ(app.textoVdivDoCartao(0), "20 V/div");
    EXPECT_NEAR(app.voltsPorDivisaoNaTela(0), 20.0, 1e-9);
    app.passoVdivDoCartao(0, false);
    app.passoVdivDoCartao(0, false);
    EXPECT_EQ(app.textoVdivDoCartao(0), "100 V/div");
    app.passoVdivDoCartao(0, false);  // nenhum maior
    EXPECT_EQ(app.textoVdivDoCartao(0), "100 V/div");
}

TEST_F(CartoesDosCanais, TextoDoVoltsPorDivisao) {
    struct Caso {
        int indice;
        double ponta;
        bool pinca;
        const char* unidade;
        double voltsPorUnidade;
        const char* texto;
    };
    // The value is the V/div of the index times the probe, divided by the volts per unit. For the
    // last case, 10 V x 10 / 0.04 = 2500 kPa/div. With a clamp and no unit, the text is in
    // amperes.
    const Caso casos[] = {
        {0, 10.0, false, "", 1.0, "20 mV/div"},   {11, 10.0, false, "", 1.0, "100 V/div"},
        {10, 1.0, false, "", 1.0, "5,0 V/div"},   {9, 10.0, false, "", 1.0, "20 V/div"},
        {5, 1.0, true, "", 1.0, "100 mA/div"},    {8, 1.0, false, "bar", 0.4, "2,5 bar/div"},
        {11, 10.0, false, "kPa", 0.04, "2500 kPa/div"},
    };
    for (const Caso& k : casos) {
        nucleo::CanalPerfil c;
        c.ponta = k.ponta;
        c.pinca = k.pinca;
        c.unidade = k.unidade;
        c.volts_por_unidade = k.voltsPorUnidade;
        EXPECT_EQ(tela::textoVoltsPorDivisao(k.indice, c), k.texto) << k.texto;
    }
}

TEST_F(CartoesDosCanais, MesmoVdivEmTodosAoVivo) {
    for (int c = 0; c < 4; ++c) app.perfil.canais[static_cast<std::size_t>(c)].ligado = true;
    app.perfil.canais[0].volt_div = 7;  // 0,5 V/div com x10: 5 V/div
    app.perfil.canais[0].ponta = 10.0;
    // 5 V/div through a 20x probe would need 0.25 V/div at the input, which is not among the
    // steps, so CH2 keeps index 8.
    app.perfil.canais[1].ponta = 20.0;  // nenhum índice dá 5 V/div
    app.perfil.canais[2].pinca = true;  // ampères
    app.perfil.canais[3].volt_div = 2;
    app.mesmoVdivEmTodos(0);
    // CH4 has a 1x probe, so the 5 V/div of CH1 is index 10. What is matched is the V/div after
    // the probe, not the index.
    EXPECT_EQ(app.perfil.canais[3].volt_div, 10);
    EXPECT_EQ(app.perfil.canais[1].volt_div, 8);
    EXPECT_EQ(app.perfil.canais[2].volt_div, 8);
    EXPECT_EQ(app.textoMensagem, "Ficaram com o V/div de antes: CH2 (sonda 20x), CH3 (A).");
    EXPECT_FALSE(app.mensagemDeErro);

    app.perfil.canais[1].ligado = app.perfil.canais[2].ligado = false;
    // Moves CH4 away from the value it was just given, so the second call has something to change.
    app.perfil.canais[3].volt_div = 3;
    app.mesmoVdivEmTodos(0);
    EXPECT_EQ(app.textoMensagem, "Todos os canais com o V/div do CH1.");

    app.perfil.canais[3].ligado = false;  // só a fonte mostrada: sem mensagem
    app.textoMensagem.clear();
    app.mesmoVdivEmTodos(0);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST_F(CartoesDosCanais, MesmoVdivEmTodosComArquivoSoNaTela) {
    app.perfil.canais[0].ligado = app.perfil.canais[1].ligado = true;
    app.perfil.canais[0].ponta = 10.0;
    abrirArquivo();
    app.canaisSobrepostos = true;
    app.mesmoVdivEmTodos(0);
    EXPECT_EQ(app.perfil.canais[1].volt_div, 8);
    // CH2 was recorded at 1 V/div and takes the 10 V/div of CH1 on the screen only; its volt_div
    // stays at 8. In the split view the same 10 V/div becomes a range of 8 x 10 = 80 V.
    EXPECT_NEAR(app.voltsPorDivisaoNaTela(1), 10.0, 1e-9);
    app.canaisSobrepostos = false;
    app.mesmoVdivEmTodos(0);
    const auto [lo, hi] = app.faixaDeVolts(1);
    EXPECT_NEAR(hi - lo, 80.0, 1e-9);
    EXPECT_EQ(app.textoMensagem, "Todos os canais com o V/div do CH1.");
}

TEST_F(CartoesDosCanais, AlinharZerosPeloPrimeiroMostradoEPresoEm255) {
    app.perfil.canais[1].ligado = app.perfil.canais[2].ligado = true;
    app.perfil.canais[1].zero = 200;
    app.perfil.canais[2].zero = 50;
    app.alinharZeros(0);  // CH1 desligado: vale o CH2
    EXPECT_EQ(app.textoMensagem, "O 0 V de todos os canais na altura do 0 V do CH2.");
    // The shift is in codes: the reference zero at 200 minus the CH3 zero at 50.
    EXPECT_DOUBLE_EQ(app.ajustesDaTela.deslocamentoNaTela[2], 150.0);
    EXPECT_DOUBLE_EQ(app.ajustesDaTela.deslocamentoNaTela[1], 0.0);

    // The reference's own shift counts too: CH2 now shows 0 V at 200 + 200 = 400, so CH3 would
    // need 400 - 50 = 350 and is held at 255.
    app.ajustesDaTela.deslocamentoNaTela[1] = 200.0;
    app.alinharZeros(1);
    EXPECT_DOUBLE_EQ(app.ajustesDaTela.deslocamentoNaTela[2], 255.0);

    // With no channel shown there is no reference, so nothing is announced.
    app.perfil.canais[1].ligado = app.perfil.canais[2].ligado = false;
    app.textoMensagem.clear();
    app.alinharZeros(1);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST_F(CartoesDosCanais, DiferencaLigaComOsDoisPrimeirosCanaisLigados) {
    app.perfil.canais[1].ligado = app.perfil.canais[3].ligado = true;
    // A and B both point at channels that are off, so turning the difference on replaces them with
    // the first two that are on, CH2 and CH4.
    app.perfil.diferenca.a = 0;  // desligado
    app.perfil.diferenca.b = 2;
    app.alternarDiferenca();
    EXPECT_TRUE(app.perfil.diferenca.ligado);
    EXPECT_EQ(app.perfil.diferenca.a, 1);
    EXPECT_EQ(app.perfil.diferenca.b, 3);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoDiferenca]);
    // Closed by hand to show that only turning the difference on opens the group; turning it off
    // leaves it as it is.
    app.gruposAbertos[tela::grupoDiferenca] = false;
    app.alternarDiferenca();
    EXPECT_FALSE(app.perfil.diferenca.ligado);
    EXPECT_FALSE(app.gruposAbertos[tela::grupoDiferenca]);

    app.perfil.canais[3].ligado = false;  // um canal só: A e B ficam
    app.alternarDiferenca();
    EXPECT_EQ(app.perfil.diferenca.a, 1);
    EXPECT_EQ(app.perfil.diferenca.b, 3);
}

TEST(AjustesDoCanal, TrocaDePontaNoCanalDoDisparo) {
    nucleo::Perfil p;
    nucleo::CanalPerfil& c = p.canais[1];
    c.ligado = true;
    c.volt_div = 8;
    c.ponta = 1.0;
    c.esperado_min_v = 1.0;
    c.esperado_max_v = 3.0;
    p.disparo_canal = 1;
    p.disparo_nivel_v = 2.0;
    // A copy, not a reference: c changes next, and pontaDoCanalMudou needs the old scale to find
    // the code of the trigger level.
    const nucleo::CanalPerfil antes = c;
    c.ponta = 10.0;
    tela::pontaDoCanalMudou(p, 1, antes);
    const double codigo = antes.escala().codigo(2.0);
    // The level keeps its place on the screen, not its volts: 63.75 codes above 0 V is 2 V at 1
    // V/div and 20 V with the 10x probe.
    EXPECT_NEAR(p.disparo_nivel_v, c.escala().valor(codigo), 1e-9);  // mesmo código
    // A new probe clears the expected range, whereas the calibration change at the end of this
    // test keeps it.
    EXPECT_EQ(c.esperado_max_v, 0.0);

    // Um nível que cai fora da faixa nova vai a 10 % da borda dela.
    const nucleo::Escala e = c.escala();
    const double minimo = e.valor(0.0), maximo = e.valor(255.0);
    // The new range is 10 V/div x 8 = 80 V, so a level beyond it lands 8 V inside the nearer edge.
    EXPECT_NEAR(tela::nivelNoMesmoCodigo(1000.0, antes.escala(), e), maximo - 0.1 * (maximo - minimo), 1e-9);
    EXPECT_NEAR(tela::nivelNoMesmoCodigo(-1000.0, antes.escala(), e), minimo + 0.1 * (maximo - minimo), 1e-9);

    // Fora do canal do disparo o nível não muda; mudar só a calibração deixa a faixa esperada.
    p.disparo_canal = 0;
    p.disparo_nivel_v = 2.0;
    c.esperado_max_v = 3.0;
    // Copied after the expected maximum is set again, so volts_no_zero is the only difference the
    // function sees.
    const nucleo::CanalPerfil outro = c;
    c.volts_no_zero = 0.5;
    tela::pontaDoCanalMudou(p, 1, outro);
    EXPECT_EQ(p.disparo_nivel_v, 2.0);
    EXPECT_EQ(c.esperado_max_v, 3.0);
}

TEST(AjustesDoCanal, ZeroFaixaEsperadoEFiltro) {
    // Percent of 255: 4 % is 10.2 and gives 10, 96 % is 244.8 and gives 245, but 50 % is 127.5 and
    // must give 127. Neither truncating nor rounding halves up meets all three.
    EXPECT_EQ(tela::codigoDoZero(50), 127);
    EXPECT_EQ(tela::codigoDoZero(4), 10);
    EXPECT_EQ(tela::codigoDoZero(96), 245);
    EXPECT_EQ(tela::porcentagemDoZero(127), 50);

    nucleo::CanalPerfil c;
    c.volt_div = 8;
    c.ponta = 1.0;
    c.zero = 127;
    // One code is 8 / 255 V: 127 codes below zero give -3.98 V and the 128 above it give 4.02 V.
    EXPECT_EQ(tela::textoDaFaixa(c), "Faixa: -3,98 V a 4,02 V");

    // A minimum above the maximum comes back as typed, neither swapped nor dropped.
    c.esperado_min_v = 5.0;
    c.esperado_max_v = 3.0;
    tela::FaixaEsperadaNaTela f = tela::faixaEsperadaNaTela(c);
    EXPECT_EQ(f.de, 5.0);
    EXPECT_EQ(f.ate, 3.0);
    EXPECT_FALSE(f.tolerancia);
    // Both limits at zero mean no expected range, so the fields come back empty instead of holding
    // 0.
    c.esperado_min_v = c.esperado_max_v = 0.0;
    f = tela::faixaEsperadaNaTela(c);
    EXPECT_FALSE(f.de || f.ate || f.tolerancia);

    const nucleo::OpcaoFiltro& automatico = nucleo::opcoesFiltro[1];
    // The second argument drives the automatic choice: 1e-4 gives no filter and 1.0 gives the
    // strong one. With the third at 0.0 the text says the filter has no effect at this sampling;
    // at 1e6 it ends in a number of bits.
    EXPECT_EQ(tela::textoDaOpcaoDeFiltro(automatico, 1e-4, 0.0), "Filtro automático (agora sem filtro)");
    EXPECT_EQ(tela::textoDaOpcaoDeFiltro(automatico, 1.0, 0.0),
              "Filtro automático (agora forte: 1 kHz, sem efeito nesta amostragem)");
    EXPECT_EQ(tela::textoDaOpcaoDeFiltro(nucleo::opcoesFiltro[0], 0.2, 1e6), "Sem filtro");
    const std::string forte = tela::textoDaOpcaoDeFiltro(nucleo::opcoesFiltro[7], 0.2, 1e6);
    // Only the start and the end are compared, which leaves the number of bits in the middle free.
    EXPECT_EQ(forte.rfind("Filtro forte: 1 kHz (≈", 0), 0u) << forte;
    EXPECT_EQ(forte.substr(forte.size() - 6), " bits)");
}

}  // namespace
