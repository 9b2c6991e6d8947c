#pragma once
#include <memory>
#include <string>

#include "aquisicao/fonte.h"

// Escolha automática do caminho até o aparelho: o motor USB próprio, senão a
// biblioteca do fabricante. A escolha é refeita a cada abertura.
namespace aquisicao {

class Automatica : public Fonte {
public:
    Automatica(std::unique_ptr<Fonte> motor, std::unique_ptr<Fonte> hantek);

    bool abrir(std::string& erro) override;
    void fechar() override;
    const char* identificacao() const override;
    bool aplicar(const nucleo::AjustesAquisicao& ajustes, double& taxa, std::string& erro) override;
    ResultadoLeitura ler(Canais& canais) override;

private:
    // Nesta ordem: a do fabricante é destruída primeiro.
    std::unique_ptr<Fonte> fonteMotor;
    std::unique_ptr<Fonte> fonteHantek;
    Fonte* ativa = nullptr;
};

}  // namespace aquisicao
