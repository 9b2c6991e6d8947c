#include "nucleo/medidas_canal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using nucleo::CanalBorda;
using nucleo::Escala;
using nucleo::MedidasCanal;

namespace {

using Codigos = std::vector<std::uint8_t>;

const Escala identidade{1.0, 0.0};
const Escala escalaPonta{0.5 * 8 / 255 * 10, -127 * (0.5 * 8 / 255 * 10)};  // 0,5 V/div, x10, zero 127

// Onda quadrada que começa no nível alto: 'alto' amostras altas e o resto do período baixo.
Codigos quadrada(std::size_t periodo, std::size_t alto, std::size_t periodos, std::uint8_t baixo = 50,
                 std::uint8_t nivelAlto = 200) {
    Codigos c(periodo * periodos);
    for (std::size_t i = 0; i < c.size(); ++i) c[i] = i % periodo < alto ? nivelAlto : baixo;
    return c;
}

// Gerador pseudoaleatório fixo para ruído reproduzível.
struct Ruido {
    std::uint32_t estado = 12345;
    int operator()(int amplitude) {
        estado = estado * 1664525u + 1013904223u;
        return static_cast<int>((estado >> 16) % static_cast<std::uint32_t>(2 * amplitude + 1)) - amplitude;
    }
};

}  // namespace

TEST(MedirCanal, TrechoVazioDaRegistroZerado) {
    const MedidasCanal m = nucleo::medirCanal({}, 1e6, escalaPonta);
    EXPECT_EQ(m.minimo, 0.0);
    EXPECT_EQ(m.maximo, 0.0);
    EXPECT_EQ(m.media, 0.0);
    EXPECT_EQ(m.rms, 0.0);
    EXPECT_EQ(m.nivelBaixo, 0.0);
    EXPECT_EQ(m.nivelAlto, 0.0);
    EXPECT_EQ(m.frequencia, 0.0);
    EXPECT_EQ(m.periodoAmostra, 0.0);
    EXPECT_EQ(m.periodos, 0);
    EXPECT_FALSE(m.saturado);
    EXPECT_EQ(m.amostras, 0u);
    const MedidasCanal s = nucleo::medirSerie({}, 1e6);
    EXPECT_EQ(s.maximo, 0.0);
    EXPECT_EQ(s.rms, 0.0);
}

TEST(MedirCanal, TrechoConstanteSoTemNiveis) {
    const Codigos c(1000, 128);
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, escalaPonta);
    const double v = 128 * escalaPonta.ganho + escalaPonta.deslocamento;
    EXPECT_DOUBLE_EQ(m.minimo, v);
    EXPECT_DOUBLE_EQ(m.maximo, v);
    EXPECT_DOUBLE_EQ(m.nivelBaixo, v);
    EXPECT_DOUBLE_EQ(m.nivelAlto, v);
    EXPECT_DOUBLE_EQ(m.media, v);
    EXPECT_DOUBLE_EQ(m.rms, v);
    EXPECT_EQ(m.frequencia, 0.0);
    EXPECT_EQ(m.periodoAmostra, 0.0);
    EXPECT_EQ(m.amostras, 1000u);
    EXPECT_FALSE(m.saturado);

    const std::vector<double> serie(500, 2.5);
    const MedidasCanal s = nucleo::medirSerie(serie, 1e6);
    EXPECT_EQ(s.nivelBaixo, 2.5);
    EXPECT_EQ(s.nivelAlto, 2.5);
    EXPECT_EQ(s.frequencia, 0.0);
    EXPECT_EQ(s.periodoAmostra, 0.0);
}

