#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Pedidos ao ambiente de trabalho: abrir arquivos, pastas e endereços com o
// programa que o usuário escolheu para eles (xdg-open), sem passar por um shell.
namespace plataforma {

// Troca por %XX (hexadecimal maiúsculo) todo byte que não seja letra ASCII,
// algarismo, "-", ".", "_", "~" ou "/": espaços, "#", "?", "%", aspas e os bytes
// de caracteres UTF-8.
std::string codificarCaminhoUrl(std::string_view caminho);

// "file://" seguido do caminho absoluto codificado.
std::string enderecoDeArquivo(const std::filesystem::path& caminho);

// Entrega o arquivo, pasta ou endereço ao xdg-open, num processo solto (não
// espera o programa aberto nem morre com este). Falso com o motivo quando o
// xdg-open não existe ou não pôde ser iniciado.
bool abrirComProgramaPadrao(const std::string& alvo, std::string& erro);

// Inicia o programa (um caminho, ou um nome procurado no PATH) com os argumentos num
// processo solto, sem shell: não espera por ele nem morre com este. Falso com o
// motivo quando não pôde ser iniciado.
bool iniciarSolto(const std::string& programa, const std::vector<std::string>& argumentos, std::string& erro);

// O caminho do programa procurado nas pastas do PATH, como o shell faria (um nome com
// "/" já é o caminho); vazio quando não há executável com esse nome.
std::string programaNoPath(const std::string& nome);

// Abre o arquivo com o seu programa; falso também quando o arquivo não existe.
bool abrirArquivo(const std::filesystem::path& arquivo, std::string& erro);

// Abre a pasta que contém o arquivo.
bool mostrarNaPasta(const std::filesystem::path& arquivo, std::string& erro);

}  // namespace plataforma
