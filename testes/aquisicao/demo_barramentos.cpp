// As redes da demonstração são decodificadas de volta a partir do nível amostrado
// no meio de cada bit: enchimento, CRC-15, paridade e checksum do LIN, checksum do
// KWP2000 e tempos.
#include "aquisicao/demo_barramentos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---------- CAN ----------

constexpr double janelaCan = 0.0004;
constexpr double bitCan = 2e-6;
constexpr int bitsPorJanelaCan = 200;

// CRC-15 do CAN por divisão de polinômios (x^15 + x^14 + x^10 + x^8 + x^7 + x^4 + x^3 + 1).
std::uint32_t crcPorDivisao(const std::vector<int>& mensagem) {
    std::vector<int> resto(mensagem);
    resto.insert(resto.end(), 15, 0);
    constexpr std::uint32_t gerador = 0xC599;  // 16 bits, com o x^15
    for (std::size_t i = 0; i + 15 < resto.size(); ++i) {
        if (!resto[i]) continue;
        for (int j = 0; j < 16; ++j) resto[i + static_cast<std::size_t>(j)] ^= (gerador >> (15 - j)) & 1;
    }
    std::uint32_t crc = 0;
    for (std::size_t i = resto.size() - 15; i < resto.size(); ++i) crc = (crc << 1) | static_cast<std::uint32_t>(resto[i]);
    return crc;
}

struct QuadroCan {
    std::uint32_t id = 0;
    bool estendido = false;
    Bytes dados;
    std::uint32_t crc = 0;
    std::uint32_t crcCalculado = 0;
    int srr = -1, rtr = -1, r0 = -1, r1 = -1;
    int delimitadorCrc = -1, ack = -1, delimitadorAck = -1;
    int fimDeQuadro = 0;             // quantos 1 seguidos depois do ACK
    int maiorCorrida = 0;            // do SOF ao delimitador do CRC, com enchimento
    bool enchimentoErrado = false;   // bit de enchimento igual aos cinco anteriores
    std::size_t bitsNoFio = 0;       // do SOF ao fim do quadro
};

// Lê os bits como chegam no fio e desfaz o enchimento enquanto percorre os campos.
class LeitorCan {
public:
    explicit LeitorCan(const std::vector<int>& fio) : fio_(fio) {}

    int bit() {
        const int b = fio_.at(pos_++);
        anotar(b);
        crus_.push_back(b);
        if (corrida_ == 5) {
            const int enchimento = fio_.at(pos_++);
            if (enchimento == ultimo_) errado_ = true;
            anotar(enchimento);
        }
        return b;
    }
    std::uint32_t campo(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | static_cast<std::uint32_t>(bit());
        return v;
    }
    int cru() { return fio_.at(pos_++); }
    std::vector<int>& crus() { return crus_; }
    bool errado() const { return errado_; }
    int maiorCorrida() const { return maior_; }
    std::size_t posicao() const { return pos_; }

private:
    void anotar(int b) {
        corrida_ = b == ultimo_ ? corrida_ + 1 : 1;
        ultimo_ = b;
        maior_ = std::max(maior_, corrida_);
    }
    const std::vector<int>& fio_;
    std::size_t pos_ = 0;
    int ultimo_ = -1;
    int corrida_ = 0;
    int maior_ = 0;
    bool errado_ = false;
    std::vector<int> crus_;
};

QuadroCan decodificarCan(const std::vector<int>& fio) {
    QuadroCan q;
    LeitorCan l(fio);
    EXPECT_EQ(l.bit(), 0) << "SOF";
    q.id = l.campo(11);
    const int bit12 = l.bit();
    const int ide = l.bit();
    q.estendido = ide == 1;
    if (q.estendido) {
        q.srr = bit12;
        q.id = (q.id << 18) | l.campo(18);
        q.rtr = l.bit();
        q.r1 = l.bit();
        q.r0 = l.bit();
    } else {
        q.rtr = bit12;
        q.r0 = l.bit();
    }
    const std::uint32_t dlc = l.campo(4);
    for (std::uint32_t i = 0; i < dlc && i < 8; ++i) q.dados.push_back(static_cast<std::uint8_t>(l.campo(8)));
    q.crcCalculado = crcPorDivisao(l.crus());
    q.crc = l.campo(15);
    q.maiorCorrida = l.maiorCorrida();
    q.enchimentoErrado = l.errado();
    q.delimitadorCrc = l.cru();
    q.ack = l.cru();
    q.delimitadorAck = l.cru();
    while (l.posicao() < fio.size() && q.fimDeQuadro < 7 && l.cru() == 1) ++q.fimDeQuadro;
    q.bitsNoFio = l.posicao();
    return q;
}

