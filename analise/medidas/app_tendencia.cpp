// A tela "Medida no tempo" em cima (64 %) e o gráfico do osciloscópio embaixo.
#include <cmath>

#include "analise/medidas/tela_tendencia.h"
#include "tela/app.h"

namespace tela {

void App::telaTendencia(float largura, float altura) {
    // Only the lower part is rounded and the upper one takes the rest, so the two add up to the
    // full height: 101 gives 36 below and 65 above.
    const float deCima = altura - std::round(0.36f * altura);
    // The trends are updated before the drawing that reads them.
    if (const nucleo::TrechoHist* trecho = trechoEmVista()) atualizarTendencias(*trecho);
    const EstadoDaTendencia estado{&tendencias,         &tendenciasCalculando, &tendenciaTudo,
                                   &periodoDaTendencia, &inicioDaTendencia,    &fimDaTendencia,
                                   &trechoDaTendencia,  &amostraDaTendencia,   &perfil.tendencias};
    desenharTelaTendencia(vistaDoSinal(), acoesDaTela(), estado, largura, deCima, fonteNegrito,
                          &estadoDoGrafico.pontosX, &estadoDoGrafico.pontosY);
    graficos(largura, altura - deCima);
}

void App::atualizarTendencias(const nucleo::TrechoHist& trecho) {
    // Without tela:: the name would resolve to this method and not to the free function.
    tendenciasCalculando = tela::atualizarTendencias(vistaDoSinal(), trecho, tendencias);
}

}  // namespace tela
