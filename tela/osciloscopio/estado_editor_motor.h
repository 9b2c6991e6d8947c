#pragma once
#include <string>

#include "nucleo/motor_perfil.h"

// O que o editor dos dados do motor guarda entre quadros, e as edições que ele faz.
// Os textos da ordem e dos ângulos vivem à parte dos dados: um texto recusado não muda
// o motor, e o motivo fica até um texto aceito ou uma mudança de fora.
namespace tela {

struct EstadoEditorMotor {
    bool sincronizado = false;          // os textos saíram dos dados do motor
    nucleo::MotorPerfil motorAnterior;  // o motor no fim do último quadro
    std::string textoOrdem;
    std::string textoAngulos;
    std::string erroOrdem;              // vazio quando o último texto foi aceito
    std::string erroAngulos;
};

// No começo do quadro: refaz os textos quando nunca foram feitos ou o motor mudou por fora.
void sincronizarEditorMotor(EstadoEditorMotor& estado, const nucleo::MotorPerfil& motor);
// No fim do quadro: o motor de agora passa a ser o conhecido.
void fecharQuadroDoEditorMotor(EstadoEditorMotor& estado, const nucleo::MotorPerfil& motor);

// Nome do último modelo conhecido com esses dados; "Outro (preencha abaixo)" sem nenhum.
std::string nomeDoModeloDoMotor(const nucleo::MotorPerfil& motor);
// Cada mudança devolve verdadeiro só quando o motor mudou.
bool escolherModeloDoMotor(nucleo::MotorPerfil& motor, const nucleo::ModeloMotor& modelo);
// Limitado a 1..12; outro número esvazia a ordem e os ângulos.
bool mudarCilindrosDoMotor(nucleo::MotorPerfil& motor, int cilindros);
// Lê o texto do estado; recusado, guarda o motivo e o motor fica como estava.
bool editarOrdemDoMotor(EstadoEditorMotor& estado, nucleo::MotorPerfil& motor);
bool editarAngulosDoMotor(EstadoEditorMotor& estado, nucleo::MotorPerfil& motor);

}  // namespace tela
