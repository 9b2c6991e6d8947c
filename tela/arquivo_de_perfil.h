#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "nucleo/perfil.h"

// Arquivos de texto da pasta de dados: perfis (atual.txt, anterior.txt, "perfis",
// "prontos") e a leitura e gravação de um arquivo inteiro.
namespace tela {

// Só vale um arquivo com a chave "perfil"; falhando, o perfil fica como estava.
bool lerArquivoPerfil(const std::filesystem::path& arquivo, nucleo::Perfil& perfil);
// Cria as pastas que faltam e grava por arquivo temporário e troca de nome.
bool salvarArquivoPerfil(const std::filesystem::path& arquivo, const nucleo::Perfil& perfil, std::string& erro);

// O texto chave=valor de um perfil.
std::string textoDoPerfil(const nucleo::Perfil& perfil);
// O arquivo inteiro; uma pasta no lugar do arquivo também não se lê. Falso com o motivo.
bool lerArquivoInteiro(const std::filesystem::path& arquivo, std::string& texto, std::string& motivo);
bool lerArquivoInteiro(const std::filesystem::path& arquivo, std::string& texto);
// Nada no caminho, nem um atalho quebrado: um arquivo que não se lê por outro motivo existe.
bool arquivoAusente(const std::filesystem::path& arquivo);
// Grava só o que mudou: o arquivo que já tem o texto fica como está.
bool gravarSeMudou(const std::filesystem::path& arquivo, const std::string& texto, std::string& erro);
// Os ".txt" da pasta em ordem de nome; pasta ausente dá a lista vazia.
std::vector<std::filesystem::path> arquivosDePerfil(const std::filesystem::path& pasta);

}  // namespace tela
