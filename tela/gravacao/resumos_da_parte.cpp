/*
 * Reduces each channel's samples to a fixed number of packed minimum and maximum pairs, rebuilding
 * the summary from scratch on each call.
 */
#include "tela/gravacao/resumos_da_parte.h"

#include <algorithm>
#include <cstdint>

#include "nucleo/captura.h"
#include "nucleo/historico.h"

namespace tela {

void calcularResumos(nucleo::Captura& parte) {
    for (std::size_t c = 0; c < parte.dados.size(); ++c) {
        const std::vector<std::uint8_t>& codigos = parte.dados[c];
        std::vector<std::uint16_t>& resumo = parte.parte.resumo[c];
        resumo.clear();
        const std::uint64_t n = codigos.size();
        if (n == 0) continue;
        resumo.reserve(kEntradasDoResumo);
        for (std::uint64_t i = 0; i < kEntradasDoResumo; ++i) {
            // With 600 samples slice 1 is [10, 20). With 30, slices 0 and 1 are both [0, 1), since
            // the lo + 1 floor keeps a slice from being empty.
            const std::uint64_t lo = i * n / kEntradasDoResumo;
            const std::uint64_t hi = std::min(std::max((i + 1) * n / kEntradasDoResumo, lo + 1), n);
            std::uint8_t menor = 255;
            std::uint8_t maior = 0;
            nucleo::faixaDosCodigos(codigos.data() + lo, hi - lo, menor, maior);
            // A minimum of 16 and a maximum of 200 are stored as 51216.
            resumo.push_back(static_cast<std::uint16_t>(menor + 256u * maior));
        }
    }
}

}  // namespace tela
