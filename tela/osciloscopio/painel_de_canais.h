#pragma once

namespace nucleo {
struct Perfil;
}

namespace tela {

// O painel de canais à esquerda: cada canal ligado, na sua cor, com o V/div.
void desenharPainelDeCanais(const nucleo::Perfil& perfil, float largura);

}  // namespace tela
