/*
 * Measures one window of samples and gathers all the results in a single struct. Each channel is
 * measured from its raw codes, then come the difference and the delay between pairs of channels,
 * and last the profile analysis, which first needs the codes converted to values. Parts that are
 * off keep their default results.
 */
#include "tela/medicao.h"

#include <algorithm>

#include "analise/perfil/analise_perfil.h"
#include "nucleo/tipo_analise.h"

namespace tela {

namespace {

// Brings a channel number from the profile into the array's range, so -1 reads channel 0 instead
// of indexing outside.
std::size_t canal(int c) { return static_cast<std::size_t>(std::clamp(c, 0, nucleo::kCanais - 1)); }

// Os últimos valores de cada canal na sua unidade, para a análise do perfil.
nucleo::SeriesDosCanais seriesDaAnalise(const EntradaMedicao& e) {
    nucleo::SeriesDosCanais series;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        const std::vector<std::uint8_t>& codigos = e.codigos[c];
        const std::size_t n = std::min(codigos.size(), kMaximoNaAnalise);
        series[c].reserve(n);
        // Starts late enough to keep the newest values: 3,000,000 codes with a limit of 2,000,000
        // start at index 1,000,000.
        for (std::size_t i = codigos.size() - n; i < codigos.size(); ++i) {
            series[c].push_back(e.escalas[c].valor(codigos[i]));
        }
    }
    return series;
}

// O valor mais alto que cada canal com códigos consegue mostrar: um pico nele foi cortado.
nucleo::TetosDosCanais tetosDosCanais(const EntradaMedicao& e) {
    nucleo::TetosDosCanais tetos;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        // Both ends of the code range are tried because an inverted scale has its highest value at
        // code 0.
        if (!e.codigos[c].empty()) tetos[c] = std::max(e.escalas[c].valor(0), e.escalas[c].valor(255));
    }
    return tetos;
}

}  // namespace

ResultadoMedicao medirJanela(const EntradaMedicao& e) {
    ResultadoMedicao r;
    r.cortado = e.cortado;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        // The flag stays false here, which tells a channel without samples from one that measured
        // zero.
        if (e.codigos[c].empty()) continue;
        r.canais[c] = nucleo::medirCanal(e.codigos[c], e.taxa, e.escalas[c]);
        r.medido[c] = true;
    }
    if (e.diferenca.ligado) {
        const std::size_t a = canal(e.diferenca.a);
        const std::size_t b = canal(e.diferenca.b);
        r.diferenca =
            nucleo::medirDiferenca(e.codigos[a], e.codigos[b], e.escalas[a], e.escalas[b], e.correcaoDiferenca);
    }
    // A channel is not timed against itself, even with opposite edges chosen.
    if (e.atraso.ligado && e.atraso.a != e.atraso.b) {
        const std::size_t a = canal(e.atraso.a);
        const std::size_t b = canal(e.atraso.b);
        r.atraso = nucleo::medirAtraso({e.codigos[a], e.escalas[a], e.atraso.a_sobe},
                                       {e.codigos[b], e.escalas[b], e.atraso.b_sobe}, e.taxa);
    }
    if (e.analise.tipo != nucleo::analiseNenhuma) {
        r.analise = nucleo::analisarPerfil(e.analise, seriesDaAnalise(e), e.taxa, e.unidades, tetosDosCanais(e));
    }
    return r;
}

}  // namespace tela
