// As medidas que a tela das tendências mostra: as escolhidas no perfil ou as padrão,
// a lista refeita sem perder pontos, a escolha no menu e o avanço no orçamento.
#include <algorithm>

#include "analise/medidas/tela_tendencia_regras.h"
#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/historico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr auto kMaximo = static_cast<std::size_t>(nucleo::kMaxTendencias);

bool ligadoNoTrecho(const nucleo::AjustesAquisicao& ajustes, int canal) {
    // The bounds are tested before the access, so a key with an invalid channel counts as off.
    return canal >= 0 && canal < nucleo::kCanais && ajustes.canais[static_cast<std::size_t>(canal)].ligado != 0;
}

bool mostrada(const nucleo::ChavesDeTendencia& chaves, const nucleo::ChaveTendencia& chave) {
    return nucleo::acharTendencia(chaves.begin(), chaves.end(), chave) != chaves.end();
}

}  // namespace

// Keeps the profile's order and drops repeated keys, channels that are off in the segment or in
// the profile, and whatever exceeds kMaximo. If nothing survives, the defaults are used, filtered
// by the segment; the result can still be empty.
nucleo::ChavesDeTendencia chavesDesejadas(const nucleo::Perfil& perfil, const nucleo::AjustesAquisicao& ajustes) {
    nucleo::ChavesDeTendencia chaves;
    for (const nucleo::ChaveTendencia& k : perfil.tendencias) {
        // ligadoNoTrecho has to come before the access to perfil.canais, because it is what
        // rejects an index out of range.
        if (chaves.size() < kMaximo && ligadoNoTrecho(ajustes, k.first) &&
            perfil.canais[static_cast<std::size_t>(k.first)].ligado && !mostrada(chaves, k)) {
            chaves.push_back(k);
        }
    }
    if (!chaves.empty()) return chaves;
    for (const nucleo::ChaveTendencia& k : nucleo::tendenciasPadrao(perfil)) {
        if (ligadoNoTrecho(ajustes, k.first)) chaves.push_back(k);
    }
    return chaves;
}

nucleo::ChavesDeTendencia chavesDe(const std::vector<nucleo::Tendencia>& lista) {
    nucleo::ChavesDeTendencia chaves;
    chaves.reserve(lista.size());
    for (const nucleo::Tendencia& t : lista) chaves.push_back(t.chave());
    return chaves;
}

// Trends that remain are moved with their points, new keys start empty and the others are
// discarded. From A, B to B, C: B is moved, C is created and A goes away.
void refazerTendencias(std::vector<nucleo::Tendencia>& lista, const nucleo::ChavesDeTendencia& chaves) {
    if (chavesDe(lista) == chaves) return;
    std::vector<nucleo::Tendencia> nova;
    nova.reserve(chaves.size());
    for (const nucleo::ChaveTendencia& k : chaves) {
        const auto igual = [&k](const nucleo::Tendencia& t) { return t.chave() == k; };
        // Skips a repeated key before searching lista, where its trend would already have been
        // moved from.
        if (std::any_of(nova.begin(), nova.end(), igual)) continue;
        const auto velha = std::find_if(lista.begin(), lista.end(), igual);
        if (velha != lista.end()) {
            nova.push_back(std::move(*velha));
        } else {
            nova.emplace_back(k);
        }
    }
    lista = std::move(nova);
}

bool podeAlternarMedida(const nucleo::ChavesDeTendencia& mostradas, const nucleo::ChaveTendencia& chave) {
    // Taking out needs at least two on screen, so one always remains; adding needs a free place
    // below kMaximo.
    return mostrada(mostradas, chave) ? mostradas.size() >= 2 : mostradas.size() < kMaximo;
}

// Works on its own copy and returns it unchanged when the switch is not allowed. A new measure
// goes to the end, so the order of the others holds.
nucleo::ChavesDeTendencia alternarMedida(nucleo::ChavesDeTendencia mostradas, const nucleo::ChaveTendencia& chave) {
    if (!podeAlternarMedida(mostradas, chave)) return mostradas;
    const auto achada = nucleo::acharTendencia(mostradas.begin(), mostradas.end(), chave);
    if (achada != mostradas.end()) {
        mostradas.erase(achada);
    } else {
        mostradas.push_back(chave);
    }
    return mostradas;
}

bool atualizarTendencias(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho,
                         std::vector<nucleo::Tendencia>& lista, double orcamentoMs) {
    // Must come before comEscala is filled: that vector holds pointers into lista, which
    // rebuilding would invalidate. For the same reason lista must not change size until
    // atualizarNoPrazo returns.
    refazerTendencias(lista, chavesDesejadas(*vista.perfil, trecho.ajustes));
    std::vector<nucleo::TendenciaNoTrecho> comEscala;
    comEscala.reserve(lista.size());
    for (nucleo::Tendencia& t : lista) comEscala.push_back({&t, escalaDoCanal(vista, trecho, t.canal)});
    return nucleo::atualizarNoPrazo(comEscala, *vista.historico, trecho, orcamentoMs);
}

}  // namespace tela
