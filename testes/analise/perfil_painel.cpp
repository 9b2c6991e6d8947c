/*
 * Tests the decisions behind the analysis panel without drawing anything. planejarPainelAnalise
 * takes the profile in view, the current profile, a result and whether a file is open, and returns
 * a plan with what to show, in which colour and with which texts. The tests vary one of these
 * inputs at a time and read the plan back. The smaller helpers for the legend, curve limits and
 * engine line are also checked directly.
 */
#include <gtest/gtest.h>

#include "analise/perfil/analise_perfil.h"
#include "analise/perfil/painel_analise.h"
#include "nucleo/perfil.h"
#include "nucleo/tipo_analise.h"

using nucleo::Perfil;
using nucleo::ResultadoAnalise;
using tela::MotorNoPainel;
using tela::PlanoDoPainelAnalise;

namespace {

// The engine, channels and indexes keep their defaults, so a test sets just the fields it is
// about.
Perfil perfilDo(int tipo, const std::string& nome = "Atual") {
    Perfil p;
    p.nome = nome;
    p.analise.tipo = tipo;
    return p;
}

ResultadoAnalise resultadoDo(int tipo, const std::string& titulo, int nota = 1) {
    ResultadoAnalise r;
    r.tipo = tipo;
    r.titulo = titulo;
    r.nota = nota;
    return r;
}

// vista is the profile the analysis on screen belongs to, and atual the one in use now. They
// differ when the excerpt was measured under an earlier profile, so the order of the two arguments
// matters.
PlanoDoPainelAnalise planejar(const Perfil& vista, const Perfil& atual, const ResultadoAnalise& r,
                              bool arquivo = false) {
    return tela::planejarPainelAnalise({vista, atual, r, arquivo});
}

}  // namespace

TEST(PainelAnalise, SemAnaliseNaoHaGrupo) {
    const Perfil p = perfilDo(nucleo::analiseNenhuma);
    // The result has a matching type and a title, so the profile's lack of an analysis is what
    // hides the group.
    EXPECT_FALSE(planejar(p, p, resultadoDo(nucleo::analiseNenhuma, "qualquer")).mostrar);
}

TEST(PainelAnalise, ResultadoDeOutroTipoFicaSemDados) {
    const Perfil p = perfilDo(nucleo::analiseLambda);
    // The grade 3 would paint the summary in the bad colour; since the type does not match the
    // profile, neither the title nor the grade may reach the panel.
    const PlanoDoPainelAnalise plano = planejar(p, p, resultadoDo(nucleo::analiseLinear, "Sinal linear", 3));
    EXPECT_TRUE(plano.mostrar);
    EXPECT_FALSE(plano.comResultado);
    EXPECT_EQ(plano.resumo, "sem dados na tela");
    // The plan holds a pointer to the shared colour object, so the test compares addresses and not
    // colour values.
    EXPECT_EQ(plano.corDoResumo, &tela::corTextoFraco);
    EXPECT_STREQ(plano.nome, nucleo::nomeDaAnalise(nucleo::analiseLambda));
    // Um resultado do tipo certo sem título também não conta.
    EXPECT_FALSE(planejar(p, p, resultadoDo(nucleo::analiseLambda, "")).comResultado);
}

TEST(PainelAnalise, ResumoNaCorDaNota) {
    const Perfil p = perfilDo(nucleo::analiseLinear);
    const PlanoDoPainelAnalise plano = planejar(p, p, resultadoDo(nucleo::analiseLinear, "Sinal sem falhas", 3));
    EXPECT_TRUE(plano.comResultado);
    EXPECT_EQ(plano.resumo, "Sinal sem falhas");
    EXPECT_EQ(plano.corDoResumo, &tela::corRuim);
    EXPECT_FALSE(plano.comCurva);
    EXPECT_EQ(plano.motor, MotorNoPainel::nenhum);
    EXPECT_TRUE(plano.perfilDoTrecho.empty());
    EXPECT_FALSE(plano.tabelaDoBarramento);
}

