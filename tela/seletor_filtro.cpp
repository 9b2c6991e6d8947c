/*
 * Offers the display filters of nucleo::opcoesFiltro in a combo and writes the chosen cutoff into
 * the channel.
 */
#include "tela/seletor_filtro.h"

#include <string_view>

#include <imgui.h>

#include "nucleo/filtro_tela.h"
#include "nucleo/perfil.h"

namespace tela {

namespace {

constexpr std::string_view kPrefixo = "Filtro ";

}  // namespace

std::string textoCurtoDoFiltro(const nucleo::OpcaoFiltro& opcao) {
    const std::string_view texto = opcao.rotulo;
    // "Filtro 5 kHz" becomes "5 kHz".
    if (opcao.corte > 0.0 && texto.starts_with(kPrefixo)) return std::string(texto.substr(kPrefixo.size()));
    return std::string(texto);
}

std::string previaDoFiltro(double filtroHz) {
    for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
        // Exact comparison works for values picked here, because seletorFiltro stores the table's
        // own cutoff.
        if (o.corte == filtroHz) return textoCurtoDoFiltro(o);
    }
    return textoCurtoDoFiltro(nucleo::opcoesFiltro.front());
}

bool seletorFiltro(nucleo::CanalPerfil& canal, float largura) {
    const double antes = canal.filtro_hz;
    ImGui::SetNextItemWidth(largura);
    if (ImGui::BeginCombo("##filtro", previaDoFiltro(canal.filtro_hz).c_str())) {
        for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
            // ImGui takes the ID from what follows "###", so the full label identifies the item
            // while only the short text is seen.
            const std::string item = textoCurtoDoFiltro(o) + "###" + o.rotulo;
            if (ImGui::Selectable(item.c_str(), o.corte == canal.filtro_hz)) canal.filtro_hz = o.corte;
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip(
            "Filtro de ruído que entra junto com o perfil. Só muda o desenho e os valores das réguas e do mouse;\n"
            "medições, disparo, busca e arquivos usam o sinal sem filtro. Dá para trocar depois no cartão do canal.");
    }
    // Compared with the value on entry, so picking the option already in force reports no change.
    return canal.filtro_hz != antes;
}

}  // namespace tela
