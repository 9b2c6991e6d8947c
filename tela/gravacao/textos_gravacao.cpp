/*
 * Formats durations, disk sizes, interruption counts and dates as short display texts, each
 * function working from its argument alone.
 */
#include "tela/gravacao/textos_gravacao.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "nucleo/formatacao.h"
#include "tela/nome_e_data.h"

namespace tela {

std::string textoDuracao(double segundos) {
    // Tempos lidos de arquivo podem ser enormes ou NaN: a conversão só vê valores que cabem.
    constexpr double kMaiorDuracao = 1e15;
    // NaN fails the comparison and becomes 0, as negatives do.
    const double limitado = segundos > 0.0 ? std::min(segundos, kMaiorDuracao) : 0.0;
    // The small addition lifts values just under a whole second before truncation: 59.995 shows as
    // 1:00.
    const auto s = static_cast<long long>(limitado + 0.01);
    std::array<char, 48> texto{};
    if (s < 3600) {
        std::snprintf(texto.data(), texto.size(), "%lld:%02lld", s / 60, s % 60);
    } else {
        // For 3725 s this gives 1, 62 % 60 = 2 and 5, shown as 1:02:05.
        std::snprintf(texto.data(), texto.size(), "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    }
    return texto.data();
}

std::string textoEmDisco(std::uint64_t bytes) {
    const double mb = static_cast<double>(bytes) / 1'000'000.0;
    // One decimal is kept only below 10 MB; 2,500,000,000 bytes pass this limit and show as 2,5
    // GB.
    if (mb < 1000.0) return nucleo::formatarNumero(mb, mb < 10.0 ? 1 : 0) + " MB";
    return nucleo::formatarNumero(mb / 1000.0, 1) + " GB";
}

std::string textoInterrupcoes(std::int32_t quantas) {
    if (quantas == 0) return {};
    if (quantas == 1) return ", 1 interrupção";
    return ", " + std::to_string(quantas) + " interrupções";
}

std::string textoDataHora(double instante) { return formatarDataHora(instante, "%d/%m/%Y %H:%M"); }

}  // namespace tela
