#pragma once
#include <span>
#include <string>

#include "nucleo/motor_perfil.h"
#include "nucleo/resultado_analise.h"

// Compara os cilindros por um só sinal: as corcovas da corrente (ou da tensão) de
// partida, ou um pulso por cilindro com o motor girando. Com a faísca do cilindro 1
// em outro canal, cada corcova vai para o seu cilindro pela ordem de ignição.
namespace nucleo {

enum class ModoCilindros { compressao, pulso };

struct EntradaCilindros {
    std::span<const double> serie;
    std::span<const double> sinc;  // faísca do cilindro 1; vazia sem ela
    double taxa = 0.0;
    const MotorPerfil& motor;
    bool invertido = false;  // as corcovas são quedas
    const std::string& unidade;
    ModoCilindros modo = ModoCilindros::compressao;
};

void analisarCilindros(ResultadoAnalise& r, const EntradaCilindros& e);

}  // namespace nucleo
