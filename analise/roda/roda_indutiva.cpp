#include "analise/roda/roda_indutiva.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace nucleo {

namespace {

constexpr std::size_t minimoDeCodigos = 1000;
constexpr double distanciaMinimaDosExtremos = 0.3;  // na unidade do canal
constexpr double fracaoPertoDosExtremos = 0.75;
constexpr double taxaReduzida = 50e3;  // amostras por segundo depois das médias
constexpr std::size_t minimoDeMedias = 100;
constexpr double meiaJanelaDaBase = 0.2;       // s
constexpr double celulaDoEnvelope = 0.01;      // s
constexpr std::size_t celulasVizinhas = 10;    // de cada lado
constexpr double fracaoDoPico = 0.25;
constexpr double limiarMinimo = 0.12;          // na unidade do canal
constexpr char avisoIndutivo[] = "não se mede no sensor indutivo";

// Médias de blocos de d valores (valor(k) dá o k-ésimo); um bloco incompleto no fim fica de fora.
template <class Valor>
std::vector<double> mediasDeBlocos(const Valor& valor, std::size_t n, std::size_t d) {
    std::vector<double> medias(n / d);
    for (std::size_t b = 0; b < medias.size(); ++b) {
        double soma = 0.0;
        for (std::size_t k = b * d; k < (b + 1) * d; ++k) soma += valor(k);
        medias[b] = soma / static_cast<double>(d);
    }
    return medias;
}

// Média de cinco pontos; os dois primeiros e os dois últimos ficam como estão.
std::vector<double> suavizar(const std::vector<double>& x) {
    std::vector<double> y = x;
    for (std::size_t k = 2; k + 2 < x.size(); ++k) y[k] = (x[k - 2] + x[k - 1] + x[k] + x[k + 1] + x[k + 2]) / 5.0;
    return y;
}

// Tira a média de ±h amostras em volta de cada uma (cortada nas pontas).
void tirarLinhaDeBase(std::vector<double>& y, std::size_t h) {
    const std::size_t n = y.size();
    std::vector<double> soma(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) soma[k + 1] = soma[k] + y[k];
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t de = k > h ? k - h : 0;
        const std::size_t ate = std::min(n - 1, k + h);
        y[k] -= (soma[ate + 1] - soma[de]) / static_cast<double>(ate + 1 - de);
    }
}

// Limiar de cada amostra: um quarto do maior pico em volta (21 células de b
// amostras), nunca abaixo do mínimo.
std::vector<double> limiaresDe(const std::vector<double>& y, std::size_t b) {
    std::vector<double> envelope(y.size() / b + 1, 0.0);
    for (std::size_t k = 0; k < y.size(); ++k) envelope[k / b] = std::max(envelope[k / b], std::fabs(y[k]));
    std::vector<double> porCelula(envelope.size());
    for (std::size_t c = 0; c < envelope.size(); ++c) {
        const std::size_t de = c > celulasVizinhas ? c - celulasVizinhas : 0;
        const std::size_t ate = std::min(envelope.size() - 1, c + celulasVizinhas);
        const double pico = *std::max_element(envelope.begin() + static_cast<std::ptrdiff_t>(de),
                                              envelope.begin() + static_cast<std::ptrdiff_t>(ate) + 1);
        porCelula[c] = std::max(fracaoDoPico * pico, limiarMinimo);
    }
    std::vector<double> limiares(y.size());
    for (std::size_t k = 0; k < y.size(); ++k) limiares[k] = porCelula[k / b];
    return limiares;
}

