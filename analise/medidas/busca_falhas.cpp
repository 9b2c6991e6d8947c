/*
 * Examines the pulses and voltage points of a channel and gathers the faults in one
 * ResultadoBusca. Voltage limits come first because they need no pulses; then the typical width
 * and interval are measured, which the width check reads. Manual settings compare pulses with
 * typed limits, while automatic ones go through the wheel or the rhythm analysis, then the widths
 * against their neighbours and a stop at the end. The list is sorted and cut last. executarBusca
 * wraps all this for the background task and stamps the result with its stretch and generation.
 */
#include "analise/medidas/busca_falhas.h"

#include <algorithm>
#include <cmath>

#include "analise/medidas/vizinhos.h"
#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

constexpr std::size_t pulsosDoFimNaoFirmes = 7;
constexpr std::size_t pulsosDoComecoSemVizinhos = 8;
constexpr std::int32_t minimoDeDentesDaRoda = 10;
constexpr double fracaoDePulsoLargo = 0.3;     // da largura típica sobre o intervalo típico
constexpr double razaoDeBuraco = 1.5;          // intervalo vizinho que tira o pulso do exame da largura
constexpr double amostrasDeDiferenca = 4.0;    // abaixo disso a largura não é julgada
constexpr double razaoDeCurto = 0.7;
constexpr double razaoDeLongo = 1.4;
constexpr std::size_t intervalosDaParada = 5;  // os últimos, para a parada no fim
constexpr double paradaDaRoda = 8.0;
constexpr double paradaDosPulsos = 5.5;

void ordenar(std::vector<Falha>& falhas) {
    // The stable sort keeps faults with the same time in the order they were found.
    std::stable_sort(falhas.begin(), falhas.end(), [](const Falha& a, const Falha& b) { return a.tempo < b.tempo; });
}

// Larguras e intervalos contra os limites digitados.
void falhasPorLimites(const std::vector<PulsoRoda>& p, double tempoAberto, const BuscaPerfil& b, ResultadoBusca& r) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const double largura = p[i].largura;
        if (b.pulso_min_s > 0.0 && largura < b.pulso_min_s)
            r.falhas.push_back({.tipo = falhaPulsoCurto, .tempo = p[i].inicio, .valor = largura});
        if (b.pulso_max_s > 0.0 && largura > b.pulso_max_s)
            r.falhas.push_back({.tipo = falhaPulsoLongo, .tempo = p[i].inicio, .valor = largura});
        // The last pulse has a width but no interval after it; the open time up to the end of the
        // data is judged after the loop.
        if (i + 1 == p.size()) break;
        const double intervalo = p[i + 1].inicio - p[i].inicio;
        if (b.intervalo_min_s > 0.0 && intervalo < b.intervalo_min_s)
            r.falhas.push_back({.tipo = falhaIntervaloCurto, .tempo = p[i].inicio, .valor = intervalo});
        if (b.intervalo_max_s > 0.0 && intervalo > b.intervalo_max_s)
            r.falhas.push_back({.tipo = falhaIntervaloLongo, .tempo = p[i].inicio, .valor = intervalo});
    }
    // Only the maximum applies to the open time, because an interval still running may yet grow
    // past the minimum. p.back() needs at least one pulse, which procurarFalhas ensures.
    if (b.intervalo_max_s > 0.0 && tempoAberto > b.intervalo_max_s)
        r.falhas.push_back(
            {.tipo = falhaIntervaloLongo, .tempo = p.back().inicio, .valor = tempoAberto, .ateOFim = true});
}

