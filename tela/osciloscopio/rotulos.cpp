/*
 * Keeps measurement labels as fractions of the drawing area, so they follow it when its size
 * changes, and builds the texts they show.
 */
#include "tela/osciloscopio/rotulos.h"

#include <algorithm>

namespace tela {

Retangulo caixaDoRotulo(const AreaDosRotulos& area, float fx, float fy, float largura, float altura) {
    const float direita = area.esquerda + area.largura;
    const float baixo = area.topo + area.altura;
    // The inner max keeps the upper bound from falling below the lower one, as std::clamp
    // requires, even when the box is wider than the area. With left 100, width 400, fx 0.9 and a
    // box of 80, 460 is pulled back to 420.
    const float x = std::clamp(area.esquerda + area.largura * fx, area.esquerda, std::max(area.esquerda, direita - largura));
    const float y = std::clamp(area.topo + area.altura * fy, area.topo, std::max(area.topo, baixo - altura));
    return {x, y, x + largura, y + altura};
}

// An extent under one pixel counts as 1, so a collapsed area does not divide by zero.
void fracaoNaArea(const AreaDosRotulos& area, float px, float py, float* fx, float* fy) {
    *fx = std::clamp((px - area.esquerda) / std::max(area.largura, 1.0f), 0.0f, 1.0f);
    *fy = std::clamp((py - area.topo) / std::max(area.altura, 1.0f), 0.0f, 1.0f);
}

bool adicionarRotulo(std::vector<RotuloNaTela>& rotulos, const RotuloNaTela& novo) {
    if (rotulos.size() >= static_cast<std::size_t>(kMaxRotulos)) return false;
    rotulos.push_back(novo);
    return true;
}

std::string nomeDoRotulo(const RotuloNaTela& rotulo) {
    return nucleo::textoCH(rotulo.canal) + "  " + nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(rotulo.medida)) +
           "  ";
}

std::string valorDoRotulo(const RotuloNaTela& rotulo, const nucleo::MedidasCanal* medidas, double resolucao,
                          const std::string& unidade) {
    if (medidas == nullptr) return "--";
    const nucleo::ValorComUnidade v =
        nucleo::formatarMedida(*medidas, static_cast<nucleo::TipoMedida>(rotulo.medida), resolucao, unidade);
    return v.unidade.empty() ? v.numero : v.numero + " " + v.unidade;
}

}  // namespace tela