// Quanto melhor a roda, maior: confirmada vence uma volta só, depois menos
// anomalias, depois menos dentes na falha; 0 sem volta.
std::int64_t pontuar(const AnaliseRoda& r) {
    if (r.estado < rodaUmaVolta) return 0;
    return 99'999'099 + (r.estado == rodaConfirmada ? 100'000'000 : 0) -
           1000 * static_cast<std::int64_t>(std::min(r.foraDoPadrao, 99'999)) - std::min(r.dentesNaFalha, 99);
}

bool rodaLimpa(const AnaliseRoda& r) { return r.estado == rodaConfirmada && r.foraDoPadrao == 0; }

struct Polaridade {
    std::vector<CruzamentoRoda> dentes;
    AnaliseRoda analise;
};

Polaridade analisarPolaridade(const std::vector<double>& y, const std::vector<double>& limiares, double periodo,
                              int polaridade, double taxa) {
    Polaridade p;
    p.dentes = dentesPorCruzamento(y, limiares, periodo, polaridade);
    std::vector<PulsoRoda> pulsos;
    pulsos.reserve(p.dentes.size());
    for (const CruzamentoRoda& c : p.dentes) pulsos.push_back({c.tempo, 0.0});
    p.analise = analisarPulsosDaRoda(pulsos, taxa, true);
    p.analise.sentido = sentidoIndefinido;
    return p;
}

// O caminho indutivo sobre os valores do canal, dados por valor(k).
template <class Valor>
AnaliseRodaIndutiva analisarValores(const Valor& valor, std::size_t n, double taxa) {
    AnaliseRodaIndutiva r;
    if (n == 0 || !(taxa > 0.0)) return r;
    const std::size_t d = fatorDeDecimacaoIndutiva(taxa);
    if (n / d < minimoDeMedias) return r;
    const double periodo = static_cast<double>(d) / taxa;

    std::vector<double> y = suavizar(mediasDeBlocos(valor, n, d));
    tirarLinhaDeBase(y, static_cast<std::size_t>(meiaJanelaDaBase / periodo));
    const std::vector<double> limiares = limiaresDe(y, std::max<std::size_t>(1, celulaDoEnvelope / periodo));

    Polaridade desce = analisarPolaridade(y, limiares, periodo, +1, taxa);
    Polaridade sobe = analisarPolaridade(y, limiares, periodo, -1, taxa);
    const std::int64_t pontosDesce = pontuar(desce.analise), pontosSobe = pontuar(sobe.analise);
    r.ondaDesce = pontosDesce > pontosSobe || (pontosDesce == pontosSobe && desce.dentes.size() >= sobe.dentes.size());
    Polaridade& escolhida = r.ondaDesce ? desce : sobe;
    const AnaliseRoda& outra = r.ondaDesce ? sobe.analise : desce.analise;
    const AnaliseRoda& a = escolhida.analise;
    r.polaridadeClara = rodaLimpa(a) && !(rodaLimpa(outra) && outra.dentesPorVolta == a.dentesPorVolta &&
                                          outra.dentesNaFalha == a.dentesNaFalha);

    r.amplitudes.reserve(escolhida.dentes.size());
    for (const CruzamentoRoda& c : escolhida.dentes) r.amplitudes.push_back(c.amplitude);
    r.amplitudeMediana = medianaDe(r.amplitudes);
    r.analise = std::move(escolhida.analise);
    r.analise.indutivo = true;
    r.analise.amplitude = r.amplitudeMediana;
    r.analise.avisoSentido = avisoIndutivo;
    return r;
}

}  // namespace

bool pareceIndutivo(const std::uint8_t* codigos, std::size_t n, const Escala& escala) {
    if (n < minimoDeCodigos) return false;
    std::array<std::size_t, 256> contagem{};
    for (std::size_t k = 0; k < n; ++k) ++contagem[codigos[k]];
    // lo e hi: os códigos de 1 % e de 99 % das amostras.
    int lo = 255, hi = 255;
    std::size_t acumulado = 0;
    bool achouLo = false;
    for (int c = 0; c < 256; ++c) {
        acumulado += contagem[c];
        if (!achouLo && acumulado > n / 100) {
            lo = c;
            achouLo = true;
        }
        if (acumulado > n - n / 100 - 1) {
            hi = c;
            break;
        }
    }
    if (std::fabs((hi - lo) * escala.ganho) < distanciaMinimaDosExtremos) return false;
    const int m = std::max(1, (hi - lo) * 15 / 100);
    std::size_t perto = 0;
    for (int c = 0; c < 256; ++c)
        if (c <= lo + m || c >= hi - m) perto += contagem[c];
    // Uma onda passa mais de um quarto do tempo entre os extremos; pulsos quadrados, não.
    return static_cast<double>(perto) < fracaoPertoDosExtremos * static_cast<double>(n);
}

std::size_t fatorDeDecimacaoIndutiva(double taxa) {
    // Dividir (e não multiplicar por 2e-5) deixa as metades exatas: 75.000 dá 1,5.
    const double fator = taxa / taxaReduzida;
    // Um fator que não cabe deixa o trecho sem nenhum bloco completo.
    if (!(fator < 1e15)) return std::numeric_limits<std::size_t>::max();
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::max(0L, std::lround(fator))));
}

AnaliseRodaIndutiva analisarRodaIndutiva(const float* valores, std::size_t n, double taxa) {
    return analisarValores([valores](std::size_t k) { return valores[k]; }, n, taxa);
}

AnaliseRodaIndutiva analisarCodigosIndutivos(const std::uint8_t* codigos, std::size_t n, double taxa,
                                             const Escala& escala) {
    // O valor de cada código em precisão simples, como se o canal fosse convertido antes.
    std::array<float, 256> valor{};
    for (int c = 0; c < 256; ++c) valor[c] = static_cast<float>(escala.valor(c));
    return analisarValores([&](std::size_t k) { return valor[codigos[k]]; }, n, taxa);
}

std::vector<CruzamentoRoda> dentesPorCruzamento(const std::vector<double>& y, const std::vector<double>& limiares,
                                                double periodo, int polaridade) {
    std::vector<CruzamentoRoda> dentes;
    const double s = polaridade < 0 ? -1.0 : 1.0;
    const std::size_t n = std::min(y.size(), limiares.size());
    bool armado = false;
    double pico = 0.0, vale = 0.0, cruzamento = 0.0;
    for (std::size_t k = 1; k < n; ++k) {
        const double v = s * y[k];
        const double t = limiares[k];
        if (v > t) {
            if (!armado) pico = 0.0;
            armado = true;
            pico = std::max(pico, v);
        }
        if (armado) {
            const double u = s * y[k - 1];
            // Interpolação entre as duas amostras; a meia amostra leva ao centro do bloco.
            if (u > 0.0 && v <= 0.0) cruzamento = (static_cast<double>(k - 1) + u / (u - v) + 0.5) * periodo;
            if (!(v < -t)) continue;
            dentes.push_back({cruzamento, pico});
            armado = false;
            vale = 0.0;
        }
        // A amplitude do dente vai até o ponto mais baixo antes de armar de novo.
        if (!dentes.empty() && vale > v) {
            dentes.back().amplitude += vale - v;
            vale = v;
        }
    }
    return dentes;
}

}  // namespace nucleo
