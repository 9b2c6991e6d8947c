#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "analise/roda/escala_graus.h"
#include "nucleo/escala.h"
#include "nucleo/medidas_canal.h"

// Rodas fônicas, motores e escalas de graus sintéticos para os testes.
namespace teste {

// Percorre as amostras com a posição do virabrequim, em voltas: amostra(k, voltas).
// rpm(t) dá a rotação no instante t; fase é a posição inicial.
template <class Rpm, class Amostra>
void girarMotor(double taxa, std::size_t n, Rpm rpm, double fase, Amostra amostra) {
    double voltas = fase;
    for (std::size_t k = 0; k < n; ++k) {
        amostra(k, voltas);
        voltas += rpm(static_cast<double>(k) / taxa) / 60.0 / taxa;
    }
}

// Código de um sensor Hall na posição dada: um pulso alto no começo de cada dente, as
// últimas posições da volta sem dente. Na posição inteira começa o primeiro dente após a falha.
inline std::uint8_t codigoDoDente(double voltas, int posicoes, int faltam) {
    constexpr double fracaoPulso = 0.3;
    const double p = (voltas - std::floor(voltas)) * posicoes;
    const int dente = static_cast<int>(p);
    return dente < posicoes - faltam && p - dente < fracaoPulso ? 200 : 40;
}

// Códigos de um sensor Hall: um pulso alto por dente, posicoes - faltam dentes por volta.
template <class Rpm>
std::vector<std::uint8_t> rodaSintetica(double taxa, double segundos, Rpm rpm, int posicoes = 60, int faltam = 2,
                                        double fase = 0.37) {
    std::vector<std::uint8_t> v(static_cast<std::size_t>(segundos * taxa));
    girarMotor(taxa, v.size(), rpm, fase,
               [&](std::size_t k, double voltas) { v[k] = codigoDoDente(voltas, posicoes, faltam); });
    return v;
}

// Motor de quatro tempos com roda 60-2: o virabrequim, um pulso alto de fase por ciclo de
// 720 graus (na primeira volta, em grausFase) e um pulso baixo de bico em grausBico de cada
// ciclo, de larguraBico segundos; semBico(ciclo) tira o pulso daquele ciclo.
struct MotorSintetico {
    std::vector<std::uint8_t> virabrequim, fase, bico;
};

template <class Rpm, class SemBico>
MotorSintetico motorSintetico(double taxa, double segundos, Rpm rpm, SemBico semBico, double grausFase = 90.0,
                              double grausBico = 300.0, double larguraBico = 2.5e-3) {
    constexpr double larguraFase = 20.0;  // graus
    const std::size_t n = static_cast<std::size_t>(segundos * taxa);
    MotorSintetico m{std::vector<std::uint8_t>(n), std::vector<std::uint8_t>(n), std::vector<std::uint8_t>(n)};
    double fimDoBico = -1.0;
    double cicloAnterior = -1.0;
    girarMotor(taxa, n, rpm, 0.37, [&](std::size_t k, double voltas) {
        const double t = static_cast<double>(k) / taxa;
        const double ciclo = std::floor(voltas / 2.0);
        const double graus = (voltas / 2.0 - ciclo) * 720.0;
        m.virabrequim[k] = codigoDoDente(voltas, 60, 2);
        m.fase[k] = graus >= grausFase && graus < grausFase + larguraFase ? 220 : 30;
        if (ciclo == cicloAnterior && graus >= grausBico && fimDoBico < 0.0 &&
            !semBico(static_cast<long long>(ciclo)))
            fimDoBico = t + larguraBico;
        if (ciclo != cicloAnterior) fimDoBico = -1.0;
        cicloAnterior = ciclo;
        m.bico[k] = fimDoBico >= 0.0 && t < fimDoBico ? 10 : 180;
    });
    return m;
}

// Ruído de alguns códigos (de -4 a +3), como o de um sinal de verdade; sempre o mesmo.
inline std::vector<std::uint8_t> comRuido(std::vector<std::uint8_t> v) {
    std::uint32_t semente = 1;
    for (std::uint8_t& c : v) {
        semente = semente * 1664525u + 1013904223u;
        c = static_cast<std::uint8_t>(std::clamp(c + static_cast<int>(semente >> 29) - 4, 0, 255));
    }
    return v;
}

// Códigos baixos com pulsos altos em {primeira amostra, largura em amostras}.
inline std::vector<std::uint8_t> codigosComPulsos(std::size_t n, const std::vector<std::pair<std::size_t, std::size_t>>& pulsos,
                                                  std::uint8_t baixo = 40, std::uint8_t alto = 200) {
    std::vector<std::uint8_t> v(n, baixo);
    for (const auto& [inicio, largura] : pulsos)
        for (std::size_t k = inicio; k < inicio + largura && k < n; ++k) v[k] = alto;
    return v;
}

// Pulsos que começam em 0,01 s e seguem os intervalos dados, todos da mesma largura.
inline std::vector<nucleo::Pulso> pulsosDeIntervalos(const std::vector<double>& intervalos, double largura = 3e-4) {
    std::vector<nucleo::Pulso> pulsos;
    double t = 0.01;
    for (double d : intervalos) {
        pulsos.push_back({t, largura, false});
        t += d;
    }
    pulsos.push_back({t, largura, false});
    return pulsos;
}

// Intervalos de ciclos de dentes com passo fixo; depois de cada ciclo vem uma falha
// de passosNaFalha passos.
inline std::vector<double> intervalosDeCiclos(const std::vector<int>& dentesPorCiclo, double passo = 1e-3,
                                              int passosNaFalha = 3) {
    std::vector<double> intervalos;
    for (int dentes : dentesPorCiclo)
        for (int d = 0; d < dentes; ++d) intervalos.push_back(d + 1 < dentes ? passo : passo * passosNaFalha);
    return intervalos;
}

// Pulsos desses ciclos; um dente a mais no fim fecha o intervalo da última falha.
inline std::vector<nucleo::Pulso> pulsosDeCiclos(const std::vector<int>& dentesPorCiclo, double passo = 1e-3,
                                                 int passosNaFalha = 3) {
    return pulsosDeIntervalos(intervalosDeCiclos(dentesPorCiclo, passo, passosNaFalha), passo * 0.3);
}

// Sensor indutivo (volts): cada dente é um período de seno, lobo positivo primeiro, de
// pico voltsPor1000rpm x rpm / 1000. No meio da falha vai uma onda ondaNaFalha vezes
// maior e de lobo negativo primeiro, que só a ligação certa dos fios ignora; o resto
// da falha fica em nivelNaFalha x pico (um pouco acima de 0 deixa as duas ligações limpas).
struct RodaIndutiva {
    double taxa = 1e6;
    double segundos = 1.0;
    double rpm = 1000.0;
    int posicoes = 60;
    int faltam = 2;
    double voltsPor1000rpm = 2.0;
    double nivel = 0.0;  // tensão contínua somada ao sinal
    double ondaNaFalha = 1.5;
    double nivelNaFalha = 0.0;
    double fase = 0.37;  // posição inicial, em voltas

