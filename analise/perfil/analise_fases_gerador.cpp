/*
 * Measures the effective voltage between pairs of generator phases and grades how far the pairs
 * differ. The readings are gathered in one list, and the largest and smallest of them give the
 * grade and the title. With two channels wired, phase 3 is the reference and the pairs come from
 * the channels as they are; otherwise they are differences between channels. Balanced pairs on
 * three channels then go through a last test of each phase alone, which can replace the title.
 */
#include "analise/perfil/analise_fases_gerador.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

std::string eficaz(double s) { return formatarNumero(s, 1) + " V eficaz"; }

// A linha de um par de fases; guarda o seu valor eficaz.
void medirPar(ResultadoAnalise& r, const char* nome, std::span<const double> par, double taxa,
              std::vector<double>& eficazes) {
    // The standard deviation equals the RMS value once the mean is removed, so a constant offset
    // in the channel does not count as phase voltage.
    const double s = desvioPadrao(par);
    const double f = medirSerie(par, taxa).frequencia;
    r.adicionar(0, nome, eficaz(s) + (f > 0.0 ? ", " + textoHz(f) : ""), "");
    eficazes.push_back(s);
}

}  // namespace

void analisarFasesGerador(ResultadoAnalise& r, std::span<const double> a, std::span<const double> b,
                          std::span<const double> c, double taxa) {
    // garra na fase 3: CH1 e CH2 já são as fases 1 e 2 contra a fase 3
    const bool doisFios = c.empty() && !a.empty() && !b.empty();
    std::vector<double> eficazes;
    // um par de cada vez: a diferença de 2.000.000 de valores não fica guardada
    const auto diferenca = [&](const char* nome, std::span<const double> x, std::span<const double> y) {
        // The difference is a temporary that lives until medirPar returns, so medirPar must not
        // keep the span. A missing channel skips the pair and leaves the list shorter.
        if (!x.empty() && !y.empty()) medirPar(r, nome, subtrairSeries(x, y), taxa, eficazes);
    };
    diferenca("Fases 1-2", a, b);
    if (doisFios) {
        // Here b is already phase 2 against phase 3. In the next line a is phase 1 against phase
        // 3, the reverse of the label, but a change of sign alters neither the effective value nor
        // the frequency.
        medirPar(r, "Fases 2-3", b, taxa, eficazes);
        medirPar(r, "Fases 3-1", a, taxa, eficazes);
    } else {
        diferenca("Fases 2-3", b, c);
        diferenca("Fases 3-1", c, a);
    }
    // One missing channel out of three, other than the third, leaves a single pair and nothing to
    // compare it with. This exit also guarantees that the iterators taken below point at real
    // values.
    if (eficazes.size() < 2) {
        r.titulo = "Ligue as fases do gerador em três canais (garra no motor) ou em dois (garra na fase 3)";
        return;
    }
    if (doisFios) r.adicionar(0, "Ligação", "garra na fase 3: CH1 na fase 1, CH2 na fase 2", "");

    const auto [menorIt, maiorIt] = std::minmax_element(eficazes.begin(), eficazes.end());
    const double maior = *maiorIt;
    const double menor = *menorIt;
    // Pairs of 20, 19 and 15 V give (20 - 15) / 20 = 0.25, which already gets grade 3 because the
    // limits are strict. The guard avoids dividing by zero when the pairs read 0.
    const double desequilibrio = maior > 0.0 ? (maior - menor) / maior : 0.0;
    r.adicionar(desequilibrio < 0.1    ? 1
                : desequilibrio < 0.25 ? 2
                                       : 3,
                "Diferença entre os pares", textoPorcento(desequilibrio), "até 10%");
    constexpr double kTensaoMinima = 5.0;
    if (maior < kTensaoMinima) r.adicionar(2, "Tensão", eficaz(maior), "sobe com a rotação: 20 a 50 V a 3.000 rpm");
    // The second case is reached from 10% up: with 30, 30 and 5 V, 5 is below 0.2 * 30 = 6, so one
    // phase counts as nearly dead.
    r.titulo = desequilibrio < 0.1   ? "Fases equilibradas"
               : menor < 0.2 * maior ? "Uma fase quase sem tensão: enrolamento aberto ou em curto"
                                     : "Fases desiguais";

    // A phase touching the metal can still leave the pairs balanced, since a difference cancels
    // whatever both phases share. That is why this test runs on balanced pairs rather than on
    // unequal ones.
    if (doisFios || c.empty() || maior < kTensaoMinima || !(desequilibrio < 0.25)) return;
    // cada fase contra o metal do motor: uma fase que quase não varia está encostada nele
    const std::array<double, 3> contraMetal = {desvioPadrao(a), desvioPadrao(b), desvioPadrao(c)};
    const double maiorContraMetal = *std::max_element(contraMetal.begin(), contraMetal.end());
    for (std::size_t i = 0; i < contraMetal.size(); ++i) {
        // With 1, 17 and 17 V the limit is 0.15 * 17 = 2.55 V, so phase 1 is reported. The first
        // match ends the search, and its title replaces the one about balance.
        if (!(contraMetal[i] < 0.15 * maiorContraMetal)) continue;
        const std::string fase = std::to_string(i + 1);
        r.adicionar(3, "Fase " + fase + " contra o metal", eficaz(contraMetal[i]), "as fases ficam soltas do metal");
        r.titulo = "A fase " + fase + " está encostada no metal do motor (curto com a massa)";
        return;
    }
}

}  // namespace nucleo
