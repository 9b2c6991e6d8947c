#pragma once
// Observa as saídas do gerador da demonstração como um osciloscópio: mínimo, máximo
// e os pulsos abaixo de um limiar em cada saída.
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "aquisicao/demo_veiculo.h"

namespace demo_teste {

struct Pulso {
    double inicio = 0.0;   // tempo simulado da primeira amostra abaixo do limiar
    double duracao = 0.0;  // da primeira amostra abaixo até a primeira acima; -1 se não terminou
};

struct Saida {
    double minimo = std::numeric_limits<double>::infinity();
    double maximo = -std::numeric_limits<double>::infinity();
    std::vector<Pulso> pulsos;
};

struct Observacao {
    std::array<Saida, 4> saidas;
    const std::vector<Pulso>& pulsos(int i) const { return saidas[static_cast<std::size_t>(i)].pulsos; }
    double minimo(int i) const { return saidas[static_cast<std::size_t>(i)].minimo; }
    double maximo(int i) const { return saidas[static_cast<std::size_t>(i)].maximo; }
};

// Pulsos que começam dentro de [de, ate).
inline std::size_t pulsosEntre(const std::vector<Pulso>& p, double de, double ate) {
    return static_cast<std::size_t>(
        std::count_if(p.begin(), p.end(), [&](const Pulso& x) { return x.inicio >= de && x.inicio < ate; }));
}

// Avança o gerador por segundos em passos de dt; a cada amostra chama porAmostra (quando dado).
inline Observacao observar(aquisicao::GeradorDemo& g, double segundos, double dt, std::array<double, 4> limiares,
                           const std::function<void(double, const std::array<double, 4>&)>& porAmostra = {}) {
    Observacao o;
    std::array<bool, 4> abaixo{};
    const auto passos = static_cast<long>(segundos / dt + 0.5);
    for (long k = 0; k < passos; ++k) {
        const std::array<double, 4> v = g.avancar(dt);
        if (porAmostra) porAmostra(g.tempo, v);
        for (std::size_t i = 0; i < 4; ++i) {
            Saida& s = o.saidas[i];
            s.minimo = std::min(s.minimo, v[i]);
            s.maximo = std::max(s.maximo, v[i]);
            const bool agora = v[i] < limiares[i];
            if (agora && !abaixo[i]) s.pulsos.push_back({g.tempo, -1.0});
            if (!agora && abaixo[i]) s.pulsos.back().duracao = g.tempo - s.pulsos.back().inicio;
            abaixo[i] = agora;
        }
    }
    return o;
}

}  // namespace demo_teste
