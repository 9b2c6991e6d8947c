#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "aquisicao/demo_veiculo.h"

// Modelos de sinal da demonstração (sensor, atuador ou rede escolhido pelo perfil):
// sobrescrevem uma, duas ou três das saídas que o cenário preparou.
namespace aquisicao {

// Passos que o gerador calcula de cada vez (o tamanho dos lotes de contas por passo).
inline constexpr std::size_t passosPorLote = 128;

using SaidasDemo = std::array<double, 4>;

// O que o modelo do gerador usa, tirado dos campos uma vez por bloco de passos.
struct ModeloDemo {
    std::int32_t modelo = 0;  // 0: nenhum
    std::int32_t defeito = 0;
    bool variante = false;
    bool deCorrente = false;  // forma de onda de corrente (modelos 3, 7, 15 e 16)
    std::size_t a = 0, b = 0, c = 0;  // saídas A, B e C
    double pontaA = 10.0, pontaB = 10.0;  // fatores das pontas
    double escalaA = 1.0;                 // 10 / pontaA
    // Amplitudes do ruído que o modelo sorteia a cada passo, primeiro A e depois B
    // (0: não sorteia).
    double ruidoA = 0.0, ruidoB = 0.0;
};

ModeloDemo prepararModelo(const GeradorDemo& gerador);

// Um passo visto pelo modelo: tempo, posição da roda e os ruídos já sorteados nele.
struct InstanteDemo {
    double t;
    double posicao;
    double ruidoA;
    double ruidoB;
};

// Aplica o modelo (nada quando 0) às saídas de até passosPorLote passos; a saída A é
// escalada por 10 / fator da ponta A no fim.
void aplicarModelo(const ModeloDemo& modelo, std::span<const InstanteDemo> instantes, std::span<SaidasDemo> saidas);

}  // namespace aquisicao
