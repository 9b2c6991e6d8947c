#include "analise/medidas/barramento_linha.h"

#include <algorithm>
#include <cmath>

namespace nucleo {

namespace {

constexpr int kEspalhamentoMinimo = 8;

// Primeiro índice a partir de i cujo código satisfaz o teste; n quando nenhum. Os blocos
// sem nenhum código que sirva são descartados de uma vez (o laço interno vetoriza).
template <typename Teste>
std::size_t primeiroQue(const std::uint8_t* p, std::size_t i, std::size_t n, Teste teste) {
    constexpr std::size_t bloco = 64;
    while (i + bloco <= n) {
        unsigned algum = 0;
        for (std::size_t k = 0; k < bloco; ++k) algum |= teste(p[i + k]) ? 1u : 0u;
        if (algum != 0) break;
        i += bloco;
    }
    while (i < n && !teste(p[i])) ++i;
    return i;
}

// Posição truncada para índice de amostra, dentro de [0, total].
std::uint64_t indiceNaLinha(double x, std::uint64_t total) {
    if (!(x > 0.0)) return 0;
    const double limite = static_cast<double>(total);
    return x >= limite ? total : static_cast<std::uint64_t>(x);
}

}  // namespace

HistogramaCodigos histogramaDosCodigos(std::span<const std::uint8_t> codigos) {
    // Quatro contagens parciais para que códigos iguais seguidos não esperem uns pelos outros.
    std::array<std::array<std::uint64_t, 256>, 4> parciais{};
    const std::size_t n = codigos.size();
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++parciais[0][codigos[i]];
        ++parciais[1][codigos[i + 1]];
        ++parciais[2][codigos[i + 2]];
        ++parciais[3][codigos[i + 3]];
    }
    for (; i < n; ++i) ++parciais[0][codigos[i]];
    HistogramaCodigos h{};
    for (std::size_t c = 0; c < 256; ++c) h[c] = parciais[0][c] + parciais[1][c] + parciais[2][c] + parciais[3][c];
    return h;
}

int percentilDoHistograma(const HistogramaCodigos& histograma, std::uint64_t total, double fracao) {
    const double alvo = std::floor(static_cast<double>(total) * fracao);
    std::uint64_t acumulado = 0;
    for (int c = 0; c < 256; ++c) {
        acumulado += histograma[static_cast<std::size_t>(c)];
        if (static_cast<double>(acumulado) > alvo) return c;
    }
    return 255;
}

LinhaDigital::LinhaDigital(std::span<const std::uint8_t> codigos, int limiarBaixo, int limiarAlto)
    : total(codigos.size()) {
    transicoes.push_back(0);
    if (codigos.empty()) return;
    nivelInicial = codigos[0] > (limiarBaixo + limiarAlto) / 2;
    const std::uint8_t* p = codigos.data();
    const std::size_t n = codigos.size();
    bool alto = nivelInicial;
    std::size_t i = 1;
    while (i < n) {
        i = alto ? primeiroQue(p, i, n, [limiarBaixo](std::uint8_t c) { return c <= limiarBaixo; })
                 : primeiroQue(p, i, n, [limiarAlto](std::uint8_t c) { return c >= limiarAlto; });
        if (i >= n) break;
        transicoes.push_back(i);
        alto = !alto;
        ++i;
    }
}

bool LinhaDigital::nivelEm(double x) const {
    const std::uint64_t i = indiceNaLinha(x, total);
    const auto contagem = static_cast<std::size_t>(std::upper_bound(transicoes.begin(), transicoes.end(), i) -
                                                   transicoes.begin());
    return nivelDoSegmento(contagem - 1);
}

std::size_t LinhaDigital::proximaDescida(double x) const {
    const std::uint64_t i = indiceNaLinha(std::ceil(x), total);
    auto k = static_cast<std::size_t>(std::lower_bound(transicoes.begin(), transicoes.end(), i) -
                                      transicoes.begin());
    if (k < transicoes.size() && nivelDoSegmento(k)) ++k;
    return std::min(k, transicoes.size());
}

std::uint64_t LinhaDigital::duracao(std::size_t k) const { return fimDoSegmento(k) - transicoes[k]; }

std::optional<LinhaDigital> linhaDosCodigos(std::span<const std::uint8_t> codigos, double fracaoBaixa,
                                            double fracaoAlta) {
    const HistogramaCodigos h = histogramaDosCodigos(codigos);
    const int baixo = percentilDoHistograma(h, codigos.size(), fracaoBaixa);
    const int alto = percentilDoHistograma(h, codigos.size(), fracaoAlta);
    const int d = alto - baixo;
    if (d < kEspalhamentoMinimo) return std::nullopt;
    return LinhaDigital(codigos, baixo + (4 * d) / 10, baixo + (6 * d) / 10);
}

std::vector<double> duracoesInternas(const LinhaDigital& linha) {
    std::vector<double> d;
    const std::size_t n = linha.segmentos();
    if (n < 3) return d;
    d.reserve(n - 2);
    for (std::size_t k = 1; k + 1 < n; ++k) d.push_back(static_cast<double>(linha.duracao(k)));
    return d;
}

}  // namespace nucleo