// 1 kHz a 1 MSa/s com 25 % em alto; começa alto, então a primeira descida não é pulso.
TEST(MedirCanal, QuadradaDe1kHzCom25PorCentoExata) {
    const Codigos c = quadrada(1000, 250, 10);
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, identidade);
    EXPECT_DOUBLE_EQ(m.nivelBaixo, 50.0);
    EXPECT_DOUBLE_EQ(m.nivelAlto, 200.0);
    EXPECT_DOUBLE_EQ(m.media, 50 + 150 * 0.25);
    EXPECT_DOUBLE_EQ(m.frequencia, 1000.0);
    EXPECT_DOUBLE_EQ(m.cicloAlto, 0.25);
    EXPECT_DOUBLE_EQ(m.menorPeriodo, 1e-3);
    EXPECT_DOUBLE_EQ(m.maiorPeriodo, 1e-3);
    EXPECT_DOUBLE_EQ(m.pulsoAlto, 250e-6);
    EXPECT_DOUBLE_EQ(m.pulsoBaixo, 750e-6);
    EXPECT_EQ(m.periodos, 8);  // subidas em 999,5 ... 8999,5
    EXPECT_DOUBLE_EQ(m.periodoAmostra, 1e-6);
    EXPECT_NEAR(m.tempoSubida, 0.8e-6, 1e-15);  // salto numa amostra: 10 % a 90 % interpolados
}

TEST(MedirCanal, QuadradaComEscalaRealEInvertida) {
    const Codigos c = quadrada(1000, 250, 10);
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, escalaPonta);
    EXPECT_NEAR(m.frequencia, 1000.0, 1e-9);
    EXPECT_NEAR(m.cicloAlto, 0.25, 1e-12);
    EXPECT_NEAR(m.pulsoAlto, 250e-6, 1e-15);
    EXPECT_NEAR(m.nivelAlto, 200 * escalaPonta.ganho + escalaPonta.deslocamento, 1e-12);

    // Escala invertida: os níveis continuam em ordem e o pulso alto em códigos vira baixo.
    const Escala invertida{-escalaPonta.ganho, -escalaPonta.deslocamento};
    const MedidasCanal i = nucleo::medirCanal(c, 1e6, invertida);
    EXPECT_LT(i.minimo, i.maximo);
    EXPECT_LT(i.nivelBaixo, i.nivelAlto);
    EXPECT_NEAR(i.nivelBaixo, -m.nivelAlto, 1e-12);
    EXPECT_NEAR(i.frequencia, 1000.0, 1e-9);
    EXPECT_NEAR(i.cicloAlto, 0.75, 1e-12);
    EXPECT_NEAR(i.pulsoBaixo, 250e-6, 1e-15);
    EXPECT_NEAR(i.pulsoAlto, 750e-6, 1e-15);
}

TEST(MedirCanal, DistanciaEntreNiveisDecideOQueSeMede) {
    struct Caso {
        std::uint8_t baixo, alto;
        bool temFrequencia, temSubida;
    };
    const Caso casos[] = {
        {120, 126, false, false},  // 6 códigos: só estatística
        {100, 112, true, false},   // 12 códigos: tempos, sem subida/descida
        {100, 120, true, true},    // 20 códigos: tudo
    };
    for (const Caso& caso : casos) {
        // Rampas de 4 amostras para que haja amostras entre 10 % e 90 %.
        Codigos c;
        for (int p = 0; p < 6; ++p) {
            for (int k = 0; k < 4; ++k) c.push_back(static_cast<std::uint8_t>(caso.baixo + (caso.alto - caso.baixo) * k / 4));
            c.insert(c.end(), 200, caso.alto);
            for (int k = 0; k < 4; ++k) c.push_back(static_cast<std::uint8_t>(caso.alto - (caso.alto - caso.baixo) * k / 4));
            c.insert(c.end(), 200, caso.baixo);
        }
        const MedidasCanal m = nucleo::medirCanal(c, 1e5, identidade);
        EXPECT_EQ(m.frequencia > 0, caso.temFrequencia) << int(caso.baixo) << "-" << int(caso.alto);
        EXPECT_EQ(m.tempoSubida > 0, caso.temSubida) << int(caso.baixo) << "-" << int(caso.alto);
        EXPECT_EQ(m.tempoDescida > 0, caso.temSubida) << int(caso.baixo) << "-" << int(caso.alto);
        EXPECT_NEAR(m.nivelBaixo, caso.baixo, 0.05);
        EXPECT_NEAR(m.nivelAlto, caso.alto, 0.05);
    }
}

