// A máscara e a conferência das ondas: grade, envelope, limites, corridas fora, a falha
// mais cedo, a utilidade, o limite da lista, o recomeço e o prazo.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nucleo/historico.h"
#include "tela/gravacao/mascara.h"
#include "tela/gravacao/ondas_da_mascara.h"

namespace {

using tela::ConferenciaMascara;
using tela::FalhaMascara;
using tela::Mascara;

// With no offset, code 100 is 1.00 V, so differences in codes below read directly as hundredths of
// a volt.
constexpr nucleo::Escala kEscala{0.01, 0.0};  // 0,01 V por código

// The check asks for a scale by stretch and channel; a constant answer keeps the expected numbers
// independent of both.
tela::EscalaDoTrecho escalaFixa() {
    return [](const nucleo::TrechoHist&, int) { return kEscala; };
}

nucleo::AjustesAquisicao canaisLigados(int quantos) {
    nucleo::AjustesAquisicao a;
    for (int c = 0; c < 4; ++c) a.canais[static_cast<std::size_t>(c)].ligado = c < quantos;
    return a;
}

// Um trecho do histórico com os códigos dados por canal (vazio: canal sem códigos).
void trecho(nucleo::Historico& h, double taxa, const std::array<std::vector<std::uint8_t>, 4>& codigos, int ligados) {
    // A stretch has to be opened before samples are added, since it carries the rate and the
    // channels that are on.
    h.novoTrecho(taxa, 0.0, 1, canaisLigados(ligados));
    std::array<const std::uint8_t*, 4> p{};
    std::size_t n = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        if (codigos[c].empty()) continue;
        p[c] = codigos[c].data();
        // The length comes from the last channel that has codes, so the vectors given must all
        // have the same size; an empty one leaves its pointer null.
        n = codigos[c].size();
    }
    h.acrescentar(p, n);
}

// Máscara de [inicio, fim] com uma onda de código constante em cada canal pedido,
// cobrindo a grade inteira, construída com folgas de 10 %.
Mascara mascaraPlana(double inicio, double fim, double taxa, std::uint8_t codigo, int canais) {
    Mascara m(inicio, fim, {});
    // The wave starts one sample before the grid, so two extra samples are needed to pass its end
    // as well. With fewer, the cells at the border would have no reference.
    const auto n = static_cast<std::size_t>(std::ceil((m.fimGrade - m.inicioGrade) * taxa)) + 2;
    const std::vector<std::uint8_t> onda(n, codigo);
    for (int c = 0; c < canais; ++c) m.acrescentarOnda(c, onda, m.inicioGrade - 1.0 / taxa, 1.0 / taxa, kEscala);
    m.construir(0.1, 0.1);
    return m;
}

TEST(Mascara, GradeComFolgaDeTrintaPorCento) {
    const Mascara m(-0.01, 0.01, {});
    // The window of 20 ms gains 3.12 ms on each side, and the resulting 26.24 ms are cut into 6000
    // cells of about 4.37 µs.
    EXPECT_NEAR(m.inicioGrade, -0.01312, 1e-12);
    EXPECT_NEAR(m.fimGrade, 0.01312, 1e-12);
    EXPECT_NEAR(m.passo, 0.02624 / 6000.0, 1e-15);
    EXPECT_EQ(m.celas, 6000);
    // An end that is equal to or before the start is replaced by the start plus 1 µs, so the
    // window always has a positive width.
    EXPECT_DOUBLE_EQ(Mascara(0.002, 0.002, {}).fim, 0.002001);
    EXPECT_DOUBLE_EQ(Mascara(0.003, 0.001, {}).fim, 0.003001);
}

