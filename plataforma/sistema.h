#pragma once
#include <string>

// O sistema operacional em uso, para quem pede ajuda.
namespace plataforma {

// Nome e versão do sistema numa linha, como "Debian GNU/Linux 12 (bookworm) (kernel
// 6.1.0-18-amd64)"; o que não se lê sai do texto.
std::string descricaoDoSistema();

}  // namespace plataforma
