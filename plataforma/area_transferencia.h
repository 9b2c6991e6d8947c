#pragma once
#include <string>

// Área de transferência do sistema (texto UTF-8); precisa da janela criada.
namespace plataforma {

bool copiarTexto(const std::string& texto);
// Vazio quando não há texto.
std::string textoCopiado();

}  // namespace plataforma