TEST(Mascara, CadaAmostraValeAteASeguinte) {
    Mascara m(-0.001, 0.001, {});
    // Each sample spans ten cells, so three samples fill 30, the last one also holding for a full
    // period.
    const double dt = 10.0 * m.passo;
    const std::vector<std::uint8_t> tres{100, 120, 110};
    m.acrescentarOnda(0, tres, -0.0005, dt, kEscala);
    const std::vector<tela::CelaMascara>& e = m.referencia[0];
    const auto primeira = static_cast<std::size_t>((-0.0005 - m.inicioGrade) / m.passo);
    for (std::size_t j = primeira; j < primeira + 30; ++j) EXPECT_FALSE(e[j].vazia()) << j;
    // Cell 30 is not checked because the wave starts somewhere inside its first cell and therefore
    // ends inside that one. Cell 31 is the first that must be empty.
    EXPECT_TRUE(e[primeira + 31].vazia());
    EXPECT_TRUE(e[primeira - 1].vazia());
    EXPECT_TRUE(m.ativo[0]);
    EXPECT_DOUBLE_EQ(m.resolucao[0], 0.01);
    EXPECT_DOUBLE_EQ(m.fimDaOnda[0], -0.0005 + 3 * dt);
    // Onda vazia ou período zero não fazem nada.
    m.acrescentarOnda(1, {}, 0.0, dt, kEscala);
    m.acrescentarOnda(1, tres, 0.0, 0.0, kEscala);
    // A call that does nothing does not even allocate the channel's cells.
    EXPECT_TRUE(m.referencia[1].empty());
}

TEST(Mascara, TresAmostrasSeguidasForaReprovamDuasNao) {
    constexpr double taxa = 1e5;
    const Mascara m = mascaraPlana(-0.001, 0.001, taxa, 100, 1);
    struct Caso {
        int fora;
        bool reprova;
    };
    for (const Caso c : {Caso{2, false}, Caso{3, true}}) {
        nucleo::Historico h(12);
        std::vector<std::uint8_t> onda(1000, 100);
        // The flat reference at code 100 gets a margin of three codes each way, so 105 is two
        // codes beyond the upper limit, an excess of 0.02 V.
        for (int i = 0; i < c.fora; ++i) onda[static_cast<std::size_t>(510 + i)] = 105;  // limites 97..103
        trecho(h, taxa, {onda, {}, {}, {}}, 1);
        ConferenciaMascara conf;
        FalhaMascara f;
        std::vector<tela::TrechoForaDaMascara> trechos;
        EXPECT_EQ(conf.conferirOnda(h, h.trechos().front(), 500, m, escalaFixa(), f, &trechos), c.reprova);
        EXPECT_EQ(conf.minimo[0][100], 97);
        EXPECT_EQ(conf.maximo[0][100], 103);
        if (!c.reprova) continue;
        // The failure stores the trigger sample, which identifies the wave, and not the sample
        // that left the mask. The time is relative to it: (510 - 500) / 1e5 is 0.1 ms.
        EXPECT_EQ(f.amostra, 500u);
        EXPECT_EQ(f.canal, 0);
        EXPECT_NEAR(f.tempo, 1e-4, 1e-12);
        EXPECT_NEAR(f.excesso, 0.02, 1e-12);
        ASSERT_EQ(trechos.size(), 1u);
        // The run ends where its last sample stops being valid: samples 510 to 512 end at 513, or
        // 0.13 ms after the trigger.
        EXPECT_NEAR(trechos[0].fim, 1.3e-4, 1e-12);
    }
}

TEST(Mascara, FalhaMaisCedoEntreOsCanais) {
    constexpr double taxa = 1e4;
    const Mascara m = mascaraPlana(-0.001, 0.005, taxa, 100, 2);
    nucleo::Historico h(12);
    std::vector<std::uint8_t> ch1(200, 100);
    std::vector<std::uint8_t> ch2(200, 100);
    for (int i = 0; i < 3; ++i) {
        ch1[static_cast<std::size_t>(80 + i)] = 120;  // 3 ms depois do disparo em 50
        ch2[static_cast<std::size_t>(60 + i)] = 80;   // 1 ms
    }
    trecho(h, taxa, {ch1, ch2, {}, {}}, 2);
    ConferenciaMascara conf;
    FalhaMascara f;
    ASSERT_TRUE(conf.conferirOnda(h, h.trechos().front(), 50, m, escalaFixa(), f));
    // CH2 wins although CH1 also fails, because the earliest time decides and not the channel
    // order. Its excess is 97 - 80 = 17 codes, or 0.17 V.
    EXPECT_EQ(f.canal, 1);
    EXPECT_NEAR(f.tempo, 0.001, 1e-12);
    EXPECT_NEAR(f.excesso, 0.17, 1e-9);
}

