// O núcleo do ajuste automático sobre históricos sintéticos: um aparelho falso converte
// sinais em volts na entrada para códigos com o V/div e o zero de cada trecho.
#include "tela/osciloscopio/auto_ajuste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "tela/modo_rapido.h"

using tela::AutoAjuste;
using tela::PassoDoAjuste;

namespace {

using Sinal = std::function<double(double)>;  // volts na entrada no instante t

Sinal quadrada(double baixo, double alto, double periodo, double largura) {
    return [=](double t) { return std::fmod(t, periodo) < largura ? alto : baixo; };
}

// Roda 60-2 num sensor Hall: pulso alto em 30 % do passo de cada dente.
Sinal roda(double rpm, double alto) {
    return [=](double t) {
        const double voltas = rpm / 60.0 * t + 0.37;
        const double p = (voltas - std::floor(voltas)) * 60.0;
        const int dente = static_cast<int>(p);
        return dente < 58 && p - dente < 0.3 ? alto : 0.0;
    };
}

struct AparelhoFalso {
    nucleo::Historico h{23};
    std::array<Sinal, nucleo::kCanais> sinais;
    double t = 0.0;

    static double taxaDe(int base) { return 250.0 / tela::segundosPorDivisao(base); }

    void trecho(const nucleo::AjustesAquisicao& a) { h.novoTrecho(taxaDe(a.baseTempo), t, 1, a); }

