/*
 * Opens the device by replaying a text script line by line and collecting two calibration tables
 * from the replies on the way. A malformed line or a bulk command outside the list ends the
 * opening at once, while failed transfers are only counted and judged after the last line. The
 * tables are checked for size, and the zero table for its final mark, before aberto_ becomes true,
 * and ajustar refuses to work until then.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "aquisicao/motor_aparelho.h"

namespace motor {

namespace {

constexpr std::size_t maxTipo = 15;
constexpr std::size_t maxDado = 127;
constexpr double maxAtrasoMs = 200.0;

// Splits at spaces and tabs, with runs of them counting as one separator. The pieces are views
// into linha, so they are valid only while that text lives.
std::vector<std::string_view> campos(std::string_view linha) {
    std::vector<std::string_view> saida;
    std::size_t i = 0;
    while (true) {
        i = linha.find_first_not_of(" \t", i);
        if (i == std::string_view::npos) break;
        const std::size_t fim = std::min(linha.find_first_of(" \t", i), linha.size());
        saida.push_back(linha.substr(i, fim - i));
        i = fim;
    }
    return saida;
}

// The whole field must be a number: "12.5" passes, "12ms" does not.
bool lerDecimal(std::string_view texto, double& valor) {
    const char* fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, valor);
    return r.ec == std::errc() && r.ptr == fim;
}

// Como "%x": "0x" opcional e os dígitos hexadecimais do começo.
bool lerHex(std::string_view texto, unsigned& valor) {
    // The prefix goes only when a hexadecimal digit follows it, since from_chars does not accept
    // "0x" itself. Without this, "0x1B" would be read as 0 and stop at the x.
    if (texto.size() > 2 && texto[0] == '0' && (texto[1] == 'x' || texto[1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(texto[2])))
        texto.remove_prefix(2);
    const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor, 16);
    // Text after the digits is tolerated, but a field with no leading digit or a value too large
    // for unsigned is refused.
    return r.ec == std::errc() && r.ptr != texto.data();
}

bool lerComprimento(std::string_view texto, std::uint16_t& comprimento) {
    unsigned valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto r = std::from_chars(texto.data(), fim, valor);
    if (r.ec != std::errc() || r.ptr != fim || valor > 0xFFFF) return false;
    comprimento = std::uint16_t(valor);
    return true;
}

// Only these pairs reach the device. In USB terms 0x40 is a vendor request towards the device and
// 0xC0 one that reads from it, so each direction has its own list.
bool pedidoPermitido(unsigned tipoPedido, unsigned pedido) {
    if (tipoPedido == 0x40) return pedido == 0xB3 || pedido == 0xEA;
    if (tipoPedido == 0xC0) return pedido == 0xB2 || pedido == 0xA2 || pedido == 0xE3 || pedido == 0xED;
    return false;
}

// The low byte comes first: CF FB becomes 0xFBCF. An odd last byte is ignored, and destino must
// have room for half as many words as there are bytes, which is why abrir checks the sizes first.
void palavrasLittleEndian(const std::vector<std::uint8_t>& bytes, std::uint16_t* destino) {
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) destino[i / 2] = std::uint16_t(bytes[i] | bytes[i + 1] << 8);
}

}  // namespace

bool Aparelho::abrir(const Roteiro& roteiro, std::string& motivo) {
    aberto_ = false;
    // falhas_ keeps counting over the life of the object, so only the difference from this value
    // belongs to this opening.
    const std::uint32_t falhasAntes = falhas_;
    std::vector<std::uint8_t> bytesZero;
    std::vector<std::uint8_t> bytesGanho;
    std::vector<std::uint8_t> dados;
    std::uint8_t lixo[512];

    for (const std::string& linha : roteiro) {
        const std::vector<std::string_view> c = campos(linha);
        double atraso = 0.0;
        if (c.size() < 2 || !lerDecimal(c[0], atraso)) {
            motivo = "abertura: linha inválida";
            return false;
        }
        const std::string_view tipo = c[1].substr(0, maxTipo);
        // Delays under 1 ms are skipped and long ones cut: 0.4 gives no wait, 12.6 waits 13 ms and
        // 350 waits 200 ms.
        if (atraso >= 1.0) transporte_.esperar(unsigned(std::lround(std::min(atraso, maxAtrasoMs))));
        // A line carrying this word is expected to fail, so a failed control transfer on it is not
        // counted.
        const bool stall = linha.find("STALL") != std::string::npos;

        if (tipo == "CTRL_OUT" || tipo == "CTRL_IN") {
            const bool entrada = tipo == "CTRL_IN";
            unsigned numeros[4] = {0, 0, 0, 0};  // tipo do pedido, pedido, valor, índice
            std::size_t lidos = 0;
            while (lidos < 4 && 2 + lidos < c.size() && lerHex(c[2 + lidos], numeros[lidos])) ++lidos;
            // The length or data field is used only when all four numbers before it were read.
            // Otherwise it stays empty, which makes an input line invalid and an output line carry
            // no data.
            const std::string_view ultimo = lidos == 4 && c.size() > 6 ? c[6].substr(0, maxDado) : std::string_view();
            if (entrada) {
                std::uint16_t comprimento = 0;
                if (!lerComprimento(ultimo, comprimento)) {
                    motivo = "abertura: linha inválida";
                    return false;
                }
                dados.assign(comprimento, 0);
            } else {
                dados = bytesDeHex(ultimo);
            }
            if (!pedidoPermitido(numeros[0], numeros[1])) {
                // A request outside the list is not sent and the script goes on, but the count
                // makes the opening fail at the end.
                ++falhas_;
                continue;
            }
            ++transferencias_;
            const int r = transporte_.controle(std::uint8_t(numeros[0]), std::uint8_t(numeros[1]),
                                               std::uint16_t(numeros[2]), 0, dados.data(),
                                               std::uint16_t(dados.size()));
            if (r != 0) {
                if (!stall) ++falhas_;
            } else if (entrada && numeros[1] == 0xA2) {
                // The zero table arrives in parts that are joined in script order. A part whose
                // read fails adds nothing, so even a tolerated failure is caught by the exact size
                // check below.
                if (numeros[2] == 0x1600 || numeros[2] == 0x1A00)
                    bytesZero.insert(bytesZero.end(), dados.begin(), dados.end());
                else if (numeros[2] == 0x1B00)
                    bytesGanho = dados;
            }
        } else if (tipo == "BULK_OUT") {
            dados = c.size() > 3 ? bytesDeHex(c[3].substr(0, maxDado)) : std::vector<std::uint8_t>();
            if (dados.empty() || !comandoPermitido(dados[0])) {
                motivo = "abertura: comando fora da lista";
                return false;
            }
            ++transferencias_;
            if (transporte_.enviar(dados) != 0) ++falhas_;
        } else if (tipo == "BULK_IN") {
            ++transferencias_;
            if (transporte_.receber(lixo) != 0) ++falhas_;
        } else {
            motivo = "abertura: tipo desconhecido " + std::string(tipo);
            return false;
        }
    }

    if (falhas_ != falhasAntes) {
        motivo = "abertura: " + std::to_string(falhas_ - falhasAntes) + " falhas inesperadas";
        return false;
    }
    if (bytesZero.size() != 2 * palavrasZero) {
        motivo = "tabela de zero incompleta";
        return false;
    }
    palavrasLittleEndian(bytesZero, tabelaZero_.data());
    if (tabelaZero_.back() != marcaZero) {
        motivo = "tabela de zero sem a marca FBCF";
        return false;
    }
    if (bytesGanho.size() != 2 * palavrasGanho) {
        motivo = "tabela de ganho incompleta";
        return false;
    }
    palavrasLittleEndian(bytesGanho, tabelaGanho_.data());
    aberto_ = true;
    return true;
}

}  // namespace motor