// A onda da tela com disparo perto da amostra 0: o começo dela cai antes do histórico.
TEST(Mascara, OndaQueComecaAntesDaPrimeiraAmostra) {
    constexpr double taxa = 1e4;
    const Mascara m = mascaraPlana(-0.001, 0.001, taxa, 100, 1);
    nucleo::Historico h(12);
    std::vector<std::uint8_t> ch1(40, 100);
    for (std::size_t i = 5; i < 8; ++i) ch1[i] = 200;
    trecho(h, taxa, {ch1, {}, {}, {}}, 1);
    ConferenciaMascara conf;
    FalhaMascara f;
    // The window opens 10 samples before the trigger at 3, so it would start at sample -7. The
    // part that exists is still checked, and samples 5 to 7 fail at (5 - 3) / 1e4 = 0.2 ms.
    ASSERT_TRUE(conf.conferirOnda(h, h.trechos().front(), 3, m, escalaFixa(), f));
    EXPECT_EQ(conf.inicio, -10);
    EXPECT_NEAR(f.tempo, 2e-4, 1e-12);
    // From a trigger at 30 the window opens at sample 20, past the three high samples, so the same
    // history passes.
    EXPECT_FALSE(conf.conferirOnda(h, h.trechos().front(), 30, m, escalaFixa(), f));
}

TEST(Mascara, UtilQuandoOCanalEPlanoOuAFolgaCabeNoPulso) {
    constexpr double taxa = 1e5;
    struct Caso {
        std::uint8_t baixo, alto;
        double folgaTensao;
        bool util;
    };
    // A range of 10 codes counts as flat and is useful with any of these margins. For 20 to 220, a
    // margin of 0.55 is 110 codes: the low level reaches 130 and the high one comes down to 110,
    // so the bands overlap and a missing pulse would go unnoticed.
    for (const Caso c : {Caso{100, 110, 0.5, true}, Caso{20, 220, 0.01, true}, Caso{20, 220, 0.55, false}}) {
        Mascara m(-0.001, 0.001, {});
        std::vector<std::uint8_t> quadrada(400);
        for (std::size_t i = 0; i < quadrada.size(); ++i) quadrada[i] = i % 50 < 25 ? c.baixo : c.alto;
        m.acrescentarOnda(0, quadrada, -0.002, 1.0 / taxa, kEscala);
        m.construir(0.01, c.folgaTensao);
        EXPECT_EQ(m.util[0], c.util) << int(c.baixo) << ".." << int(c.alto) << " folga " << c.folgaTensao;
    }
}

TEST(Mascara, GeracaoSoMudaComMudancaDeVerdade) {
    Mascara m = mascaraPlana(-0.001, 0.001, 1e5, 100, 1);
    // The generation tells the check when its counts no longer match the mask. Activating a
    // channel that is already active must not raise it, or the count would restart for nothing.
    const std::int32_t g = m.geracao;
    m.ativarCanal(0, true);
    EXPECT_EQ(m.geracao, g);
    m.ativarCanal(0, false);
    EXPECT_EQ(m.geracao, g + 1);
    EXPECT_FALSE(m.testaCanal(0));
    m.construir(0.2, 0.2);
    EXPECT_EQ(m.geracao, g + 2);
}

TEST(Mascara, MesmoDisparoSemRetencaoNemPonta) {
    nucleo::Disparo d;
    d.nivel = 2.0;
    d.largura = 1;
    d.larguraS = 0.001;
    const Mascara m(-0.001, 0.001, d);
    nucleo::Disparo s = d;
    s.retencao = 5.0;
    s.ponta = 10.0;
    // The level is compared with a relative tolerance of one part in a million: 0.9e-6 passes and
    // 1.1e-6 does not. Holdoff and probe factor are left out of the comparison.
    s.nivel = 2.0 * (1 + 0.9e-6);
    EXPECT_TRUE(m.mesmoDisparo(s));
    s.nivel = 2.0 * (1 + 1.1e-6);
    EXPECT_FALSE(m.mesmoDisparo(s));
    s = d;
    s.larguraS = 0.0011;
    EXPECT_FALSE(m.mesmoDisparo(s));
    s = d;
    s.subida = false;
    EXPECT_FALSE(m.mesmoDisparo(s));
}