// Larguras contra as dos vizinhos; não julga o pulso a mais nem, com pulsos largos,
// o pulso ao lado de um buraco.
void falhasDeLargura(const std::vector<PulsoRoda>& p, const std::vector<bool>& aMais, double taxa, ResultadoBusca& r) {
    const std::size_t n = p.size();
    // With a typical interval of 10 ms, pulses wider than 3 ms count as wide, and a neighbouring
    // interval above 15 ms counts as a hole.
    const bool largos = r.intervaloTipico > 0.0 && r.larguraTipica > fracaoDePulsoLargo * r.intervaloTipico;
    const double buraco = razaoDeBuraco * r.intervaloTipico;
    const auto largura = [&](std::size_t j) { return p[j].largura; };
    for (std::size_t i = 0; i < n; ++i) {
        if (aMais[i]) continue;
        if (largos && ((i + 1 < n && p[i + 1].inicio - p[i].inicio > buraco) ||
                       (i > 0 && p[i].inicio - p[i - 1].inicio > buraco)))
            continue;
        const double w = p[i].largura;
        if (razaoSempreEntre(w, faixaPerto(i, n, largura), razaoDeCurto, razaoDeLongo)) continue;
        const double g = medianaDosVizinhos(i, n, largura);
        if (!(g > 0.0)) continue;
        // Ratios mean little on a few samples. At 10,000 samples per second, 0.3 ms against 0.6 ms
        // is half the width but only 3 samples apart, so it is not judged.
        if (std::fabs(w - g) * taxa < amostrasDeDiferenca) continue;
        // For a neighbour median of 2 ms, widths below 1.4 ms are short and above 2.8 ms long; -1
        // means neither.
        const std::int32_t tipo = w < razaoDeCurto * g ? falhaPulsoCurto : w > razaoDeLongo * g ? falhaPulsoLongo : -1;
        if (tipo >= 0) r.falhas.push_back({.tipo = tipo, .tempo = p[i].inicio, .valor = w, .referencia = g});
    }
}

// Os pulsos pararam no fim: o tempo aberto passa de tantas vezes os últimos intervalos.
void paradaNoFim(const std::vector<PulsoRoda>& p, double tempoAberto, bool roda, ResultadoBusca& r) {
    const std::size_t intervalos = p.size() - 1;
    const std::size_t k = std::min(intervalosDaParada, intervalos);
    // Fewer than three intervals, that is fewer than four pulses, give no basis for saying the
    // pulses stopped.
    if (k < 3) return;
    std::array<double, intervalosDaParada> ultimos;
    for (std::size_t j = 0; j < k; ++j) {
        // Takes the newest intervals: with 10 of them and k = 5, i runs from 5 to 9.
        const std::size_t i = intervalos - k + j;
        ultimos[j] = p[i + 1].inicio - p[i].inicio;
    }
    const double m = medianaNoLugar(std::span<double>(ultimos.data(), k));
    // With a median of 10 ms, a wheel must be silent for more than 80 ms and other signals for
    // more than 55 ms.
    if (!(m > 0.0) || !(tempoAberto > (roda ? paradaDaRoda : paradaDosPulsos) * m)) return;
    r.falhas.push_back(
        {.tipo = falhaPulsosSumiram, .tempo = p.back().inicio, .valor = tempoAberto, .referencia = m, .ateOFim = true});
}

}  // namespace

void falhasDeTensao(const std::vector<PontoTendencia>& serie, double limite, int direcao, std::int32_t tipo,
                    ResultadoBusca& r) {
    constexpr double margem = 0.005;
    // The sign lets one comparison serve both limits: 8.5 against a low limit of 9 gives -0.5
    // times -1, which is positive and so outside. A value equal to the limit is inside.
    const double sentido = direcao < 0 ? -1.0 : 1.0;
    bool fora = false;
    std::size_t atual = 0;
    for (const PontoTendencia& ponto : serie) {
        const bool agoraFora = (ponto.valor - limite) * sentido > 0.0;
        if (agoraFora && !fora) {
            // Keeps an index rather than a reference, since a later push_back may move the
            // vector's elements.
            atual = r.falhas.size();
            // Assumed to last until the end; the first point back inside the limit clears the
            // flag.
            r.falhas.push_back({.tipo = tipo, .tempo = ponto.tempo - margem, .ateOFim = true, .extremo = ponto.valor});
        }
        if (agoraFora) {
            Falha& f = r.falhas[atual];
            // Points outside from 1.000 to 1.200 s give a start of 0.995 s and a duration of 0.210
            // s.
            f.valor = ponto.tempo + margem - f.tempo;
            if ((ponto.valor - f.extremo) * sentido > 0.0) f.extremo = ponto.valor;
        } else if (fora) {
            r.falhas[atual].ateOFim = false;
        }
        fora = agoraFora;
    }
}

