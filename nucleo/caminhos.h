#pragma once
#include <filesystem>
#include <string>
#include <string_view>

// Caminhos a partir de texto UTF-8 e nomes de arquivo seguros.
namespace nucleo {

// Sequência UTF-8 inválida lança std::range_error.
std::filesystem::path utf8ParaCaminho(std::string_view texto);
std::string caminhoParaUtf8(const std::filesystem::path& caminho);

// No Linux um nome é só bytes: falso, com o texto vazio, quando não é UTF-8 válido.
bool caminhoEmUtf8(const std::filesystem::path& caminho, std::string& texto);
// Só para mostrar: cada byte que não forma letra UTF-8 vira U+FFFD.
std::string caminhoParaMostrar(const std::filesystem::path& caminho);

// Nome digitado pelo usuário como nome de arquivo ou pasta: sem caracteres proibidos,
// no máximo 80 bytes sem partir letra, sem pontos no fim e sem nomes de dispositivo; um
// byte que não forma letra UTF-8 vira "-", então o resultado sempre passa por utf8ParaCaminho.
std::string nomeParaArquivo(std::string_view nome);

}  // namespace nucleo
