/*
 * Stacks the notices at the top of the panel and keeps the seen counts in step with the
 * connection's counters. The seen counts are lowered before the comparison, so after a counter
 * restarts the next drop shows up again. The line about drops stays until both counters are
 * covered by what was acknowledged.
 */
#include "tela/osciloscopio/avisos_do_painel.h"

#include <algorithm>

#include "tela/osciloscopio/barra_de_status.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// A negative count becomes 0; cast directly, -1 would turn into a huge unsigned number.
std::uint32_t semSinal(std::int32_t n) { return static_cast<std::uint32_t>(std::max(n, 0)); }

}  // namespace

// With 5 seen and a counter back at 0 this gives 0, so a later count of 1 is new.
std::uint32_t vistasQueAcompanham(std::uint32_t vistas, std::int32_t contador) {
    return std::min(vistas, semSinal(contador));
}

void desenharAvisosDoPainel(std::string* avisoDePontas, bool referenciaSimulada, std::int32_t quedas,
                            std::int32_t perdas, std::uint32_t* quedasCientes, std::uint32_t* perdasCientes) {
    if (!avisoDePontas->empty()) {
        textoColoridoQuebrado(corAviso, ("Confira a chave da ponta: " + *avisoDePontas).c_str());
        if (ImGui::Button("Conferi")) avisoDePontas->clear();
    }
    if (referenciaSimulada) textoColoridoQuebrado(corRuim, "A referência na tela é de sinal SIMULADO");
    *quedasCientes = vistasQueAcompanham(*quedasCientes, quedas);
    *perdasCientes = vistasQueAcompanham(*perdasCientes, perdas);
    if (semSinal(quedas) <= *quedasCientes && semSinal(perdas) <= *perdasCientes) return;
    textoColoridoQuebrado(corAviso, textoDasQuedas(quedas, perdas).c_str());
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("A lista com os horários fica no menu Mais");
    if (ImGui::Button("Ciente")) {
        *quedasCientes = semSinal(quedas);
        *perdasCientes = semSinal(perdas);
    }
}

}  // namespace tela
