/*
 * Computes, without touching the device, the sampling plan, the channel routing and the bytes of
 * the window and gain commands. planoAmostragem is the base: the exponent it derives from time
 * base and channel count decides the routing, and its unit scales the window. Callers must
 * therefore pass the same time base and mask to all of them, or the commands would contradict each
 * other.
 */
#include "aquisicao/motor_ajustes.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace motor {

int canaisLigados(std::uint8_t mascara) { return std::popcount(unsigned(mascara & 0x0F)); }

int posicoesPorCanais(std::uint8_t mascara) {
    const int n = canaisLigados(mascara);
    // Three channels take the room of four; an empty mask gives 0.
    return n < 3 ? n : 4;
}

PlanoAmostragem planoAmostragem(std::int32_t baseTempo, std::uint8_t mascara) {
    PlanoAmostragem p;
    const int n = posicoesPorCanais(mascara);
    p.modo = n == 1 ? 3 : n == 2 ? 2 : 1;
    // Fewer channels allow a finer unit: 0.25 for one, 0.5 for two and 1.0 otherwise. This also
    // keeps the exponent from exceeding the mode.
    const double minimo = double(1 << (3 - p.modo)) * 0.25;

    // Steps run 1, 2, 5 per decade: time base 10 gives m 11, so 5 * 1000 ns and a unit of 5.
    const int m = std::clamp(baseTempo, 0, 35) + 1;
    static constexpr double passos[3] = {1.0, 2.0, 5.0};
    double ns = passos[m % 3];
    for (int i = 0; i < m / 3; ++i) ns *= 10.0;
    p.unidade = std::max(minimo, ns / 1000.0);

    if (p.unidade <= 0.25) {
        p.expoente = 3;
    } else if (p.unidade <= 0.5) {
        p.expoente = 2;
    } else if (p.unidade <= 1.0) {
        p.expoente = 1;
    } else {
        p.expoente = 0;
        // The small term keeps a product just under a whole number from being rounded down. A unit
        // of 5 gives divisor 2 and a rate of 62.5 million per second.
        p.divisor = std::uint32_t(std::floor(p.unidade * 0.5 + 1e-9));
    }
    p.taxa = double(1 << p.expoente) * 125000000.0 / double(p.divisor);
    return p;
}

std::array<Comando, 4> comandosDeCanais(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                                        std::uint8_t e, std::uint8_t f) {
    return {Comando{0x08, 0x00, 0x00, a, b, 0x3A, 0x04, 0x00}, Comando{0x08, 0x00, 0x00, c, d, 0x3B, 0x04, 0x00},
            Comando{0x08, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x04, 0x00},
            Comando{0x08, 0x00, 0x00, e, f, 0x31, 0x04, 0x00}};
}

PlanoCanais planoDeCanais(std::int32_t baseTempo, std::uint8_t mascara) {
    // Pares de conversores de um canal sozinho a 500 MS/s.
    static constexpr int pares[4][2] = {{0, 1}, {2, 1}, {2, 3}, {0, 3}};
    PlanoCanais p;
    int ligados[4] = {};
    int n = 0;
    for (int c = 0; c < 4; ++c)
        if (mascara & (1u << c)) ligados[n++] = c;

    std::uint8_t byteTaxa = 0x3F;
    const int g = planoAmostragem(baseTempo, mascara).expoente;
    if (g == 3) {
        // Exponent 3 occurs only with exactly one channel on, so ligados[0] is valid here. An
        // empty mask ends in the last branch.
        const int c = ligados[0];
        const std::uint8_t r = std::uint8_t(16 >> c);
        p.canalA = p.canalB = c;
        byteTaxa = 0x19;
        p.comandos = comandosDeCanais(r, r, r, r, 1, 0);
        p.registroVdiv = 43;
    } else if (g == 2) {
        byteTaxa = 0x30;
        if (n == 2) {
            p.canalA = ligados[0];
            p.canalB = ligados[1];
        } else {
            // The pair always includes the channel itself, as A if even and as B if odd: channel 1
            // alone gives A 2 and B 1. ajustar relies on this to choose the trigger selector.
            p.canalA = pares[ligados[0]][0];
            p.canalB = pares[ligados[0]][1];
        }
        const std::uint8_t ra = std::uint8_t(16 >> p.canalA);
        const std::uint8_t rb = std::uint8_t(16 >> p.canalB);
        p.comandos = comandosDeCanais(ra, ra, rb, rb, 2, 1);
        p.registroVdiv = 43;
    } else {
        p.comandos = comandosDeCanais(16, 8, 4, 2, 4, 2);
        p.registroVdiv = 42;
    }
    p.registro = {0x08, 0x00, 0x00, byteTaxa, 0x00, 0x55, 0x04, 0x00};
    return p;
}

Comando comandoJanela(std::int32_t baseTempo, std::uint8_t mascara, std::int32_t preDisparo,
                      std::uint32_t amostras) {
    const PlanoAmostragem p = planoAmostragem(baseTempo, mascara);
    const std::int64_t n = amostras;
    const std::int64_t antes = std::int64_t(preDisparo) * n / 100;
    // With unit 2, 4096 samples and preDisparo 50, antes is 2048, so a is 2148 + 28 = 2176 and b
    // is 2056.
    std::uint64_t a = std::uint64_t(std::floor(double(antes + 100) * p.unidade * 0.5 + 1e-9)) + 28;
    if (p.expoente == 3) a += 2;
    const std::uint64_t b = std::uint64_t(std::floor(p.unidade * double(n + 8 - antes) * 0.5 + 1e-9));
    Comando c{0x10, 0x00};
    anexarLittleEndian(c, a, 6);
    anexarLittleEndian(c, b, 6);
    return c;
}

Comando comandoGanhos(const std::array<std::uint16_t, 4>& ganhos, const std::array<std::int32_t, 4>& zeros) {
    Comando c{0x1E, 0x00};
    for (std::uint16_t g : ganhos) anexarU16(c, g);
    for (int i = 0; i < 4; ++i) {
        // The product can be negative, so the low 25 bits are sent in two's complement: gain 1034
        // with zero 100 gives -999, sent as 33553433. A gain of 1024 gives 1 whatever the zero.
        const std::int64_t v = 1 - (std::int64_t(ganhos[i]) - 1024) * zeros[i];
        anexarU32(c, std::uint32_t(v) & 0x1FFFFFFu);
    }
    return c;
}

}  // namespace motor
