#pragma once
#include <functional>

#include "nucleo/paleta.h"

namespace tela {

// O painel da direita aberto: o botão que o recolhe (painelDireito fica falso) e, abaixo
// dele, o conteúdo dado, com rolagem.
void desenharPainelDireito(bool* painelDireito, float largura, float altura,
                           const std::function<void()>& conteudo = {});
// Cabeçalho simples de um grupo que abre e fecha, com o resumo do grupo ao lado; o corpo
// segue quando o grupo está aberto.
bool grupoSimples(const char* titulo, bool* aberto, const char* resumo, const Cor& corDoResumo);
// Faixa estreita no lugar do painel recolhido, com o botão que o mostra.
void desenharPainelRecolhido(bool* painelDireito, float largura);

}  // namespace tela
