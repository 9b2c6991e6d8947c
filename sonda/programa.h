#pragma once
#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fabricante/funcoes_dll.h"

// Uma execução da sonda: opções, trava do aparelho, programa do fabricante,
// biblioteca, abertura e o teste pedido.
namespace sonda {

// Códigos de saída.
enum CodigoSaida : int {
    saidaSucesso = 0,
    saidaTesteFalhou = 1,
    saidaUso = 2,
    saidaOcupado = 3,
    saidaSemBiblioteca = 4,
    saidaSemAparelho = 5,
};

struct Ambiente {
    std::ostream& saida;
    const std::atomic<bool>& cancelar;
    fabricante::FuncoesDll& funcoes;  // já pronta quando entregue por resolver
    std::filesystem::path caminhoDll;
};

// Argumentos sem o nome do programa; devolve o código de saída.
int executar(const std::vector<std::string>& argumentos, Ambiente& ambiente);

}  // namespace sonda
