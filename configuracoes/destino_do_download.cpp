/*
 * Receives the download block by block, feeding the file, the running SHA-256 and the progress
 * callback, and answers whether the transfer goes on. The file and the cancel flag are held by
 * reference, so both must outlive the object.
 */
#include "configuracoes/destino_do_download.h"

#include <utility>

namespace tela {

std::string emHexadecimal(const std::array<std::uint8_t, 32>& resumo) {
    constexpr char kAlgarismos[] = "0123456789abcdef";
    std::string texto;
    texto.reserve(2 * resumo.size());
    for (const std::uint8_t b : resumo) {
        texto.push_back(kAlgarismos[b >> 4]);
        texto.push_back(kAlgarismos[b & 0x0F]);
    }
    return texto;
}

DestinoDoDownload::DestinoDoDownload(plataforma::ArquivoNovo& arquivo, std::uint64_t tamanho,
                                     const std::atomic<bool>& cancelar, Progresso progresso)
    : arquivo_(arquivo),
      limite_(tamanho != 0 ? tamanho : kMaiorInstalador),
      cancelar_(cancelar),
      progresso_(std::move(progresso)) {}

bool DestinoDoDownload::receber(const char* dados, std::size_t quantos, std::uint64_t anunciado) {
    // Tested before writing, so the file never passes the limit. bytes_ never exceeds limite_, so
    // the subtraction cannot wrap as a sum could: with limit 100 and 90 received, a block of 11 is
    // refused.
    if (anunciado > limite_ || quantos > limite_ - bytes_) {
        passou_ = true;
        return false;
    }
    std::string motivo;
    const bool gravou = arquivo_.escrever(dados, quantos, motivo);
    sha256_.somar(dados, quantos);
    bytes_ += quantos;
    progresso_(bytes_, anunciado);
    return gravou && !cancelar_.load();
}

}  // namespace tela
