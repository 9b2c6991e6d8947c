#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Caminhos a partir de texto UTF-8 e nomes de arquivo seguros.
namespace nucleo {

// Sequência UTF-8 inválida lança std::range_error.
std::filesystem::path utf8ParaCaminho(std::string_view texto);
std::string caminhoParaUtf8(const std::filesystem::path& caminho);

// Nome digitado pelo usuário como nome de arquivo ou pasta: sem caracteres proibidos,
// no máximo 80 bytes sem partir letra, sem pontos no fim e sem nomes de dispositivo.
std::string nomeParaArquivo(std::string_view nome);

}  // namespace nucleo
