/*
 * Judges a narrowband lambda sensor by its voltage range, its rate of rich/lean swings and its
 * rise time. The series is first reduced to averages over 2 ms blocks, and both the range and the
 * swing count work on those blocks. The range picks the title, while the rate and the response add
 * their own grades when there is enough data for them.
 */
#include "analise/perfil/analise_lambda.h"

#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

struct Trocas {
    int quantidade = 0;
    std::vector<double> respostas;  // de pobre para rica, em blocos
};

// Uma passada: trocas rica/pobre com histerese e o tempo da subida de pobre a rica.
Trocas contarTrocas(const std::vector<double>& v) {
    Trocas t;
    // Needs at least one block; the caller guarantees ten.
    bool rica = v[0] > 0.45;
    bool armado = false;
    std::size_t pobreDesde = 0;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] < 0.3) {
            armado = true;
            // Moves forward with every lean block, so the rise is timed from the last block below
            // 0.3 V to the first above 0.6 V. Last lean at block 20 and rich at block 45 give 25
            // blocks.
            pobreDesde = i;
        } else if (armado && v[i] > 0.6) {
            t.respostas.push_back(static_cast<double>(i - pobreDesde));
            armado = false;
        }
        // The two limits keep noise around 0.45 V from counting: from rich it must fall below 0.35
        // V, from lean it must pass 0.55 V. Both directions add one to the count.
        if (rica ? v[i] < 0.35 : v[i] > 0.55) {
            rica = !rica;
            ++t.quantidade;
        }
    }
    return t;
}

}  // namespace

void analisarSondaLambda(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    constexpr std::size_t kMinimoDeBlocos = 10;
    constexpr double kTempoParaTrocas = 3.0;
    const std::size_t bloco = amostrasEm(0.002, taxa);
    const std::vector<double> v = mediasPorBloco(serie, bloco);
    // Returns without a title, which analisarPerfil then fills with its general message.
    if (v.size() < kMinimoDeBlocos) return;
    const auto [baixo, alto] = doisPercentis(v, 0.02, 0.98);
    const Trocas trocas = contarTrocas(v);
    r.adicionar(0, "Mínimo / máximo", textoVolts(baixo, 2) + " / " + textoVolts(alto, 2), "");

    const double duracao = static_cast<double>(serie.size()) / taxa;
    // A full cycle has two swings, hence the 0.5: 6 swings in 5 s give 0.6 per second.
    const double porSegundo = trocas.quantidade * 0.5 / duracao;
    const std::string porSegundoTexto = formatarNumero(porSegundo, 1);
    if (duracao < kTempoParaTrocas) r.dica = "Deixe 5 a 10 s na tela, com o motor quente a uns 2.000 rpm.";

    // These are the 2% and 98% percentiles, so a brief crossing of 0.45 V does not rule out
    // "always lean" or "always rich". The small-swing case is therefore left for signals that
    // straddle 0.45 V.
    if (alto < 0.45) {
        r.adicionar(3, "Mistura", "sempre pobre", "trocando entre rica e pobre");
        r.titulo = "Sonda sempre pobre (abaixo de 0,45 V)";
    } else if (baixo > 0.45) {
        r.adicionar(3, "Mistura", "sempre rica", "trocando entre rica e pobre");
        r.titulo = "Sonda sempre rica (acima de 0,45 V)";
    } else if (alto - baixo < 0.2) {
        r.adicionar(3, "Variação", textoVolts(alto - baixo, 2), "de 0,2 a 0,8 V");
        r.titulo = "Sonda quase parada: fria ou sem resposta";
    } else {
        r.adicionar(alto >= 0.75 ? 1 : 2, "Lado rico (máximo)", textoVolts(alto, 2), "0,75 V ou mais");
        r.adicionar(baixo <= 0.2 ? 1 : 2, "Lado pobre (mínimo)", textoVolts(baixo, 2), "0,2 V ou menos");
        r.titulo = "Sonda trocando " + porSegundoTexto + " vezes por segundo";
    }
    // Under 3 s the rate is too uncertain to grade, although the title may still quote it.
    if (duracao >= kTempoParaTrocas)
        r.adicionar(porSegundo >= 0.5 ? 1 : 2, "Trocas rica/pobre", porSegundoTexto + " por segundo",
                    "0,5 ou mais, a 2.000 rpm");
    if (!trocas.respostas.empty()) {
        // blocos inteiros de amostras: a duração de fato de um bloco
        const double resposta = mediana(trocas.respostas) * static_cast<double>(bloco) / taxa;
        // A median of 25 blocks of 2 ms gives 50 ms, grade 1. The median keeps one slow rise from
        // deciding the grade.
        r.adicionar(resposta <= 0.15 ? 1 : 2, "Resposta de pobre para rica", formatarTempo(resposta), "até 150 ms");
    }
}

}  // namespace nucleo