// Subida de 2 códigos por amostra e descida de 3, de 50 a 200: 10 % = 65, 90 % = 185.
TEST(MedirCanal, SubidaEDescidaNumaRampaConhecida) {
    Codigos c;
    for (int ciclo = 0; ciclo < 4; ++ciclo) {
        c.insert(c.end(), 300, 50);
        for (int v = 52; v < 200; v += 2) c.push_back(static_cast<std::uint8_t>(v));
        c.insert(c.end(), 300, 200);
        for (int v = 197; v > 50; v -= 3) c.push_back(static_cast<std::uint8_t>(v));
    }
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, identidade);
    EXPECT_DOUBLE_EQ(m.nivelBaixo, 50.0);
    EXPECT_DOUBLE_EQ(m.nivelAlto, 200.0);
    EXPECT_DOUBLE_EQ(m.tempoSubida, 60e-6);   // 65 entre 64 e 66, 185 entre 184 e 186
    EXPECT_DOUBLE_EQ(m.tempoDescida, 40e-6);  // 185 e 65 caem em amostras
    EXPECT_EQ(m.periodos, 3);

    // A mesma rampa em volts dá os mesmos tempos pela série.
    std::vector<double> volts(c.begin(), c.end());
    for (double& v : volts) v = v * 0.01 - 1.27;
    const MedidasCanal s = nucleo::medirSerie(volts, 1e6);
    EXPECT_GT(s.tempoSubida, 55e-6);
    EXPECT_LT(s.tempoSubida, 65e-6);
    EXPECT_EQ(s.periodos, 3);
}

TEST(MedirCanal, RuidoPertoDoNivelMedioNaoCriaBordas) {
    Ruido ruido;
    Codigos c;
    for (int p = 0; p < 20; ++p) {
        for (int k = 0; k < 700; ++k) c.push_back(static_cast<std::uint8_t>(50 + ruido(5)));
        // Tremor de +-10 % da faixa em volta do meio (125 +- 15) antes de cada subida.
        for (int k = 0; k < 50; ++k) c.push_back(static_cast<std::uint8_t>(125 + ruido(15)));
        for (int k = 0; k < 250; ++k) c.push_back(static_cast<std::uint8_t>(200 + ruido(5)));
    }
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, identidade);
    EXPECT_NEAR(m.nivelBaixo, 50.0, 5.0);
    EXPECT_NEAR(m.nivelAlto, 200.0, 5.0);
    EXPECT_EQ(m.periodos, 19);
    EXPECT_NEAR(m.frequencia, 1000.0, 20.0);
    EXPECT_NEAR(m.menorPeriodo, 1e-3, 60e-6);
    EXPECT_NEAR(m.maiorPeriodo, 1e-3, 60e-6);

    const std::vector<double> bordas = nucleo::instantesDeBorda(CanalBorda{c, identidade, true}, 1e6);
    EXPECT_EQ(bordas.size(), 20u);
    for (std::size_t i = 0; i < bordas.size(); ++i) {
        EXPECT_GE(bordas[i], 1000.0 * i + 700 - 1);
        EXPECT_LE(bordas[i], 1000.0 * i + 750);
    }
}

TEST(MedirCanal, SaturacaoContaSoOsExtremos) {
    Codigos c = {0, 0, 1, 128, 254, 255, 255, 255};
    const MedidasCanal m = nucleo::medirCanal(c, 1e6, identidade);
    EXPECT_TRUE(m.saturado);
    EXPECT_EQ(m.amostrasSaturadas, 5u);
    EXPECT_EQ(m.amostras, 8u);
    const MedidasCanal n = nucleo::medirCanal(Codigos{1, 128, 254}, 1e6, identidade);
    EXPECT_FALSE(n.saturado);
    EXPECT_EQ(n.amostrasSaturadas, 0u);
}