    void adquirir(double segundos) {
        const nucleo::TrechoHist& g = h.trechos().back();
        const auto n = static_cast<std::size_t>(segundos * g.taxa);
        std::array<std::vector<std::uint8_t>, nucleo::kCanais> codigos;
        std::array<const std::uint8_t*, nucleo::kCanais> ponteiros{};
        for (std::size_t c = 0; c < codigos.size(); ++c) {
            const nucleo::CanalAquisicao& canal = g.ajustes.canais[c];
            if (!canal.ligado || !sinais[c]) continue;
            const double e = nucleo::voltsPorDivisao(canal.vdiv) * 8.0 / 255.0;
            codigos[c].resize(n);
            for (std::size_t k = 0; k < n; ++k) {
                const double v = sinais[c](t + static_cast<double>(k) / g.taxa);
                codigos[c][k] = static_cast<std::uint8_t>(std::clamp(std::round(v / e + canal.zero), 0.0, 255.0));
            }
            ponteiros[c] = codigos[c].data();
        }
        h.acrescentar(ponteiros, n);
        t += static_cast<double>(n) / g.taxa;
    }
};

nucleo::Perfil perfilCh1(int vdiv, int zero) {
    nucleo::Perfil p;
    for (nucleo::CanalPerfil& c : p.canais) c.ligado = false;
    p.canais[0] = {.ligado = true, .volt_div = vdiv, .zero = zero, .ponta = 1.0};
    p.disparo_canal = 0;
    p.time_div = 16;
    return p;
}

// Conduz o ajuste como a App: um pedido novo abre um trecho; entre os passos chegam 0,1 s.
struct Conducao {
    int pedidos = 0;
    double segundos = 0.0;
    std::vector<std::pair<int, int>> escalasDoCh1;  // (V/div, zero) de cada pedido
};

Conducao conduzir(AutoAjuste& aj, AparelhoFalso& ap, double maximo = 30.0) {
    Conducao r;
    ap.trecho(aj.alvo.ajustesAquisicao(true));
    while (ap.t < maximo) {
        ap.adquirir(0.1);
        const PassoDoAjuste p = aj.passo(ap.h);
        if (p == PassoDoAjuste::pronto) break;
        if (p == PassoDoAjuste::enviar) {
            ++r.pedidos;
            r.escalasDoCh1.emplace_back(aj.alvo.canais[0].volt_div, aj.alvo.canais[0].zero);
            ap.trecho(aj.alvo.ajustesAquisicao(true));
        }
    }
    r.segundos = ap.t;
    return r;
}

TEST(AutoAjuste, CanalCortadoVaiPara10VPorDivisaoEDepoisEncaixaComFolga) {
    AparelhoFalso ap;
    ap.sinais[0] = quadrada(0.0, 0.5, 1e-3, 0.5e-3);  // 0 a 0,5 V, 1 kHz
    AutoAjuste aj(perfilCh1(3, 127), false);          // 0,02 V/div: a onda corta em cima
    const Conducao c = conduzir(aj, ap);
    ASSERT_GE(c.escalasDoCh1.size(), 2u);
    EXPECT_EQ(c.escalasDoCh1.front(), std::make_pair(11, 127));  // a vista mais larga primeiro
    // 0,5 V mais a folga de 15 % cabem em 8 x 0,1 V; quase todo positivo: zero no primeiro quarto.
    EXPECT_EQ(aj.alvo.canais[0].volt_div, 5);
    EXPECT_GE(aj.alvo.canais[0].zero, 20);
    EXPECT_LE(aj.alvo.canais[0].zero, 32);
    EXPECT_TRUE(aj.ajustado[0]);
    EXPECT_EQ(aj.mudancas, static_cast<int>(c.pedidos));
    // Terminou no primeiro estágio do tempo: 1,5 s depois do último pedido.
    EXPECT_TRUE(aj.disparoAjustado);
    EXPECT_LT(c.segundos, 6.0);
}

TEST(AutoAjuste, EncaixeDosCanaisSobreUmTrechoPronto) {
    struct Caso {
        const char* nome;
        int vdiv, zero;
        bool ajustado, manterVdiv;
        std::uint8_t menor, maior;  // códigos do trecho
        int vdivEsperado, zeroEsperado;
        bool mudou;
    };
    // Com 0,1 V/div e zero 24: e = 0,8 / 255 V por código.
    const Caso casos[] = {
        {"cortado depois de encaixado: um passo e vira o mínimo", 5, 24, true, false, 10, 255, 6, 24, true},
        {"cortado no 10 V/div com zero central: fica, no limite", 11, 127, true, false, 0, 200, 11, 127, false},
        {"cortado antes de encaixar: vista mais larga", 5, 60, false, false, 0, 100, 11, 127, true},
        {"zero a 8 códigos do certo: nada muda", 5, 32, false, false, 33, 190, 5, 32, false},
        {"sem manter o V/div: nunca abaixo de 0,02 V/div", 8, 127, false, false, 127, 128, 3, 103, true},
        {"mantendo o V/div: nunca abaixo do do começo", 8, 127, false, true, 127, 128, 8, 127, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nucleo::Historico h(12);
        h.novoTrecho(1000.0, 0.0, 1, perfilCh1(c.vdiv, c.zero).ajustesAquisicao(true));
        std::vector<std::uint8_t> v(2000, c.menor);
        for (std::size_t k = 0; k < v.size(); k += 2) v[k] = c.maior;
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
        AutoAjuste aj(perfilCh1(c.vdiv, c.zero), c.manterVdiv);
        aj.ajustado[0] = c.ajustado;
        EXPECT_EQ(aj.ajustarCanais(h, 0, 2000, false), c.mudou);
        EXPECT_EQ(aj.alvo.canais[0].volt_div, c.vdivEsperado);
        EXPECT_EQ(aj.alvo.canais[0].zero, c.zeroEsperado);
        if (std::string(c.nome).starts_with("cortado depois")) {
            EXPECT_EQ(aj.vdivMinimo[0], 6);
        }
        EXPECT_EQ(aj.noLimite[0], std::string(c.nome).find("limite") != std::string::npos);
    }
}

TEST(AutoAjuste, PassoEsperaOsAjustesDeTestePulaOComecoEJuntaOsDadosDoEstagio) {
    AparelhoFalso ap;
    ap.sinais[0] = quadrada(0.0, 0.5, 1e-3, 0.5e-3);
    AutoAjuste aj(perfilCh1(5, 24), false);  // já encaixado
    ap.trecho(perfilCh1(7, 24).ajustesAquisicao(true));  // o pedido ainda não chegou
    ap.adquirir(1.0);
    EXPECT_EQ(aj.passo(ap.h), PassoDoAjuste::nada);
    EXPECT_EQ(aj.marco, ap.h.fim());  // o marco é tomado no primeiro passo
    ap.trecho(aj.alvo.ajustesAquisicao(true));
    ap.adquirir(0.64);  // 0,6 s depois dos 50 ms pulados ainda não
    EXPECT_EQ(aj.passo(ap.h), PassoDoAjuste::nada);
    EXPECT_EQ(aj.etapa, tela::etapaCanais);
    ap.adquirir(0.02);
    EXPECT_EQ(aj.passo(ap.h), PassoDoAjuste::nada);  // nada a mudar: vai para o tempo
    EXPECT_EQ(aj.etapa, tela::etapaTempo);
    EXPECT_EQ(aj.passo(ap.h), PassoDoAjuste::nada);  // o tempo pede 1,5 s
    ap.adquirir(0.9);
    EXPECT_EQ(aj.passo(ap.h), PassoDoAjuste::pronto);
    EXPECT_EQ(aj.alvo.disparo_modo, 1);
    EXPECT_DOUBLE_EQ(aj.alvo.janela_s, 0.005);  // três períodos, para cima na série 1-2-5

    // Dez mudanças já feitas: o encaixe fica de fora mesmo com o canal cortado.
    AutoAjuste cheio(perfilCh1(3, 127), false);
    cheio.mudancas = 10;
    AparelhoFalso outro;
    outro.sinais[0] = ap.sinais[0];
    const Conducao c = conduzir(cheio, outro);
    EXPECT_EQ(c.pedidos, 0);
    EXPECT_EQ(cheio.alvo.canais[0].volt_div, 3);
}

struct CasoDoTempo {
    const char* nome;
    Sinal sinal;
    int vdiv, zero, timeDiv;
    bool inverter;
    // esperado
    bool disparo;
    bool subida;
    bool naFalha;
    double janela;
    int timeDivFinal;
    std::string mensagem;
    bool erro;
};

TEST(AutoAjuste, TempoJanelaEDisparo) {
    const CasoDoTempo casos[] = {
        {"pulsos baixos estreitos: borda de descida, dez larguras", quadrada(0.5, 0.0, 1e-3, 50e-6), 5, 24, 16, false,
         true, false, false, 0.0005, 16, "Ajustado: disparo em CH1, 500 µs na tela", false},
        {"invertido: a borda que abre o pulso como aparece", quadrada(0.5, 0.0, 1e-3, 50e-6), 5, 24, 16, true, true,
         true, false, 0.0005, 16, "Ajustado: disparo em CH1, 500 µs na tela", false},
        {"roda 60-2 a 720 rpm: na falha, 1,2 volta", roda(720.0, 0.5), 5, 24, 16, false, true, true, true, 0.1, 16,
         "Ajustado: disparo em CH1, 100 ms na tela", false},
        {"janela de 5 ms com poucas amostras na base do começo: fica a do ajuste",
         quadrada(0.0, 0.5, 1e-3, 0.5e-3), 5, 24, 21, false, true, true, false, 0.005, 16,
         "Ajustado: disparo em CH1, 5 ms na tela", false},
        {"base do começo com amostras de sobra: volta a ela", quadrada(0.0, 0.5, 20e-3, 10e-3), 5, 24, 17, false,
         true, true, false, 0.1, 17, "Ajustado: disparo em CH1, 100 ms na tela", false},
        {"plano perto de 0 V: V/div e zero de volta, sem pulsos", [](double) { return 0.005; }, 7, 100, 16, false,
         false, true, false, 0.05, 16,
         "Ajustado. CH1 quase em 0 V. sem pulsos: tempo e disparo não mudaram", false},
        {"corta até em 10 V/div: nota de erro", quadrada(-50.0, 50.0, 1e-3, 0.5e-3), 11, 127, 16, false, false, true,
         false, 0.05, 16,
         "Ajustado. CH1 passa do limite do aparelho: desligue e confira a ponta. sem pulsos: tempo e disparo não "
         "mudaram",
         true},
    };
    for (const CasoDoTempo& c : casos) {
        SCOPED_TRACE(c.nome);
        AparelhoFalso ap;
        ap.sinais[0] = c.sinal;
        nucleo::Perfil p = perfilCh1(c.vdiv, c.zero);
        p.canais[0].inverter = c.inverter;
        p.time_div = c.timeDiv;
        p.disparo_retencao_s = 0.5;
        AutoAjuste aj(p, false);
        conduzir(aj, ap);
        EXPECT_EQ(aj.disparoAjustado, c.disparo);
        EXPECT_EQ(aj.alvo.disparo_subida, c.subida);
        EXPECT_EQ(aj.alvo.disparo_na_falha, c.naFalha);
        EXPECT_DOUBLE_EQ(aj.alvo.janela_s, c.janela);
        EXPECT_EQ(aj.alvo.time_div, c.timeDivFinal);
        EXPECT_DOUBLE_EQ(aj.alvo.disparo_retencao_s, 0.5);  // o canal do disparo não mudou
        if (std::string(c.nome).starts_with("plano")) {
            EXPECT_EQ(aj.alvo.canais[0].volt_div, 7);
            EXPECT_EQ(aj.alvo.canais[0].zero, 100);
        }
        nucleo::Perfil final = p;
        aj.alvo.copiarVdivTempoDisparo(final);
        const tela::MensagemDoAjuste m = tela::mensagemDoAjuste(aj, final);
        EXPECT_EQ(m.texto, c.mensagem);
        EXPECT_EQ(m.erro, c.erro);
    }
}

TEST(AutoAjuste, CanalDoDisparoEONivelNaEscalaDoCanal) {
    AparelhoFalso ap;
    ap.sinais[1] = quadrada(0.0, 0.5, 2e-3, 1e-3);  // 500 Hz
    ap.sinais[2] = quadrada(0.0, 0.5, 4e-3, 2e-3);  // 250 Hz: o período mais longo ganha
    nucleo::Perfil p = perfilCh1(5, 24);
    p.canais[0].ligado = true;  // CH1, o do disparo do perfil, sem sinal: não vale
    for (std::size_t c = 1; c < 3; ++c) p.canais[c] = p.canais[0];
    p.canais[2].ponta = 10.0;
    p.canais[2].unidade = "bar";
    p.canais[2].volts_por_unidade = 0.5;
    p.canais[2].volts_no_zero = 1.0;
    p.disparo_retencao_s = 0.5;
    ap.sinais[0] = [](double) { return 0.2; };
    AutoAjuste aj(p, false);
    conduzir(aj, ap);
    ASSERT_TRUE(aj.disparoAjustado);
    EXPECT_EQ(aj.alvo.disparo_canal, 2);
    EXPECT_DOUBLE_EQ(aj.alvo.disparo_retencao_s, 0.0);  // outro canal: sem retenção
    // O meio dos níveis, em bar: ((código - zero) x ganho x ponta - 1 V) / 0,5 V por bar.
    const nucleo::CanalPerfil& ch3 = aj.alvo.canais[2];
    const double meio = ch3.zero + 0.25 / (nucleo::voltsPorDivisao(ch3.volt_div) * 8.0 / 255.0);
    EXPECT_NEAR(aj.alvo.disparo_nivel_v, ch3.escala().valor(meio), ch3.escala().ganho);
    EXPECT_DOUBLE_EQ(aj.alvo.janela_s, 0.02);
}

}  // namespace
