/*
 * Works out the A - B difference of two channels, from its zero correction to its vertical range.
 * The profile stores the correction beside a key of the settings it belongs to, and a key rebuilt
 * from the current settings decides whether it still applies. The measurements take that
 * correction as an argument and in turn feed the automatic range. No state is kept here between
 * calls; the range in use is passed in.
 */
#include "nucleo/diferenca.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/perfil.h"

namespace nucleo {

namespace {

bool canalValido(int canal) { return canal >= 0 && canal < kCanais; }

}  // namespace

// A channel outside 0..kCanais-1 keeps its index, but its probe and inversion stay at the member
// defaults.
ParDiferenca::ParDiferenca(const Perfil& perfil) : a(perfil.diferenca.a), b(perfil.diferenca.b) {
    if (canalValido(a)) {
        pontaA = perfil.canais[static_cast<std::size_t>(a)].ponta;
        inverterA = perfil.canais[static_cast<std::size_t>(a)].inverter;
    }
    if (canalValido(b)) {
        pontaB = perfil.canais[static_cast<std::size_t>(b)].ponta;
        inverterB = perfil.canais[static_cast<std::size_t>(b)].inverter;
    }
}

std::string chaveZeroDiferenca(const Perfil& perfil, const AjustesAquisicao& ajustes) {
    const int canais[2] = {perfil.diferenca.a, perfil.diferenca.b};
    if (!canalValido(canais[0]) || !canalValido(canais[1])) return {};
    std::ostringstream saida;
    // Keys are compared as text, so the global locale must not change how numbers are written.
    saida.imbue(std::locale::classic());
    for (int c : canais) {
        const CanalAquisicao& aq = ajustes.canais[static_cast<std::size_t>(c)];
        const CanalPerfil& cp = perfil.canais[static_cast<std::size_t>(c)];
        saida << c + 1 << ' ' << aq.vdiv << ' ' << aq.zero << ' ' << aq.acoplamento << ' ' << cp.ponta << ' '
              << (cp.inverter ? 1 : 0) << ';';
    }
    return saida.str();
}

double correcaoDiferenca(const Perfil& perfil, const AjustesAquisicao& ajustes) {
    const DiferencaPerfil& d = perfil.diferenca;
    // An invalid pair also yields an empty key, so without the first test it would match an empty
    // zerada_em.
    if (d.zerada_em.empty() || d.zerada_em != chaveZeroDiferenca(perfil, ajustes)) return 0.0;
    return d.correcao_v;
}

MedidasDiferenca medirDiferenca(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b,
                                const Escala& escalaA, const Escala& escalaB, double correcao) {
    MedidasDiferenca m;
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return m;
    double menor = 1e300;
    double maior = -1e300;
    std::uint64_t somaA = 0;
    std::uint64_t somaB = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = a[i] * escalaA.ganho - b[i] * escalaB.ganho;
        menor = std::min(menor, d);
        maior = std::max(maior, d);
        // Integer sums of the codes keep the mean free of rounding built up sample by sample.
        somaA += a[i];
        somaB += b[i];
    }
    // The offsets and the correction are the same for every sample, so they are added once, after
    // the loop.
    const double e = escalaA.deslocamento - escalaB.deslocamento - correcao;
    m.valida = true;
    m.minimo = menor + e;
    m.maximo = maior + e;
    m.media = (static_cast<double>(somaA) * escalaA.ganho - static_cast<double>(somaB) * escalaB.ganho) /
                  static_cast<double>(n) +
              e;
    return m;
}

FaixaDiferenca faixaAutomaticaDiferenca(const MedidasDiferenca& medidas, double r, FaixaDiferenca atual) {
    if (!medidas.valida) return atual;
    const double alto = std::max(medidas.maximo, 0.0);
    const double baixo = std::min(medidas.minimo, 0.0);
    // At least eight codes of height, so a flat signal is not stretched until single code steps
    // fill the view.
    const double vao = std::max(8.0 * std::fabs(r), alto - baixo);

    const double quarto = vao * 0.25;
    const double p = std::pow(10.0, std::floor(std::log10(quarto)));
    // Rounds a quarter of the span up to 1, 2, 5 or 10 times a power of ten: data from -3 to 5
    // with a small r give span 8, step 2, margin 0.4 and the range -4 to 6.
    const double passo = quarto <= p ? p : quarto <= 2 * p ? 2 * p : quarto <= 5 * p ? 5 * p : 10 * p;
    const double margem = vao * 0.05;

    // A side the data barely reach gets two margins instead of a whole step.
    const double inferior = baixo > -margem ? -2 * margem : std::floor((baixo - margem) / passo) * passo;
    const double superior = margem > alto ? 2 * margem : std::ceil((alto + margem) / passo) * passo;

    const auto [L, U] = atual;
    if (U > L && L <= baixo && U >= alto && (superior - inferior) > (U - L) * 0.5) return atual;
    return {inferior, superior};
}

std::string rotuloDiferenca(const Perfil& perfil) {
    return "CH" + std::to_string(perfil.diferenca.a + 1) + " - CH" + std::to_string(perfil.diferenca.b + 1);
}

}  // namespace nucleo
