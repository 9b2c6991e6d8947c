/*
 * Paints value markers and boxed labels on the current plot's draw list. One function gives the
 * box size both to the stacking and to the painting, so the placed and the drawn rectangles agree.
 */
#include "tela/osciloscopio/valores_sob_o_mouse.h"

#include <algorithm>

#include "grafico/grafico.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// A negative channel takes the plot's text colour; channel 2 takes graficoCanal + 2.
const Cor& corDoRotulo(int canal) {
    return corDoGrafico(canal >= 0 ? graficoCanal + static_cast<std::size_t>(canal) : graficoTexto);
}

}  // namespace

void pontoDoValor(ImVec2 centro, float raio, float espessuraDoAnel, int canal) {
    ImDrawList* d = grafico::desenho();
    d->AddCircleFilled(centro, raio, corImGui32(corDoRotulo(canal)));
    d->AddCircle(centro, raio, corImGui32(corDoGrafico(graficoFundo)), 0, espessuraDoAnel);
}

// The margins add 6 by 2 scaled pixels, half on each side, which matches the 3 and 1 by which
// caixaDoRotulo shifts the text.
ImVec2 tamanhoDoRotulo(const std::string& texto) {
    const float s = escalaDaInterface();
    const ImVec2 t = ImGui::CalcTextSize(texto.c_str());
    return {t.x + 6.0f * s, t.y + 2.0f * s};
}

void caixaDoRotulo(ImVec2 canto, const std::string& texto, int canal) {
    const float s = escalaDaInterface();
    const ImVec2 tamanho = tamanhoDoRotulo(texto);
    ImDrawList* d = grafico::desenho();
    d->AddRectFilled(canto, ImVec2(canto.x + tamanho.x, canto.y + tamanho.y), corImGui32(corDoGrafico(graficoFundoRotulo)),
                     3.0f * s);
    d->AddText(ImVec2(canto.x + 3.0f * s, canto.y + 1.0f * s), corImGui32(corDoRotulo(canal)), texto.c_str());
}

void desenharRotulosEmpilhados(std::vector<RotuloDeValor>& rotulos) {
    if (rotulos.empty()) return;
    const float s = escalaDaInterface();
    const float h = ImGui::GetTextLineHeight();
    const float borda = grafico::cantoDaArea().x + grafico::tamanhoDaArea().x;
    // The list goes in by non-const reference, so centros[i] belongs to rotulos[i] as it stands
    // after this call.
    const std::vector<float> centros = centrosEmpilhados(rotulos, h, 3.0f * s);
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const ImVec2 tamanho = tamanhoDoRotulo(rotulos[i].texto);
        const float x = inicioDoRotulo(rotulos[i].x, tamanho.x, 10.0f * s, borda);
        caixaDoRotulo(ImVec2(x, centros[i] - tamanho.y * 0.5f), rotulos[i].texto, rotulos[i].canal);
    }
}

}  // namespace tela
