#pragma once
#include <filesystem>
#include <string>

// O manual em HTML: o arquivo "index.html" da pasta "manual" junto do programa.
namespace tela {

// Endereço "file://" do arquivo do manual (caminho codificado para URL), seguido
// de "#" e da seção quando ela não é vazia.
std::string enderecoDoManual(const std::filesystem::path& arquivo, const std::string& secao);

// Abre o manual no navegador, na seção pedida (vazia: o início). Quando o
// endereço com a seção não pode ser aberto, abre o arquivo no começo. Falso
// quando o manual não existe ou nada pôde ser aberto.
bool abrirManual(const std::filesystem::path& pastaDoPrograma, const std::string& secao);

}  // namespace tela
