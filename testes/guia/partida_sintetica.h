#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "nucleo/perfis_prontos.h"
#include "nucleo/resultado_guia.h"
#include "testes/analise/roda_sintetica.h"

// Uma partida sintética para o teste do motor de partida: a pinça no CH2, a roda 60-2 no CH1 e,
// quando pedidas, a bateria no CH3 e o terra do motor no CH4, nas escalas do perfil pronto do carro.
namespace teste {

struct Partida {
    double taxa = 50'000.0;
    double repouso = 1.0;  // segundos parados antes
    double girando = 4.0;  // segundos de partida
    double depois = 0.0;   // segundos parados depois
    int cilindros = 4;
    double rpm = 200.0;
    int lamelas = 12;
    double voltasDoInduzido = 26.0;  // por volta do virabrequim
    double laminaRuim = 2.2;         // a ondinha da lâmina 7, vezes as outras
    double ondinha = 0.06;           // da corrente, de pico
    double ruido = 1.2;              // ampères de ponta a ponta, uniforme
    double base = 110.0;             // ampères girando, fora das compressões
    double compressao = 60.0;        // ampères a mais no pico da compressão
    double cilindroFraco = 1.0;      // a compressão do último cilindro, vezes a dos outros
    double pico = 200.0;             // ampères a mais ao ligar, caindo em 40 ms
    bool invertida = false;          // a pinça ao contrário, com o zero no alto da tela
    bool ckp = true;
    double faseDaRoda = 0.37;  // voltas da roda no começo
    bool bateria = false;
    double bateriaParada = 12.6, bateriaGirando = 10.4;
    double resistencia = 0.012;  // ohms: a bateria cai com a corrente
    bool terra = false;
    double perdaNoTerra = 0.15;  // volts no terra a 130 A
    double terraParado = 0.0;    // volts no terra antes da partida
    double escalaDaPinca = 0.0;  // ampères por código; 0: a do perfil do carro
};

inline const nucleo::Perfil& perfilDoCarro() {
    static const nucleo::Perfil perfil = [] {
        for (const nucleo::Perfil& p : nucleo::perfisProntos())
            if (p.nome == "Motor de partida, carro (pinça)") return p;
        return nucleo::Perfil{};
    }();
    return perfil;
}

inline std::uint8_t codigoDe(const nucleo::Escala& e, double valor) {
    return static_cast<std::uint8_t>(std::clamp(std::round(e.codigo(valor)), 0.0, 255.0));
}

// Corrente na partida, sem a ondinha: a base, a corcova de cada compressão (na metade do
// intervalo entre duas, em frações do intervalo) e o pico que cai ao ligar.
inline double correnteSemOndinha(const Partida& p, double desde, double voltas) {
    const double compressoes = voltas * p.cilindros / 2.0;  // duas voltas por ciclo
    const double fase = compressoes - std::floor(compressoes);
    const double d = (fase - 0.5) / 0.15;
    const bool fraco = std::fmod(std::floor(compressoes), p.cilindros) == p.cilindros - 1;
    return p.base + p.compressao * (fraco ? p.cilindroFraco : 1.0) * std::exp(-d * d) +
           p.pico * std::exp(-desde / 0.04);
}

inline nucleo::EntradaGuia partidaSintetica(const Partida& p) {
    nucleo::EntradaGuia e;
    e.taxa = p.taxa;
    e.carro = true;
    e.motor.cilindros = p.cilindros;
    const nucleo::Perfil& perfil = perfilDoCarro();
    for (std::size_t c = 0; c < 4; ++c) e.escalas[c] = perfil.canais[c].escala();
    if (p.escalaDaPinca > 0.0) e.escalas[1] = {p.escalaDaPinca, -16.0 * p.escalaDaPinca};
    if (p.invertida) e.escalas[1].deslocamento = -240.0 * e.escalas[1].ganho;
    const std::size_t parado = static_cast<std::size_t>(p.repouso * p.taxa);
    const std::size_t girando = static_cast<std::size_t>(p.girando * p.taxa);
    const std::size_t n = parado + girando + static_cast<std::size_t>(p.depois * p.taxa);
    std::array<std::vector<std::uint8_t>, 4>& c = e.canais;
    c[1].resize(n);
    if (p.ckp) c[0].resize(n);
    if (p.bateria) c[2].resize(n);
    if (p.terra) c[3].resize(n);

    std::uint32_t semente = 12345;
    const auto ruido = [&semente] {
        semente = semente * 1664525u + 1013904223u;
        return static_cast<double>(semente >> 8) / 16777216.0 - 0.5;
    };
    double voltas = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const bool gira = k >= parado && k < parado + girando;
        double corrente = 0.0;
        if (gira) {
            const double desde = static_cast<double>(k - parado) / p.taxa;
            const double i0 = correnteSemOndinha(p, desde, voltas);
            const double lamina = voltas * p.voltasDoInduzido * p.lamelas;
            const int qual = static_cast<int>(std::fmod(std::floor(lamina), p.lamelas));
            const double f = lamina - std::floor(lamina);
            const double a = (1.0 + 0.04 * std::sin(1.7 * qual)) * (qual == 7 ? p.laminaRuim : 1.0);
            corrente = i0 + i0 * p.ondinha * a * (f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f) + p.ruido * ruido();
        }
        c[1][k] = codigoDe(e.escalas[1], p.invertida ? -corrente : corrente);
        if (p.ckp) c[0][k] = codigoDoDente(voltas + p.faseDaRoda, 60, 2);
        if (p.bateria) {
            const double v = gira ? p.bateriaGirando - p.resistencia * (corrente - p.base) : p.bateriaParada;
            c[2][k] = codigoDe(e.escalas[2], v + 0.02 * ruido());
        }
        if (p.terra) c[3][k] = codigoDe(e.escalas[3], gira ? p.perdaNoTerra * corrente / 130.0 : p.terraParado);
        if (gira) voltas += p.rpm / 60.0 / p.taxa;
    }
    return e;
}

}  // namespace teste
