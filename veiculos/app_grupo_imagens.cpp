// O grupo "Imagens do perfil" do painel da direita, com o próprio cabeçalho: por ora só
// o número de imagens guardadas do perfil.
#include <string>

#include "tela/app.h"

namespace tela {

void App::grupoImagens() {
    const auto lista = imagensEmCache.find(perfil.nome);
    const std::size_t imagens = lista == imagensEmCache.end() ? 0 : lista->second.itens.size();
    cabecalhoDeGrupo(tela::grupoImagens, "Imagens do perfil", std::to_string(imagens), corTextoFraco);
}

}  // namespace tela
