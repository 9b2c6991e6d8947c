#pragma once
#include "analise/perfil/painel_analise.h"
#include "nucleo/resultado_analise.h"

namespace tela {

// A caixa do pulso só e o gráfico da curva média do fechamento da agulha, com a nota
// embaixo. Os pontos vêm prontos do resultado (uma grade curta, nunca as amostras).
void desenharCurvaDaAnalise(const PlanoDoPainelAnalise& plano, const nucleo::ResultadoAnalise& resultado,
                            bool* umPulsoSo);

}  // namespace tela
