#pragma once
#include <functional>

namespace tela {

// O painel da direita aberto: o botão que o recolhe (painelDireito fica falso) e,
// embaixo dele, os grupos que o chamador desenha, com rolagem.
void desenharPainelDireito(bool* painelDireito, float largura, float altura,
                           const std::function<void()>& grupos = {});
// Faixa estreita no lugar do painel recolhido, com o botão que o mostra.
void desenharPainelRecolhido(bool* painelDireito, float largura);

}  // namespace tela