// Nível no meio de cada bit da janela s.
std::vector<int> fioCan(std::int64_t s) {
    std::vector<int> fio;
    for (int b = 0; b < bitsPorJanelaCan; ++b)
        fio.push_back(aquisicao::nivelCan(static_cast<double>(s) * janelaCan + (b + 0.5) * bitCan));
    return fio;
}

Bytes dadosEsperadosCan(std::int64_t s, int n) {
    Bytes d;
    for (int i = 0; i < n; ++i) d.push_back(static_cast<std::uint8_t>(((i + 3) * (s % 256) + 29 * i) % 256));
    return d;
}

void conferirQuadroBemFormado(const QuadroCan& q) {
    EXPECT_FALSE(q.enchimentoErrado);
    EXPECT_LE(q.maiorCorrida, 5);
    EXPECT_EQ(q.crc, q.crcCalculado);
    EXPECT_EQ(q.rtr, 0);
    EXPECT_EQ(q.r0, 0);
    EXPECT_EQ(q.delimitadorCrc, 1);
    EXPECT_EQ(q.ack, 0);
    EXPECT_EQ(q.delimitadorAck, 1);
    EXPECT_EQ(q.fimDeQuadro, 7);
}

TEST(DemoCan, DivisaoDoTesteDaOValorDeConferenciaDoCrc15) {
    std::vector<int> mensagem;
    for (const char c : std::string("123456789"))
        for (int i = 7; i >= 0; --i) mensagem.push_back((static_cast<unsigned char>(c) >> i) & 1);
    EXPECT_EQ(crcPorDivisao(mensagem), 0x059Eu);
}

TEST(DemoCan, QuadrosDasJanelasDecodificamComIdentificadorDadosECrc) {
    struct Tipo {
        std::uint32_t id;
        bool estendido;
        int bytes;
    };
    const Tipo tipos[4] = {{0x130, false, 8}, {0x10C, false, 4}, {0x2BC, false, 8}, {0x18DAF110, true, 3}};
    for (std::int64_t s : {0, 1, 2, 3, 4, 5, 6, 7, 100, 255, 256, 257, 1001, 250001}) {
        SCOPED_TRACE(s);
        const std::vector<int> fio = fioCan(s);
        const QuadroCan q = decodificarCan(fio);
        const Tipo& t = tipos[s % 4];
        conferirQuadroBemFormado(q);
        EXPECT_EQ(q.id, t.id);
        EXPECT_EQ(q.estendido, t.estendido);
        EXPECT_EQ(q.dados, dadosEsperadosCan(s, t.bytes));
        // Depois do quadro o barramento fica recessivo até a próxima janela.
        for (std::size_t b = q.bitsNoFio; b < fio.size(); ++b) ASSERT_EQ(fio[b], 1) << b;
    }
}

TEST(DemoCan, JanelaZeroTemOs8BytesDoExemplo) {
    const QuadroCan q = decodificarCan(fioCan(0));
    EXPECT_EQ(q.id, 0x130u);
    EXPECT_EQ(q.dados, (Bytes{0x00, 0x1D, 0x3A, 0x57, 0x74, 0x91, 0xAE, 0xCB}));
}

TEST(DemoCan, FormatoEstendidoTemSrrEIdeRecessivos) {
    const QuadroCan q = decodificarCan(fioCan(3));
    EXPECT_TRUE(q.estendido);
    EXPECT_EQ(q.srr, 1);
    EXPECT_EQ(q.r1, 0);
    EXPECT_EQ(q.id, 0x18DAF110u);
}

