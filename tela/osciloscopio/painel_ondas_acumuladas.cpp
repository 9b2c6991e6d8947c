/*
 * Draws the controls of the accumulated waves and the status text below them. The number of waves
 * is written directly through the pointer, while switching the display and clearing it are
 * returned as requests for the caller to carry out.
 */
#include "tela/osciloscopio/painel_ondas_acumuladas.h"

#include <cmath>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

std::string rotuloDeQuantas(std::int32_t n) { return "Últimas " + std::to_string(n) + " ondas"; }

}  // namespace

std::string textoDasOndasAcumuladas(const OndasAcumuladas& ondas) {
    // None and one are handled apart: a single wave needs the singular and has no time span worth
    // showing.
    if (ondas.ondas.empty()) return "Esperando ondas";
    if (ondas.ondas.size() == 1) return "1 onda";
    // Rounds to tenths of a second: 2.34 becomes 23.4, then 23, then 2.3.
    const double duracao = std::round(ondas.duracao() * 10.0) / 10.0;
    return std::to_string(ondas.ondas.size()) + " ondas em " + nucleo::formatarCompacto(duracao, "s");
}

PedidoDasAcumuladas painelOndasAcumuladas(bool ligado, std::int32_t* quantas, const OndasAcumuladas& ondas,
                                         bool comDisparo) {
    PedidoDasAcumuladas pedido;
    // The checkbox works on a copy, so the state only changes once the caller acts on the request.
    // Until then the rest of the group follows the old value.
    bool marcado = ligado;
    if (ImGui::Checkbox("Mostrar (O)", &marcado)) pedido.alternar = true;
    if (!ligado) {
        textoColoridoQuebrado(corTextoFraco,
                              "Deixa as ondas anteriores atrás da atual. Uma falha rápida fica à vista em vez de sumir.");
        return pedido;
    }
    ImGui::SameLine();
    if (ImGui::Button("Limpar##acum")) pedido.limpar = true;
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Recomeça pela onda da tela. O histórico não é apagado");
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo("##quantas", rotuloDeQuantas(*quantas).c_str())) {
        for (const std::int32_t n : kQuantasOndas) {
            if (ImGui::Selectable(rotuloDeQuantas(n).c_str(), n == *quantas)) *quantas = n;
        }
        ImGui::EndCombo();
    }
    if (comDisparo) {
        textoColoridoQuebrado(corTextoFraco, textoDasOndasAcumuladas(ondas).c_str());
    } else {
        textoColoridoQuebrado(corAviso, "Sem disparo não há como alinhar as ondas. Use Auto ou Normal e confira o nível.");
    }
    return pedido;
}

}  // namespace tela
