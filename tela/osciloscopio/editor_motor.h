#pragma once
#include "tela/osciloscopio/estado_editor_motor.h"

// Os dois controles dos dados do motor: coluna de rótulos e, a 120 x S, a de campos.
// Cada um abre um escopo de identificador com o id dado e devolve verdadeiro quando mudou.
namespace tela {

// Motor conhecido, cilindros, ordem de ignição e, com mais de um cilindro, ângulos.
bool editorMotor(const char* id, EstadoEditorMotor& estado, nucleo::MotorPerfil& motor);
// Canal com a faísca do cilindro 1 (-1 nenhum), sem oferecer o canal excluído.
bool escolherCanalSinc(const char* id, int& canal, int excluido);

}  // namespace tela
