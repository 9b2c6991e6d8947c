#include "aquisicao/automatica.h"

#include <utility>

namespace aquisicao {

Automatica::Automatica(std::unique_ptr<Fonte> motor, std::unique_ptr<Fonte> hantek)
    : fonteMotor(std::move(motor)), fonteHantek(std::move(hantek)) {}

bool Automatica::abrir(std::string& erro) {
    ativa = nullptr;
    std::string erroMotor;
    if (fonteMotor->abrir(erroMotor)) {
        ativa = fonteMotor.get();
        return true;
    }
    fonteMotor->fechar();
    std::string erroHantek;
    if (fonteHantek->abrir(erroHantek)) {
        ativa = fonteHantek.get();
        return true;
    }
    fonteHantek->fechar();  // o que a abertura falha deixou para trás
    // Fora do WinUSB o motor nem tinha como abrir: o motivo que ajuda é o do fabricante.
    erro = fonteMotor->falhaDaAbertura() == FalhaDeAbertura::foraDoWinUsb ? erroHantek : erroMotor;
    return false;
}

void Automatica::fechar() {
    if (ativa) ativa->fechar();
}

const char* Automatica::identificacao() const { return ativa ? ativa->identificacao() : ""; }

bool Automatica::aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) {
    if (!ativa) {
        erro = "Aparelho não conectado";
        return false;
    }
    return ativa->aplicar(ajustes, taxa, erro);
}

ResultadoLeitura Automatica::ler(Canais& canais) {
    if (!ativa) return {aparelhoPerdido, 0};
    return ativa->ler(canais);
}

std::unique_ptr<Fonte> criarAutomatica() { return std::make_unique<Automatica>(criarMotor(), criarHantek()); }

}  // namespace aquisicao
