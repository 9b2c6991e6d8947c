#pragma once
#include <filesystem>
#include <string>

namespace tela {

// Nome do arquivo sem a extensão, para mostrar: em UTF-8 (U+FFFD nos bytes que não formam
// letra), com cada "_" mostrado como espaço.
std::string nomeSemExtensao(const std::filesystem::path& caminho);

// Hora local do instante (segundos desde 1970) no formato de strftime, até 63 caracteres;
// vazio quando o instante não vira uma data.
std::string formatarDataHora(double instante, const char* formato);

}  // namespace tela
