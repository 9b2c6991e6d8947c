/*
 * Synthesises CAN, LIN and K-line traffic and answers which logic level a line has at time t. For
 * CAN and LIN, time is cut into fixed windows; the window number alone determines the frame, whose
 * bits are rebuilt when the window changes and then indexed by the offset inside it. The K-line
 * instead uses a periodic schedule of timed bytes, built on first use. Caches and schedules are
 * per thread, so calls need no lock, and going back in time gives the same levels again.
 */
#include "aquisicao/demo_barramentos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "aquisicao/demo_matematica.h"

namespace aquisicao {

namespace {

// A CAN window holds 200 bits and a LIN window 192. The longest frames built here, about 132 bits
// with worst-case stuffing and 126 bits, fit with idle time left; a longer frame would be cut at
// the window's end.
constexpr double janelaCan = 0.0004;
constexpr double bitCan = 2e-6;
constexpr double janelaLin = 0.01;
constexpr double baudLin = 19200.0;

// Acrescenta os n bits mais baixos de valor, do mais significativo ao menos.
template <typename Saida>
void acrescentarBits(Saida& saida, std::uint32_t valor, int n) {
    for (int i = n - 1; i >= 0; --i) saida.push_back(static_cast<std::uint8_t>((valor >> i) & 1u));
}

// Cabeça de um quadro CAN sem enchimento, numa área fixa (sem alocar).
struct BitsCrus {
    // push_back does not check the limit. The largest content, an extended frame with 8 data bytes
    // and its CRC, takes 118 bits.
    std::array<std::uint8_t, 128> bits{};
    std::size_t n = 0;
    void push_back(std::uint8_t b) { bits[n++] = b; }
};

// Bitwise CRC over the unstuffed bits, most significant first: the bit leaving the 15-bit
// register, combined with the input bit, decides whether the polynomial is applied.
std::uint32_t crc15(const BitsCrus& crus) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < crus.n; ++i) {
        const std::uint32_t proximo = crus.bits[i] ^ ((crc >> 14) & 1u);
        crc = (crc << 1) & 0x7FFFu;
        if (proximo) crc ^= 0x4599u;
    }
    return crc;
}

// Byte de UART: início 0, oito bits do menos significativo ao mais, parada 1.
void acrescentarByteUart(std::vector<std::uint8_t>& bits, std::uint8_t byte) {
    bits.push_back(0);
    for (int i = 0; i < 8; ++i) bits.push_back(static_cast<std::uint8_t>((byte >> i) & 1u));
    bits.push_back(1);
}

// Adds the two LIN parity bits above the six identifier bits. For 0x10 only bit 4 is set, so p0 =
// 1 and p1 = 0, giving 0x50.
std::uint8_t identificadorProtegido(std::uint8_t id) {
    const auto bit = [id](int i) { return (id >> i) & 1; };
    const int p0 = bit(0) ^ bit(1) ^ bit(2) ^ bit(4);
    const int p1 = 1 ^ (bit(1) ^ bit(3) ^ bit(4) ^ bit(5));
    return static_cast<std::uint8_t>((id & 0x3F) | (p0 << 6) | (p1 << 7));
}

// Keeps the remainder in 0..m-1 for negative windows too: -1 modulo 4 gives 3, where plain % would
// give an invalid index.
std::int64_t modulo(std::int64_t a, std::int64_t m) { return ((a % m) + m) % m; }

// Posição do bit no quadro; antes do começo (arredondamento) conta como o bit 0.
std::size_t indiceDoBit(double desdeOInicio, double porBit) {
    const double b = desdeOInicio * porBit;
    // The upper limit keeps the conversion to an integer in range; such an index is past any frame
    // and reads as idle.
    return b < 0.0 ? 0 : static_cast<std::size_t>(std::min(b, 1e9));
}

// After the last bit the line rests at 1 until the next window.
int bitDoQuadro(const std::vector<std::uint8_t>& bits, std::size_t b) { return b < bits.size() ? bits[b] : 1; }

std::int64_t janelaDe(double t, double duracao) {
    const double s = piso(t / duracao);
    // Just under the int64 limit, because converting a larger double would be undefined.
    constexpr double limite = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(s, -limite, limite));
}