TEST(DemoCan, QuadroDiretoCortaEm8BytesEEnchePadroesDificeis) {
    // Dados com longas sequências iguais exigem enchimento no meio dos bytes e no CRC.
    const std::vector<Bytes> casos = {{}, {0x00}, {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
                                      {0xF0, 0x0F, 0x83, 0xE0, 0x7C, 0x1F, 0x00, 0xFF}};
    for (const bool estendido : {false, true}) {
        for (const std::uint32_t id : {0x000u, 0x7FFu, 0x1FFFFFFFu, 0x0u + 0x421u}) {
            const std::uint32_t idValido = estendido ? id : id & 0x7FF;
            for (const Bytes& dados : casos) {
                std::vector<std::uint8_t> bits;
                aquisicao::quadroCan(idValido, estendido, dados, bits);
                const QuadroCan q = decodificarCan(std::vector<int>(bits.begin(), bits.end()));
                conferirQuadroBemFormado(q);
                EXPECT_EQ(q.id, idValido);
                EXPECT_EQ(q.dados, dados);
                EXPECT_EQ(q.bitsNoFio, bits.size());
            }
        }
    }
    const Bytes longo = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::uint8_t> bits;
    aquisicao::quadroCan(0x123, false, longo, bits);
    const QuadroCan q = decodificarCan(std::vector<int>(bits.begin(), bits.end()));
    EXPECT_EQ(q.dados, Bytes(longo.begin(), longo.begin() + 8));
    EXPECT_EQ(q.crc, q.crcCalculado);
}

TEST(DemoCan, CadaBitDuraDoisMicrossegundos) {
    // Em qualquer ponto dentro de um bit o nível é o mesmo do meio dele.
    const std::vector<int> fio = fioCan(42);
    for (int b = 0; b < 150; ++b) {
        const double inicio = 42 * janelaCan + b * bitCan;
        EXPECT_EQ(aquisicao::nivelCan(inicio + 0.05 * bitCan), fio[static_cast<std::size_t>(b)]) << b;
        EXPECT_EQ(aquisicao::nivelCan(inicio + 0.95 * bitCan), fio[static_cast<std::size_t>(b)]) << b;
    }
}

// ---------- LIN ----------

constexpr double janelaLin = 0.01;
constexpr double bitLin = 1.0 / 19200.0;

struct QuadroLin {
    int bitsDeBreak = 0;  // zeros antes do primeiro 1 (o delimitador)
    std::optional<std::uint8_t> sync, pid, checksum;
    Bytes dados;
    bool uartErrada = false;
};

class LeitorLin {
public:
    LeitorLin(std::int64_t s, bool variante) : s_(s), variante_(variante) {}
    int bit() {
        return aquisicao::nivelLin(static_cast<double>(s_) * janelaLin + (pos_++ + 0.5) * bitLin, variante_);
    }
    // Um byte de UART a partir do bit de início; nada quando a linha segue em repouso.
    std::optional<std::uint8_t> byte(bool& errada) {
        while (pos_ < 190 && bit() == 1) {
        }
        if (pos_ >= 190) return std::nullopt;
        unsigned v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<unsigned>(bit()) << i;
        if (bit() != 1) errada = true;
        return static_cast<std::uint8_t>(v);
    }
    int posicao() const { return pos_; }

private:
    std::int64_t s_;
    bool variante_;
    int pos_ = 0;
};

QuadroLin decodificarLin(std::int64_t s, bool variante, std::size_t bytesDeDados) {
    QuadroLin q;
    LeitorLin l(s, variante);
    while (l.bit() == 0) ++q.bitsDeBreak;
    q.sync = l.byte(q.uartErrada);
    q.pid = l.byte(q.uartErrada);
    for (std::size_t i = 0; i < bytesDeDados; ++i) {
        const auto b = l.byte(q.uartErrada);
        if (!b) return q;
        q.dados.push_back(*b);
    }
    q.checksum = l.byte(q.uartErrada);
    // Depois do checksum, repouso até o fim da janela.
    while (l.posicao() < 190) EXPECT_EQ(l.bit(), 1) << "repouso " << l.posicao();
    return q;
}

std::uint8_t paridadeEsperada(std::uint8_t id) {
    const auto b = [id](int i) { return (id >> i) & 1; };
    return static_cast<std::uint8_t>(id | ((b(0) ^ b(1) ^ b(2) ^ b(4)) << 6) | ((~(b(1) ^ b(3) ^ b(4) ^ b(5)) & 1) << 7));
}

// Checksum "enhanced": soma com vai-um sobre o PID e os dados, invertida.
std::uint8_t checksumLin(std::uint8_t pid, const Bytes& dados) {
    unsigned soma = pid;
    for (const std::uint8_t d : dados) {
        soma += d;
        soma = (soma & 0xFF) + (soma >> 8);
    }
    return static_cast<std::uint8_t>(~soma & 0xFF);
}

TEST(DemoLin, QuadrosTemBreakSyncPidDadosEChecksum) {
    const std::uint8_t ids[3] = {0x10, 0x21, 0x32};
    const std::size_t tamanhos[3] = {4, 2, 8};
    for (std::int64_t s : {0, 1, 2, 3, 4, 5, 17, 255, 256, 1000}) {
        SCOPED_TRACE(s);
        const auto k = static_cast<std::size_t>(s % 3);
        const QuadroLin q = decodificarLin(s, false, tamanhos[k]);
        EXPECT_EQ(q.bitsDeBreak, 13);
        EXPECT_FALSE(q.uartErrada);
        EXPECT_EQ(q.sync, 0x55);
        EXPECT_EQ(q.pid, paridadeEsperada(ids[k]));
        Bytes esperados;
        for (std::size_t i = 0; i < tamanhos[k]; ++i)
            esperados.push_back(static_cast<std::uint8_t>(((i + 1) * static_cast<std::size_t>(s % 256) + 17 * i) % 256));
        EXPECT_EQ(q.dados, esperados);
        ASSERT_TRUE(q.checksum && q.pid);
        EXPECT_EQ(*q.checksum, checksumLin(*q.pid, q.dados));
    }
}

TEST(DemoLin, ExemplosDosIdentificadoresEDaJanelaZero) {
    EXPECT_EQ(decodificarLin(0, false, 4).pid, 0x50);
    EXPECT_EQ(decodificarLin(1, false, 2).pid, 0x61);
    EXPECT_EQ(decodificarLin(2, false, 8).pid, 0x32);
    const QuadroLin q = decodificarLin(0, false, 4);
    EXPECT_EQ(q.dados, (Bytes{0x00, 0x11, 0x22, 0x33}));
    EXPECT_EQ(q.checksum, 0x49);
}

TEST(DemoLin, VarianteTiraRespostaEErraChecksum) {
    // 5 mod 11: só o cabeçalho; a linha fica em repouso depois do PID.
    QuadroLin q = decodificarLin(5, true, 8);
    EXPECT_EQ(q.pid, paridadeEsperada(0x32));
    EXPECT_TRUE(q.dados.empty());
    EXPECT_FALSE(q.checksum);
    // A mesma janela sem a variante tem resposta.
    EXPECT_EQ(decodificarLin(5, false, 8).dados.size(), 8u);
    // 3 mod 7: checksum com o bit 2 trocado.
    q = decodificarLin(3, true, 4);
    ASSERT_TRUE(q.checksum && q.pid);
    EXPECT_EQ(*q.checksum, checksumLin(*q.pid, q.dados) ^ 4);
    // As outras janelas das mesmas classes: 10 (3 mod 7) e 16 (5 mod 11).
    q = decodificarLin(10, true, 2);
    ASSERT_TRUE(q.checksum && q.pid);
    EXPECT_EQ(*q.checksum ^ 4, checksumLin(*q.pid, q.dados));
    q = decodificarLin(16, true, 2);
    EXPECT_FALSE(q.checksum);
    // Fora das duas classes, o quadro da variante está certo.
    q = decodificarLin(4, true, 2);
    ASSERT_TRUE(q.checksum && q.pid);
    EXPECT_EQ(*q.checksum, checksumLin(*q.pid, q.dados));
}

TEST(DemoLin, EspacoDeRespostaDeDoisBitsEBitDe52Microssegundos) {
    // Janela 0: break 13 + delimitador 1 + sync 10 + PID 10 = 34 bits; depois 2 bits
    // de repouso e o início do primeiro byte de dados no bit 36.
    const double t0 = 0.0;
    EXPECT_EQ(aquisicao::nivelLin(t0 + 12.9 * bitLin, false), 0);
    EXPECT_EQ(aquisicao::nivelLin(t0 + 13.1 * bitLin, false), 1);
    EXPECT_EQ(aquisicao::nivelLin(t0 + 14.5 * bitLin, false), 0);  // início do sync logo depois
    EXPECT_EQ(aquisicao::nivelLin(t0 + 24.5 * bitLin, false), 0);  // início do PID
    EXPECT_EQ(aquisicao::nivelLin(t0 + 34.5 * bitLin, false), 1);
    EXPECT_EQ(aquisicao::nivelLin(t0 + 35.5 * bitLin, false), 1);
    EXPECT_EQ(aquisicao::nivelLin(t0 + 36.5 * bitLin, false), 0);
}

// ---------- Linha K ----------

struct ByteK {
    double inicio;
    std::uint8_t valor;
};

// UART genérica sobre o nível: procura cada descida e lê no meio dos bits.
// u é o tempo dentro do período da agenda (t = u + período / 2).
std::vector<ByteK> bytesDaLinhaK(bool variante, double periodo, double baud, double desde) {
    const double bit = 1.0 / baud;
    const auto nivel = [&](double u) { return aquisicao::nivelLinhaK(u + periodo / 2.0, variante); };
    std::vector<ByteK> bytes;
    const double passo = bit / 16.0;
    int anterior = 1;
    for (double u = desde; u < periodo - 11 * bit;) {
        const int agora = nivel(u);
        if (anterior == 1 && agora == 0) {
            const double inicio = u - passo / 2.0;
            EXPECT_EQ(nivel(inicio + 0.5 * bit), 0) << "início em " << inicio;
            unsigned v = 0;
            for (int i = 0; i < 8; ++i) v |= static_cast<unsigned>(nivel(inicio + (1.5 + i) * bit)) << i;
            EXPECT_EQ(nivel(inicio + 9.5 * bit), 1) << "parada em " << inicio;
            bytes.push_back({inicio, static_cast<std::uint8_t>(v)});
            u = inicio + 9.6 * bit;
            anterior = 1;
            continue;
        }
        anterior = agora;
        u += passo;
    }
    return bytes;
}

// Agrupa bytes separados por menos que o limite.
std::vector<std::vector<ByteK>> mensagens(const std::vector<ByteK>& bytes, double limite) {
    std::vector<std::vector<ByteK>> m;
    for (const ByteK& b : bytes) {
        if (m.empty() || b.inicio - m.back().back().inicio > limite) m.emplace_back();
        m.back().push_back(b);
    }
    return m;
}

Bytes valores(const std::vector<ByteK>& m) {
    Bytes v;
    for (const ByteK& b : m) v.push_back(b.valor);
    return v;
}

TEST(DemoLinhaK, Kwp2000ComAcordarRapidoEChecksums) {
    constexpr double periodo = 4.0, baud = 10400.0;
    // Acordar: baixo de 0 a 25 ms, alto logo depois.
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 0.0001, false), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 0.0249, false), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 0.0251, false), 1);

    const auto bytes = bytesDaLinhaK(false, periodo, baud, 0.026);
    const auto ms = mensagens(bytes, 0.008);
    ASSERT_EQ(ms.size(), 2u + 2u * 36u);
    for (const auto& m : ms) {
        const Bytes v = valores(m);
        unsigned soma = 0;
        for (std::size_t i = 0; i + 1 < v.size(); ++i) soma += v[i];
        EXPECT_EQ(v.back(), soma % 256);
    }
    EXPECT_EQ(valores(ms[0]), (Bytes{0xC1, 0x33, 0xF1, 0x81, 0x66}));
    EXPECT_NEAR(ms[0][0].inicio, 0.05, 2e-5);
    EXPECT_EQ(valores(ms[1]), (Bytes{0x83, 0xF1, 0x10, 0xC1, 0xE9, 0x8F, 0xBD}));
    // Pedido: bytes a 10/B + 5 ms; resposta 30 ms depois do fim do pedido, bytes a 10/B + 1 ms.
    EXPECT_NEAR(ms[0][1].inicio - ms[0][0].inicio, 10.0 / baud + 0.005, 2e-5);
    EXPECT_NEAR(ms[1][1].inicio - ms[1][0].inicio, 10.0 / baud + 0.001, 2e-5);
    EXPECT_NEAR(ms[1][0].inicio - (ms[0].back().inicio + 10.0 / baud + 0.005), 0.03, 2e-5);
    for (int i = 0; i < 36; ++i) {
        SCOPED_TRACE(i);
        const auto& pedido = ms[2 + 2 * static_cast<std::size_t>(i)];
        const auto& resposta = ms[3 + 2 * static_cast<std::size_t>(i)];
        EXPECT_NEAR(pedido[0].inicio, 0.3 + 0.1 * i, 1e-4);
        const Bytes p = valores(pedido);
        const Bytes r = valores(resposta);
        if (i % 2 == 0) {
            EXPECT_EQ(Bytes(p.begin(), p.end() - 1), (Bytes{0xC2, 0x33, 0xF1, 0x01, 0x0C}));
            EXPECT_EQ(Bytes(r.begin(), r.end() - 1),
                      (Bytes{0x84, 0xF1, 0x10, 0x41, 0x0C, 0x0C, static_cast<std::uint8_t>(0x80 + i % 8)}));
        } else {
            EXPECT_EQ(Bytes(p.begin(), p.end() - 1), (Bytes{0xC2, 0x33, 0xF1, 0x01, 0x05}));
            EXPECT_EQ(r, (Bytes{0x83, 0xF1, 0x10, 0x41, 0x05, 0x7B, 0x45}));
        }
    }
    // Depois da última resposta a linha fica alta até o próximo período.
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 3.95, false), 1);
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 3.9999, false), 1);
    // A agenda corre meio período adiantada: o acordar começa em t = 2 s, não em 0.
    EXPECT_EQ(aquisicao::nivelLinhaK(1.999, false), 1);
    EXPECT_EQ(aquisicao::nivelLinhaK(2.001, false), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(2.001 + 7 * periodo, false), 0);
}

