#include "analise/perfil/analise_picos.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoParaLargura = 3;
constexpr std::size_t kMinimoDePicos = 4;
// Uma corrida só acaba quando o sinal desce este tanto de códigos abaixo do limiar: o ruído de
// um ou dois códigos em volta dele, na subida de um pulso, não vira pico. Num sinal sem ruído o
// menor passo pode ser o salto inteiro do pulso: a histerese fica em até 10% do limiar.
constexpr double kCodigosDeHisterese = 3.0;
constexpr double kHistereseMaxima = 0.1;

struct Excursao {
    double pico = 0.0;
    double largura = 0.0;  // amostras
};

// O passo entre dois códigos vizinhos, como a série o mostra: a menor diferença positiva entre
// duas amostras seguidas (0 quando a série não muda).
double passoDosCodigos(std::span<const double> serie) {
    double passo = 0.0;
    for (std::size_t i = 1; i < serie.size(); ++i) {
        const double d = std::fabs(serie[i] - serie[i - 1]);
        if (d > 0.0 && (passo == 0.0 || d < passo)) passo = d;
    }
    return passo;
}

// Corridas acima do limiar, só as que começam e terminam dentro do trecho. Uma corrida começa
// acima do limiar e só termina abaixo de limiar - histerese.
std::vector<Excursao> excursoes(std::span<const double> serie, double limiar, double histerese) {
    std::vector<Excursao> lista;
    bool acima = !serie.empty() && serie[0] > limiar;
    bool contar = false;  // a corrida em curso começou dentro do trecho
    std::size_t inicio = 0;
    double pico = 0.0;
    for (std::size_t i = 1; i < serie.size(); ++i) {
        const bool agora = acima ? serie[i] > limiar - histerese : serie[i] > limiar;
        if (agora && !acima) {
            inicio = i;
            pico = serie[i];
            contar = true;
        } else if (agora) {
            pico = std::max(pico, serie[i]);
        } else if (acima && contar) {
            lista.push_back({pico, static_cast<double>(i - inicio)});
        }
        acima = agora;
    }
    return lista;
}

// Com três corridas ou mais, as espículas estreitas (abaixo de 0,6 da largura mediana) saem.
std::vector<double> picosLargos(const std::vector<Excursao>& lista) {
    std::vector<double> picos;
    double minima = 0.0;
    if (lista.size() >= kMinimoParaLargura) {
        std::vector<double> larguras;
        for (const Excursao& e : lista) larguras.push_back(e.largura);
        minima = 0.6 * mediana(std::move(larguras));
    }
    for (const Excursao& e : lista)
        if (e.largura >= minima) picos.push_back(e.pico);
    return picos;
}

}  // namespace

void analisarPicos(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade,
                   std::optional<double> teto) {
    const bool corrente = unidade == "A";
    const auto valor = [&](double v) { return textoComUnidade(v, 1, unidade); };
    const double maior = medirSerie(serie, taxa).maximo;
    r.adicionar(0, corrente ? "Corrente máxima" : "Maior pico", valor(maior), "");

    const double limiar = 0.5 * maior;
    const double histerese =
        std::min(kCodigosDeHisterese * passoDosCodigos(serie), kHistereseMaxima * std::fabs(limiar));
    const std::vector<double> picos = picosLargos(excursoes(serie, limiar, histerese));
    if (picos.size() >= kMinimoDePicos) {
        const auto [lo, hi] = std::minmax_element(picos.begin(), picos.end());
        const double limite = 0.85 * *hi;
        const auto baixos = std::count_if(picos.begin(), picos.end(), [&](double p) { return p < limite; });
        const bool parecidos = static_cast<double>(baixos) <= 0.25 * static_cast<double>(picos.size());
        r.adicionar(parecidos ? 1 : 2, "Picos",
                    std::to_string(picos.size()) + ", de " + valor(*lo) + " a " + valor(*hi), "parecidos entre si");
    }
    if (teto && maior >= *teto) {
        r.adicionar(3, "Escala", "pico cortado",
                    corrente ? "use a faixa maior da pinça" : "aumente o V/div ou use atenuador");
    }
    r.titulo = (corrente ? "Corrente máxima de " : "Pico de ") + valor(maior);
}

}  // namespace nucleo
