#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "plataforma/pasta_privada.h"
#include "plataforma/sha256.h"

namespace tela {

// Sem o tamanho em "versao.json", o download pára ao passar disto.
inline constexpr std::uint64_t kMaiorInstalador = std::uint64_t{1} << 30;

// 64 algarismos hexadecimais minúsculos.
std::string emHexadecimal(const std::array<std::uint8_t, 32>& resumo);

// O instalador que chega: cada bloco vai ao arquivo e ao SHA-256, e a contagem ao
// progresso. Pára quando os bytes ou o total anunciado passam do tamanho esperado (de
// 1 GiB sem ele), quando a gravação falha ou quando pedem para cancelar.
class DestinoDoDownload {
public:
    using Progresso = std::function<void(std::uint64_t baixados, std::uint64_t anunciado)>;

    DestinoDoDownload(plataforma::ArquivoNovo& arquivo, std::uint64_t tamanho, const std::atomic<bool>& cancelar,
                      Progresso progresso);

    // O consumidor de baixarUrl: falso para a transferência.
    bool receber(const char* dados, std::size_t quantos, std::uint64_t anunciado);
    std::uint64_t bytes() const { return bytes_; }
    // Parou porque os bytes ou o total anunciado passaram do tamanho.
    bool passouDoTamanho() const { return passou_; }
    // O resumo em hexadecimal; chamado uma vez, no fim.
    std::string resumo() { return emHexadecimal(sha256_.terminar()); }

private:
    plataforma::ArquivoNovo& arquivo_;
    plataforma::Sha256 sha256_;
    std::uint64_t limite_;
    const std::atomic<bool>& cancelar_;
    Progresso progresso_;
    std::uint64_t bytes_ = 0;
    bool passou_ = false;
};

}  // namespace tela
