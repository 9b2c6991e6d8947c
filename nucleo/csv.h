#pragma once
#include <filesystem>
#include <ostream>
#include <string>

#include "nucleo/captura.h"

// Tabela CSV de uma captura: ";" entre células, vírgula decimal, linhas em CR LF.
// Uma linha por amostra: tempo desde o disparo e o valor de cada canal na sua unidade,
// mais a coluna da diferença quando o perfil a tem ligada.
namespace nucleo {

void textoCsv(const Captura& captura, std::ostream& saida);

// Grava pela troca atômica (".tmp" e depois renomeia).
bool salvarCsv(const Captura& captura, const std::filesystem::path& caminho, std::string& erro);

}  // namespace nucleo
