#pragma once
#include <functional>
#include <vector>

namespace nucleo {
struct Perfil;
}

// O popup "perfilDoCanal" do cartão: os perfis prontos (os sem categoria primeiro, depois
// um submenu por categoria) e os do usuário; escolher um canal deles o traz para o cartão.
namespace tela {

// A escolha de um canal (0..3) de um perfil.
using EscolhaDoCanal = std::function<void(const nucleo::Perfil& fonte, int canal)>;
// A entrada de um perfil: sem canal ligado, nenhuma; com um, um item; com vários, um submenu.
using EntradaDoPerfil = std::function<void(const nucleo::Perfil& fonte)>;

void itemPerfilDoCanal(const nucleo::Perfil& fonte, const EscolhaDoCanal& escolher);
// Desenha o popup quando aberto; a entrada de cada perfil vem de quem chama.
void desenharPopupPerfilDoCanal(int destino, const std::vector<nucleo::Perfil>& prontos,
                                const std::vector<nucleo::Perfil>& doUsuario, const EntradaDoPerfil& entrada);

}  // namespace tela
