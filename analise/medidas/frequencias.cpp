#include "analise/medidas/frequencias.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

#include "analise/medidas/fft.h"
#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeValores = 16;
constexpr unsigned kBitsDosPontos = 20;  // no máximo 2^20 pontos analisados
constexpr std::size_t kTrechoDaJanela = 1024;

// Pontos (médias de f valores, só blocos inteiros) com a janela de Hann, já divididos em pares
// e ímpares para a transformada real; devolve a soma dos pesos.
double pontosNaJanela(std::span<const float> valores, std::size_t f, Espectro& e, std::vector<double>& pares,
                      std::vector<double>& impares) {
    const std::size_t pontos = e.pontos;
    auto media = [&](std::size_t j) {
        double bloco = 0.0;
        for (std::size_t i = j * f; i < (j + 1) * f; ++i) bloco += valores[i];
        return bloco / static_cast<double>(f);
    };
    double soma = 0.0;
    for (std::size_t j = 0; j < pontos; j += 2) {
        pares[j / 2] = media(j);
        soma += pares[j / 2];
        if (j + 1 == pontos) break;
        impares[j / 2] = media(j + 1);
        soma += impares[j / 2];
    }
    e.media = soma / static_cast<double>(pontos);
    const double centro = e.media;
    auto ponto = [&](std::size_t j) -> double& { return (j % 2 == 0 ? pares : impares)[j / 2]; };
    // Os cossenos da janela giram de um em um, recalculados a cada trecho para o erro não crescer.
    double pesos = 0.0;
    const double arco = 2.0 * std::numbers::pi / static_cast<double>(pontos - 1);
    const double ca = std::cos(arco), sa = std::sin(arco);
    for (std::size_t inicio = 0; inicio < pontos; inicio += kTrechoDaJanela) {
        double c = std::cos(arco * static_cast<double>(inicio)), s = std::sin(arco * static_cast<double>(inicio));
        for (std::size_t j = inicio; j < std::min(inicio + kTrechoDaJanela, pontos); ++j) {
            const double w = 0.5 - 0.5 * c;
            ponto(j) = w * (ponto(j) - centro);
            pesos += w;
            const double giro = c * ca - s * sa;
            s = s * ca + c * sa;
            c = giro;
        }
    }
    return pesos;
}

// Máximos locais acima de 0,001 do maior, a partir da faixa 2 e da resolução, num monte que
// entrega o maior primeiro (empate: a faixa mais baixa); só se ordena o que for tirado.
class Candidatos {
public:
    Candidatos(const std::vector<float>& m, float maior, const Espectro& e) : m(m) {
        for (std::size_t k = 2; k + 1 < m.size(); ++k) {
            if (m[k] > m[k - 1] && m[k] >= m[k + 1] && m[k] > 0.001f * maior &&
                static_cast<double>(k) * e.passo >= e.resolucao) {
                faixas.push_back(k);
            }
        }
        std::make_heap(faixas.begin(), faixas.end(), menor());
    }

    bool tirar(std::size_t& k) {
        if (faixas.empty()) return false;
        std::pop_heap(faixas.begin(), faixas.end(), menor());
        k = faixas.back();
        faixas.pop_back();
        return true;
    }

private:
    struct Menor {
        const std::vector<float>* m;
        bool operator()(std::size_t a, std::size_t b) const {
            return (*m)[a] < (*m)[b] || ((*m)[a] == (*m)[b] && a > b);
        }
    };
    Menor menor() const { return {&m}; }

    const std::vector<float>& m;
    std::vector<std::size_t> faixas;
};

// Longe o bastante de cada pico aceito: fora da distância de junção, não um vizinho pequeno
// (a menos de 8 distâncias e abaixo de 4% dele) e a mais de 2% da sua frequência.
bool longeDosAceitos(const std::vector<float>& m, const std::vector<std::size_t>& aceitos, double sep, std::size_t k) {
    for (std::size_t a : aceitos) {
        const double d = std::fabs(static_cast<double>(k) - static_cast<double>(a));
        if (d < sep) return false;
        if (d < 8.0 * sep && m[a] * 0.04 > m[k]) return false;
        if (d < 0.02 * static_cast<double>(a)) return false;
    }
    return true;
}

