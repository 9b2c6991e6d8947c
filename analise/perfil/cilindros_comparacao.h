#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "analise/perfil/analise_cilindros.h"
#include "analise/perfil/textos_analise.h"

// Entre a preparação dos cilindros e as duas comparações (pela faísca e sem ela).
namespace nucleo {

struct TrechoCilindros {
    ModoCilindros modo = ModoCilindros::compressao;
    bool invertido = false;
    std::string unidade;
    int n = 1;                    // cilindros, 1..12
    std::vector<int> ordem;       // cilindro de cada posição de ignição
    std::vector<double> angulos;  // crescentes em [0, 720), um por posição
    bool uniformes = true;
    std::vector<double> v;  // médias por bloco, já no sentido das corcovas e cortadas na partida
    std::vector<double> u;  // v menos a sua média
    double segundosPorBloco = 0.0;
    std::optional<std::size_t> periodo;  // em blocos, pela autocorrelação
    std::vector<double> sinc;            // posições das faíscas do cilindro 1, em blocos de v
};

// Cada corcova no seu cilindro pela faísca; false quando não deu para usar a faísca.
bool compararPelaFaisca(ResultadoAnalise& r, const TrechoCilindros& t);

// As corcovas na ordem de ignição, a partir da primeira da tela.
void compararSemSincronismo(ResultadoAnalise& r, const TrechoCilindros& t);

// Textos que as duas comparações dividem.
int notaDaPartida(double rpm, int n);
const char* faixaDaPartida(int n);

}  // namespace nucleo
