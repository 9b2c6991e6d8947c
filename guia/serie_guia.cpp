// A série de 5 ms, as suas medianas, os códigos no fim da escala e a ondulação da carga.
#include <algorithm>
#include <array>
#include <cmath>

#include "guia/ferramentas_guia.h"

namespace nucleo {

namespace {

constexpr double segundosPorJanela = 0.02;  // janela da ondulação
constexpr double janelaMinima = 200.0;      // amostras
constexpr std::size_t janelaPorPonta = 200;  // 0,5 % da janela fica de fora em cada ponta

// Amostras em "segundos" à taxa (parte inteira, ao menos "minimo"), contadas em double e limitadas
// a n + 1 antes de virar inteiro: mais que n quer dizer que não cabem. 0 com taxa que não é útil.
std::size_t amostrasEm(double taxa, double segundos, double minimo, std::size_t n) {
    if (!taxaUtil(taxa)) return 0;
    const double a = std::max(std::floor(taxa * segundos), minimo);
    return a > static_cast<double>(n) ? n + 1 : static_cast<std::size_t>(a);
}

// Menor e maior código de uma janela.
std::pair<std::uint8_t, std::uint8_t> extremos(std::span<const std::uint8_t> janela) {
    std::uint8_t menor = 255, maior = 0;
    for (const std::uint8_t c : janela) {
        menor = std::min(menor, c);
        maior = std::max(maior, c);
    }
    return {menor, maior};
}

}  // namespace

std::size_t amostrasPorPonto(double taxa, std::size_t amostras) {
    return amostrasEm(taxa, segundosPorPonto, 1.0, amostras);
}

std::size_t amostraDoPonto(std::size_t indice, double taxa, std::size_t amostras) {
    const std::size_t b = amostrasPorPonto(taxa, amostras);
    if (b == 0) return 0;
    return indice > amostras / b ? amostras : std::min(indice * b, amostras);
}

std::vector<double> serieDe5ms(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala) {
    const std::size_t b = amostrasPorPonto(taxa, codigos.size());
    std::vector<double> serie;
    if (b == 0 || b > codigos.size()) return serie;
    serie.resize(codigos.size() / b);
    const std::uint8_t* bloco = codigos.data();
    for (double& valor : serie) {
        std::uint64_t soma = 0;
        for (std::size_t k = 0; k < b; ++k) soma += bloco[k];
        bloco += b;
        valor = escala.valor(static_cast<double>(soma) / static_cast<double>(b));
    }
    return serie;
}

std::size_t indiceNaSerie(std::span<const double> serie, double segundos) {
    const double fim = static_cast<double>(serie.size()) * segundosPorPonto;
    if (!(segundos > 0.0)) return 0;
    if (segundos >= fim) return serie.size();
    return std::min(static_cast<std::size_t>(segundos / segundosPorPonto), serie.size());
}

double medianaDoTrecho(std::span<const double> serie, std::size_t primeiro, std::size_t fim) {
    fim = std::min(fim, serie.size());
    if (primeiro >= fim) return 0.0;
    return mediana(std::vector<double>(serie.begin() + static_cast<std::ptrdiff_t>(primeiro),
                                       serie.begin() + static_cast<std::ptrdiff_t>(fim)));
}

std::size_t contarSaturadas(std::span<const std::uint8_t> codigos) {
    std::size_t n = 0;
    // 0 e 255 são os dois códigos em que c + 1 (em 8 bits) fica abaixo de 2.
    for (const std::uint8_t c : codigos) n += static_cast<std::uint8_t>(c + 1) < 2;
    return n;
}

double ondulacaoMediana(std::span<const std::uint8_t> codigos, std::size_t primeiro, std::size_t fim, double taxa,
                        const Escala& escala, bool& foraDaEscala) {
    foraDaEscala = false;
    const std::size_t usavel = std::min(codigos.size(), fim);
    const std::size_t c = amostrasEm(taxa, segundosPorJanela, janelaMinima, usavel);
    if (c == 0 || c > usavel || primeiro > usavel - c) return 0.0;
    const std::size_t k = c / janelaPorPonta;
    const double volts = std::fabs(escala.ganho);

    std::vector<double> ondulacoes;
    ondulacoes.reserve((usavel - primeiro) / c);
    std::size_t tocaram = 0;
    std::array<std::size_t, 256> histograma{};
    for (std::size_t inicio = primeiro; inicio <= usavel - c; inicio += c) {
        const std::span<const std::uint8_t> janela = codigos.subspan(inicio, c);
        // Os códigos fora de [menor, maior] não têm contagem: a busca e a limpeza ficam nessa faixa.
        const auto [menor, maior] = extremos(janela);
        for (const std::uint8_t codigo : janela) ++histograma[codigo];
        int i = menor;
        for (std::size_t soma = histograma[menor]; soma <= k && i < 255;) soma += histograma[++i];
        int j = maior;
        for (std::size_t soma = histograma[maior]; soma <= k && j > 0;) soma += histograma[--j];
        std::fill(histograma.begin() + menor, histograma.begin() + maior + 1, 0);
        ondulacoes.push_back(volts * (j - i));
        if (i == 0 || j == 255) ++tocaram;
    }
    foraDaEscala = 2 * tocaram > ondulacoes.size();
    return mediana(std::move(ondulacoes));
}

}  // namespace nucleo
