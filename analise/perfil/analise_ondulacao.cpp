/*
 * Separates the ripple from the slow level of a voltage or current and judges both. A moving mean
 * is subtracted first, and the peak-to-peak value, the frequency and the tooth heights all come
 * from that residue. If a frequency is found, the residue is cut into periods and their peaks are
 * compared. The unit decides which limits apply: volts get graded ripple, other units get a plain
 * description.
 */
#include "analise/perfil/analise_ondulacao.h"

#include <algorithm>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

// Cada valor menos a média dos últimos 5 ms até ele (mais curta no começo do trecho).
std::vector<double> ondulacaoDe(std::span<const double> serie, double taxa) {
    const std::size_t janela = amostrasEm(0.005, taxa);
    std::vector<double> r(serie.size());
    double soma = 0.0;
    for (std::size_t i = 0; i < serie.size(); ++i) {
        soma += serie[i];
        // Dropping the value that leaves the window keeps the cost at one pass whatever the window
        // length. At 100 kHz, 5 ms is 500 samples, so sample 500 removes sample 0.
        if (i >= janela) soma -= serie[i - janela];
        // Until the window fills, the divisor is the number of values summed so far; the first
        // result is therefore 0.
        r[i] = serie[i] - soma / static_cast<double>(std::min(janela, i + 1));
    }
    return r;
}

// Altura de cada dente: o máximo de cada período inteiro da ondulação.
std::vector<double> alturasDosDentes(const std::vector<double>& r, std::size_t periodo) {
    std::vector<double> alturas;
    // The period must be above zero or the loop would not end; avaliarDentes ensures at least 5. A
    // cut period at the end is dropped, since it could miss its peak and pass for a small tooth:
    // 1,050 values with a period of 100 give 10 teeth.
    for (std::size_t k = 0; (k + 1) * periodo <= r.size(); ++k) {
        const auto inicio = r.begin() + static_cast<std::ptrdiff_t>(k * periodo);
        alturas.push_back(*std::max_element(inicio, inicio + static_cast<std::ptrdiff_t>(periodo)));
    }
    return alturas;
}

void avaliarDentes(ResultadoAnalise& res, const std::vector<double>& r, double taxa, double f, double picoAPico,
                   bool emVolts) {
    constexpr std::size_t kMenorPeriodo = 5;
    constexpr std::size_t kMinimoDeDentes = 7;
    const std::size_t periodo = amostrasEm(1.0 / f, taxa);
    if (periodo < kMenorPeriodo) return;
    const std::vector<double> alturas = alturasDosDentes(r, periodo);
    // With few teeth the percentiles say little, and in a small ripple noise would decide the
    // heights. The limit is 0.3 in volts and 2.0 in other units.
    if (alturas.size() < kMinimoDeDentes || !(picoAPico > (emVolts ? 0.3 : 2.0))) return;
    const DoisPercentis p = doisPercentis(alturas, 0.1, 0.9);
    // Compares low teeth with high ones: 0.2 against 0.5 gives 0.4, reported as uneven.
    // Percentiles keep a single odd tooth from deciding among many. A non-positive high value
    // counts as equal, which avoids the division.
    const double q = p.alto > 0.0 ? p.baixo / p.alto : 1.0;
    if (q > 0.6) {
        res.adicionar(1, "Dentes da ondulação", "iguais", "todos parecidos");
        return;
    }
    res.adicionar(2, "Dentes da ondulação", "alguns bem menores", "todos parecidos");
    res.dica = "Dentes menores em sequência regular costumam indicar diodo aberto ou fase do gerador em falha.";
}

}  // namespace

void analisarOndulacao(ResultadoAnalise& res, std::span<const double> serie, double taxa, const std::string& unidade) {
    const bool emVolts = unidade == "V";
    const bool corrente = unidade == "A";
    const double media = mediaDaSerie(serie);  // a média de medirSerie, sem o resto das medidas
    // A mean of 5 V or less is not taken as a charging line, so it gets no mean voltage row.
    const bool tensaoDeCarga = emVolts && media > 5.0;
    if (!emVolts) res.adicionar(0, corrente ? "Corrente média" : "Média", textoComUnidade(media, 1, unidade), "");

    const std::vector<double> r = ondulacaoDe(serie, taxa);
    // Leaving out 0.5% at each end keeps isolated spikes from inflating the peak-to-peak value.
    const DoisPercentis extremos = doisPercentis(r, 0.005, 0.995);
    const double picoAPico = extremos.alto - extremos.baixo;
    if (tensaoDeCarga) {
        // 14.0 V gets grade 1, 12.0 V grade 3, and both 13.0 V and 15.2 V grade 2.
        const int nota = media >= 13.2 && media <= 14.8 ? 1 : media < 12.4 ? 3 : 2;
        res.adicionar(nota, "Tensão média", textoComUnidade(media, 2, unidade), "13,2 a 14,8 V com o motor ligado");
    }
    if (emVolts) {
        const int nota = picoAPico < 0.5 ? 1 : picoAPico < 1.0 ? 2 : 3;
        res.adicionar(nota, "Ondulação (pico a pico)", textoComUnidade(picoAPico, 2, unidade), "até 0,5 V");
    } else {
        res.adicionar(0, "Ondulação (pico a pico)", textoComUnidade(picoAPico, 1, unidade),
                      "regular, sem dentes faltando");
    }
    // Measured on the residue, where slow drift of the level no longer hides the ripple from the
    // threshold.
    const double f = medirSerie(r, taxa).frequencia;
    if (f > 0.0) {
        res.adicionar(0, "Frequência da ondulação", textoHz(f), "");
        avaliarDentes(res, r, taxa, f, picoAPico, emVolts);
    }

    if (emVolts) {
        const std::string pp = textoComUnidade(picoAPico, 2, unidade);
        // The title follows the ripple alone; a poor mean voltage shows in its own row.
        res.titulo = picoAPico < 0.5 ? "Ondulação pequena (" + pp + ")"
                                     : "Ondulação alta (" + pp + "): diodo, regulador ou mau contato";
    } else {
        res.titulo = std::string(corrente ? "Corrente de " : "Média de ") + textoComUnidade(media, 1, unidade) +
                     ", ondulação de " + textoComUnidade(picoAPico, 1, unidade);
    }
}

}  // namespace nucleo
