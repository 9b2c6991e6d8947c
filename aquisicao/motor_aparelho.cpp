/*
 * Carries one command to the oscilloscope and, when a buffer is given, brings back its reply. The
 * bytes first pass the list of permitted codes; then a control header with the tag, a state query,
 * the bulk write and the bulk reads follow in that order. Counters record transfers and failures
 * on the way.
 */
#include "aquisicao/motor_aparelho.h"

#include <algorithm>

namespace motor {

bool Aparelho::executarComando(std::uint16_t tag, const Comando& comando, std::uint8_t* resposta,
                               std::size_t esperado) {
    // empty() is tested first because comando[0] needs a byte; a refused command counts as a
    // failure without reaching the transport.
    if (comando.empty() || !comandoPermitido(comando[0])) {
        ++falhas_;
        return false;
    }
    std::uint8_t cabecalho[10] = {0x0F, 0x03, 0x03, 0x03, 0xD9, 0x10, 0xF9, 0x00, std::uint8_t(tag >> 8),
                                  std::uint8_t(tag)};
    ++transferencias_;
    // A failed header or state query is only counted; the bulk transfers decide the result.
    if (transporte_.controle(0x40, 0xB3, 0, 0, cabecalho, sizeof cabecalho) != 0) ++falhas_;
    consultarEstado();

    ++transferencias_;
    if (transporte_.enviar(comando) != 0) {
        ++falhas_;
        return false;
    }
    if (resposta) {
        consultarEstado();
        // 1300 expected bytes arrive as 512, 512 and 276.
        for (std::size_t inicio = 0; inicio < esperado; inicio += 512) {
            const std::size_t pedaco = std::min<std::size_t>(512, esperado - inicio);
            ++transferencias_;
            if (transporte_.receber({resposta + inicio, pedaco}) != 0) {
                ++falhas_;
                return false;
            }
            bytesRecebidos_ += std::uint32_t(pedaco);
        }
    }
    return true;
}

bool Aparelho::executarBytes(std::uint16_t tag, std::span<const std::uint8_t> bytes, std::uint8_t* resposta,
                             std::size_t esperado) {
    return executarComando(tag, Comando(bytes.begin(), bytes.end()), resposta, esperado);
}

std::uint8_t Aparelho::consultarEstado() {
    std::uint8_t estado[10] = {};
    ++transferencias_;
    if (transporte_.controle(0xC0, 0xB2, 0, 0, estado, sizeof estado) != 0) ++falhas_;
    return estado[0];
}

}  // namespace motor
