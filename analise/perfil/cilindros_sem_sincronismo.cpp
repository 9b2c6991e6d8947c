/*
 * Compares the humps of a cylinder signal in firing order when no spark tells which cylinder is
 * which. The period found beforehand sets the window for locating each hump, and the hump
 * amplitudes then give both the rotation and the comparison. With one cylinder, the weakest hump
 * is set against a high percentile; with more, humps are dealt out in turn to n positions and
 * their means are compared. Uneven firing, a missing period or fewer than three humps end the
 * analysis early.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "analise/perfil/cilindros_comparacao.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

// Amplitude de cada corcova: o primeiro máximo de uma janela de um período em volta dele,
// menos o mínimo do período anterior.
std::vector<double> amplitudesDasCorcovas(const std::vector<double>& u, std::size_t p) {
    std::vector<double> amplitudes;
    const std::size_t h = p / 2;
    const std::size_t total = u.size();
    // The first candidate is at p and needs h samples after it; a shorter series gives an empty
    // list.
    if (!(p + h < total)) return amplitudes;
    const auto em = [&](std::size_t i) { return u.begin() + static_cast<std::ptrdiff_t>(i); };
    for (std::size_t i = p;;) {
        // o primeiro maior de u[i - h .. i + h - 1]: um platô conta no começo
        const auto menor = [&](double x) { return x < u[i]; };
        // Strict before and non-strict after, so a plateau counts once: in 1, 3, 3, 1 the first 3
        // passes, and the second fails because the sample before it is not smaller.
        const auto naoMaior = [&](double x) { return x <= u[i]; };
        if (std::all_of(em(i - h), em(i), menor) && std::all_of(em(i + 1), em(i + h), naoMaior)) {
            // Measured from the lowest point of the preceding period, so a slow drift of the
            // baseline weighs little. This is why the scan starts at p: em(i - p) would otherwise
            // fall before the beginning.
            amplitudes.push_back(u[i] - *std::min_element(em(i - p), em(i)));
            // The samples just after a peak have it in their own window and cannot exceed it, so
            // the scan jumps half a period.
            i += h;
        }
        // Checked after the jump as well, which keeps the window of the next candidate inside u.
        if (i + h + 1 >= total) break;
        ++i;
    }
    return amplitudes;
}

// Closes the parenthesis that the callers open in the row label.
std::string rotacaoPara(int n) { return std::to_string(n) + (n == 1 ? " cilindro)" : " cilindros)"); }

}  // namespace

void compararSemSincronismo(ResultadoAnalise& r, const TrechoCilindros& t) {
    const bool compressao = t.modo == ModoCilindros::compressao;
    const std::string rotulo = compressao ? "compressão" : "pulso";
    const int n = t.n;
    // With unequal spacing, a single period does not describe the humps, and counting them in turn
    // would not separate the cylinders.
    if (!t.uniformes) {
        r.titulo = "Explosões desiguais: falta o sincronismo do cilindro 1";
        r.dica =
            "Neste motor as explosões não são igualmente espaçadas. Ligue a sonda na bobina ou no cabo de vela do "
            "cilindro 1 para separar os cilindros.";
        return;
    }
    // Without a period r is left as it came, with no title or hint from here.
    if (!t.periodo) return;
    const std::size_t p = *t.periodo;
    const std::vector<double> amplitudes = amplitudesDasCorcovas(t.u, p);
    if (amplitudes.size() < 3) {
        r.titulo = compressao ? "Não achei as compressões" : "Não achei pulsos que se repetem";
        r.dica = compressao ? "Deixe na tela só o trecho em que o motor gira na partida."
                            : "Confira o número de cilindros e deixe vários ciclos na tela.";
        return;
    }

    // The 90th percentile stands for a strong hump without letting one isolated spike set the
    // reference.
    const double ref = percentil(amplitudes, 0.9);
    const double periodo = static_cast<double>(p) * t.segundosPorBloco;
    // All n cylinders fire once in two turns, so a cycle lasts n * periodo seconds and rpm is 2 *
    // 60 over that. Four cylinders with 0.15 s between humps make a 0.6 s cycle, or 200 rpm.
    const double rpm = 120.0 / (n * periodo);
    r.adicionar(0, compressao ? "Intervalo entre compressões" : "Intervalo entre pulsos", formatarTempo(periodo),
                "");
    if (compressao)
        r.adicionar(notaDaPartida(rpm, n), "Rotação de partida (para " + rotacaoPara(n), textoRpm(rpm),
                    faixaDaPartida(n));
    else
        r.adicionar(0, "Rotação (para " + rotacaoPara(n), textoRpm(rpm), "");
    // In an inverted signal the humps are drops turned upwards, so the label speaks of a drop
    // although the number is positive.
    const char* maior = !t.invertido ? "Maior pico" : t.unidade == "V" ? "Maior queda de tensão" : "Maior queda";
    r.adicionar(0, maior, formatarNumero(ref, 2) + " " + t.unidade, "");

    if (n == 1) {
        const double menor = *std::min_element(amplitudes.begin(), amplitudes.end());
        const double maisFraca = ref > 0.0 ? menor / ref : 0.0;
        r.adicionar(maisFraca >= 0.8 ? 1 : 2, compressao ? "Compressão mais fraca" : "Pulso mais fraco",
                    formatarNumero(maisFraca * 100.0, 0) + "% do maior", "acima de 80%");
        r.titulo = (compressao ? "Partida com " : "Motor a ") + textoRpm(rpm);
    } else {
        std::vector<double> somas(static_cast<std::size_t>(n), 0.0);
        std::vector<int> contagem(static_cast<std::size_t>(n), 0);
        for (std::size_t k = 0; k < amplitudes.size(); ++k) {
            // Hump k belongs to position k % n: with four cylinders, humps 0, 4 and 8 share the
            // first. This relies on the humps being consecutive; one skipped would shift all those
            // after it by a position.
            somas[k % somas.size()] += amplitudes[k];
            ++contagem[k % somas.size()];
        }
        std::vector<double> medias(somas.size(), 0.0);
        for (std::size_t k = 0; k < medias.size(); ++k)
            if (contagem[k] > 0) medias[k] = somas[k] / contagem[k];
        const double maiorMedia = *std::max_element(medias.begin(), medias.end());
        std::string lista;
        int fracos = 0;
        for (std::size_t k = 0; k < medias.size(); ++k) {
            // Relative to the strongest position, not to an absolute value. Means of 10, 9.5, 7
            // and 9.8 give 100%, 95%, 70% and 98%: one weak cylinder, and the row is graded 3. A
            // position that received no hump gets 0% and counts as weak.
            const double relativo = contagem[k] > 0 && maiorMedia > 0.0 ? medias[k] / maiorMedia : 0.0;
            if (relativo < 0.8) ++fracos;
            lista += (k > 0 ? "  " : "") + formatarNumero(relativo * 100.0, 0) + "%";
        }
        r.adicionar(fracos > 0 ? 3 : 1, "Cada " + rotulo + ", na ordem", lista, "todas acima de 80%");
        const std::string quantos = std::to_string(fracos) + (fracos == 1 ? " cilindro" : " cilindros");
        if (fracos > 0)
            r.titulo = quantos + (compressao ? " com compressão baixa" : " com pulso menor");
        else
            r.titulo = compressao ? "Compressões parecidas em todos os cilindros"
                                  : "Pulsos parecidos em todos os cilindros, a " + textoRpm(rpm);
    }
    // A hint already in r is kept; the general advice below only fills an empty one.
    if (!r.dica.empty()) return;
    if (n == 1)
        r.dica = compressao
                     ? "Compare com o mesmo motor em bom estado: a análise só mostra se a compressão muda de uma "
                       "volta para outra."
                     : "Um pulso menor que os outros aponta falha de queima, válvula ou junta.";
    else
        r.dica = "Sem o sincronismo, a lista começa na primeira " + rotulo +
                 " da tela, de um cilindro qualquer, e segue a ordem de ignição. Para saber qual é o cilindro, "
                 "ligue a sonda na bobina ou no cabo de vela do cilindro 1.";
}

}  // namespace nucleo
