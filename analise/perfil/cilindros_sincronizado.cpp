/*
 * Grades each cylinder by the height of its hump in the signal, with the sparks of cylinder 1
 * telling which hump belongs to which cylinder. compararPelaFaisca takes the cycle length from the
 * median spark spacing and hands each plausible cycle to medirCiclo, which adds peak-to-trough
 * heights into a shared Somas. Those sums become averages, then fractions of the largest average,
 * which decide the grades, rows and title. On a false return the result may already hold a warning
 * row and a tip.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "analise/perfil/cilindros_comparacao.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

// Index k in both vectors is the ignition position, not the cylinder number.
struct Somas {
    std::vector<double> amplitude;
    std::vector<int> contagem;
    int ciclos = 0;
};

// Índice de bloco de uma posição já conferida dentro de v.
std::size_t bloco(double posicao) { return static_cast<std::size_t>(posicao); }

// Mede uma corcova por posição de ignição num ciclo que começa na faísca s e dura c blocos.
void medirCiclo(const TrechoCilindros& t, double s, double c, Somas& somas) {
    const std::vector<double>& a = t.angulos;
    const std::size_t n = a.size();
    const double fim = static_cast<double>(t.v.size());
    // Turns crank degrees into a fractional block position: with s = 100 and c = 40, 180 degrees
    // falls at 110.
    const auto evento = [&](double angulo) { return s + angulo / 720.0 * c; };
    const auto em = [&](std::size_t i) { return t.v.begin() + static_cast<std::ptrdiff_t>(i); };
    bool medido = false;
    for (std::size_t k = 0; k < n; ++k) {
        // Neighbours wrap round the 720 degree cycle, so the first position looks back to the last
        // one of the previous cycle.
        const double anterior = evento(k == 0 ? a[n - 1] - 720.0 : a[k - 1]);
        const double este = evento(a[k]);
        const double depois = (este + evento(k + 1 == n ? a[0] + 720.0 : a[k + 1])) / 2.0;
        // Skipping windows that leave the signal keeps the block indexes inside v.
        if (anterior < 0.0 || !(depois < fim)) continue;
        // The peak is sought between the midpoints to both neighbours: events at 90, 100 and 110
        // give blocks 95 to 104.
        const std::size_t de = bloco((anterior + este) / 2.0);
        const std::size_t ate = bloco(depois);
        if (de >= ate) continue;  // ciclo curto demais para separar os blocos
        const auto topo = std::max_element(em(de), em(ate));
        // The trough is taken before the peak, from the previous event on. Including the peak
        // itself keeps the range non-empty and the height at zero or above.
        const auto fundo = std::min_element(em(bloco(anterior)), topo + 1);
        somas.amplitude[k] += *topo - *fundo;
        ++somas.contagem[k];
        medido = true;
    }
    if (medido) ++somas.ciclos;
}

// O cilindro da posição de ignição; na centelha perdida, também o de meio ciclo depois.
std::string rotulo(const TrechoCilindros& t, std::size_t posicao, bool ambiguo) {
    // With order 1-3-4-2, position 1 gives "3 ou 2"; the modulo wraps position 3 + 2 back to 1.
    const std::size_t n = t.ordem.size();
    const auto cilindro = [&](std::size_t p) { return std::to_string(t.ordem[p % n]); };
    return ambiguo ? cilindro(posicao) + " ou " + cilindro(posicao + n / 2) : cilindro(posicao);
}

int notaDoRelativo(double relativo) { return relativo < 0.8 ? 3 : relativo < 0.9 ? 2 : 1; }

}  // namespace

bool compararPelaFaisca(ResultadoAnalise& r, const TrechoCilindros& t) {
    const bool compressao = t.modo == ModoCilindros::compressao;
    const int n = t.n;
    const std::size_t posicoes = static_cast<std::size_t>(n);
    // Needs at least one spark, since the unsigned size minus one would wrap at zero.
    std::vector<double> intervalos(t.sinc.size() - 1);
    for (std::size_t j = 0; j + 1 < t.sinc.size(); ++j) intervalos[j] = t.sinc[j + 1] - t.sinc[j];
    const double m = mediana(intervalos);
    std::size_t passo = 1;
    double ciclo = m;
    bool ambiguo = false;
    if (t.periodo) {
        // With 4 cylinders and a hump every 10 blocks, sparks 40 apart give 4 (one per cycle), 20
        // apart give 2 (one per turn), and 10 apart give 1, which is refused.
        const double e = m / static_cast<double>(*t.periodo);  // corcovas por intervalo da faísca
        if (n % 2 == 0 && std::fabs(e - n / 2.0) < n * 0.125) {
            // centelha perdida: a faísca vem a cada volta
            ambiguo = true;
            passo = 2;
            ciclo = 2.0 * m;
        } else if (std::fabs(e - n) > n * 0.25) {
            const std::string faiscas = "uma faísca a cada " + formatarNumero(e, 1) + " compressões";
            r.adicionar(2, "Sincronismo do cilindro 1", faiscas, "uma a cada " + std::to_string(n));
            r.dica =
                "Confira o número de cilindros e se a sonda está só no cilindro 1. Sem o sincronismo, a "
                "comparação segue abaixo, sem os números dos cilindros.";
            return false;
        }
    }

    Somas somas{std::vector<double>(posicoes, 0.0), std::vector<int>(posicoes, 0)};
    for (std::size_t j = 0; j < t.sinc.size(); j += passo) {
        // The last spark has no successor, so the median cycle stands in for its length.
        const double c = j + passo < t.sinc.size() ? t.sinc[j + passo] - t.sinc[j] : ciclo;
        // For a 40 block cycle this accepts 24 to 64, so with one spark per cycle a missed spark
        // (80) is left out.
        if (c >= 0.6 * ciclo && c <= 1.6 * ciclo) medirCiclo(t, t.sinc[j], c, somas);
    }
    if (somas.ciclos == 0) return false;

    // A cycle is two turns, hence 120: a 0.6 s cycle gives 200 rpm.
    const double rpm = 120.0 / (ciclo * t.segundosPorBloco);
    r.adicionar(0, "Ciclos medidos (pela faísca do cilindro 1)", std::to_string(somas.ciclos), "");
    if (compressao)
        r.adicionar(notaDaPartida(rpm, n), "Rotação de partida", textoRpm(rpm), faixaDaPartida(n));
    else
        r.adicionar(0, "Rotação", textoRpm(rpm), "");

    std::vector<double> medias(posicoes, 0.0);
    for (std::size_t k = 0; k < posicoes; ++k)
        if (somas.contagem[k] > 0) medias[k] = somas.amplitude[k] / somas.contagem[k];
    const double maior = *std::max_element(medias.begin(), medias.end());
    // as linhas vão na ordem do número do cilindro
    std::vector<std::size_t> porCilindro(posicoes);
    std::iota(porCilindro.begin(), porCilindro.end(), std::size_t{0});
    // Sorts positions, not cylinders, so k still indexes medias: order 1-3-4-2 is visited as 0, 3,
    // 1, 2.
    std::stable_sort(porCilindro.begin(), porCilindro.end(),
                     [&](std::size_t x, std::size_t y) { return t.ordem[x] < t.ordem[y]; });
    int fracos = 0;
    std::size_t maisFraco = porCilindro[0];
    // Starts above the highest possible fraction, 1.0, so the first row replaces it; on a tie the
    // lower cylinder number stays.
    double menorRelativo = 2.0;
    for (const std::size_t k : porCilindro) {
        const double relativo = somas.contagem[k] > 0 && maior > 0.0 ? medias[k] / maior : 0.0;
        r.adicionar(notaDoRelativo(relativo), "Cilindro " + rotulo(t, k, ambiguo), textoPorcento(relativo),
                    "acima de 80% do maior");
        if (relativo < 0.8) ++fracos;
        if (relativo < menorRelativo) {
            menorRelativo = relativo;
            maisFraco = k;
        }
    }

    if (n == 1) {
        r.titulo = (compressao ? "Partida com " : "Motor a ") + textoRpm(rpm);
    } else if (fracos == 1) {
        r.titulo = "Cilindro " + rotulo(t, maisFraco, ambiguo) +
                   (compressao ? " com compressão baixa (" : " com pulso menor (") + textoPorcento(menorRelativo) +
                   " do maior)";
    } else if (fracos > 1) {
        r.titulo =
            std::to_string(fracos) + (compressao ? " cilindros com compressão baixa" : " cilindros com pulso menor");
    } else {
        r.titulo = compressao ? "Compressões parecidas em todos os cilindros"
                              : "Pulsos parecidos em todos os cilindros, a " + textoRpm(rpm);
    }
    if (ambiguo)
        r.dica =
            "A faísca vem a cada volta (centelha perdida): cada linha diz os dois cilindros que podem ser. Para "
            "separar, ponha a sonda em uma bobina individual ou meça a compressão do par com o manômetro.";
    else if (compressao)
        r.dica =
            "Compare com o mesmo motor em bom estado: a análise mostra se um cilindro é mais fraco que os outros, "
            "não a pressão. Confirme o cilindro fraco com o manômetro.";
    else
        r.dica = "Um pulso menor que os outros aponta o cilindro com problema: válvula, junta, vela ou bico.";
    return true;
}

}  // namespace nucleo
