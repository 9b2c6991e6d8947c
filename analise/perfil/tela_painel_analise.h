#pragma once
#include "nucleo/resultado_analise.h"

namespace tela {

// O corpo do grupo da análise do perfil: o título do veredito, as linhas (item e valor
// medido, na cor da nota) e a dica; nada quando o resultado é de outra análise.
void corpoDaAnalise(const nucleo::ResultadoAnalise& resultado, int tipo);

}  // namespace tela