void quadroCanDaJanela(std::int64_t s, std::vector<std::uint8_t>& bits) {
    struct Tipo {
        std::uint32_t id;
        bool estendido;
        std::size_t bytes;
    };
    static constexpr std::array<Tipo, 4> tipos{{{0x130, false, 8}, {0x10C, false, 4}, {0x2BC, false, 8},
                                                {0x18DAF110, true, 3}}};
    const Tipo& tipo = tipos[static_cast<std::size_t>(modulo(s, 4))];
    const auto base = static_cast<std::uint32_t>(modulo(s, 256));
    std::array<std::uint8_t, 8> dados{};
    // The payload depends only on the window and the byte position. Window 5 uses 0x10C with 4
    // bytes: 15, 49, 83 and 117.
    for (std::uint32_t i = 0; i < tipo.bytes; ++i) dados[i] = static_cast<std::uint8_t>(((i + 3) * base + 29 * i) % 256);
    quadroCan(tipo.id, tipo.estendido, std::span<const std::uint8_t>(dados.data(), tipo.bytes), bits);
}

void quadroLinDaJanela(std::int64_t s, bool variante, std::vector<std::uint8_t>& bits) {
    struct Tipo {
        std::uint8_t id;
        unsigned bytes;
    };
    static constexpr std::array<Tipo, 3> tipos{{{0x10, 4}, {0x21, 2}, {0x32, 8}}};
    const Tipo& tipo = tipos[static_cast<std::size_t>(modulo(s, 3))];
    bits.assign(13, 0);  // break
    bits.push_back(1);
    acrescentarByteUart(bits, 0x55);
    const std::uint8_t pid = identificadorProtegido(tipo.id);
    acrescentarByteUart(bits, pid);
    // Stopping here leaves the rest of the window at 1. This takes precedence over the wrong
    // checksum when a window meets both conditions, as 38 does.
    if (variante && modulo(s, 11) == 5) return;  // cabeçalho sem resposta
    bits.push_back(1);
    bits.push_back(1);
    const auto base = static_cast<unsigned>(modulo(s, 256));
    unsigned soma = pid;
    for (unsigned i = 0; i < tipo.bytes; ++i) {
        const auto byte = static_cast<std::uint8_t>(((i + 1) * base + 17 * i) % 256);
        acrescentarByteUart(bits, byte);
        soma += byte;
        // Adds the carry back into the sum: 80 + 192 = 272 becomes 17. The sum starts from the
        // protected identifier, so the checksum covers it as well.
        if (soma >= 256) soma -= 255;
    }
    auto checksum = static_cast<std::uint8_t>(255 - soma);
    if (variante && modulo(s, 7) == 3) checksum ^= 4;  // checksum errado de propósito
    acrescentarByteUart(bits, checksum);
}

struct EventoK {
    double inicio;  // segundos dentro do período
    double bit;     // duração de um bit
    std::uint8_t byte;
};

// One period of K-line traffic: a low stretch from baixoDe to baixoAte, then bytes at their start
// times. eventos must be sorted by start before eventoEm is used.
struct AgendaK {
    double periodo = 0.0;  // 0: ainda não montada
    double baixoDe = 0.0;
    double baixoAte = 0.0;
    std::vector<EventoK> eventos;
    std::size_t dica = 0;  // último evento achado: o tempo quase sempre anda para a frente

    // Índice + 1 do último evento com início <= u (0 quando nenhum).
    std::size_t eventoEm(double u) {
        const auto cobre = [&](std::size_t i) {
            return i < eventos.size() && eventos[i].inicio <= u && (i + 1 == eventos.size() || u < eventos[i + 1].inicio);
        };
        // Tries the remembered event and the next one before the binary search, so steadily
        // advancing time costs almost nothing. A jump, or the wrap to a new period, falls through
        // to the search.
        if (cobre(dica)) return dica + 1;
        if (cobre(dica + 1)) return ++dica + 1;
        const auto depois = std::upper_bound(eventos.begin(), eventos.end(), u,
                                             [](double v, const EventoK& e) { return v < e.inicio; });
        const auto n = static_cast<std::size_t>(depois - eventos.begin());
        if (n > 0) dica = n - 1;
        return n;
    }

