/*
 * Writes a capture to disk. The profile and the capture's own fields go into one key-value map,
 * which becomes the header text; the header is then written after the magic and its own length,
 * followed by the raw codes of each channel. The whole write runs inside the atomic writer's
 * callback, so a failure shows up in the stream state, not in the callback itself.
 */
#include "nucleo/captura.h"

#include "nucleo/arquivo_atomico.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"

namespace nucleo {

namespace {

// "%02x%02x" de (mínimo, máximo) para cada par, sem separador.
std::string textoResumo(const std::vector<std::uint16_t>& pares) {
    // The minimum comes first although it is the low byte: the pair 0xC81E is written as "1ec8".
    static constexpr char hex[] = "0123456789abcdef";
    std::string texto;
    texto.reserve(pares.size() * 4);
    for (std::uint16_t par : pares) {
        const unsigned minimo = par & 0xFFu;
        const unsigned maximo = par >> 8;
        texto += hex[minimo >> 4];
        texto += hex[minimo & 0xFu];
        texto += hex[maximo >> 4];
        texto += hex[maximo & 0xFu];
    }
    return texto;
}

}  // namespace

bool salvarCaptura(const Captura& captura, const std::filesystem::path& caminho, std::string& erro) {
    Chaves chaves;
    escreverPerfil(captura.perfil, chaves);
    chaves["taxa"] = textoDoNumero(captura.taxa);
    chaves["simulado"] = std::to_string(captura.simulado ? 1 : 0);
    chaves["instante"] = textoDoNumero(captura.instante);
    chaves["disparo"] = std::to_string(captura.disparo);
    chaves["amostras"] = std::to_string(captura.amostras);
    const InfoParte& parte = captura.parte;
    // For an ordinary capture none of these keys is written, and a reader that misses "parte"
    // keeps numero at 0.
    if (parte.numero > 0) {
        chaves["parte"] = std::to_string(parte.numero);
        chaves["parte_t0_s"] = textoDoNumero(parte.t0);
        chaves["parte_continua"] = std::to_string(parte.continua ? 1 : 0);
        chaves["parte_motivo"] = std::to_string(parte.motivo);
        // Uma quebra de linha no nome criaria outra linha no cabeçalho.
        chaves["parte_veiculo"] = semQuebras(parte.veiculo);
        for (int c = 0; c < 4; ++c) {
            std::string resumo = textoResumo(parte.resumo[c]);
            // Keys count channels from 1 while the array counts from 0; a channel without a
            // summary gets no key.
            if (!resumo.empty()) chaves["parte_resumo_ch" + std::to_string(c + 1)] = std::move(resumo);
        }
    }
    return gravarArquivoCaptura(caminho, erro, escreverChaves(chaves), captura);
}

bool gravarArquivoCaptura(const std::filesystem::path& caminho, std::string& erro,
                          const std::string& cabecalho, const Captura& captura) {
    return gravarArquivoAtomico(
        caminho,
        [&](std::ostream& saida) {
            // The length is in bytes, not letters, and a 350-byte header makes the file start with
            // the magic, "350" and a line break. The reader uses this number to find the first
            // code.
            const std::string inicio = std::string(kMagicaCaptura) + std::to_string(cabecalho.size()) + "\n";
            saida.write(inicio.data(), static_cast<std::streamsize>(inicio.size()));
            saida.write(cabecalho.data(), static_cast<std::streamsize>(cabecalho.size()));
            // No channel has a marker or length of its own, so each non-empty vector must hold
            // exactly captura.amostras codes, and only for channels the header gives as enabled;
            // otherwise the size check on reading refuses the file.
            for (const auto& codigos : captura.dados)
                if (!codigos.empty())
                    saida.write(reinterpret_cast<const char*>(codigos.data()),
                                static_cast<std::streamsize>(codigos.size()));
        },
        erro);
}

}  // namespace nucleo
