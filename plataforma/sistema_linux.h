#pragma once
#include <string>
#include <string_view>

// Partes da descrição do sistema no Linux, à parte para os testes.
namespace plataforma {

// O PRETTY_NAME de um texto no formato do os-release, sem as aspas (simples ou duplas)
// e com os escapes das duplas desfeitos; vazio quando a chave falta.
std::string nomeNoOsRelease(std::string_view texto);

// nome (vazio: "Linux") + " (kernel " + versão do núcleo + ")"; sem a versão, só o nome.
std::string descricaoLinux(const std::string& nome, const std::string& nucleo);

}  // namespace plataforma
