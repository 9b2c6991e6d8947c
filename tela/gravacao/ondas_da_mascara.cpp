/*
 * Deals with individual waves of a mask test: picking failures from the list, finding the samples
 * around a wave, adding an accepted wave to the envelope and writing the mask's trigger back to a
 * profile. Sample ranges come from seconds relative to the trigger, multiplied by the rate and
 * held within what the history and the stretch contain. The failure pointers returned point into
 * the caller's deque and are valid only while that element stays there.
 */
#include "tela/gravacao/ondas_da_mascara.h"

#include <algorithm>
#include <vector>

#include "nucleo/perfil.h"

namespace tela {

namespace {

constexpr double kFolgaDaOndaSalva = 0.05;  // segundos além da metade do trecho

// Amostra em [lo, hi] mais perto da posição (truncada).
std::uint64_t presa(double posicao, std::uint64_t lo, std::uint64_t hi) {
    // The negated test sends NaN and negative positions to lo, so neither reaches the conversion
    // to an unsigned integer.
    if (!(posicao > static_cast<double>(lo))) return lo;
    if (posicao >= static_cast<double>(hi)) return hi;
    return static_cast<std::uint64_t>(posicao);
}

}  // namespace

const FalhaMascara* falhaParaAnunciar(const std::deque<FalhaMascara>& falhas, std::uint64_t novas,
                                      std::uint64_t desde) {
    // More failures may be new than the list still holds; the minimum keeps the start index from
    // wrapping below zero. With 10 stored and 3 new, the loop visits indices 7, 8 and 9.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(novas, falhas.size()));
    for (std::size_t i = falhas.size() - n; i < falhas.size(); ++i) {
        if (falhas[i].amostra >= desde) return &falhas[i];
    }
    return nullptr;
}

void trechoDaOndaFora(const Mascara& m, const nucleo::TrechoHist& trecho, std::uint64_t primeiraGuardada,
                      std::uint64_t disparo, std::uint64_t& de, std::uint64_t& ate) {
    // For a mask from -0.01 s to 0.03 s the margin is 0.02 + 0.05 = 0.07 s, so the saved range
    // runs from -0.08 s to 0.10 s around the trigger.
    const double folga = (m.fim - m.inicio) * 0.5 + kFolgaDaOndaSalva;
    const double t = static_cast<double>(disparo);
    const std::uint64_t lo = std::max(primeiraGuardada, trecho.primeiro);
    de = presa(t + (m.inicio - folga) * trecho.taxa, lo, trecho.fim);
    ate = presa(t + (m.fim + folga) * trecho.taxa, lo, trecho.fim);
}

const FalhaMascara* falhaVizinha(const std::deque<FalhaMascara>& falhas, std::uint64_t amostra, int direcao) {
    // Both searches stop at the first match, which is the nearest one only while the list is in
    // ascending sample order. The comparisons are strict, so the failure at the given sample is
    // never returned as its own neighbour.
    if (direcao < 1) {
        for (auto it = falhas.rbegin(); it != falhas.rend(); ++it) {
            if (it->amostra < amostra) return &*it;
        }
        return nullptr;
    }
    for (const FalhaMascara& f : falhas) {
        if (f.amostra > amostra) return &f;
    }
    return nullptr;
}

void acrescentarOndaDoHistorico(Mascara& m, const nucleo::Historico& h, const nucleo::TrechoHist& trecho,
                                std::uint64_t disparo, const EscalaDoTrecho& escala) {
    const double t = static_cast<double>(disparo);
    const std::uint64_t lo = std::max(h.primeiro(), trecho.primeiro);
    const std::uint64_t de = presa(t + trecho.taxa * m.inicio, lo, trecho.fim);
    const std::uint64_t ate = presa(t + trecho.taxa * m.fim, lo, trecho.fim);
    std::vector<std::uint8_t> codigos;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        // Only the envelope grows here; the limits are not rebuilt until construir is called.
        if (!m.testaCanal(c) || trecho.ajustes.canais[static_cast<std::size_t>(c)].ligado == 0) continue;
        h.copiarCanal(c, de, ate, codigos);
        // The subtraction is done in double because de usually lies before the trigger: 100
        // samples earlier at 10,000 samples/s gives -0.01 s.
        m.acrescentarOnda(c, codigos, (static_cast<double>(de) - t) / trecho.taxa, 1.0 / trecho.taxa,
                          escala(trecho, c));
    }
}

void devolverDisparo(const nucleo::Disparo& d, nucleo::Perfil& p) {
    // The clamped channel is used both as the array index and as the value stored in the profile,
    // so the two always agree.
    const int k = std::clamp(d.canal, 0, nucleo::kCanais - 1);
    nucleo::CanalPerfil& canal = p.canais[static_cast<std::size_t>(k)];
    p.disparo_canal = k;
    p.disparo_nivel_v = d.nivel;
    // Undoes the channel's linear conversion: a level of 2.5 with 0.5 at zero and 0.5 per unit
    // becomes 4. Without a unit, or with a zero factor that cannot be divided by, the level is
    // stored unchanged.
    if (!canal.unidade.empty() && canal.volts_por_unidade != 0.0) {
        p.disparo_nivel_v = (d.nivel - canal.volts_no_zero) / canal.volts_por_unidade;
    }
    p.disparo_subida = d.subida;
    p.disparo_na_falha = d.naFalha;
    p.disparo_largura = d.largura;
    p.disparo_largura_s = d.larguraS;
    canal.inverter = d.inverter;
    if (p.disparo_modo == 0) p.disparo_modo = 1;
}

}  // namespace tela
