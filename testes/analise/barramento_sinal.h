#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analise/medidas/barramento_somas.h"
#include "analise/medidas/leitura_barramento.h"

// Sinais de barramento montados para os testes: níveis com durações em bits (frações
// inclusive), bytes 8N1 e quadros CAN com enchimento.
namespace teste {

constexpr std::uint8_t kCodigoAlto = 190;
constexpr std::uint8_t kCodigoBaixo = 50;

class Sinal {
public:
    explicit Sinal(double amostrasPorBit) : porBit(amostrasPorBit) {}

    // Nível alto ou baixo por tantos bits; as amostras caem pelo arredondamento da posição.
    Sinal& nivel(bool alto, double bits) {
        posicao += bits * porBit;
        while (static_cast<double>(codigos.size()) < std::round(posicao))
            codigos.push_back(alto ? kCodigoAlto : kCodigoBaixo);
        return *this;
    }
    Sinal& alto(double bits) { return nivel(true, bits); }
    Sinal& baixo(double bits) { return nivel(false, bits); }
    // Byte 8N1: início baixo, oito bits do menos significativo, parada alta.
    Sinal& byteUart(std::uint8_t valor, bool paradaOk = true) {
        baixo(1);
        for (int i = 0; i < 8; ++i) nivel(((valor >> i) & 1) != 0, 1);
        return nivel(paradaOk, 1);
    }
    // Bits CAN: dominante (0) é o nível alto dos códigos.
    Sinal& bitsCan(const std::vector<std::uint8_t>& bits) {
        for (const std::uint8_t b : bits) nivel(b == 0, 1);
        return *this;
    }

    std::vector<std::uint8_t> codigos;

private:
    double porBit;
    double posicao = 0.0;
};

// Códigos de uma função de nível (verdadeiro = código alto) amostrada de t0 em diante.
template <typename Nivel>
std::vector<std::uint8_t> amostrarNivel(Nivel alto, double t0, double segundos, double taxa) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(segundos * taxa));
    for (std::size_t k = 0; k < v.size(); ++k)
        v[k] = alto(t0 + static_cast<double>(k) / taxa) ? kCodigoAlto : kCodigoBaixo;
    return v;
}

// Corridas de 1 a 300 amostras, alternando o nível: nenhuma taxa das tabelas serve a elas
// quando há 100 amostras ou mais por bit da taxa mais rápida.
inline std::vector<std::uint8_t> corridasSemTaxa() {
    Sinal s(1.0);
    for (int i = 1; i <= 300; ++i) s.nivel(i % 2 == 0, i);
    return s.codigos;
}

// Textos dos campos da mensagem, na ordem.
inline std::vector<std::string> textosDosCampos(const nucleo::LeituraBarramento& r, std::size_t mensagem) {
    std::vector<std::string> t;
    for (const auto& c : r.campos)
        if (c.mensagem == static_cast<std::int32_t>(mensagem)) t.push_back(c.texto);
    return t;
}

inline void acrescentarBits(std::vector<std::uint8_t>& bits, std::uint32_t valor, int n) {
    for (int i = n - 1; i >= 0; --i) bits.push_back(static_cast<std::uint8_t>((valor >> i) & 1u));
}

// Um quadro CAN descrito campo a campo; o que não é dito fica como num quadro bom.
struct QuadroCanTeste {
    std::uint32_t id = 0x123;
    bool estendido = false;
    bool rtr = false;
    int dlc = -1;  // -1: o número de bytes
    std::vector<std::uint8_t> dados;
    bool fd = false;         // marca de CAN FD (FDF) recessiva no lugar dela
    int bitInvertido = -1;   // bit dos dados (do SOF, sem enchimento) trocado depois do CRC
    std::vector<std::uint8_t> cauda{1, 0, 1, 1, 1, 1, 1, 1, 1, 1};  // delimitador, ACK, delimitador, EOF
};

// Bits do SOF ao fim dos dados, sem enchimento: o que o CRC cobre.
inline std::vector<std::uint8_t> cabecaDoQuadro(const QuadroCanTeste& q) {
    std::vector<std::uint8_t> cru{0};
    if (q.estendido) {
        acrescentarBits(cru, q.id >> 18, 11);
        cru.push_back(1);  // SRR
        cru.push_back(1);  // IDE
        acrescentarBits(cru, q.id & 0x3FFFFu, 18);
        cru.push_back(q.rtr ? 1 : 0);
        cru.push_back(q.fd ? 1 : 0);  // r1, ou FDF
        cru.push_back(0);             // r0, ou o reservado do FD
    } else {
        acrescentarBits(cru, q.id, 11);
        cru.push_back(q.rtr ? 1 : 0);
        cru.push_back(0);             // IDE
        cru.push_back(q.fd ? 1 : 0);  // r0, ou FDF
        if (q.fd) cru.push_back(0);   // reservado do FD
    }
    if (q.fd) {
        cru.push_back(0);  // BRS
        cru.push_back(0);  // ESI
    }
    acrescentarBits(cru, static_cast<std::uint32_t>(q.dlc >= 0 ? q.dlc : static_cast<int>(q.dados.size())), 4);
    for (const std::uint8_t d : q.dados) acrescentarBits(cru, d, 8);
    return cru;
}

// Bits crus do quadro, do SOF ao fim da cauda.
inline std::vector<std::uint8_t> bitsDoQuadro(const QuadroCanTeste& q) {
    std::vector<std::uint8_t> cru = cabecaDoQuadro(q);
    const std::uint16_t crc = nucleo::crcCan(cru);
    if (q.bitInvertido >= 0) cru[static_cast<std::size_t>(q.bitInvertido)] ^= 1;
    acrescentarBits(cru, crc, q.fd ? 17 : 15);

    std::vector<std::uint8_t> bits;
    int corrida = 0;
    int ultimo = -1;
    const auto enviar = [&](std::uint8_t b) {
        corrida = b == ultimo ? corrida + 1 : 1;
        ultimo = b;
        bits.push_back(b);
    };
    for (const std::uint8_t b : cru) {
        enviar(b);
        if (corrida == 5) enviar(static_cast<std::uint8_t>(1 - b));
    }
    bits.insert(bits.end(), q.cauda.begin(), q.cauda.end());
    return bits;
}

}  // namespace teste
