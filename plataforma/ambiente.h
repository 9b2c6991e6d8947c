#pragma once
#include <string>

// Variáveis de ambiente deste processo (herdadas pelos programas que ele iniciar).
namespace plataforma {

void definirVariavel(const std::string& nome, const std::string& valor);
// Valor da variável; vazio quando ela não existe.
std::string lerVariavel(const std::string& nome);

}  // namespace plataforma
