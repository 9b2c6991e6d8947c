#pragma once
#include <cstdint>

namespace tela {

// Correção da escala de um canal cuja onda passou da tela.
struct CorrecaoDeEscala {
    std::int32_t etapa = 0;   // tentativas que restam; 0: parada
    bool automatica = false;  // começou sozinha, não pelo botão
    double desde = 0.0;       // segundos do relógio monotônico da última mudança
};

}  // namespace tela
