#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "nucleo/chaves.h"
#include "nucleo/perfil.h"

// Arquivos de configuração da pasta de dados: perfis (atual.txt, anterior.txt, "perfis",
// "prontos") e as preferências e o estado dos painéis (painel.txt).
namespace tela {

class App;

// Só vale um arquivo com a chave "perfil"; falhando, o perfil fica como estava.
bool lerArquivoPerfil(const std::filesystem::path& arquivo, nucleo::Perfil& perfil);
// Cria as pastas que faltam e grava por arquivo temporário e troca de nome.
bool salvarArquivoPerfil(const std::filesystem::path& arquivo, const nucleo::Perfil& perfil, std::string& erro);

// Chaves do painel.txt lidas para os campos da App, na ordem da tabela; chave ausente
// deixa o campo como está.
void aplicarPainel(const nucleo::Chaves& chaves, App& app);
// Todas as chaves do painel.txt a partir dos campos da App.
nucleo::Chaves chavesDoPainel(const App& app);

// Nome de perfil dentro de uma chave: "%" e "=" viram "%25" e "%3D", para que a chave
// sobreviva à gravação e à leitura; outros nomes ficam como estão.
std::string nomeNaChave(std::string_view nome);
std::string nomeDaChave(std::string_view chave);

}  // namespace tela