// Pico pela parábola sobre os logaritmos das três faixas (pico gaussiano).
Pico interpolar(const std::vector<float>& m, std::size_t k, double passo) {
    const double alfa = std::log(std::max(m[k - 1], 1e-12f));
    const double beta = std::log(m[k]);
    const double gama = std::log(std::max(m[k + 1], 1e-12f));
    const double d = alfa - 2.0 * beta + gama;
    const double p = d < 0.0 ? std::clamp(0.5 * (alfa - gama) / d, -0.5, 0.5) : 0.0;
    return {(static_cast<double>(k) + p) * passo, std::exp(beta - 0.25 * (alfa - gama) * p)};
}

void procurarPicos(Espectro& e, float maior, std::uint64_t maxPicos) {
    const std::vector<float>& m = e.magnitudes;
    if (!(maior > 0.0f) || maxPicos == 0) return;
    const double sep = e.resolucao / e.passo;
    std::vector<std::size_t> aceitos;
    Candidatos candidatos(m, maior, e);
    for (std::size_t k = 0; candidatos.tirar(k);) {
        if (!longeDosAceitos(m, aceitos, sep, k) || dentroDoRuido(m, sep, k)) continue;
        aceitos.push_back(k);
        e.picos.push_back(interpolar(m, k, e.passo));
        if (aceitos.size() >= maxPicos) break;
    }
}

}  // namespace

bool dentroDoRuido(const std::vector<float>& magnitudes, double separacao, std::size_t k) {
    const std::size_t n = magnitudes.size();
    if (k >= n) return true;
    const double kd = static_cast<double>(k);
    const auto e = static_cast<std::size_t>(std::floor(std::max({8.0, 12.0 * separacao, 0.06 * kd})));
    const std::size_t passo = std::max<std::size_t>(1, e / 200);
    const double dentro = std::max(0.02 * kd, 2.0 * separacao);
    const std::size_t fim = std::min(k + e + 1, n);
    std::vector<double> vizinhas;
    vizinhas.reserve(2 * e / passo + 2);
    for (std::size_t i = k > e ? k - e : 1; i < fim; i += passo) {
        if (std::fabs(static_cast<double>(i) - kd) > dentro) vizinhas.push_back(magnitudes[i]);
    }
    if (vizinhas.size() < 4) return false;
    return 4.0 * mediana(std::move(vizinhas)) > magnitudes[k];
}

Espectro calcularEspectro(std::span<const float> valores, double taxa, std::uint64_t maxPicos) {
    Espectro e;
    const std::size_t n = valores.size();
    if (n < kMinimoDeValores || !(taxa > 0.0)) return e;
    const std::size_t f = (n + (std::size_t{1} << kBitsDosPontos) - 1) >> kBitsDosPontos;
    e.pontos = n / f;
    e.taxa = taxa / static_cast<double>(f);
    const std::size_t pontos = e.pontos;
    const std::size_t total = std::bit_ceil(2 * pontos);  // N

    std::vector<double> pares(total / 2, 0.0), impares(total / 2, 0.0);
    const double pesos = pontosNaJanela(valores, f, e, pares, impares);
    std::vector<std::complex<double>> saida;
    fftReal(pares, impares, saida);

    e.passo = e.taxa / static_cast<double>(total);
    e.resolucao = 2.0 * e.taxa / static_cast<double>(pontos);
    // O módulo por raiz da soma dos quadrados: com entradas de precisão simples não há estouro.
    const double fator = 2.0 / pesos;
    e.magnitudes.resize(saida.size());
    float maior = 0.0f;
    for (std::size_t k = 0; k < saida.size(); ++k) {
        const double re = saida[k].real(), im = saida[k].imag();
        e.magnitudes[k] = static_cast<float>(fator * std::sqrt(re * re + im * im));
        maior = std::max(maior, e.magnitudes[k]);
    }
    procurarPicos(e, maior, maxPicos);
    return e;
}

}  // namespace nucleo
