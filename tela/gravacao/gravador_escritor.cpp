// A thread que grava as partes terminadas: tira uma da fila sob a trava, calcula os
// resumos e grava fora dela, e volta à trava só para contar o que gravou ou guardar o erro.
#include <array>
#include <cstdio>
#include <utility>

#include "tela/gravacao/gravador.h"
#include "tela/gravacao/resumos_da_parte.h"

namespace tela {

namespace {

std::uint64_t bytesDasAmostras(const nucleo::Captura& parte) {
    std::uint64_t bytes = 0;
    for (const auto& codigos : parte.dados) bytes += codigos.size();
    return bytes;
}

std::filesystem::path arquivoDaParte(const std::filesystem::path& pasta, std::int32_t numero) {
    std::array<char, 32> nome{};
    std::snprintf(nome.data(), nome.size(), "parte_%05d.vtl", static_cast<int>(numero));
    return pasta / nome.data();
}

}  // namespace

void Gravador::escrever() {
    for (;;) {
        std::unique_lock trava(trava_);
        aviso_.wait(trava, [this] { return fim_ || !fila_.empty(); });
        if (fila_.empty() || !erro_.empty()) {
            std::deque<nucleo::Captura> descartadas = std::move(fila_);
            fila_.clear();
            const bool acabou = fim_;
            terminou_ = acabou;
            trava.unlock();
            if (acabou) return;
            continue;  // as descartadas saem aqui, fora da trava
        }
        nucleo::Captura parte = std::move(fila_.front());
        fila_.pop_front();
        trava.unlock();

        calcularResumos(parte);
        const std::uint64_t bytes = bytesDasAmostras(parte);
        std::string erro;
        // Sem resposta do sistema a parte é gravada assim mesmo.
        const std::optional<std::uint64_t> livre = espacoLivre_(pasta_);
        if (livre && (*livre < bytes || *livre - bytes < reservaEmDisco_)) {
            erro = "o disco está quase cheio";
        } else {
            nucleo::salvarCaptura(parte, arquivoDaParte(pasta_, parte.parte.numero), erro);
        }
        parte = nucleo::Captura{};

        trava.lock();
        if (erro.empty()) {
            ++partesGravadas_;
            bytesGravados_ += bytes;
        } else if (erro_.empty()) {
            erro_ = std::move(erro);
        }
    }
}

}  // namespace tela
