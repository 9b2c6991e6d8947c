/*
 * Finds a start edge and samples one byte from it; when no byte is read, fimDosDados tells data
 * that ran out from a break or an empty window.
 */
#include "analise/medidas/barramento_uart.h"

namespace nucleo {

namespace {

constexpr double kRecuoDaBusca = 0.25;  // bit
constexpr double kBreak = 9.6;          // bits baixos que já não são um byte
constexpr double kBitsDoByte = 10.0;

}  // namespace

ByteUart lerByteUart(const LinhaDigital& linha, double posicao, double amostrasPorBit, double janela) {
    ByteUart r;
    const double b = amostrasPorBit;
    const std::size_t k = linha.proximaDescida(posicao - kRecuoDaBusca * b);
    const double limite = posicao + b * janela;
    const auto total = static_cast<double>(linha.total);
    if (k >= linha.segmentos()) {
        r.fimDosDados = limite > total;
        return r;
    }
    const auto e = static_cast<double>(linha.transicoes[k]);
    if (e > limite) return r;
    if (static_cast<double>(linha.duracao(k)) > kBreak * b) return r;
    if (e + kBitsDoByte * b > total) {
        r.fimDosDados = true;
        return r;
    }
    // Samples mid-bit, counting from the start edge: bit 0 at 1.5 bits, bit 7 at 8.5, least
    // significant first. The stop bit follows at 9.5.
    for (int i = 0; i < 8; ++i)
        if (linha.nivelEm(e + (i + 1.5) * b)) r.valor = static_cast<std::uint8_t>(r.valor | (1u << i));
    r.paradaOk = linha.nivelEm(e + 9.5 * b);
    r.achou = true;
    r.inicio = linha.transicoes[k];
    r.fim = static_cast<std::uint64_t>(e + kBitsDoByte * b);
    return r;
}

}  // namespace nucleo
