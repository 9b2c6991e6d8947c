// O grupo "Imagens do perfil" do painel da direita: o número de imagens do perfil em vigor
// no cabeçalho e, aberto, a faixa de miniaturas com o botão da tela.
#include "tela/app.h"
#include "veiculos/imagens_em_cache.h"

namespace tela {

void App::grupoImagens() {
    const std::size_t imagens = listaImagensDoPerfil(perfil.nome).itens.size();
    if (cabecalhoDeGrupo(tela::grupoImagens, "Imagens do perfil", textoDeImagens(imagens),
                         imagens > 0 ? corTexto : corTextoFraco)) {
        imagensDoPerfil(perfil.nome, true);
    }
}

}  // namespace tela
