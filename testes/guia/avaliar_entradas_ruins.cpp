// Os tipos dos sensores de rotação, dos comandos e da bateria diante de canais desligados e de
// uma taxa que não dá amostras.
#include <gtest/gtest.h>

#include <limits>

#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"

namespace {

TEST(AvaliarGuia, CanaisDesligadosChegamAAvaliacao) {
    const struct {
        int tipo;
        const char* resultado;
    } casos[] = {
        {nucleo::guiaSensorHall, "CH2 desligado"},         {nucleo::guiaSensorIndutivo, "CH2 desligado"},
        {nucleo::guiaComandoBico, "Falta um canal do teste"}, {nucleo::guiaBobinaTipoA, "Falta um canal do teste"},
        {nucleo::guiaBobinaTipoB, "Falta um canal do teste"}, {nucleo::guiaBicoEBobina, "Falta um canal do teste"},
        {nucleo::guiaBateria, "CH3 desligado"},
    };
    for (const auto& c : casos) {
        const nucleo::ResultadoGuia r = nucleo::avaliarGuia(c.tipo, nucleo::EntradaGuia{});
        EXPECT_EQ(r.resultado, c.resultado) << c.tipo;
        EXPECT_EQ(r.nota, 2) << c.tipo;
        EXPECT_FALSE(r.conclusivo) << c.tipo;
    }
}

// Um arquivo estragado pode trazer qualquer taxa: nenhum tipo conclui nada sem amostras no tempo.
TEST(AvaliarGuia, TaxaQueNaoDaAmostras) {
    nucleo::EntradaGuia e;
    for (auto& canal : e.canais) {
        canal.assign(100'000, 100);
        for (std::size_t i = 0; i < canal.size(); i += 100) canal[i] = 200;
    }
    for (double taxa : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        e.taxa = taxa;
        for (int tipo = nucleo::guiaSensorHall; tipo <= nucleo::guiaBateria; ++tipo) {
            const nucleo::ResultadoGuia r = nucleo::avaliarGuia(tipo, e);
            EXPECT_EQ(r.nota, 2) << tipo << " " << taxa << " " << r.resultado;
            EXPECT_FALSE(r.conclusivo) << tipo << " " << taxa << " " << r.resultado;
        }
    }
}

}  // namespace
