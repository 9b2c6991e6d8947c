/*
 * Checks the text shown for numbers, units, measurements and channel labels, with a decimal comma.
 * Plain numbers come first, then values with a prefix chosen by size or by resolution, and then
 * measurements that build on these. Rounding is tested where it changes the prefix or removes a
 * minus sign, and very large values must switch to an exponent. The last part repeats some cases
 * under a process locale that itself uses a comma, where the text must stay the same.
 */
#include "nucleo/formatacao.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <stdexcept>

#include "nucleo/medidas_canal.h"
#include "nucleo/perfil.h"

namespace {

using nucleo::TipoMedida;
using nucleo::ValorComUnidade;

// Compares number and unit separately, so a failure tells whether the digits or the prefix went
// wrong.
void esperar(const ValorComUnidade& v, const std::string& numero, const std::string& unidade) {
    EXPECT_EQ(v.numero, numero);
    EXPECT_EQ(v.unidade, unidade);
}

TEST(Formatacao, Numero) {
    struct Caso {
        double x;
        unsigned decimais;
        const char* esperado;
    };
    // A value that rounds to zero loses its minus sign: -0.0004 with three decimals gives "0,000",
    // but -0.0006 gives "-0,001". The tie 2.5 goes to the even digit, 2.
    const Caso casos[] = {
        {-0.0004, 3, "0,000"}, {-0.0006, 3, "-0,001"}, {1234.5, 1, "1234,5"}, {-0.0, 2, "0,00"},
        {-0.4, 0, "0"},        {-1.0, 0, "-1"},        {2.5, 0, "2"},         {1e-05, 5, "0,00001"},
        {1e-05, 3, "0,000"},   {1234567.0, 0, "1234567"},
    };
    for (const auto& c : casos) EXPECT_EQ(nucleo::formatarNumero(c.x, c.decimais), c.esperado) << c.x;

    // O texto nunca passa de 63 caracteres.
    EXPECT_EQ(nucleo::formatarNumero(0.5, 100000).size(), 63u);
}

// Uma unidade de 1e-300 V leva os valores a 1e300: com expoente e até 6 algarismos,
// nunca dezenas de dígitos, em todas as funções que a tela usa.
TEST(Formatacao, ValoresExtremosComExpoente) {
    struct Caso {
        std::string texto;
        const char* esperado;
    };
    // The exponent begins at 1e15, while 999999999999999 is still written in full. Where the
    // function takes a number of digits, that number holds here too: -1.23456e16 with four becomes
    // "-1,235e16 Hz", with no prefix on the unit.
    const Caso casos[] = {
        {nucleo::formatarNumero(5.123456789e300, 0), "5,12346e300"},
        {nucleo::formatarNumero(-2e300, 3), "-2e300"},
        {nucleo::formatarNumero(1e15, 2), "1e15"},
        {nucleo::formatarNumero(999999999999999.0, 0), "999999999999999"},
        {nucleo::formatarNumero(-1.5e20, 1), "-1,5e20"},
        {nucleo::formatarNumero(1e308 * 10.0, 2), "inf"},
        {nucleo::formatarComPrefixo(3.3e300, "V", 3).texto(), "3,3e300 V"},
        {nucleo::formatarComPrefixo(-1.23456e16, "Hz", 4).texto(), "-1,235e16 Hz"},
        {nucleo::formatarCompacto(2.0e300, "bar"), "2e300 bar"},
        {nucleo::formatarCompacto(1.25e300, "bar"), "1,25e300 bar"},
        {nucleo::formatarPelaResolucao(4.9e300, 3.1e298, "bar").texto(), "4,9e300 bar"},
        {nucleo::formatarPelaResolucao(4.9e300, 3.1e298, "V").texto(), "4,9e300 V"},
        {nucleo::formatarSemZeros(7.0e299), "7e299"},
        {nucleo::formatarSemZerosDecimais(1.000001e200, 3), "1e200"},
        {nucleo::textoEmGraus(2e16, 1), "2e16°"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.texto, c.esperado);
    // Os pequenos seguem nas casas pedidas: arredondam a zero.
    EXPECT_EQ(nucleo::formatarNumero(1e-300, 3), "0,000");
}

TEST(Formatacao, ComPrefixo) {
    esperar(nucleo::formatarComPrefixo(0.0123, "V", 3), "12,3", "mV");
    esperar(nucleo::formatarComPrefixo(0.0, "V", 3), "0,00", "V");
    esperar(nucleo::formatarComPrefixo(-2.5e-7, "s", 3), "-250", "ns");
    // There is no prefix below nano, so 2e-11 s stays in ns and loses digits: 0.02.
    esperar(nucleo::formatarComPrefixo(2e-11, "s", 3), "0,02", "ns");
    esperar(nucleo::formatarComPrefixo(1e-05, "s", 3), "10,0", "\u00B5s");
    // The prefix is chosen after rounding. With four digits 999.97 would become 1000, so it moves
    // up to "1,000" kHz; 999.94 still rounds to 999,9, and 999.95 is the first of these cases to
    // move up.
    esperar(nucleo::formatarComPrefixo(999.97, "Hz", 4), "1,000", "kHz");
    esperar(nucleo::formatarComPrefixo(999.94, "Hz", 4), "999,9", "Hz");
    esperar(nucleo::formatarComPrefixo(999.95, "Hz", 4), "1,000", "kHz");
    // Rounding can also add a digit before the comma, and the decimals shrink to match: 9.996
    // becomes "10,0" and not "10,00".
    esperar(nucleo::formatarComPrefixo(9.996, "V", 3), "10,0", "V");
    esperar(nucleo::formatarComPrefixo(99.96, "V", 3), "100", "V");
    esperar(nucleo::formatarComPrefixo(2.5e9, "Hz", 3), "2,50", "GHz");
    // Giga is the largest prefix, so bigger values just grow in front of it.
    esperar(nucleo::formatarComPrefixo(5e12, "Hz", 3), "5000", "GHz");
    esperar(nucleo::formatarComPrefixo(1.5, "", 1), "2", "");
    EXPECT_EQ(nucleo::formatarComPrefixo(12.0, "V", 3).texto(), "12,0 V");
    EXPECT_EQ((ValorComUnidade{"5", ""}).texto(), "5 ");
}

TEST(Formatacao, CompactoSemZerosETempo) {
    EXPECT_EQ(nucleo::formatarCompacto(1500.0, "Hz"), "1,5 kHz");
    EXPECT_EQ(nucleo::formatarCompacto(2000.0, "Hz"), "2 kHz");
    EXPECT_EQ(nucleo::formatarCompacto(1234.0, "Hz"), "1,234 kHz");
    EXPECT_EQ(nucleo::formatarCompacto(100.0, "V"), "100 V");
    EXPECT_EQ(nucleo::formatarSemZeros(12.5), "12,5");
    // Three significant digits remain, so 150.4 loses its decimal, and the zeros of the integer
    // part in 100 are kept.
    EXPECT_EQ(nucleo::formatarSemZeros(150.4), "150");
    EXPECT_EQ(nucleo::formatarSemZeros(0.0001), "0");
    EXPECT_EQ(nucleo::formatarSemZeros(-0.0001), "0");
    EXPECT_EQ(nucleo::formatarSemZeros(100.0), "100");
    EXPECT_EQ(nucleo::formatarTempo(0.0), "0,00 s");
    EXPECT_EQ(nucleo::formatarTempo(-0.002), "-2,00 ms");
    EXPECT_EQ(nucleo::formatarTempo(0.05), "50,0 ms");
}

TEST(Formatacao, PelaResolucao) {
    // The decimals follow the resolution in the chosen unit: 0.001 V is 1 mV and needs none, while
    // 0.0001 V is 0.1 mV and needs one. The sign of the resolution does not matter.
    esperar(nucleo::formatarPelaResolucao(0.0123, 0.001, "V"), "12", "mV");
    esperar(nucleo::formatarPelaResolucao(0.0123, 0.0001, "V"), "12,3", "mV");
    esperar(nucleo::formatarPelaResolucao(0.0123, -0.0001, "A"), "12,3", "mA");
    // A resolution of 10 mV is too coarse for whole millivolts, so the value stays in volts with
    // two decimals.
    esperar(nucleo::formatarPelaResolucao(0.0123, 0.01, "V"), "0,01", "V");
    // Units such as bar and VA take no prefix, so the same value and resolution as in the first
    // case give "0,012".
    esperar(nucleo::formatarPelaResolucao(0.0123, 0.001, "bar"), "0,012", "bar");
    esperar(nucleo::formatarPelaResolucao(0.0123, 0.001, "VA"), "0,012", "VA");
    esperar(nucleo::formatarPelaResolucao(12.34, 0.5, "V"), "12,3", "V");
    esperar(nucleo::formatarPelaResolucao(12.34, 1.0, "V"), "12", "V");
}

TEST(Formatacao, Medidas) {
    nucleo::MedidasCanal m;
    m.minimo = -0.5;
    m.maximo = 12.25;
    m.frequencia = 999.97;
    m.cicloAlto = 0.253;
    m.pulsoAlto = 0.0025;
    m.tempoSubida = 1.5e-6;
    m.tempoDescida = 3e-5;
    m.periodoAmostra = 1e-6;
    // Taking the type as an int lets the test also pass numbers that match no measurement, such as
    // 20 and -1, which must give dashes.
    const auto medir = [&](int tipo) { return nucleo::formatarMedida(m, static_cast<TipoMedida>(tipo), 0.01, "V"); };
    esperar(medir(0), "-0,50", "V");
    // The difference between maximum and minimum: 12.25 - (-0.5) = 12.75, with the two decimals of
    // the 0.01 resolution.
    esperar(medir(2), "12,75", "V");
    esperar(medir(7), "1,000", "kHz");
    // The period comes from the frequency: 1 / 999.97 s is 1.00003 ms, shown with three digits.
    esperar(medir(8), "1,00", "ms");
    esperar(medir(9), "2,50", "ms");
    esperar(medir(10), "--", "");
    esperar(medir(11), "25,3", "%");
    // A rise of 1.5 µs is shorter than two sample periods of 1 µs, so the text gives that bound
    // instead of the value. The fall of 30 µs is above it and appears as measured.
    esperar(medir(12), "< 2,00", "\u00B5s");
    esperar(medir(13), "30,0", "\u00B5s");
    esperar(medir(20), "--", "");
    esperar(medir(-1), "--", "");

    // Without a frequency there is no period and no duty cycle either, although cicloAlto still
    // holds 0.253.
    m.frequencia = 0.0;
    esperar(medir(7), "--", "");
    esperar(medir(8), "--", "");
    esperar(medir(11), "--", "");
}

TEST(Formatacao, NomesDasMedidas) {
    EXPECT_STREQ(nucleo::nomeDaMedida(TipoMedida::Minimo), "Mínimo");
    EXPECT_STREQ(nucleo::nomeDaMedida(TipoMedida::CicloAlto), "Ciclo em alto");
    EXPECT_STREQ(nucleo::nomeCurtoDaMedida(TipoMedida::CicloAlto), "Ciclo alto");
    EXPECT_STREQ(nucleo::nomeCurtoDaMedida(TipoMedida::NivelAlto), "Alto");
    EXPECT_STREQ(nucleo::nomeDaMedida(TipoMedida::TempoDescida), "Tempo de descida");
    EXPECT_STREQ(nucleo::nomeCurtoDaMedida(TipoMedida::TempoDescida), "Descida");
    EXPECT_STREQ(nucleo::nomeDaMedida(static_cast<TipoMedida>(14)), "");
    // The names must cover the whole range up to kTiposDeMedida, so a new type without a name
    // fails here with its number.
    for (int t = 0; t < nucleo::kTiposDeMedida; ++t)
        EXPECT_STRNE(nucleo::nomeDaMedida(static_cast<TipoMedida>(t)), "") << t;
}

TEST(Formatacao, RotulosDeCanal) {
    nucleo::Perfil perfil;
    perfil.canais[1].nome = "Rotação";
    EXPECT_EQ(nucleo::textoCH(0), "CH1");
    EXPECT_EQ(nucleo::rotuloDoCanal(perfil, 1), "CH2 Rotação");
    // A channel without a name keeps the space after the label. The index counts from 0, so 3 is
    // CH4.
    EXPECT_EQ(nucleo::rotuloDoCanal(perfil, 3), "CH4 ");
}

// Os números da tela não podem mudar com o locale do processo.
class LocaleVirgula : public ::testing::Test {
protected:
    // A default-constructed std::locale is a copy of the global one at that moment, before SetUp
    // changes it.
    std::locale anterior;
    // A null second argument only queries the C locale. The result is copied into a string because
    // later setlocale calls may overwrite the buffer it points to.
    std::string anteriorC = std::setlocale(LC_ALL, nullptr);
    void SetUp() override {
        try {
            // Setting a named global locale in C++ also sets the C locale, so printf-style
            // functions are affected as well. The constructor throws when the system does not have
            // the locale.
            std::locale::global(std::locale("pt_BR.UTF-8"));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "locale pt_BR.UTF-8 não instalado";
        }
        char teste[16];
        // The locale can exist and still use another decimal mark. The test would then prove
        // nothing, so this probe skips it.
        std::snprintf(teste, sizeof teste, "%.1f", 1.5);
        if (std::string(teste) != "1,5") GTEST_SKIP() << "o locale pt_BR.UTF-8 não usa vírgula";
    }
    void TearDown() override {
        std::locale::global(anterior);
        // This comes after the C++ locale is restored, because that step may set the C locale too.
        // Done last, it leaves the exact C setting that was saved.
        std::setlocale(LC_ALL, anteriorC.c_str());
    }
};

// The expected texts equal those of the earlier tests, so a formatter that depended on the decimal
// mark of the locale would show up here.
TEST_F(LocaleVirgula, TelaIgualEmQualquerLocale) {
    EXPECT_EQ(nucleo::formatarNumero(1234.5, 1), "1234,5");
    EXPECT_EQ(nucleo::formatarNumero(-0.0004, 3), "0,000");
    EXPECT_EQ(nucleo::formatarComPrefixo(999.97, "Hz", 4).texto(), "1,000 kHz");
    EXPECT_EQ(nucleo::formatarCompacto(1500.0, "Hz"), "1,5 kHz");
    EXPECT_EQ(nucleo::formatarSemZeros(12.5), "12,5");
}

}  // namespace