TEST(DemoLinhaK, Mut2ComEndereco5BaudEPedidosDeUmByte) {
    constexpr double periodo = 6.0, baud = 15625.0;
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 0.0, true), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 1.79, true), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(periodo / 2.0 + 1.81, true), 1);

    const auto bytes = bytesDaLinhaK(true, periodo, baud, 1.81);
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ((Bytes{bytes[0].valor, bytes[1].valor, bytes[2].valor}), (Bytes{0x55, 0xEF, 0x85}));
    EXPECT_NEAR(bytes[0].inicio, 2.1, 2e-5);
    EXPECT_NEAR(bytes[1].inicio - bytes[0].inicio, 10.0 / baud + 0.0002, 2e-5);
    ASSERT_EQ(bytes.size(), 3u + 2u * 176u);
    const std::uint8_t pedidos[4] = {0x21, 0x14, 0x07, 0x06};
    for (std::size_t i = 0; i < 176; ++i) {
        SCOPED_TRACE(i);
        const ByteK& q = bytes[3 + 2 * i];
        const ByteK& r = bytes[4 + 2 * i];
        EXPECT_NEAR(q.inicio, 2.3 + 0.02 * static_cast<double>(i), 1e-4);
        EXPECT_NEAR(r.inicio - q.inicio, 10.0 / baud + 0.0015, 2e-5);
        EXPECT_EQ(q.valor, pedidos[i % 4]);
        std::uint8_t esperada = 0x1A;
        if (q.valor == 0x21) esperada = static_cast<std::uint8_t>(0x1A + i % 3);
        if (q.valor == 0x07) esperada = 0x3C;
        if (q.valor == 0x06) esperada = static_cast<std::uint8_t>(0x14 + i % 2);
        EXPECT_EQ(r.valor, esperada);
    }
}

TEST(DemoLinhaK, AsDuasAgendasNaoSeMisturam) {
    // t = 10 s: KWP2000 em u = 0 (acordar, baixo) e MUT-II em u = 1 s (endereço, baixo);
    // 30 ms depois o KWP2000 já está em repouso e o MUT-II continua baixo.
    EXPECT_EQ(aquisicao::nivelLinhaK(10.0, false), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(10.03, false), 1);
    EXPECT_EQ(aquisicao::nivelLinhaK(10.03, true), 0);
    EXPECT_EQ(aquisicao::nivelLinhaK(10.03, false), 1);
}

}  // namespace
