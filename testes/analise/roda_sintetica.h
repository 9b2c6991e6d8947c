#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/medidas_canal.h"

// Rodas fônicas sintéticas para os testes.
namespace teste {

// Códigos de um sensor Hall: um pulso alto por dente, posicoes - faltam dentes por
// volta. rpm(t) dá a rotação no instante t; fase é a posição inicial, em voltas.
template <class Rpm>
std::vector<std::uint8_t> rodaSintetica(double taxa, double segundos, Rpm rpm, int posicoes = 60, int faltam = 2,
                                        double fase = 0.37) {
    constexpr double fracaoPulso = 0.3;
    std::vector<std::uint8_t> v(static_cast<std::size_t>(segundos * taxa));
    double voltas = fase;
    for (std::size_t k = 0; k < v.size(); ++k) {
        const double p = (voltas - std::floor(voltas)) * posicoes;
        const int dente = static_cast<int>(p);
        v[k] = dente < posicoes - faltam && p - dente < fracaoPulso ? 200 : 40;
        voltas += rpm(static_cast<double>(k) / taxa) / 60.0 / taxa;
    }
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

}  // namespace teste