ResultadoBusca procurarFalhas(const std::vector<PulsoRoda>& p, double tempoFinal, double taxa, const BuscaPerfil& b,
                              const std::vector<PontoTendencia>& serieDaMinima,
                              const std::vector<PontoTendencia>& serieDaMaxima) {
    ResultadoBusca r;
    const std::size_t n = p.size();
    r.pulsos = n;
    if (b.manual && b.tensao_min_v) falhasDeTensao(serieDaMinima, *b.tensao_min_v, -1, falhaTensaoBaixa, r);
    if (b.manual && b.tensao_max_v) falhasDeTensao(serieDaMaxima, *b.tensao_max_v, +1, falhaTensaoAlta, r);
    if (n == 0 || !(taxa > 0.0)) {
        ordenar(r.falhas);
        return r;
    }

    // Typed limits do not depend on later neighbours, so those results are firm up to the end.
    // Otherwise firmness stops at the seventh pulse from the end, and stays at 0 with fewer than
    // seven.
    if (b.manual)
        r.firmeAte = tempoFinal;
    else if (n >= pulsosDoFimNaoFirmes)
        r.firmeAte = p[n - pulsosDoFimNaoFirmes].inicio;

    std::vector<double> serie(n);
    for (std::size_t i = 0; i < n; ++i) serie[i] = p[i].largura;
    r.larguraTipica = medianaNoLugar(serie);
    // n is at least 1 here, so n - 1 cannot wrap; a single pulse leaves the series empty.
    serie.resize(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) serie[i] = p[i + 1].inicio - p[i].inicio;
    r.intervaloTipico = medianaNoLugar(serie);
    const double tempoAberto = tempoFinal - p.back().inicio;

    if (b.manual) {
        falhasPorLimites(p, tempoAberto, b, r);
    } else {
        const AnaliseRoda roda = analisarPulsosDaRoda(p, taxa, true);
        // A confirmed wheel with fewer than 10 positions per turn is treated as a plain rhythm.
        const bool ehRoda = roda.estado == rodaConfirmada && roda.dentesPorVolta >= minimoDeDentesDaRoda;
        std::vector<bool> aMais;
        if (ehRoda) {
            r.dentesDaRoda = roda.dentesPorVolta;
            r.falhaDaRoda = roda.dentesNaFalha;
            aMais = falhasDaRoda(p, roda, r);
        } else {
            aMais = falhasPorIntervalo(p, r);
        }
        falhasDeLargura(p, aMais, taxa, r);
        paradaNoFim(p, tempoAberto, ehRoda, r);
    }

    ordenar(r.falhas);
    // Cutting after the sort keeps the earliest faults.
    r.cortado = r.falhas.size() > kMaximoDeFalhas;
    if (r.cortado) r.falhas.resize(kMaximoDeFalhas);
    return r;
}

FeitoDaBusca executarBusca(EntradaBusca e) {
    FeitoDaBusca feito;
    feito.resultado = procurarFalhas(e.pulsos, e.duracao, e.taxa, e.busca, e.serieDaMinima, e.serieDaMaxima);
    // A list cut at the front lacks the earlier neighbours of its first pulses, so firmness starts
    // at index 8, or at the last pulse of a shorter list.
    if (e.primeiroPulso != 0 && !e.pulsos.empty())
        feito.resultado.firmeDesde = e.pulsos[std::min(pulsosDoComecoSemVizinhos, e.pulsos.size() - 1)].inicio;
    feito.trecho = e.trecho;
    feito.geracao = e.geracao;
    feito.pronto = true;
    return feito;
}

}  // namespace nucleo
