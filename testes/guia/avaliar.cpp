/*
 * Checks the starting values of a guide's input and result, and that a type outside the catalogue
 * yields that untouched starting result.
 */
#include "guia/avaliar_guia.h"

#include <gtest/gtest.h>

#include <climits>

#include "testes/guia/resultado_impresso.h"

namespace {

TEST(ResultadoGuia, EstadoInicialEEntradaPadrao) {
    const nucleo::ResultadoGuia r;
    // Together with conclusivo false, this is what a caller sees when an evaluation fills in
    // nothing.
    EXPECT_EQ(r.nota, 2);
    EXPECT_FALSE(r.conclusivo);
    EXPECT_TRUE(r.resultado.empty() && r.explicacao.empty() && r.procurar.empty() && r.linhas.empty());
    EXPECT_EQ(r.instante, 0.0);
    EXPECT_TRUE(r.fases.empty());

    const nucleo::EntradaGuia e;
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_TRUE(e.canais[c].empty());
        EXPECT_EQ(e.escalas[c].ganho, 1.0);
        EXPECT_EQ(e.escalas[c].deslocamento, 0.0);
    }
    EXPECT_EQ(e.taxa, 1.0);
    EXPECT_FALSE(e.interrompida || e.carro);
    EXPECT_TRUE(e.tempos.empty());
    EXPECT_EQ(e.motor.cilindros, 4);
    EXPECT_TRUE(e.motor.ordem.empty() && e.motor.angulos.empty());
}

TEST(AvaliarGuia, TipoForaDoCatalogoDaOResultadoInicial) {
    nucleo::EntradaGuia e;
    // A filled channel and a real rate make sure that the type, not an empty input, causes the
    // starting result.
    e.canais[1] = std::vector<std::uint8_t>(1000, 128);
    e.taxa = 1e6;
    for (int tipo : {-1, 11, INT_MIN, INT_MAX}) EXPECT_EQ(nucleo::avaliarGuia(tipo, e), nucleo::ResultadoGuia{}) << tipo;
}

}  // namespace
