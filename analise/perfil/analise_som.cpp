#include "analise/perfil/analise_som.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analise/perfil/frequencias_do_sinal.h"
#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDePontos = 31;
constexpr double kFracaoDaFundamental = 0.6;
constexpr double kFracaoDaPotencia = 0.3;
// A envoltória de um som constante, de qualquer frequência, nunca passa de pi/2 vezes a própria
// média (|sen| chega a 1 e tem média 2/pi): os blocos de 2 ms só batem com o tom e dariam uma
// "batida" falsa. Uma batida de verdade sobe bem acima da média; abaixo disto não se repete nada.
constexpr double kPicoDaEnvoltoria = 1.8;

double media(const std::vector<double>& v) {
    double soma = 0.0;
    for (double x : v) soma += x;
    return soma / static_cast<double>(v.size());
}

// Envoltória: médias de |v - média| em blocos inteiros (as de mediasPorBloco, sem guardar a série
// dos desvios), já sem a própria média; vazia quando ela não sobe a kPicoDaEnvoltoria vezes a média.
std::vector<double> envoltoria(std::span<const double> serie, std::size_t bloco) {
    double soma = 0.0;
    for (double v : serie) soma += v;
    const double centro = soma / static_cast<double>(serie.size());
    std::vector<double> e(serie.size() / bloco);
    for (std::size_t k = 0; k < e.size(); ++k) {
        double desvio = 0.0;
        for (std::size_t i = k * bloco; i < (k + 1) * bloco; ++i) desvio += std::fabs(serie[i] - centro);
        e[k] = desvio / static_cast<double>(bloco);
    }
    if (e.empty()) return e;
    const double m = media(e);
    if (!(*std::max_element(e.begin(), e.end()) > kPicoDaEnvoltoria * m)) return {};
    for (double& x : e) x -= m;
    return e;
}

struct Nivel {
    double minimo = 0.0;
    double maximo = 0.0;
    double rms = 0.0;
};

// Extremos e valor eficaz como os de medirSerie, sem os tempos (que custariam mais que o espectro).
Nivel nivelDe(std::span<const double> serie) {
    Nivel n{serie[0], serie[0], 0.0};
    double quadrados = 0.0;
    for (double v : serie) {
        n.minimo = std::min(n.minimo, v);
        n.maximo = std::max(n.maximo, v);
        quadrados += v * v;
    }
    n.rms = std::sqrt(quadrados / static_cast<double>(serie.size()));
    return n;
}

std::string textoDaBatida(double periodo) {
    return formatarComPrefixo(periodo, "s", 3).texto() + " (" + formatarNumero(60.0 / periodo, 0) + " por minuto)";
}

}  // namespace

std::optional<double> periodoDaBatida(std::span<const double> serie, double taxa) {
    if (serie.empty()) return std::nullopt;
    const std::size_t bloco = amostrasEm(0.002, taxa);
    const std::vector<double> e = envoltoria(serie, bloco);
    const std::size_t n = e.size();
    if (n < kMinimoDePontos) return std::nullopt;
    const double dt = static_cast<double>(bloco) / taxa;
    double potencia = 0.0;
    for (double x : e) potencia += x * x;
    potencia /= static_cast<double>(n);

    // Atrasos de 10 ms a 1 s (sem passar de um terço da envoltória), limitados antes de virar índice.
    const double terco = static_cast<double>(n / 3);
    const auto maior = static_cast<std::size_t>(std::min(std::floor(1.0 / dt), terco));
    const auto menor = static_cast<std::size_t>(std::max(2.0, std::min(std::floor(0.01 / dt), terco)));
    if (maior <= menor) return std::nullopt;
    std::vector<double> a(maior + 1, 0.0);
    for (std::size_t j = menor; j < maior; ++j) {
        double soma = 0.0;
        for (std::size_t k = 0; k + j < n; ++k) soma += e[j + k] * e[k];
        a[j] = soma / static_cast<double>(n - j);
    }
    // O primeiro atraso de maior autocorrelação positiva; depois, a fundamental: o primeiro
    // máximo local antes dele que chegue a 60% do maior.
    std::size_t melhor = 0;
    double amax = 0.0;
    for (std::size_t j = menor; j < maior; ++j) {
        if (a[j] > amax) {
            amax = a[j];
            melhor = j;
        }
    }
    if (melhor == 0) return std::nullopt;
    for (std::size_t i = menor + 1; i < melhor; ++i) {
        if (a[i] >= kFracaoDaFundamental * amax && a[i] >= a[i - 1] && a[i] >= a[i + 1]) {
            melhor = i;
            break;
        }
    }
    if (!(potencia > 0.0) || !(amax > kFracaoDaPotencia * potencia)) return std::nullopt;
    // A parábola só vale com os dois vizinhos calculados (nas pontas o vizinho seria um 0 que
    // não é autocorrelação).
    double ajuste = 0.0;
    if (melhor > menor && melhor + 1 < maior) {
        const double antes = a[melhor - 1], depois = a[melhor + 1];
        const double d = antes - 2.0 * a[melhor] + depois;
        if (d < 0.0) ajuste = (antes - depois) * 0.5 / d;
    }
    return (static_cast<double>(melhor) + ajuste) * dt;
}

void analisarSom(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade) {
    const Nivel m = nivelDe(serie);
    r.adicionar(0, "Nível (eficaz)", formatarNumero(std::max(m.rms, 0.0), 3) + " " + unidade, "");
    r.adicionar(0, "Pico a pico", formatarNumero(m.maximo - m.minimo, 3) + " " + unidade, "");
    const std::vector<Pico> picos = frequenciasMaisFortes(serie, taxa);
    if (!picos.empty()) {
        std::string lista;
        for (const Pico& p : picos) lista += (lista.empty() ? "" : ", ") + textoHz(p.frequencia);
        r.adicionar(0, "Frequências mais fortes", lista, "");
    }
    if (const std::optional<double> periodo = periodoDaBatida(serie, taxa)) {
        r.adicionar(2, "Batida que se repete", "a cada " + textoDaBatida(*periodo),
                    "compare com a rotação: 1 por volta = virabrequim; 1 a cada 2 voltas = comando");
        r.titulo = "Batida a cada " + textoDaBatida(*periodo);
    } else {
        r.titulo = picos.empty() ? "Som sem padrão claro" : "Som mais forte em " + textoHz(picos.front().frequencia);
    }
    r.dica = "Encoste o transdutor em pontos diferentes: o barulho fica mais forte perto da origem. Anote a rotação "
             "para comparar com a repetição.";
}

}  // namespace nucleo
