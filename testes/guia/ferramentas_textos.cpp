/*
 * Checks the two ways a guided test reaches the user: the verdict stored in a result and the
 * measured numbers turned into text. The first test calls definirVeredito twice on one
 * ResultadoGuia, so the second call shows what is replaced and what stays. The second runs a table
 * of formatter, value and expected string, then two single checks, with decimal commas and units
 * compared to the last character.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "guia/ferramentas_guia.h"
#include "testes/guia/resultado_impresso.h"

namespace {

TEST(DefinirVeredito, PoeOsCamposELevaALista) {
    nucleo::ResultadoGuia r;
    r.linhas.push_back({1, "Motor girando", "1000 rpm", "confirmado pelo CH2"});
    std::vector<std::string> procurar{"Conector", "Fio"};
    nucleo::definirVeredito(r, 3, true, "Falhou", "Porque sim.", std::move(procurar));
    // The caller's vector ends up empty only if its contents were moved into the result and not
    // copied.
    EXPECT_TRUE(procurar.empty());
    EXPECT_EQ(r.nota, 3);
    EXPECT_TRUE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Falhou");
    EXPECT_EQ(r.explicacao, "Porque sim.");
    EXPECT_EQ(r.procurar, (std::vector<std::string>{"Conector", "Fio"}));
    EXPECT_EQ(r.linhas.size(), 1u);

    // A última chamada vale.
    nucleo::definirVeredito(r, 1, false, "Bom", "", {});
    EXPECT_EQ(r.nota, 1);
    EXPECT_FALSE(r.conclusivo);
    EXPECT_EQ(r.resultado, "Bom");
    EXPECT_TRUE(r.explicacao.empty() && r.procurar.empty());
    // The measurement row outlives both calls: a verdict replaces its own five fields and leaves
    // the rows alone.
    EXPECT_EQ(r.linhas.size(), 1u);
}

TEST(TextosDaGuia, CasasEscolhidasAntesDeArredondar) {
    struct Caso {
        std::function<std::string(double)> texto;
        double valor;
        const char* esperado;
    };
    const auto amperes = [](double x) { return nucleo::textoAmperes(x); };
    const auto porcento = [](double x) { return nucleo::textoPorcentoGuia(x); };
    const auto tempo = [](double x) { return nucleo::textoTempo(x); };
    const auto volts = [](double x) { return nucleo::textoVolts(x); };
    // Binds the limit at 15.0 so this formatter fits the one-argument signature of the table.
    const auto ate15 = [](double x) { return nucleo::textoVoltsAteLimite(15.0, x); };
    // The raw value picks the decimals: 9.96 is below 10, keeps one and prints "10,0 A", while
    // 10.0 prints "10 A". For time, 999.96 µs already moves up to ms, but 999.9 µs stays and
    // rounds to "1000 µs". A rounded zero loses its minus sign, and the limit counts as exceeded
    // at exactly 15.0.
    const Caso casos[] = {
        {amperes, 9.96, "10,0 A"},
        {amperes, 10.0, "10 A"},
        {amperes, 9.94, "9,9 A"},
        {amperes, 250.4, "250 A"},
        {porcento, 0.0999, "10,0%"},
        {porcento, 0.1, "10%"},
        {porcento, 0.05, "5,0%"},
        {porcento, 0.256, "26%"},
        {tempo, 0.00099996, "1,00 ms"},
        {tempo, 0.0009999, "1000 µs"},
        {tempo, 0.0, "0,00 s"},
        {tempo, -0.002, "-2,00 ms"},
        {tempo, 0.0123, "12,3 ms"},
        {tempo, 0.123, "123 ms"},
        {tempo, 2.5, "2,50 s"},
        {tempo, 1e-12, "0,00 ns"},
        {tempo, 3e9, "3,00 Gs"},
        {volts, 12.64, "12,6 V"},
        {volts, -0.04, "0,0 V"},
        {ate15, 15.0, "acima de 15,00 V"},
        {ate15, 16.2, "acima de 15,00 V"},
        {ate15, 14.996, "15,00 V"},
        {ate15, 13.5, "13,50 V"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.texto(c.valor), c.esperado) << c.valor;
    EXPECT_EQ(nucleo::textoRpm(850.4), "850 rpm");
    // O por cento das análises de perfil continua sem casa.
    EXPECT_EQ(nucleo::textoPorcento(0.05), "5%");
}

}  // namespace