TEST(Mascara, ReescalarMantemOsCodigos) {
    Mascara m = mascaraPlana(-0.001, 0.001, 1e5, 100, 1);
    const std::int32_t g = m.geracao;
    m.reescalarCanal(0, kEscala, {0.02, 0.5});
    // The volts go back to a code and out through the new scale: 1.00 V / 0.01 is code 100, and
    // 100 * 0.02 + 0.5 is 2.5 V.
    EXPECT_FLOAT_EQ(m.referencia[0][3000].menor, 2.5f);
    EXPECT_DOUBLE_EQ(m.resolucao[0], 0.02);
    EXPECT_EQ(m.geracao, g + 1);
    // The limits are rebuilt as well, with the three-code margin now worth 3 * 0.02 = 0.06 V.
    EXPECT_FLOAT_EQ(m.limites[0][3000].menor, 2.5f - 0.06f);
}

// Uma onda de 20 amostras a cada 30, toda fora da máscara (código 200 contra 100).
struct OndasFora {
    static constexpr double taxa = 1e4;
    Mascara m = mascaraPlana(-0.001, 0.001, taxa, 100, 1);
    nucleo::Historico h{18};
    std::deque<std::uint64_t> disparos;

    explicit OndasFora(std::uint64_t ondas) {
        // The extra 30 samples let the last wave finish; without them it would be left waiting for
        // data.
        trecho(h, taxa, {std::vector<std::uint8_t>(ondas * 30 + 30, 200), {}, {}, {}}, 1);
        // The window is 10 samples each way, so a trigger at 20 uses samples 10 to 30 and the next
        // one, at 50, starts at 40.
        for (std::uint64_t k = 0; k < ondas; ++k) disparos.push_back(20 + 30 * k);
    }
};

TEST(Mascara, ListaGuardaAsCincoMilMaisNovasEContaTodas) {
    OndasFora t(6000);
    ConferenciaMascara conf;
    EXPECT_EQ(conf.conferirNovasOndas(t.h, t.disparos, t.m, escalaFixa(), 1e9), 6000u);
    EXPECT_EQ(conf.conferidas, 6000u);
    EXPECT_EQ(conf.fora, 6000u);
    ASSERT_EQ(conf.falhas.size(), 5000u);
    // The list drops its oldest entries, so the first of the 5000 kept is wave 1000, while the
    // counter still holds all 6000.
    EXPECT_EQ(conf.falhas.front().amostra, t.disparos[1000]);
    EXPECT_EQ(conf.conferirNovasOndas(t.h, t.disparos, t.m, escalaFixa(), 1e9), 0u);
    EXPECT_EQ(conf.conferidas, 6000u);

    // Histórico recomeçado (fim abaixo do visto): conta de novo do começo.
    OndasFora menor(10);
    EXPECT_EQ(conf.conferirNovasOndas(menor.h, menor.disparos, menor.m, escalaFixa(), 1e9), 10u);
    EXPECT_EQ(conf.fora, 10u);
    EXPECT_EQ(conf.falhas.size(), 10u);
}

TEST(Mascara, PrazoRetomaDeOndeParouSemConferirDeNovo) {
    OndasFora t(100);
    ConferenciaMascara conf;
    // Prazo zero: uma onda por chamada.
    for (std::uint64_t k = 1; k <= 3; ++k) {
        // Even with no time left one wave is checked, so repeated calls always advance.
        EXPECT_EQ(conf.conferirNovasOndas(t.h, t.disparos, t.m, escalaFixa(), 0.0), 1u);
        EXPECT_EQ(conf.conferidas, k);
        EXPECT_EQ(conf.falhas.back().amostra, t.disparos[k - 1]);
    }
    conf.conferirNovasOndas(t.h, t.disparos, t.m, escalaFixa(), 1e9);
    EXPECT_EQ(conf.conferidas, 100u);
    // A máscara mudou: a contagem recomeça com as ondas ainda guardadas.
    t.m.construir(0.2, 0.1);
    conf.conferirNovasOndas(t.h, t.disparos, t.m, escalaFixa(), 1e9);
    // The total is 100 and not 200 because a changed mask discards the old counts before going
    // through the stored triggers again.
    EXPECT_EQ(conf.conferidas, 100u);
    EXPECT_EQ(conf.geracaoContada, t.m.geracao);
}

