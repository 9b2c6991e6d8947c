/*
 * Forwards to the free motor editor and channel picker, with editor state kept per id.
 */
#include "tela/app.h"
#include "tela/osciloscopio/editor_motor.h"

namespace tela {

bool App::editorMotor(const std::string& id, nucleo::MotorPerfil& motor) {
    // A new id gets a default state on first use; editors sharing an id share their state.
    return tela::editorMotor(id.c_str(), estadoEditoresMotor[id], motor);
}

bool App::escolherCanalSinc(const std::string& id, int& canal, int excluido) {
    return tela::escolherCanalSinc(id.c_str(), canal, excluido);
}

}  // namespace tela
