#pragma once
#include <string>

namespace tela {

// Data e hora locais de agora como "%Y-%m-%d_%H-%M-%S", o começo dos nomes de arquivos novos.
std::string dataHoraAgora();

}  // namespace tela