TEST(Mascara, OndaIncompletaEsperaOQueChegaMaisTarde) {
    Mascara m = mascaraPlana(-0.001, 0.001, 1e4, 100, 1);
    nucleo::Historico h(12);
    trecho(h, 1e4, {std::vector<std::uint8_t>(25, 100), {}, {}, {}}, 1);
    ConferenciaMascara conf;
    const std::deque<std::uint64_t> disparos{5, 20};  // o primeiro perdeu o começo, o segundo não terminou
    EXPECT_EQ(conf.conferirNovasOndas(h, disparos, m, escalaFixa(), 1e9), 0u);
    EXPECT_EQ(conf.conferidas, 0u);
    // The trigger at 5 needs sample -5, which will not arrive, so it is passed over for good. The
    // one at 20 needs data up to 30 and there are 25, so the position stops just after 5 and
    // leaves it pending.
    EXPECT_EQ(conf.proxima, 6u);
    // The temporary vector lives until the end of this statement, which covers the whole call that
    // reads its pointer.
    h.acrescentar({std::vector<std::uint8_t>(20, 100).data(), nullptr, nullptr, nullptr}, 20);
    conf.conferirNovasOndas(h, disparos, m, escalaFixa(), 1e9);
    EXPECT_EQ(conf.conferidas, 1u);
    EXPECT_EQ(conf.fora, 0u);
}

TEST(OndasDaMascara, AnunciadaVizinhaESalva) {
    std::deque<FalhaMascara> falhas;
    for (std::uint64_t a : {100u, 200u, 300u, 400u}) falhas.push_back({a, 0, 0.0, 0.0});
    // The second argument counts the newest failures and the first of them is announced: with 2 of
    // 4 that is index 2. Those before the third argument are skipped, and a count above the size
    // takes the whole list.
    EXPECT_EQ(tela::falhaParaAnunciar(falhas, 2, 0)->amostra, 300u);
    EXPECT_EQ(tela::falhaParaAnunciar(falhas, 2, 350)->amostra, 400u);
    EXPECT_EQ(tela::falhaParaAnunciar(falhas, 2, 401), nullptr);
    EXPECT_EQ(tela::falhaParaAnunciar(falhas, 9, 0)->amostra, 100u);
    EXPECT_EQ(tela::falhaVizinha(falhas, 300, -1)->amostra, 200u);
    EXPECT_EQ(tela::falhaVizinha(falhas, 300, 1)->amostra, 400u);
    EXPECT_EQ(tela::falhaVizinha(falhas, 100, -1), nullptr);
    EXPECT_EQ(tela::falhaVizinha(falhas, 400, 1), nullptr);

    const Mascara m(-0.00105, 0.002, {});
    nucleo::TrechoHist g;
    g.primeiro = 1000;
    g.fim = 100000;
    g.taxa = 1e4;
    std::uint64_t de = 0;
    std::uint64_t ate = 0;
    tela::trechoDaOndaFora(m, g, 0, 5000, de, ate);  // folga de 0,051525 s
    // The slack is 50 ms plus half of the 3.05 ms window. The start is 5000 - (0.00105 + 0.051525)
    // * 1e4 = 4474.25, and the end is 5000 + 535.25.
    EXPECT_EQ(de, 4474u);
    EXPECT_EQ(ate, 5535u);
    tela::trechoDaOndaFora(m, g, 4900, 5000, de, ate);
    // The third argument is a lower bound for the start, which would otherwise fall at 4474.
    EXPECT_EQ(de, 4900u);
}

}  // namespace
