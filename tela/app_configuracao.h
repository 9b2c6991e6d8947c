#pragma once
#include "nucleo/chaves.h"
#include "tela/ajustes_guardados.h"
#include "tela/arquivo_de_perfil.h"

// Arquivos de configuração da pasta de dados: perfis (atual.txt, anterior.txt, "perfis",
// "prontos") e as preferências e o estado dos painéis (painel.txt).
namespace tela {

class App;

// Chaves do painel.txt lidas para os campos da App, na ordem da tabela dos ajustes
// guardados (como lerAjustes: chave ausente deixa o campo como está).
void aplicarPainel(const nucleo::Chaves& chaves, App& app);
// Todas as chaves do painel.txt a partir dos campos da App.
nucleo::Chaves chavesDoPainel(const App& app);

}  // namespace tela
