/*
 * Checks the helpers around trends that need no signal: which trends a profile starts with, how a
 * key or a point in time is looked up, and how a value is written for the screen. Each test runs a
 * table or short list through a free function and compares the result exactly, order included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analise/medidas/tendencia.h"

using nucleo::ChavesDeTendencia;
using nucleo::Perfil;

namespace {

// Channels that are not listed keep the defaults of Perfil, and canal must be a valid index
// because it is used unchecked.
Perfil perfilCom(double janela, std::vector<std::pair<int, std::string>> canais, int disparo = 0, bool subida = true) {
    Perfil p;
    p.janela_s = janela;
    p.disparo_canal = disparo;
    p.disparo_subida = subida;
    for (auto& [canal, nome] : canais) {
        p.canais[static_cast<std::size_t>(canal)].ligado = true;
        p.canais[static_cast<std::size_t>(canal)].nome = nome;
    }
    return p;
}

TEST(TendenciasPadrao, PelaJanelaPelosNomesEPeloDisparo) {
    struct Caso {
        Perfil perfil;
        ChavesDeTendencia esperado;
    };
    // Each expected pair is channel, then trend type. With the trigger on channel 1 falling, that
    // channel gets types 1 and 3; on channel 3 rising, it gets 2 and 3. The list stops at four:
    // three channels named "Calibração" would ask for six, and channel 2 is left out. With no
    // channel on, it is empty.
    const Caso casos[] = {
        {perfilCom(2.0, {{0, "Bateria"}, {1, "Terra do motor"}}), {{0, 7}, {1, 8}}},
        {perfilCom(1.0, {{2, "Bomba de combustível"}}), {{2, 6}}},
        {perfilCom(0.1, {{0, "Calibração"}}), {{0, 4}, {0, 5}}},
        {perfilCom(0.1, {{0, "Calibração do sensor"}}, 1), {{0, 6}}},  // nada escolhido: o primeiro ligado
        {perfilCom(0.05, {{0, "Virabrequim"}, {1, "Fase"}}, 0), {{0, 0}, {0, 1}}},
        {perfilCom(0.05, {{0, "Sensor de virabrequim"}, {1, "Fase"}}, 1, false), {{0, 0}, {1, 1}, {1, 3}}},
        {perfilCom(0.05, {{1, "Bico"}, {3, "Bobina"}}, 3, true), {{3, 2}, {3, 3}}},
        {perfilCom(0.05, {{0, "Calibração"}, {1, "Calibração"}, {2, "Calibração"}}), {{0, 4}, {0, 5}, {1, 4}, {1, 5}}},
        {perfilCom(2.0, {}), {}},
    };
    for (const Caso& caso : casos) EXPECT_EQ(nucleo::tendenciasPadrao(caso.perfil), caso.esperado);
}

TEST(TendenciaTipos, AcharChaveEPontoNoTempo) {
    // {0, 1} appears twice on purpose: the search returns the first match, and starting one past
    // it finds the next. A missing key gives the end iterator.
    const ChavesDeTendencia chaves = {{0, 1}, {1, 0}, {0, 1}};
    EXPECT_EQ(nucleo::acharTendencia(chaves.begin(), chaves.end(), {0, 1}), chaves.begin());
    EXPECT_EQ(nucleo::acharTendencia(chaves.begin() + 1, chaves.end(), {0, 1}), chaves.begin() + 2);
    EXPECT_EQ(nucleo::acharTendencia(chaves.begin(), chaves.end(), {1, 1}), chaves.end());

    // The result is the first point at or after the given time, which relies on points sorted by
    // time. Of the two at 0.2 the earlier is returned, and a time past the last point gives the
    // end.
    const nucleo::PontosDeTendencia pontos = {{0.1, 1.0, true}, {0.2, 2.0, false}, {0.2, 3.0, false}, {0.5, 4.0, false}};
    EXPECT_EQ(nucleo::buscarPontoNoTempo(pontos.begin(), pontos.end(), 0.2), pontos.begin() + 1);
    EXPECT_EQ(nucleo::buscarPontoNoTempo(pontos.begin(), pontos.end(), 0.0), pontos.begin());
    EXPECT_EQ(nucleo::buscarPontoNoTempo(pontos.begin(), pontos.end(), 0.6), pontos.end());
}

TEST(TendenciaTipos, TextoDoValorPorTipo) {
    struct Caso {
        int tipo;
        double valor;
        double ganho;
        const char* unidade;
        const char* texto;
    };
    // For types 6 to 8 the gain sets the decimals: 3.21 with a gain of 0.001 is written 3,210, and
    // 0.0123 becomes 12 mV at 0.001 but 12,3 mA at 0.0001. The lower types bring their own unit,
    // so gain and unit stay blank there. Type 9 yields an empty text.
    const Caso casos[] = {
        {0, 1234.6, 0.0, "", "1235 rpm"},
        {1, 45.2e-6, 0.0, "", "45,2 µs"},
        {3, 0.0125, 0.0, "", "12,5 ms"},
        {4, 1500.0, 0.0, "", "1,500 kHz"},
        {5, 20.04, 0.0, "", "20,0 %"},
        {6, 12.3456, 0.0314, "V", "12,35 V"},
        {7, 0.0123, 0.001, "V", "12 mV"},
        {8, 0.0123, 0.0001, "A", "12,3 mA"},
        {6, 3.21, 0.001, "bar", "3,210 bar"},
        {9, 1.0, 1.0, "V", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(nucleo::textoDaTendencia(c.tipo, c.valor, c.ganho, c.unidade), c.texto);
}

}  // namespace
