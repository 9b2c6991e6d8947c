#pragma once
#include <functional>

namespace tela {

// O painel da direita aberto: a região "painel" com fundo, margem e rolagem, e dentro
// dela o conteúdo dado.
void desenharPainelDireito(float largura, float altura, const std::function<void()>& conteudo);
// Faixa estreita no lugar do painel recolhido, com o botão que o mostra.
void desenharPainelRecolhido(bool* painelDireito, float largura);

}  // namespace tela