TEST(PainelAnalise, CoresDasNotas) {
    // A grade outside 0..3, such as 7, falls back to the plain text colour, the same as grade 0.
    const std::pair<int, const tela::Cor*> casos[] = {
        {0, &tela::corTexto}, {1, &tela::corBom}, {2, &tela::corAviso}, {3, &tela::corRuim}, {7, &tela::corTexto}};
    for (const auto& [nota, cor] : casos) EXPECT_EQ(&tela::corDaNota(nota), cor) << nota;
}

TEST(PainelAnalise, CurvaSoComPassoEPontos) {
    Perfil p = perfilDo(nucleo::analiseAgulha);
    p.analise.a = 7;  // fora da faixa: o canal 4
    p.canais[3].pinca = true;
    ResultadoAnalise r = resultadoDo(nucleo::analiseAgulha, "Fechamento nítido");
    r.curvaMedia = {0.0f, 1.0f, 2.0f};
    r.pulsosNaMedia = 1;
    EXPECT_FALSE(planejar(p, p, r).comCurva);  // passo 0
    // The step turns point numbers into time, so a curve with points but a step of 0 has no time
    // axis and is not shown.
    r.passoCurva = 1e-5;
    const PlanoDoPainelAnalise plano = planejar(p, p, r);
    EXPECT_TRUE(plano.comCurva);
    EXPECT_EQ(plano.legendaDaMedia, "Média de 1 pulso");
    // Index 7 is clamped to the last channel, and the unit must come from that same channel, or
    // the axis would carry another channel's unit.
    EXPECT_EQ(plano.canalA, 3);
    EXPECT_EQ(plano.unidadeDoCanalA, p.canais[3].textoUnidade());
    r.curvaMedia.clear();
    EXPECT_FALSE(planejar(p, p, r).comCurva);
}

TEST(PainelAnalise, PulsoSoELegenda) {
    // Both conditions are needed: the flag and at least two pulses. With a single pulse the
    // average is that pulse, so there is nothing to choose between.
    EXPECT_FALSE(tela::mostraUmPulsoSo(true, 1));
    EXPECT_FALSE(tela::mostraUmPulsoSo(false, 5));
    EXPECT_TRUE(tela::mostraUmPulsoSo(true, 2));
    EXPECT_EQ(tela::legendaDaMedia(12), "Média de 12 pulsos");
    // Each point sits in the middle of its step: (0 + 0.5) x 10 µs = 0.005 ms, and (3 + 0.5) x 10
    // µs = 0.035 ms.
    EXPECT_DOUBLE_EQ(tela::msDoPontoDaCurva(0, 1e-5), 0.005);
    EXPECT_DOUBLE_EQ(tela::msDoPontoDaCurva(3, 1e-5), 0.035);
}

TEST(PainelAnalise, LimitesCortamOPicoDoDesligamento) {
    // The margin is 15% of the range on each side: for 1 to 1.5 it is 0.075, giving 0.925 and
    // 1.575. A flat curve would get zero height, so the margin there is 0.05. The 0.0 ahead of the
    // peak does not widen the range either.
    struct Caso {
        std::vector<float> curva;
        double min, max;
    } casos[] = {
        // O pico 10 e o 8 ficam acima de 1 + 0,3 x 9; a faixa sai de 1 .. 1,5.
        {{0.0f, 10.0f, 8.0f, 1.0f, 1.2f, 1.5f, 1.3f, 1.0f}, 0.925, 1.575},
        // Tudo acima do corte: para no penúltimo ponto.
        {{1.0f, 10.0f, 9.5f, 9.0f}, 8.925, 9.575},
        // Curva plana: a margem mínima.
        {{2.0f, 2.0f, 2.0f}, 1.95, 2.05},
        {{4.0f}, 3.95, 4.05},
    };
    for (const Caso& c : casos) {
        const tela::LimitesDaCurva l = tela::limitesDaCurva(c.curva);
        // The curve is stored as float, so values such as 1.2 are not exact and need a tolerance.
        EXPECT_NEAR(l.min, c.min, 1e-6);
        EXPECT_NEAR(l.max, c.max, 1e-6);
    }
}

