/*
 * Lets the order and angle texts be edited without disturbing the motor until they parse. A frame
 * runs in a fixed order: sincronizarEditorMotor, the edits, then fecharQuadroDoEditorMotor.
 * Without that last call, the next synchronisation would take the editor's own edit for an outside
 * change and rewrite the text being typed.
 */
#include "tela/osciloscopio/estado_editor_motor.h"

#include <algorithm>
#include <vector>

namespace tela {

void sincronizarEditorMotor(EstadoEditorMotor& estado, const nucleo::MotorPerfil& motor) {
    if (estado.sincronizado && estado.motorAnterior == motor) return;
    estado.textoOrdem = nucleo::textoDaOrdem(motor.ordem);
    estado.textoAngulos = nucleo::textoDosAngulos(motor.angulos);
    estado.erroOrdem.clear();
    estado.erroAngulos.clear();
    estado.sincronizado = true;
    estado.motorAnterior = motor;
}

void fecharQuadroDoEditorMotor(EstadoEditorMotor& estado, const nucleo::MotorPerfil& motor) {
    estado.motorAnterior = motor;
}

std::string nomeDoModeloDoMotor(const nucleo::MotorPerfil& motor) {
    std::string nome = "Outro (preencha abaixo)";
    for (const nucleo::ModeloMotor& m : nucleo::modelosDeMotor()) {
        // There is no early exit, so when several models share the same data the last one gives
        // the name.
        if (nucleo::motorDoModelo(m) == motor) nome = m.nome;
    }
    return nome;
}

bool escolherModeloDoMotor(nucleo::MotorPerfil& motor, const nucleo::ModeloMotor& modelo) {
    const nucleo::MotorPerfil novo = nucleo::motorDoModelo(modelo);
    if (novo == motor) return false;
    motor = novo;
    return true;
}

bool mudarCilindrosDoMotor(nucleo::MotorPerfil& motor, int cilindros) {
    // Out-of-range counts are pulled in before the comparison: 15 becomes 12, and is no change if
    // the motor already has 12.
    const int n = std::clamp(cilindros, 1, 12);
    if (n == motor.cilindros) return false;
    motor.cilindros = n;
    motor.ordem.clear();
    motor.angulos.clear();
    return true;
}

namespace {

// A leitura dada aceita o texto vazio (lista vazia) ou recusa com o motivo.
template <typename T, typename Ler>
bool editarLista(const std::string& texto, int cilindros, std::vector<T>& lista, std::string& erro, Ler ler) {
    // Parsing goes into a local list, so a refused text leaves the motor's list untouched.
    std::vector<T> lida;
    std::string motivo;
    if (!ler(texto, cilindros, lida, motivo)) {
        erro = motivo;
        return false;
    }
    erro.clear();
    // An accepted text that yields the same list clears the error but reports no change.
    if (lida == lista) return false;
    lista = std::move(lida);
    return true;
}

}  // namespace

bool editarOrdemDoMotor(EstadoEditorMotor& estado, nucleo::MotorPerfil& motor) {
    return editarLista(estado.textoOrdem, motor.cilindros, motor.ordem, estado.erroOrdem, nucleo::lerOrdem);
}

bool editarAngulosDoMotor(EstadoEditorMotor& estado, nucleo::MotorPerfil& motor) {
    return editarLista(estado.textoAngulos, motor.cilindros, motor.angulos, estado.erroAngulos, nucleo::lerAngulos);
}

}  // namespace tela
