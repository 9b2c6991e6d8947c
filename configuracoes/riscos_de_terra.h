#pragma once
#include <string>
#include <vector>

namespace tela {

// O que pode juntar o terra do veículo ao da casa pelo computador.
struct RiscosDeTerra {
    bool notebookNaTomada = false;         // na tomada e com a bateria do próprio computador
    std::vector<std::string> portasSerie;  // portas de adaptadores seriais USB, em ordem de bytes
};

// Lê na hora a alimentação e as portas seriais USB; o que não se lê fica de fora.
RiscosDeTerra verificarRiscosDeTerra();

}  // namespace tela
