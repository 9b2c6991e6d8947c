/*
 * Converts between UTF-8 text and paths, and turns typed text into file names. One decoder
 * measures the letter at a given byte, and the other functions walk the text by that length. The
 * strict conversions stop at the first bad byte, by exception or by a false result, while the
 * display and file name functions replace that byte and continue with the next one.
 */
#include "nucleo/caminhos.h"

#include <cstdint>
#include <stdexcept>

namespace nucleo {

namespace {

// Bytes da letra UTF-8 que começa em i; 0 quando ali não começa uma sequência válida
// (longa demais, cortada, substituto UTF-16 ou ponto acima de U+10FFFF).
std::size_t letraUtf8(std::string_view texto, std::size_t i) {
    // The caller guarantees i < texto.size(); the remaining-length check further down relies on it
    // too, since its subtraction is unsigned.
    const auto b = static_cast<unsigned char>(texto[i]);
    std::size_t n = 0;
    std::uint32_t ponto = 0;
    // Smallest code point that really needs this length. The bytes C0 AF decode to 0x2F, which is
    // below 0x80, so this overlong form of "/" is refused.
    std::uint32_t menor = 0;
    if (b < 0x80) return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 1; ponto = b & 0x1F; menor = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 2; ponto = b & 0x0F; menor = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 3; ponto = b & 0x07; menor = 0x10000;
    } else {
        return 0;
    }
    // n counts only the continuation bytes, so more than n bytes must remain, the lead byte
    // included.
    if (texto.size() - i <= n) return 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(texto[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        ponto = (ponto << 6) | (c & 0x3F);
    }
    if (ponto < menor || ponto > 0x10FFFF || (ponto >= 0xD800 && ponto <= 0xDFFF)) return 0;
    return n + 1;
}

bool utf8Valido(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t n = letraUtf8(texto, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

void conferirUtf8(std::string_view texto) {
    if (!utf8Valido(texto)) throw std::range_error("texto UTF-8 inválido");
}

// Asked only about one-byte letters; bytes of longer sequences are copied without passing here.
bool proibido(unsigned char c) {
    switch (c) {
        case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return true;
        default:
            return c < 0x20;
    }
}

// Compares only what comes before the first dot, ignoring ASCII case: "NUL.txt" and "Com1.csv"
// match, "com10" does not.
bool nomeDeDispositivo(std::string_view nome) {
    std::string base(nome.substr(0, nome.find('.')));
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '0' &&
           base[3] <= '9';
}

}  // namespace

std::filesystem::path utf8ParaCaminho(std::string_view texto) {
    conferirUtf8(texto);
    return std::filesystem::path(std::string(texto));
}

std::string caminhoParaUtf8(const std::filesystem::path& caminho) {
    std::string texto = caminho.string();
    conferirUtf8(texto);
    return texto;
}

bool caminhoEmUtf8(const std::filesystem::path& caminho, std::string& texto) {
    texto = caminho.string();
    if (utf8Valido(texto)) return true;
    texto.clear();
    return false;
}

std::string caminhoParaMostrar(const std::filesystem::path& caminho) {
    const std::string bytes = caminho.string();
    std::string texto;
    texto.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = letraUtf8(bytes, i);
        if (n == 0) {
            texto += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        } else {
            texto.append(bytes, i, n);
            i += n;
        }
    }
    return texto;
}

// "a b:c." becomes "a_b-c": the space turns into "_", the colon into "-", and the final dot goes.
std::string nomeParaArquivo(std::string_view nome) {
    constexpr std::size_t kMaximo = 80;
    std::string saida;
    saida.reserve(nome.size());
    for (std::size_t i = 0; i < nome.size();) {
        const std::size_t n = letraUtf8(nome, i);
        const auto b = static_cast<unsigned char>(nome[i]);
        // Um byte que não forma letra UTF-8 também vira "-": o nome sempre vira caminho.
        if (n == 0) saida += '-';
        else if (n > 1) saida.append(nome, i, n);
        else saida += proibido(b) ? '-' : b == ' ' ? '_' : nome[i];
        i += n == 0 ? 1 : n;
    }
    if (saida.size() > kMaximo) {
        // saida[corte] is the first byte to be dropped. If it continues a letter, the cut moves
        // back to that letter's lead byte: a three-byte letter at 79 to 81 makes the cut 79. This
        // works because saida holds only whole letters.
        std::size_t corte = kMaximo;
        while (corte > 0 && (static_cast<unsigned char>(saida[corte]) & 0xC0) == 0x80) --corte;
        saida.resize(corte);
    }
    while (!saida.empty() && saida.back() == '.') saida.pop_back();
    // The dots go after the cut, which may itself expose one at the end. A name made only of dots,
    // such as "...", is empty by now and takes the fallback.
    if (saida.empty()) return "captura";
    return nomeDeDispositivo(saida) ? "_" + saida : saida;
}

}  // namespace nucleo