    // Bytes de uma mensagem a partir de inicio; com soma, o checksum vai no fim.
    // Devolve o fim da mensagem.
    double mensagem(double inicio, double baud, double intervalo, std::initializer_list<std::uint8_t> bytes,
                    bool comSoma) {
        // Ten bits per byte plus the pause. The pause also follows the last byte, so the returned
        // end already includes it: a reply placed 30 ms after a request with 5 ms pauses starts 35
        // ms after its last stop bit.
        const double passo = 10.0 / baud + intervalo;
        double t = inicio;
        unsigned soma = 0;
        for (const std::uint8_t b : bytes) {
            eventos.push_back({t, 1.0 / baud, b});
            soma += b;
            t += passo;
        }
        if (comSoma) {
            eventos.push_back({t, 1.0 / baud, static_cast<std::uint8_t>(soma % 256)});
            t += passo;
        }
        return t;
    }
};

void montarKwp2000(AgendaK& a) {
    constexpr double baud = 10400.0;
    a.periodo = 4.0;
    a.baixoDe = 0.0;
    a.baixoAte = 0.025;  // acordar rápido
    double fim = a.mensagem(0.05, baud, 0.005, {0xC1, 0x33, 0xF1, 0x81}, true);
    a.mensagem(fim + 0.03, baud, 0.001, {0x83, 0xF1, 0x10, 0xC1, 0xE9, 0x8F}, true);
    int i = 0;
    // Each request and reply takes at most about 82 ms, so it ends before the next one starts 100
    // ms later. Longer messages or pauses would make exchanges overlap.
    for (double r = 0.3; r < 3.9; r += 0.1, ++i) {
        const bool par = i % 2 == 0;
        fim = a.mensagem(r, baud, 0.005, {0xC2, 0x33, 0xF1, 0x01, static_cast<std::uint8_t>(par ? 0x0C : 0x05)}, true);
        if (par)
            a.mensagem(fim + 0.03, baud, 0.001,
                       {0x84, 0xF1, 0x10, 0x41, 0x0C, 0x0C, static_cast<std::uint8_t>(0x80 + i % 8)}, true);
        else
            a.mensagem(fim + 0.03, baud, 0.001, {0x83, 0xF1, 0x10, 0x41, 0x05, 0x7B}, true);
    }
}

void montarMut2(AgendaK& a) {
    constexpr double baud = 15625.0;
    a.periodo = 6.0;
    a.baixoDe = 0.0;
    a.baixoAte = 1.8;  // endereço 0x00 a 5 baud
    a.mensagem(2.1, baud, 0.0002, {0x55, 0xEF, 0x85}, false);
    constexpr std::array<std::uint8_t, 4> pedidos{0x21, 0x14, 0x07, 0x06};
    int i = 0;
    for (double r = 2.3; r < 5.8; r += 0.02, ++i) {
        const std::uint8_t q = pedidos[static_cast<std::size_t>(i % 4)];
        std::uint8_t resposta = 0x1A;
        if (q == 0x21) resposta = static_cast<std::uint8_t>(0x1A + i % 3);
        if (q == 0x07) resposta = 0x3C;
        if (q == 0x06) resposta = static_cast<std::uint8_t>(0x14 + i % 2);
        a.mensagem(r, baud, 0.0, {q}, false);
        // The reply starts once the request's ten bits have passed, plus 1.5 ms: about 2.14 ms
        // after r, well inside the 20 ms step.
        a.mensagem(r + 10.0 / baud + 0.0015, baud, 0.0, {resposta}, false);
    }
}

AgendaK& agendaK(bool variante) {
    thread_local std::array<AgendaK, 2> agendas;
    AgendaK& a = agendas[variante ? 1 : 0];
    // Both builders set a nonzero period, which marks the schedule as ready. The returned
    // reference belongs to the calling thread, including its search hint.
    if (a.periodo == 0.0) {
        if (variante)
            montarMut2(a);
        else
            montarKwp2000(a);
        std::stable_sort(a.eventos.begin(), a.eventos.end(),
                         [](const EventoK& x, const EventoK& y) { return x.inicio < y.inicio; });
    }
    return a;
}

}  // namespace

