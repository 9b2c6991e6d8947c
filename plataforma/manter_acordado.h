#pragma once
#include <string>

#include "plataforma/processo.h"

// O computador acordado enquanto uma tarefa longa roda.
namespace plataforma {

// Pede ao sistema que não durma nem suspenda por ociosidade (a tela ainda pode apagar),
// do pedir até o soltar ou a destruição. Melhor esforço: sem o serviço do sistema, o
// pedido não faz nada e não avisa.
class ManterAcordado {
public:
    // O programa que segura o pedido; o padrão é o "systemd-inhibit" do PATH.
    explicit ManterAcordado(std::string programa = "systemd-inhibit");
    ~ManterAcordado();
    ManterAcordado(const ManterAcordado&) = delete;
    ManterAcordado& operator=(const ManterAcordado&) = delete;

    void pedir();
    void soltar();
    // O pedido está de pé (o programa que o segura ainda roda).
    bool ativo();

private:
    std::string programa_;
    Processo inibidor_;
};

}  // namespace plataforma
