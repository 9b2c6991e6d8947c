/*
 * Compares the number readers with the results C gives for the same text, including signs, blanks,
 * overflow, hexadecimal prefixes, infinities and NaN. One table runs each text through the
 * integer, real and hexadecimal readers. A second one covers the reader that tells a real zero
 * apart from text with no number.
 */
#include "nucleo/numeros_c.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Caso {
    std::string texto;
    std::int32_t atoi;
    double atof;  // NaN: espera NaN
    std::uint32_t hex;
};

// O mesmo texto pelas três leituras, com o que atoi, atof e strtoul(base 16, unsigned
// long de 32 bits) dão no locale "C".
TEST(NumerosC, ComoAsFuncoesDoC) {
    // Four hundred zeros push the value past the range of a double, about 1.8e308, unless an
    // exponent brings it back: 1 followed by them and e-800 is 1e-400, which becomes 0.
    const std::string zeros(400, '0');
    // The hexadecimal column reads the same characters in base 16, so 1e is 0x1E. A minus sign
    // wraps modulo 2^32: -12 is 0 - 0x12 = 0xFFFFFFEE. Values too big for 32 bits saturate at
    // 0xFFFFFFFF, even with a minus.
    const Caso casos[] = {
        {"", 0, 0.0, 0},
        {"  42abc", 42, 42.0, 0x42ABC},
        {"\t\n\v\f\r 9", 9, 9.0, 9},
        {"+7", 7, 7.0, 7},
        {"-12", -12, -12.0, 0xFFFFFFEEu},
        {"+-3", 0, 0.0, 0},
        {"--3", 0, 0.0, 0},
        {"2147483647", kMax, 2147483647.0, 0xFFFFFFFFu},
        {"2147483648", kMax, 2147483648.0, 0xFFFFFFFFu},
        {"-2147483648", kMin, -2147483648.0, 0xFFFFFFFFu},
        {"-99999999999", kMin, -99999999999.0, 0xFFFFFFFFu},
        {"1" + zeros, kMax, kInf, 0xFFFFFFFFu},
        {"0." + zeros + "1", 0, 0.0, 0},
        {"-0." + zeros + "1", 0, -0.0, 0},
        {"1.5e3", 1, 1500.0, 1},
        {".5", 0, 0.5, 0},
        {"1,5", 1, 1.0, 1},
        {"1e", 1, 1.0, 0x1E},
        {"1e999", 1, kInf, 0x1E999},
        {"-1e999", -1, -kInf, 0u - 0x1E999u},
        {"1e-400", 1, 0.0, 0x1E},
        {"0." + zeros + "1e800", 0, kInf, 0},
        {"1" + zeros + "e-800", kMax, 0.0, 0xFFFFFFFFu},
        {"0x1A", 0, 26.0, 0x1A},
        {"0X1p3", 0, 8.0, 1},
        {"0x1p99999", 0, kInf, 1},
        {"0x", 0, 0.0, 0},
        {"0xg", 0, 0.0, 0},
        {"FFFFFFFF", 0, 0.0, 0xFFFFFFFFu},
        {"100000000", 100000000, 1e8, 0xFFFFFFFFu},
        {"ff4f4dff", 0, 0.0, 0xFF4F4DFFu},
        {"inf", 0, kInf, 0},
        {"-Infinity", 0, -kInf, 0},
        {"nan", 0, std::nan(""), 0},
    };
    for (const Caso& c : casos) {
        const std::string nome = c.texto.size() > 40 ? c.texto.substr(0, 40) + "..." : c.texto;
        EXPECT_EQ(nucleo::inteiroComoAtoi(c.texto), c.atoi) << nome;
        const double real = nucleo::realComoAtof(c.texto);
        // NaN differs from itself, so it needs its own check instead of EXPECT_EQ.
        if (std::isnan(c.atof)) {
            EXPECT_TRUE(std::isnan(real)) << nome;
        } else {
            EXPECT_EQ(real, c.atof) << nome;
            // 0.0 and -0.0 compare equal, so the sign bit is checked apart; the tiny negative text
            // must give -0.0.
            EXPECT_EQ(std::signbit(real), std::signbit(c.atof)) << nome;
        }
        EXPECT_EQ(nucleo::hexComoStrtoul(c.texto), c.hex) << nome;
    }
}

// O número do começo do texto, ou nenhum quando nada ali forma um número (o atof daria 0).
TEST(NumerosC, RealDoComecoSoQuandoHaNumero) {
    const std::pair<std::string, std::optional<double>> casos[] = {
        {"", std::nullopt},      {"abc", std::nullopt}, {"-", std::nullopt},  {"+-3", std::nullopt},
        {" ,5", std::nullopt},   {"12abc", 12.0},       {"  -3.5x", -3.5},    {".5", 0.5},
        {"1e", 1.0},             {"0", 0.0},            {"inf", kInf},        {"-1e999", -kInf},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(nucleo::realDoComeco(texto), esperado) << texto;
    // An optional holding NaN would not equal another one, which keeps this case out of the table.
    const std::optional<double> nan = nucleo::realDoComeco("nan");
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

}  // namespace
