#include <cstddef>
#include <string_view>

#include "plataforma/imagem.h"

namespace plataforma {

namespace {

constexpr unsigned char marcadorSoi = 0xD8;  // início da imagem
constexpr unsigned char marcadorEoi = 0xD9;  // fim da imagem
constexpr unsigned char marcadorDht = 0xC4;  // tabelas de Huffman
constexpr std::size_t maiorTabela = 256;     // símbolos de uma tabela de Huffman no formato

bool semComprimento(unsigned char m) { return m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= 0xD8); }

}  // namespace

bool tabelasDeHuffmanNoLimite(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0; };
    // O início da imagem também pode vir depois de FF de enchimento.
    std::size_t i = 0;
    while (i < bytes.size() && byte(i) == 0xFF) ++i;
    if (i == 0 || byte(i) != marcadorSoi) return true;  // não é JPEG
    ++i;
    while (i < bytes.size()) {
        // Como o decodificador procura o próximo marcador: o primeiro FF (dentro dos dados
        // comprimidos também), os FF de enchimento e o código. FF 00 e os RST não têm segmento.
        if (byte(i) != 0xFF) {
            ++i;
            continue;
        }
        while (i < bytes.size() && byte(i) == 0xFF) ++i;
        const unsigned char marcador = byte(i++);
        if (marcador == marcadorEoi) return true;
        if (semComprimento(marcador)) continue;
        const std::size_t comprimento = std::size_t(byte(i)) << 8 | byte(i + 1);
        if (marcador != marcadorDht) {
            i += comprimento;
            continue;
        }
        // As tabelas são lidas pela contagem de cada uma, não pelo comprimento do segmento;
        // quando os dois não batem, o decodificador desiste ali.
        std::size_t j = i + 2;
        long resto = long(comprimento) - 2;
        while (resto > 0) {
            std::size_t simbolos = 0;
            for (std::size_t k = 0; k < 16; ++k) simbolos += byte(j + 1 + k);
            if (simbolos > maiorTabela) return false;
            j += 17 + simbolos;
            resto -= long(17 + simbolos);
        }
        if (resto != 0) return true;
        i = j;
    }
    return true;
}

}  // namespace plataforma
