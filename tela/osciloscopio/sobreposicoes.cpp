/*
 * Converts between a channel value and its height in the plot band, and uses that mapping for
 * draggable lines.
 */
#include "tela/osciloscopio/sobreposicoes.h"

#include <algorithm>

namespace tela {

MapaDoValor mapaDaFaixa(bool sobreposta, const nucleo::Escala& escalaNaTela, double deslocamentoNaTela) {
    // A zero gain cannot be mapped back to a value, so it gets the default map, where height
    // equals value.
    if (!sobreposta || escalaNaTela.ganho == 0.0) return {};
    return {escalaNaTela, deslocamentoNaTela};
}

double valorNaFaixaDoCanal(double valor, const nucleo::Escala& escala) {
    // The ends are ordered below because a negative gain makes code 255 the lower value.
    const double a = escala.valor(0.0);
    const double b = escala.valor(255.0);
    return std::clamp(valor, std::min(a, b), std::max(a, b));
}

grafico::EstadoLinha linhaDoValor(int id, double* valor, const MapaDoValor& mapa, const ImVec4& cor,
                                  float espessura) {
    double y = mapa.altura(*valor);
    const grafico::EstadoLinha e = grafico::linhaArrastavelY(id, &y, cor, espessura, grafico::LinhaSemAjuste);
    // Written only on a real move, so the round trip through the map cannot shift an untouched
    // value.
    if (e.movida) *valor = mapa.valor(y);
    return e;
}

std::string etiquetaDoDisparo(bool subida, const std::string& nivel) { return (subida ? "↑ " : "↓ ") + nivel; }

}  // namespace tela
