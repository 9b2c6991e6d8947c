/*
 * Edits the profile's ordered list of (channel, type) pairs and derives the table layout from it.
 * The list is the only state: tables are rebuilt from it on each call, so turning a channel off
 * hides its measurements without deleting them.
 */
#include "tela/osciloscopio/medicoes_da_janela.h"

#include <algorithm>

namespace tela {

const char* tituloDasMedicoes(bool reguasDeTempo, bool medirEntreReguas) {
    return reguasDeTempo && medirEntreReguas ? "Medições entre as réguas" : "Medições da janela";
}

bool temMedicao(const nucleo::Perfil& perfil, int canal, int tipo) {
    return std::find(perfil.medicoes.begin(), perfil.medicoes.end(), nucleo::ParMedida{canal, tipo}) !=
           perfil.medicoes.end();
}

void alternarMedicao(nucleo::Perfil& perfil, int canal, int tipo) {
    if (temMedicao(perfil, canal, tipo)) {
        removerMedicao(perfil, canal, tipo);
    } else if (perfil.medicoes.size() < static_cast<std::size_t>(nucleo::kMaxMedicoes)) {
        // With the list full, a new pair is dropped silently; removing still works because that
        // branch is tested first.
        perfil.medicoes.emplace_back(canal, tipo);
    }
}

void removerMedicao(nucleo::Perfil& perfil, int canal, int tipo) {
    std::erase(perfil.medicoes, nucleo::ParMedida{canal, tipo});
}

std::vector<std::vector<int>> tabelasDasMedicoes(const nucleo::Perfil& perfil) {
    std::vector<int> tipos;
    for (const auto& [canal, tipo] : perfil.medicoes) {
        // The linear search keeps first-seen order: types 4, 2, 4 from enabled channels give 4, 2.
        if (perfil.canalLigado(canal) && std::find(tipos.begin(), tipos.end(), tipo) == tipos.end()) tipos.push_back(tipo);
    }
    std::vector<std::vector<int>> tabelas;
    for (std::size_t i = 0; i < tipos.size(); i += kTiposPorTabela) {
        // The end is clamped so the last table may be short: 7 types give tables of 3, 3 and 1,
        // and no types give no tables.
        const auto fim = tipos.begin() + static_cast<std::ptrdiff_t>(std::min(tipos.size(), i + kTiposPorTabela));
        tabelas.emplace_back(tipos.begin() + static_cast<std::ptrdiff_t>(i), fim);
    }
    return tabelas;
}

bool canalNaTabela(const nucleo::Perfil& perfil, int canal, const std::vector<int>& tipos) {
    return perfil.canalLigado(canal) &&
           std::any_of(tipos.begin(), tipos.end(), [&](int tipo) { return temMedicao(perfil, canal, tipo); });
}

}  // namespace tela
