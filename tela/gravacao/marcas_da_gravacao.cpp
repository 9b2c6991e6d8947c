/*
 * Keeps a recording's marks in step with the marks shown on screen, which are placed by sample,
 * while the recording's note stores them by time. During a recording, mesclarMarcas mirrors the
 * live marks and marcasParaANota turns the result into note entries. For an opened recording,
 * marcasNoTrecho extracts the marks of the loaded stretch and devolverMarcasDoTrecho writes the
 * edited ones back.
 */
#include "tela/gravacao/marcas_da_gravacao.h"

#include <algorithm>
#include <cmath>

namespace tela {

namespace {

constexpr double kSegundosEntreFalhas = 2.0;
constexpr double kMesmaMarca = 0.0001;

}  // namespace

void ordenarPorTempo(std::vector<nucleo::MarcaAnotacao>& marcas) {
    std::stable_sort(marcas.begin(), marcas.end(),
                     [](const nucleo::MarcaAnotacao& a, const nucleo::MarcaAnotacao& b) { return a.tempo < b.tempo; });
}

bool mesclarMarcas(std::vector<MarcaDaGravacao>& daGravacao, const std::vector<Marca>& aoVivo,
                   std::uint64_t primeiraGuardada, const Gravador& gravador) {
    // A sorted copy of the sample numbers, needed by the binary search below.
    std::vector<std::uint64_t> amostrasAoVivo;
    amostrasAoVivo.reserve(aoVivo.size());
    for (const Marca& m : aoVivo) amostrasAoVivo.push_back(m.amostra);
    std::sort(amostrasAoVivo.begin(), amostrasAoVivo.end());
    const std::size_t antes = daGravacao.size();
    // With primeiraGuardada = 1000, a mark at 900 stays even without a live twin, while one at
    // 1200 without a twin is removed.
    std::erase_if(daGravacao, [&](const MarcaDaGravacao& m) {
        return m.amostra >= primeiraGuardada &&
               !std::binary_search(amostrasAoVivo.begin(), amostrasAoVivo.end(), m.amostra);
    });
    bool mudou = daGravacao.size() != antes;
    for (const Marca& viva : aoVivo) {
        const auto igual = std::find_if(daGravacao.begin(), daGravacao.end(),
                                        [&](const MarcaDaGravacao& m) { return m.amostra == viva.amostra; });
        if (igual != daGravacao.end()) {
            // An identical text doesn't count as a change, so the result stays false when both
            // lists already agree.
            if (igual->texto != viva.texto) {
                igual->texto = viva.texto;
                mudou = true;
            }
            continue;
        }
        double tempo = 0.0;
        // A live mark that has no time in the recording is left out, and is tried again on the
        // next call.
        if (gravador.tempoDaAmostra(viva.amostra, tempo)) {
            daGravacao.push_back({viva.amostra, tempo, viva.texto});
            mudou = true;
        }
    }
    return mudou;
}

std::vector<nucleo::MarcaAnotacao> marcasParaANota(const std::vector<MarcaDaGravacao>& daGravacao) {
    std::vector<nucleo::MarcaAnotacao> marcas;
    marcas.reserve(daGravacao.size());
    for (const MarcaDaGravacao& m : daGravacao) marcas.push_back({m.tempo, m.texto});
    ordenarPorTempo(marcas);
    return marcas;
}

bool marcarFalha(std::vector<Marca>& marcas, const nucleo::Historico& historico, std::uint64_t amostra,
                 const std::string& texto) {
    if (marcas.size() >= kMarcasAntesDasFalhas) return false;
    const nucleo::TrechoHist* trecho = historico.trechoDe(amostra);
    if (!trecho || !nucleo::taxaAceita(trecho->taxa)) return false;
    // At 1000 samples per second d is 2000: a fault 1999 samples away blocks the new one, a fault
    // 2000 away does not.
    const auto d = static_cast<std::uint64_t>(kSegundosEntreFalhas * trecho->taxa);
    const bool falhaPerto = std::any_of(marcas.begin(), marcas.end(), [&](const Marca& m) {
        // The samples are unsigned, so the smaller is taken from the larger to avoid wrapping
        // around.
        const std::uint64_t distancia = m.amostra > amostra ? m.amostra - amostra : amostra - m.amostra;
        return marcaDeFalha(m.texto) && distancia < d;
    });
    if (falhaPerto) return false;
    // The search relies on marcas being ordered by sample; inserting at the place found keeps that
    // order and also exposes a mark on the same sample.
    const auto lugar = std::lower_bound(marcas.begin(), marcas.end(), amostra,
                                        [](const Marca& m, std::uint64_t a) { return m.amostra < a; });
    if (lugar != marcas.end() && lugar->amostra == amostra) return false;
    marcas.insert(lugar, Marca{amostra, kPrefixoDeFalha + texto});
    return true;
}

std::vector<Marca> marcasNoTrecho(const JanelaGravacao& janela, const std::vector<nucleo::MarcaAnotacao>& daGravacao,
                                  std::uint64_t& anteriores) {
    std::vector<Marca> marcas;
    anteriores = 0;
    const double inicio = janela.segmentos.empty() ? 0.0 : janela.segmentos.front().t0;
    for (const nucleo::MarcaAnotacao& m : daGravacao) {
        std::uint64_t amostra = 0;
        if (janela.amostraDoTempo(m.tempo, amostra)) {
            marcas.push_back({amostra, m.texto});
        } else if (!janela.segmentos.empty() && m.tempo < inicio) {
            ++anteriores;
        }
    }
    // Different times can land on the same sample, so duplicates are resolved after the
    // conversion.
    ordenarSemRepetir(marcas);
    return marcas;
}

void devolverMarcasDoTrecho(std::vector<nucleo::MarcaAnotacao>& daGravacao, const JanelaGravacao& janela,
                            const std::vector<Marca>& doArquivo) {
    std::uint64_t amostra = 0;
    // The old marks must go before the new ones are added, because the new times fall inside the
    // same stretch and would be erased too. The amostra output is not used.
    std::erase_if(daGravacao,
                  [&](const nucleo::MarcaAnotacao& m) { return janela.amostraDoTempo(m.tempo, amostra); });
    for (const Marca& m : doArquivo) daGravacao.push_back({janela.tempoDaAmostra(m.amostra), m.texto});
    ordenarPorTempo(daGravacao);
}

std::optional<double> tempoDaMarcaVizinha(const std::vector<nucleo::MarcaAnotacao>& marcas, double agora,
                                          int direcao) {
    std::optional<double> achado;
    for (const nucleo::MarcaAnotacao& m : marcas) {
        // Relies on ascending times: going forward the first match is the nearest, going back the
        // last one kept is. The small margin stops the mark at the current position from being its
        // own neighbour.
        if (direcao > 0 && m.tempo > agora + kMesmaMarca) return m.tempo;
        if (direcao < 0 && m.tempo < agora - kMesmaMarca) achado = m.tempo;
    }
    return achado;
}

}  // namespace tela
