#pragma once

namespace tela {

// O painel da direita aberto: o botão que o recolhe (painelDireito fica falso).
void desenharPainelDireito(bool* painelDireito, float largura, float altura);
// Faixa estreita no lugar do painel recolhido, com o botão que o mostra.
void desenharPainelRecolhido(bool* painelDireito, float largura);

}  // namespace tela