void quadroCan(std::uint32_t identificador, bool estendido, std::span<const std::uint8_t> dados,
               std::vector<std::uint8_t>& bits) {
    const std::size_t n = std::min<std::size_t>(dados.size(), 8);
    BitsCrus crus;
    crus.push_back(0);  // SOF
    if (estendido) {
        // The 29-bit identifier goes out in two pieces: 0x18DAF110 gives 0x636 in the first 11
        // bits and 0x2F110 in the other 18.
        acrescentarBits(crus, identificador >> 18, 11);
        crus.push_back(1);  // SRR
        crus.push_back(1);  // IDE
        acrescentarBits(crus, identificador & 0x3FFFFu, 18);
        crus.push_back(0);  // RTR
        crus.push_back(0);  // r1
        crus.push_back(0);  // r0
    } else {
        acrescentarBits(crus, identificador, 11);
        crus.push_back(0);  // RTR
        crus.push_back(0);  // IDE
        crus.push_back(0);  // r0
    }
    acrescentarBits(crus, static_cast<std::uint32_t>(n), 4);
    for (std::size_t i = 0; i < n; ++i) acrescentarBits(crus, dados[i], 8);
    // Must be computed before its own 15 bits are appended.
    const std::uint32_t crc = crc15(crus);
    acrescentarBits(crus, crc, 15);

    bits.clear();
    int corrida = 0;
    // Differs from both bit values, so the first bit always starts a run of 1.
    std::uint8_t ultimo = 2;
    const auto enviar = [&](std::uint8_t b) {
        corrida = b == ultimo ? corrida + 1 : 1;
        ultimo = b;
        bits.push_back(b);
    };
    for (std::size_t i = 0; i < crus.n; ++i) {
        enviar(crus.bits[i]);
        // After five equal bits the opposite one is inserted, and it counts as the first of the
        // next run: 00000 followed by 1111 becomes 00000 1 1111 0. The CRC is stuffed too; the
        // fixed bits after the loop are not.
        if (corrida == 5) enviar(static_cast<std::uint8_t>(1 - ultimo));
    }
    bits.push_back(1);  // delimitador do CRC
    bits.push_back(0);  // ACK
    bits.push_back(1);  // delimitador do ACK
    acrescentarBits(bits, 0x7F, 7);  // fim de quadro
}

int nivelCan(double t) {
    // janelaDe never returns this minimum, so the first call on a thread always builds a frame.
    thread_local std::int64_t janela = std::numeric_limits<std::int64_t>::min();
    thread_local std::vector<std::uint8_t> bits;
    const std::int64_t s = janelaDe(t, janelaCan);
    if (s != janela) {
        quadroCanDaJanela(s, bits);
        janela = s;
    }
    // At t = 0.000851 the window is 2 and the offset 51 us, which falls in bit 25.
    return bitDoQuadro(bits, indiceDoBit(t - static_cast<double>(s) * janelaCan, 1.0 / bitCan));
}

int nivelLin(double t, bool variante) {
    thread_local std::int64_t janela = std::numeric_limits<std::int64_t>::min();
    thread_local bool varianteDaJanela = false;
    thread_local std::vector<std::uint8_t> bits;
    const std::int64_t s = janelaDe(t, janelaLin);
    // The variant is part of the key, since the same window can hold a different frame with it.
    if (s != janela || variante != varianteDaJanela) {
        quadroLinDaJanela(s, variante, bits);
        janela = s;
        varianteDaJanela = variante;
    }
    return bitDoQuadro(bits, indiceDoBit(t - static_cast<double>(s) * janelaLin, baudLin));
}

int nivelLinhaK(double t, bool variante) {
    AgendaK& a = agendaK(variante);
    // The half-period shift puts t = 0 in the middle of the schedule, amid the exchanges rather
    // than at the initial low stretch.
    const double x = t + a.periodo / 2.0;
    const double u = x - piso(x / a.periodo) * a.periodo;
    if (u >= a.baixoDe && u < a.baixoAte) return 0;
    const std::size_t n = a.eventoEm(u);
    if (n == 0) return 1;
    const EventoK& e = a.eventos[n - 1];
    const auto k = indiceDoBit(u - e.inicio, 1.0 / e.bit);
    // Bit 0 is the start bit, 1 to 8 are data from the least significant, and anything later is
    // the stop bit or rest.
    if (k == 0) return 0;
    if (k <= 8) return (e.byte >> (k - 1)) & 1;
    return 1;
}

}  // namespace aquisicao
