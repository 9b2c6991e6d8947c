#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/escala.h"
#include "nucleo/perfis_prontos.h"
#include "testes/analise/barramento_sinal.h"

// Capturas de CAN feitas à mão no perfil pronto "Rede CAN": CAN-H no CH1 e CAN-L no CH2,
// 2,5 V parados, 3,5 V e 1,5 V no bit dominante, a 10 MS/s e 500 kbit/s.
namespace fixtura {

inline constexpr double kTaxaCan = 10e6;
inline constexpr int kAmostrasPorBit = 20;
inline constexpr int kBitsParados = 20;

// Os quadros de sempre: quatro bons (três de 11 bits e um de 29), um com um bit de dado
// trocado depois do CRC (CRC errado) e um CAN FD de 29 bits (reconhecido, não lido).
inline std::vector<teste::QuadroCanTeste> quadrosDeTeste() {
    std::vector<teste::QuadroCanTeste> q(6);
    q[0].id = 0x130;
    q[0].dados = {0x58, 0x3D, 0x22, 0x07};
    q[1].id = 0x10C;
    q[1].dados = {0x01, 0xF4};
    q[2].id = 0x2BC;
    q[2].dados = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    q[3].id = 0x18DAF110;
    q[3].estendido = true;
    q[3].dados = {0x02, 0x10, 0x03};
    q[4].id = 0x130;
    q[4].dados = {0x58, 0x3D, 0x22, 0x07};
    q[4].bitInvertido = 19 + 3;  // no primeiro byte de dados (SOF, ID, RTR, IDE, r0 e DLC são 19 bits)
    q[5].id = 0x18DAF110;
    q[5].estendido = true;
    q[5].fd = true;
    q[5].dados = {0xAA, 0x55};
    return q;
}

inline nucleo::Perfil perfilRedeCan() {
    for (const nucleo::Perfil& p : nucleo::perfisProntos()) {
        if (p.nome == "Rede CAN") return p;
    }
    return {};
}

// Os quadros um depois do outro, com kBitsParados bits recessivos antes de cada um e no fim;
// a janela do perfil mostra a captura toda.
inline nucleo::Captura capturaCan(const std::vector<teste::QuadroCanTeste>& quadros) {
    std::vector<std::uint8_t> bits(kBitsParados, 1);
    for (const teste::QuadroCanTeste& q : quadros) {
        const std::vector<std::uint8_t> b = teste::bitsDoQuadro(q);
        bits.insert(bits.end(), b.begin(), b.end());
        bits.insert(bits.end(), kBitsParados, 1);
    }
    nucleo::Captura c;
    c.perfil = perfilRedeCan();
    c.taxa = kTaxaCan;
    c.instante = 1'700'000'000.0;
    c.amostras = bits.size() * kAmostrasPorBit;
    c.disparo = 0;
    c.perfil.pre_disparo = 0.0;
    c.perfil.janela_s = static_cast<double>(c.amostras) / kTaxaCan;
    const auto codigo = [&](int canal, double volts) {
        const double x = c.perfil.canais[static_cast<std::size_t>(canal)].escala().codigo(volts);
        return static_cast<std::uint8_t>(std::clamp(std::lround(x), 0L, 255L));
    };
    const std::uint8_t hDominante = codigo(0, 3.5), lDominante = codigo(1, 1.5);
    const std::uint8_t hParado = codigo(0, 2.5), lParado = codigo(1, 2.5);
    for (const std::uint8_t b : bits) {
        c.dados[0].insert(c.dados[0].end(), kAmostrasPorBit, b == 0 ? hDominante : hParado);
        c.dados[1].insert(c.dados[1].end(), kAmostrasPorBit, b == 0 ? lDominante : lParado);
    }
    return c;
}

}  // namespace fixtura
