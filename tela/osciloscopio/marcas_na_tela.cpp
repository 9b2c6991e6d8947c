/*
 * Draws numbered marks over a time graph and runs the side panel where they are edited. Both
 * number a mark from its position in the full list plus `anteriores`, so a line and its row agree
 * when the caller passes the same offset. The graph part takes its limits, area and draw list from
 * the plot in progress and leaves the marks untouched. The panel changes mark texts in place, but
 * hands back adding, showing and deleting as a request for the caller to carry out.
 */
#include "tela/osciloscopio/marcas_na_tela.h"

#include <cfloat>
#include <string>

#include <imgui.h>

#include "imgui_stdlib.h"

#include "grafico/grafico.h"
#include "tela/marcas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

// Green weighs most in the luminance: pure green gives 0.587 and gets dark text, pure red gives
// 0.299 and gets white.
Cor corDoTextoDaMarca(bool corEscolhida, const Cor& linha, const Cor& daPaleta) {
    if (!corEscolhida) return daPaleta;
    const float luminancia = 0.299f * linha.r + 0.587f * linha.g + 0.114f * linha.b;
    return luminancia > 0.55f ? corRgb(0x14181B, 1.0f) : corRgb(0xFFFFFF, 1.0f);
}

void desenharMarcasNoGrafico(const MarcasNoGrafico& d, bool comTexto) {
    // Written as !(taxa > 0.0) so that a NaN rate also leaves here, before the division below.
    if (!d.marcas || d.marcas->empty() || !(d.taxa > 0.0)) return;
    const float s = escalaDaInterface();
    const grafico::Limites lim = grafico::limites();
    const ImVec2 canto = grafico::cantoDaArea(), area = grafico::tamanhoDaArea();
    const float direita = canto.x + area.x;
    ImDrawList* desenho = grafico::desenho();
    ImFont* fonte = d.fonte ? d.fonte : ImGui::GetFont();
    const float tamanho = 14.0f * s;
    grafico::empilharRecorte();
    for (std::size_t i = 0; i < d.marcas->size(); ++i) {
        const Marca& m = (*d.marcas)[i];
        if (m.amostra < d.primeira || m.amostra >= d.fim) continue;
        // Converted to double before subtracting, as an unsigned difference would wrap for marks
        // left of the zero: sample 900 with the zero at 1000 and a rate of 1000 gives -0.1 s.
        const double x = (static_cast<double>(m.amostra) - static_cast<double>(d.amostraDaVista)) / d.taxa;
        if (x < lim.xMin || x > lim.xMax) continue;
        const float px = grafico::paraPixel(x, lim.yMax).x;
        const ImU32 cor = marcaDeFalha(m.texto) ? corImGui32(d.falha) : corImGui32(d.linha, 0.8f);
        desenho->AddLine(ImVec2(px, canto.y), ImVec2(px, canto.y + area.y), cor, 1.5f * s);
        if (!comTexto) continue;
        const std::string rotulo = rotuloDaMarca(numeroDaMarca(d.anteriores, i), m.texto);
        const ImVec2 t = fonte->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, rotulo.c_str());
        const float largura = t.x + 10.0f * s, altura = t.y + 4.0f * s;
        // The label flips to the left of its line when it would cross the right edge: with the
        // edge at 800, a line at 780 and a width of 60, it starts at 720.
        const float esquerda = px + largura > direita ? px - largura : px;
        const ImVec2 a(esquerda, canto.y + 26.0f * s);
        desenho->AddRectFilled(a, ImVec2(a.x + largura, a.y + altura), corImGui32(d.linha), 2.0f * s);
        desenho->AddText(fonte, tamanho, ImVec2(a.x + 5.0f * s, a.y + 2.0f * s), corImGui32(d.textoDoRotulo),
                         rotulo.c_str());
    }
    grafico::desempilharRecorte();
}

PedidoDasMarcas desenharPainelDeMarcas(std::vector<Marca>& marcas, std::uint64_t anteriores, std::int32_t& editar,
                                       bool arquivoAberto) {
    const float s = escalaDaInterface();
    PedidoDasMarcas pedido;
    pedido.marcar = ImGui::Button("Marcar");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Tecla N. Ao vivo, marca agora; no passado, marca o 0 ms da tela");
    if (marcas.empty()) {
        textoColoridoQuebrado(corTextoFraco,
                              "Aperte N na hora em que algo acontece, como a partida ou mexer em um conector.");
        return pedido;
    }
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        // Every row repeats the labels "##texto" and "x", so the index keeps their ImGui IDs
        // apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Button(std::to_string(numeroDaMarca(anteriores, i)).c_str(), ImVec2(34.0f * s, 0.0f))) {
            pedido.mostrar = i;
        }
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Mostrar esta marca");
        ImGui::SameLine();
        ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x - 42.0f * s);
        if (editar == static_cast<std::int32_t>(i)) {
            // Focus goes to the next widget submitted, so this must stay right before the text
            // field; resetting `editar` makes it a single request.
            ImGui::SetKeyboardFocusHere();
            editar = -1;
        }
        if (ImGui::InputTextWithHint("##texto", "O que aconteceu", &marcas[i].texto)) pedido.editada = true;
        ImGui::SameLine();
        // Only the index is recorded, so the vector keeps its size while the loop walks it.
        if (ImGui::Button("x", ImVec2(34.0f * s, 0.0f))) pedido.apagar = i;
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("Apagar esta marca");
        ImGui::PopID();
    }
    textoColoridoQuebrado(corTextoFraco, arquivoAberto ? "As mudanças ficam salvas com o arquivo."
                                                       : "Vão para o arquivo as marcas do trecho que você salvar.");
    return pedido;
}

}  // namespace tela
