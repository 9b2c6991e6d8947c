// O grupo "Graus do motor" sem a tela: ciclo e passo, falha até 0°, T1 como zero (com a
// fase refeita de verdade), marcas manuais, régua num ângulo, borda de pulso e textos.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "analise/roda/painel_graus.h"
#include "nucleo/formatacao.h"

namespace {

using nucleo::CacheGraus;
using nucleo::GrausPerfil;

TEST(PainelGraus, TrocaDeCicloMantemOPassoEEscolhaDoPassoNoLimite) {
    struct Caso {
        int ciclo, partes, novoCiclo, partesDepois;
    };
    for (const Caso& k : std::vector<Caso>{{360, 12, 720, 24}, {720, 24, 360, 12}, {360, 72, 720, 72}, {720, 1, 360, 1}}) {
        GrausPerfil g;
        g.ciclo = k.ciclo;
        g.partes = k.partes;
        nucleo::trocarCiclo(g, k.novoCiclo);
        EXPECT_EQ(g.ciclo, k.novoCiclo);
        EXPECT_EQ(g.partes, k.partesDepois) << k.ciclo << " -> " << k.novoCiclo;
    }
    GrausPerfil g;
    g.ciclo = 720;
    nucleo::escolherPasso(g, 45);
    EXPECT_EQ(g.partes, 16);
    nucleo::escolherPasso(g, 10);
    EXPECT_EQ(g.partes, 72);
    EXPECT_EQ(nucleo::textoEmGraus(nucleo::passoDasMarcas(g), 0), "10°");
}

TEST(PainelGraus, FalhaAteZeroPresaENaoFinitaVaiAZero) {
    EXPECT_EQ(nucleo::pmsDigitado(400.0), 360.0);
    EXPECT_EQ(nucleo::pmsDigitado(-500.0), -360.0);
    EXPECT_EQ(nucleo::pmsDigitado(12.5), 12.5);
    EXPECT_EQ(nucleo::pmsDigitado(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(nucleo::pmsDigitado(-std::numeric_limits<double>::infinity()), 0.0);
}

TEST(PainelGraus, ReguaT1ComoZeroNumCicloDe360) {
    CacheGraus c;
    GrausPerfil g;
    nucleo::usarReguaComoZero(g, c, 30.0);
    EXPECT_DOUBLE_EQ(g.pms, 30.0);
    g.pms = 20.0;
    nucleo::usarReguaComoZero(g, c, 350.0);
    EXPECT_DOUBLE_EQ(g.pms, 10.0);
    EXPECT_FALSE(g.trocar_volta);
}

// Uma volta por segundo em 4 s, como a roda daria com esta falha até 0°, e a volta de
// cada trecho pelo pulso de fase (graus brutos, a cada 720).
CacheGraus cacheComFase(const GrausPerfil& g, double faseBruta, bool comListaDaFase) {
    CacheGraus c;
    c.escala.ciclo = 720;
    nucleo::TrechoGraus t;
    t.tempos = {0.0, 4.0};
    t.angulos = {-g.pms, 1440.0 - g.pms};
    c.escala.trechos = {t};
    std::vector<nucleo::PulsoRoda> fase;
    for (double a = faseBruta; a < 1440.0; a += 720.0) fase.push_back({a / 360.0, 0.01});
    nucleo::acertarFase(c.escala, fase, g, nullptr, 0.0);
    if (comListaDaFase) {
        c.pulsosEmGraus.push_back(nucleo::pulsosEmGraus(c.escala, fase));
        c.pulsosEmGraus.back().canal = g.canal_fase;
    }
    return c;
}

TEST(PainelGraus, ReguaT1ComoZeroNaSegundaVoltaDe720LeZeroDepois) {
    struct Caso {
        double fase, t1;  // graus brutos, segundos
        bool lista;
    };
    const std::vector<Caso> casos{
        {100.0, 1.15, false},  // T1 na segunda volta: só a troca da volta a leva a 0
        {100.0, 1.15, true},
        {20.0, 1.15, true},    // o pulso de fase passa da divisa com a troca da falha
        {300.0, 0.5, true},    // fase depois de T1 na primeira volta
        {100.0, 0.3, true},    // primeira volta, fase logo antes de T1
    };
    for (const Caso& k : casos) {
        GrausPerfil g;
        g.ciclo = 720;
        g.canal_fase = 2;
        CacheGraus c = cacheComFase(g, k.fase, k.lista);
        ASSERT_TRUE(c.escala.faseIdentificada);
        double a = 0.0;
        ASSERT_TRUE(c.escala.anguloNoCiclo(k.t1, a));
        nucleo::usarReguaComoZero(g, c, a);
        c = cacheComFase(g, k.fase, k.lista);
        ASSERT_TRUE(c.escala.anguloNoCiclo(k.t1, a));
        EXPECT_NEAR(std::min(a, 720.0 - a), 0.0, 1e-6) << "fase " << k.fase << ", T1 " << k.t1;
    }
}

TEST(PainelGraus, MarcasManuaisA20E80QuandoIguaisOuForaDaJanela) {
    double inicio = 0.0, fim = 0.0;
    EXPECT_TRUE(nucleo::posicionarMarcas(inicio, fim, -0.5, 0.5));
    EXPECT_DOUBLE_EQ(inicio, -0.3);
    EXPECT_DOUBLE_EQ(fim, 0.3);
    EXPECT_FALSE(nucleo::posicionarMarcas(inicio, fim, -0.5, 0.5));
    fim = 0.6;  // depois da janela
    EXPECT_TRUE(nucleo::posicionarMarcas(inicio, fim, -0.5, 0.5));
    EXPECT_DOUBLE_EQ(fim, 0.3);
}

TEST(PainelGraus, CanaisDaFaseSemOVirabrequimNemDesligados) {
    nucleo::Perfil p;
    p.canais[0].ligado = p.canais[1].ligado = p.canais[3].ligado = true;
    p.canais[3].nome = "Fase";
    EXPECT_EQ(nucleo::canaisDaFase(p, 1), (std::vector<int>{-1, 0, 3}));
    EXPECT_EQ(nucleo::canaisDaFase(nucleo::Perfil{}, 0), (std::vector<int>{-1}));
    EXPECT_EQ(nucleo::rotuloDoCanalDeFase(p, -1), "Nenhum canal");
    EXPECT_EQ(nucleo::rotuloDoCanalDeFase(p, 3), "CH4 Fase");
}

// Um ciclo inteiro de 720 entre 0 e 1 s, pelas marcas.
CacheGraus cicloManual() {
    GrausPerfil g;
    g.ligado = g.manual = true;
    g.ciclo = 720;
    CacheGraus c;
    c.ajustes = g;
    c.escala = nucleo::escalaPorMarcas(0.0, 1.0, g);
    c.cicloValido = c.cicloInteiro = true;
    c.fimDoCiclo = 1.0;
    return c;
}

TEST(PainelGraus, ReguaNoAnguloDentroDoCicloNoFimOuComMensagem) {
    const CacheGraus c = cicloManual();
    nucleo::ReguaNoAngulo r = nucleo::reguaNoAngulo(c, 0, 0.9, 720.0, -0.2, 1.2);
    EXPECT_TRUE(r.movida);
    EXPECT_DOUBLE_EQ(r.tempo, 1.0);
    r = nucleo::reguaNoAngulo(c, 0, 0.9, 90.0, -0.2, 1.2);
    EXPECT_TRUE(r.movida);
    EXPECT_NEAR(r.tempo, 0.125, 1e-12);
    EXPECT_EQ(r.mensagem, "");
    r = nucleo::reguaNoAngulo(c, 1, 0.9, 90.0, 0.5, 1.2);
    EXPECT_EQ(r.mensagem, "T2 foi para 90,0°, fora da tela. Diminua o zoom do tempo para vê-la.");

    // Pela roda, só meia volta conhecida: 300° não existe perto da tela.
    CacheGraus roda;
    nucleo::TrechoGraus t;
    t.tempos = {0.0, 0.5};
    t.angulos = {0.0, 180.0};
    roda.escala.trechos = {t};
    r = nucleo::reguaNoAngulo(roda, 0, 0.2, 300.0, 0.0, 0.5);
    EXPECT_FALSE(r.movida);
    EXPECT_EQ(r.mensagem, "Não há graus conhecidos perto da tela para pôr a régua em 300,0°.");
    EXPECT_FALSE(nucleo::reguaNoAngulo(CacheGraus{}, 0, 0.2, 30.0, 0.0, 0.5).movida);
}

// A escala em toda a tela, sem ciclo mostrado: a ocorrência mais perto da régua na tela,
// ou do meio da tela quando a régua está fora dela.
TEST(PainelGraus, ReguaNoAnguloSemCicloMostrado) {
    GrausPerfil g;
    g.ligado = g.manual = true;
    CacheGraus c;
    c.escala = nucleo::escalaPorMarcas(0.0, 1.0, g);  // 360° por segundo, repetidos
    nucleo::ReguaNoAngulo r = nucleo::reguaNoAngulo(c, 0, 5.0, 90.0, 0.0, 2.0);
    EXPECT_NEAR(r.tempo, 1.25, 1e-9);
    EXPECT_EQ(r.mensagem, "");
    r = nucleo::reguaNoAngulo(c, 0, 1.9, 90.0, 0.0, 2.0);
    EXPECT_NEAR(r.tempo, 2.25, 1e-9);
    EXPECT_EQ(r.mensagem, "T1 foi para 90,0°, fora da tela. Diminua o zoom do tempo para vê-la.");
}

TEST(PainelGraus, BordaMaisPertoDentroDoCiclo) {
    CacheGraus c;
    c.pulsosDosCanais[1] = {{0.010, 0.012}};
    c.pulsosDosCanais[2] = {{0.0121, 0.02}};
    const double porPixel = 1e-5;
    // A 5 px do fim do pulso do CH2 e do início do CH3: o primeiro achado fica.
    nucleo::BordaDaRegua b = nucleo::bordaMaisPerto(c, 0.012 + 5 * porPixel, 12 * porPixel);
    ASSERT_TRUE(b.achou);
    EXPECT_DOUBLE_EQ(b.tempo, 0.012);
    EXPECT_EQ(b.texto, "fim de um pulso do CH2");
    // A 15 px de tudo: fica.
    EXPECT_FALSE(nucleo::bordaMaisPerto(c, 0.0115 - 15 * porPixel, 12 * porPixel).achou);
    // A borda fora do ciclo mostrado não prende.
    c.cicloValido = true;
    c.inicioDoCiclo = 0.01205;
    c.fimDoCiclo = 0.03;
    b = nucleo::bordaMaisPerto(c, 0.012 + 5 * porPixel, 12 * porPixel);
    ASSERT_TRUE(b.achou);
    EXPECT_EQ(b.texto, "início de um pulso do CH3");
}

TEST(PainelGraus, LinhasDosPulsosDosCanais) {
    nucleo::PulsosEmGraus p;
    EXPECT_EQ(nucleo::linhaDosPulsos(p, 360).texto, "nenhum pulso completo");
    p.pulsos = 1;
    p.inicio = 12.5;
    p.fim = 48.0;
    p.largura = 35.5;
    p.dispersao = 0.0;
    nucleo::LinhaDosPulsos l = nucleo::linhaDosPulsos(p, 360);
    EXPECT_EQ(l.texto, "12,5° a 48,0°");
    EXPECT_EQ(l.detalhe, "dura 35,5°, início varia ±0,0° em 1 pulso");
    p.pulsos = 3;
    EXPECT_EQ(nucleo::linhaDosPulsos(p, 360).detalhe, "dura 35,5°, início varia ±0,0° em 3 pulsos");
    p.irregular = true;
    EXPECT_EQ(nucleo::linhaDosPulsos(p, 360).texto, "pulsos em pontos diferentes do ciclo");
    EXPECT_EQ(nucleo::linhaDosPulsos(p, 720).texto,
              "pulsos em pontos diferentes do ciclo. Se houver um por volta, use 360°");
    EXPECT_EQ(nucleo::textoDaDiferenca(30.0, 21.0, 0.0015, 0.0), "9,0°   1,500 ms");
}

}  // namespace