TEST(MedirSerie, QuadradaEmVolts) {
    std::vector<double> v;
    for (std::uint8_t c : quadrada(100, 30, 20)) v.push_back(c == 200 ? 12.0 : 0.5);
    const MedidasCanal m = nucleo::medirSerie(v, 1e4);
    EXPECT_DOUBLE_EQ(m.nivelBaixo, 0.5);
    EXPECT_DOUBLE_EQ(m.nivelAlto, 12.0);
    EXPECT_DOUBLE_EQ(m.frequencia, 100.0);
    EXPECT_DOUBLE_EQ(m.cicloAlto, 0.3);
    EXPECT_DOUBLE_EQ(m.pulsoAlto, 3e-3);
    EXPECT_DOUBLE_EQ(m.pulsoBaixo, 7e-3);
    EXPECT_FALSE(m.saturado);
    EXPECT_EQ(m.amostras, 0u);
    // Taxa inválida: só estatística e níveis.
    const MedidasCanal s = nucleo::medirSerie(v, 0.0);
    EXPECT_EQ(s.frequencia, 0.0);
    EXPECT_DOUBLE_EQ(s.nivelAlto, 12.0);
}

TEST(MedirSerie, RemedirTemposComOutrosNiveis) {
    // um pico de 30 V no começo de cada nível alto faz o histograma achar 12 V e 30 V
    std::vector<double> v;
    for (std::uint8_t c : quadrada(100, 70, 20)) v.push_back(c == 200 ? 12.0 : 0.5);
    for (std::size_t i = 0; i < v.size(); i += 100) v[i] = 30.0;
    MedidasCanal m = nucleo::medirSerie(v, 1e4);
    EXPECT_DOUBLE_EQ(m.nivelBaixo, 12.0);
    m.nivelBaixo = 0.5;
    m.nivelAlto = 12.0;
    nucleo::remedirTempos(v, 1e4, m);
    EXPECT_NEAR(m.frequencia, 100.0, 1e-9);
    EXPECT_NEAR(m.cicloAlto, 0.7, 0.005);  // o pico junto da subida adianta a borda interpolada
    EXPECT_EQ(m.periodos, 18);
    EXPECT_DOUBLE_EQ(m.maximo, 30.0);  // o resto fica
    nucleo::remedirTempos(v, 0.0, m);
    EXPECT_EQ(m.frequencia, 0.0);
    EXPECT_EQ(m.periodos, 0);
}

TEST(InstantesDeBorda, BordasLimpasNasPosicoesInterpoladas) {
    const Codigos c = quadrada(1000, 250, 3);  // alto em 0..249, 1000..1249, 2000..2249
    const auto subidas = nucleo::instantesDeBorda(CanalBorda{c, identidade, true}, 1e6);
    ASSERT_EQ(subidas.size(), 2u);  // a primeira subida não foi precedida de nível baixo
    EXPECT_DOUBLE_EQ(subidas[0], 999.5);
    EXPECT_DOUBLE_EQ(subidas[1], 1999.5);
    const auto descidas = nucleo::instantesDeBorda(CanalBorda{c, identidade, false}, 1e6);
    ASSERT_EQ(descidas.size(), 3u);
    EXPECT_DOUBLE_EQ(descidas[0], 249.5);
    EXPECT_DOUBLE_EQ(descidas[2], 2249.5);
    // Níveis a menos de 8 códigos: nenhuma borda.
    EXPECT_TRUE(nucleo::instantesDeBorda(CanalBorda{quadrada(100, 50, 5, 100, 107), identidade, true}, 1e6).empty());
    EXPECT_TRUE(nucleo::instantesDeBorda(CanalBorda{{}, identidade, true}, 1e6).empty());
}

namespace {

// Trecho baixo com subidas (uma amostra) nas posições dadas; cada pulso dura 5 amostras.
Codigos comSubidas(std::initializer_list<int> posicoes, std::size_t tamanho = 200) {
    Codigos c(tamanho, 50);
    for (int p : posicoes)
        for (int k = p; k < p + 5; ++k) c[k] = 200;
    return c;
}

}  // namespace