TEST(PainelAnalise, LinhaDoMotor) {
    nucleo::MotorPerfil quatro;
    // The cylinder count is not set here: the default is already 4. The second argument of
    // linhaDoMotor is a channel index from 0, so 1 reads as CH2, and -1 leaves the spark out.
    quatro.ordem = {1, 3, 4, 2};
    EXPECT_EQ(tela::linhaDoMotor(quatro, 1), "Motor: 4 cilindros, ordem 1-3-4-2, faísca do 1 no CH2");
    EXPECT_EQ(tela::linhaDoMotor(quatro, -1), "Motor: 4 cilindros, ordem 1-3-4-2");
    nucleo::MotorPerfil um;
    um.cilindros = 1;
    // One cylinder has no firing order to show, and the word goes to the singular.
    EXPECT_EQ(tela::linhaDoMotor(um, -1), "Motor: 1 cilindro");
    EXPECT_EQ(tela::linhaDoMotor(um, 0), "Motor: 1 cilindro, faísca do 1 no CH1");
    // With one cylinder the choice is hidden unless a channel is already set, so that the user can
    // still see and clear it.
    EXPECT_FALSE(tela::mostraEscolhaDoSinc(um, -1));
    EXPECT_TRUE(tela::mostraEscolhaDoSinc(um, 2));
    EXPECT_TRUE(tela::mostraEscolhaDoSinc(quatro, -1));
}

TEST(PainelAnalise, TrechoDeUmPerfilAnteriorMostraOMotorDele) {
    Perfil antigo = perfilDo(nucleo::analiseCompressao, "Compressão antiga");
    // The old engine differs from the default of 4 cylinders, so the text below proves which
    // profile the line came from.
    antigo.analise.motor.cilindros = 1;
    const Perfil atual = perfilDo(nucleo::analiseCompressao);
    const ResultadoAnalise r = resultadoDo(nucleo::analiseCompressao, "Compressão por igual");
    // An excerpt from an earlier profile gets a read-only line: editors here would change the
    // current profile, not the one that produced the result.
    const PlanoDoPainelAnalise aoVivo = planejar(antigo, atual, r);
    EXPECT_EQ(aoVivo.motor, MotorNoPainel::linha);
    EXPECT_EQ(aoVivo.linhaDoMotor, "Motor: 1 cilindro");
    EXPECT_EQ(aoVivo.perfilDoTrecho, "Análise do perfil Compressão antiga, em que este trecho foi medido.");
    // Com um arquivo aberto, o perfil dele é o que se edita.
    const PlanoDoPainelAnalise doArquivo = planejar(antigo, atual, r, true);
    EXPECT_EQ(doArquivo.motor, MotorNoPainel::editores);
    EXPECT_TRUE(doArquivo.perfilDoTrecho.empty());
    // O próprio perfil atual: os editores.
    EXPECT_EQ(planejar(atual, atual, r).motor, MotorNoPainel::editores);
    // Numa análise sem motor, só a linha do perfil do trecho.
    const Perfil outro = perfilDo(nucleo::analiseLinear, "Outro");
    const PlanoDoPainelAnalise linear = planejar(outro, atual, resultadoDo(nucleo::analiseLinear, "ok"));
    EXPECT_EQ(linear.motor, MotorNoPainel::nenhum);
    EXPECT_FALSE(linear.perfilDoTrecho.empty());
}

TEST(PainelAnalise, TabelaDoBarramentoNasAnalisesDeRede) {
    // Type 0 is left out because it shows no group. The loop runs up to the total, so a newly
    // added type is checked too, and one that uses a bus table or an engine must be added to the
    // conditions below.
    for (int tipo = 1; tipo < nucleo::totalDeAnalises; ++tipo) {
        const Perfil p = perfilDo(tipo);
        const bool rede = tipo == nucleo::analiseCan || tipo == nucleo::analiseLin || tipo == nucleo::analiseLinhaK ||
                          tipo == nucleo::analiseMut;
        EXPECT_EQ(planejar(p, p, resultadoDo(tipo, "ok")).tabelaDoBarramento, rede) << tipo;
        EXPECT_EQ(tela::analiseComMotor(tipo), tipo == 7 || tipo == 16) << tipo;
    }
}
