#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Roteiro de abertura: uma linha por transferência USB gravada de um aparelho
// real ("<atraso ms> <tipo> <campos...>", tipos CTRL_OUT, CTRL_IN, BULK_OUT e
// BULK_IN; "STALL" marca a transferência que o aparelho recusou na gravação).
namespace motor {

using Roteiro = std::vector<std::string>;

// Nome do arquivo do roteiro, ao lado do programa.
inline constexpr const char* nomeDoRoteiro = "roteiro_abertura.txt";

// Lê as linhas do arquivo (fim de linha LF ou CRLF; linhas em branco não contam).
bool lerRoteiro(const std::filesystem::path& caminho, Roteiro& roteiro, std::string& motivo);

}  // namespace motor