TEST(MedirAtraso, ParesDeBordas) {
    const Codigos a = comSubidas({10, 110});
    const Codigos b = comSubidas({40, 140});
    nucleo::MedidasAtraso r = nucleo::medirAtraso({a, identidade, true}, {b, identidade, true}, 1000.0);
    EXPECT_EQ(r.quantidade, 2);
    EXPECT_NEAR(r.media, 0.03, 1e-12);
    EXPECT_NEAR(r.minimo, 0.03, 1e-12);
    EXPECT_NEAR(r.maximo, 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(r.resolucao, 1e-3);

    // B só em 120: para A em 10 a borda de B vem depois da próxima de A.
    const Codigos b2 = comSubidas({120});
    r = nucleo::medirAtraso({a, identidade, true}, {b2, identidade, true}, 1000.0);
    EXPECT_EQ(r.quantidade, 1);
    EXPECT_NEAR(r.media, 0.01, 1e-12);

    // Descida de A (fim do pulso, 5 amostras depois) até a subida de B.
    r = nucleo::medirAtraso({a, identidade, false}, {b, identidade, true}, 1000.0);
    EXPECT_EQ(r.quantidade, 2);
    EXPECT_NEAR(r.media, 0.025, 1e-12);

    r = nucleo::medirAtraso({a, identidade, true}, {b, identidade, true}, 0.0);
    EXPECT_EQ(r.quantidade, 0);
    EXPECT_EQ(r.resolucao, 0.0);
}

TEST(PulsosDoCanal, PulsosBaixosEmNivelAlto) {
    // Nível alto com quedas de 20 amostras; começa e termina dentro de um pulso.
    Codigos c(1000, 180);
    auto queda = [&](int de, int ate) {
        for (int k = de; k < ate; ++k) c[k] = 30;
    };
    queda(0, 10);
    queda(200, 220);
    queda(500, 520);
    queda(990, 1000);
    bool paraBaixo = false;
    const auto pulsos = nucleo::pulsosDoCanal(c, 1000.0, false, paraBaixo);
    EXPECT_TRUE(paraBaixo);
    ASSERT_EQ(pulsos.size(), 2u);
    EXPECT_DOUBLE_EQ(pulsos[0].inicio, 0.1995);
    EXPECT_DOUBLE_EQ(pulsos[0].largura, 0.020);
    EXPECT_DOUBLE_EQ(pulsos[1].inicio, 0.4995);
    EXPECT_FALSE(pulsos[1].corrigido);

    // Com a escala invertida as mesmas quedas aparecem como pulsos altos.
    paraBaixo = true;
    EXPECT_EQ(nucleo::pulsosDoCanal(c, 1000.0, true, paraBaixo).size(), 2u);
    EXPECT_FALSE(paraBaixo);

    // Pulsos altos em nível baixo.
    Codigos d(1000, 30);
    for (int k = 300; k < 340; ++k) d[k] = 180;
    const auto altos = nucleo::pulsosDoCanal(d, 1000.0, false, paraBaixo);
    EXPECT_FALSE(paraBaixo);
    ASSERT_EQ(altos.size(), 1u);
    EXPECT_DOUBLE_EQ(altos[0].largura, 0.040);
}

TEST(PulsosDoCanal, FaixaCurtaNaoMexeNoIndicador) {
    const Codigos c = quadrada(100, 20, 5, 100, 111);  // 11 códigos
    for (bool preset : {false, true}) {
        bool paraBaixo = preset;
        EXPECT_TRUE(nucleo::pulsosDoCanal(c, 1000.0, false, paraBaixo).empty());
        EXPECT_EQ(paraBaixo, preset);
    }
    bool paraBaixo = true;
    EXPECT_TRUE(nucleo::pulsosDoCanal({}, 1000.0, false, paraBaixo).empty());
    EXPECT_TRUE(paraBaixo);
}
