#pragma once
#include <string>

#include "fabricante/dll_hantek.h"
#include "sonda/opcoes.h"

namespace sonda {

// Grava o último bloco: "tempo_s" e uma coluna de volts por canal da máscara,
// ";" entre as células, vírgula decimal, CR LF. Falso quando a pasta ou o arquivo
// não puderam ser criados ou a gravação falhou.
bool gravarCsv(const std::string& caminho, const fabricante::DllHantek& dll, const Opcoes& opcoes, double taxa);

}  // namespace sonda