    std::vector<float> valores() const {
        constexpr double pi = 3.14159265358979323846;
        const double pico = voltsPor1000rpm * rpm / 1000.0;
        const int presentes = posicoes - faltam;
        const double meioDaFalha = presentes + faltam / 2.0;
        std::vector<float> v(static_cast<std::size_t>(segundos * taxa));
        for (std::size_t k = 0; k < v.size(); ++k) {
            const double voltas = fase + rpm / 60.0 * static_cast<double>(k) / taxa;
            const double p = (voltas - std::floor(voltas)) * posicoes;
            double y = nivelNaFalha;
            if (p < presentes)
                y = std::sin(2.0 * pi * (p - std::floor(p)));
            else if (ondaNaFalha > 0.0 && std::fabs(p - meioDaFalha) < 0.5)
                y = -ondaNaFalha * std::sin(2.0 * pi * (p - meioDaFalha + 0.5));
            v[k] = static_cast<float>(nivel + pico * y);
        }
        return v;
    }
};

// Códigos de 8 bits dos valores na escala dada (limitados a 0..255).
inline std::vector<std::uint8_t> codigosDe(const std::vector<float>& valores, const nucleo::Escala& escala) {
    std::vector<std::uint8_t> codigos;
    codigos.reserve(valores.size());
    for (float x : valores)
        codigos.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(escala.codigo(x)), 0L, 255L)));
    return codigos;
}

// Escala de um trecho só, linear desde o tempo inicio: ciclos de segundosPorCiclo.
inline nucleo::EscalaGraus escalaLinear(int ciclo, double segundosPorCiclo, double ciclos, double inicio = 0.0) {
    nucleo::EscalaGraus e;
    e.ciclo = ciclo;
    e.faseIdentificada = true;
    e.trechos.push_back({{inicio, inicio + segundosPorCiclo * ciclos}, {0.0, ciclo * ciclos}, 0.0});
    return e;
}

}  // namespace teste
