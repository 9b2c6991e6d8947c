#pragma once
#include <string>
#include <vector>

namespace tela {

// O que pode juntar o terra do veículo ao da casa pelo computador.
struct RiscosDeTerra {
    bool notebookNaTomada = false;            // na tomada e com bateria
    std::vector<std::string> adaptadoresSeriais;  // nomes dos adaptadores seriais USB
};

// Lê na hora a alimentação e os adaptadores seriais ligados.
RiscosDeTerra verificarRiscosDeTerra();

}  // namespace tela
