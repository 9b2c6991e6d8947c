/*
 * Answers questions about a profile without changing it: whether two profiles lead to the same
 * acquisition, which demonstration signal each channel carries, and whether it matches a search.
 * Comparison works on effective values, so differences with no influence on the acquisition, such
 * as the settings of a channel that is off, do not count.
 */
#include "nucleo/perfil.h"

#include <algorithm>
#include <cmath>

namespace nucleo {

namespace {

// The tolerance is relative: 0.1 and 0.10000005 differ by 5e-8, within 1e-7, and match. Zero
// matches only zero, and NaN matches nothing.
bool quaseIgual(double x, double y) {
    return std::fabs(x - y) <= 1e-6 * std::max(std::fabs(x), std::fabs(y));
}

bool mesmoCanal(const CanalPerfil& x, const CanalPerfil& y) {
    if (x.ligado != y.ligado) return false;
    if (!x.ligado) return true;
    return x.volt_div == y.volt_div && x.zero == y.zero && x.acoplamento == y.acoplamento &&
           x.ponta == y.ponta && x.pinca == y.pinca && x.unidade == y.unidade &&
           x.volts_por_unidade == y.volts_por_unidade && x.volts_no_zero == y.volts_no_zero &&
           x.inverter == y.inverter;
}

// Base de tempo como o aparelho a recebe: com 3 ou mais canais ligados não desce de 16.
}  // namespace

void canaisPadrao(std::array<CanalPerfil, kCanais>& canais) {
    // Assigning a whole default object also resets fields added to CanalPerfil later.
    for (CanalPerfil& canal : canais) canal = CanalPerfil{};
}

int Perfil::canaisLigados() const {
    return static_cast<int>(
        std::count_if(canais.begin(), canais.end(), [](const CanalPerfil& c) { return c.ligado; }));
}

bool Perfil::canalLigado(int canal) const {
    // The range test must come first, as it guards the array access; -1 simply gives false.
    return canal >= 0 && canal < kCanais && canais[static_cast<std::size_t>(canal)].ligado;
}

bool Perfil::mesmaAquisicao(const Perfil& o) const {
    for (int i = 0; i < kCanais; ++i) {
        if (!mesmoCanal(canais[i], o.canais[i])) return false;
    }
    // With one channel on, time_div 14 and 15 both become 15 and count as equal.
    if (baseDeTempoEfetiva() != o.baseDeTempoEfetiva()) return false;
    if (!quaseIgual(janela_s, o.janela_s) || !quaseIgual(pre_disparo, o.pre_disparo) ||
        !quaseIgual(disparo_nivel_v, o.disparo_nivel_v) ||
        !quaseIgual(disparo_retencao_s, o.disparo_retencao_s)) {
        return false;
    }
    // The width matters only when its condition is in use; the conditions themselves are compared
    // below.
    if (disparo_largura != 0 && !quaseIgual(disparo_largura_s, o.disparo_largura_s)) return false;
    return disparo_modo == o.disparo_modo && disparo_canal == o.disparo_canal &&
           disparo_subida == o.disparo_subida && disparo_na_falha == o.disparo_na_falha &&
           disparo_largura == o.disparo_largura;
}

int Perfil::baseDeTempoEfetiva() const {
    return std::clamp(time_div, canaisLigados() >= 3 ? 16 : 15, 21);
}

int Perfil::mapaDemo() const {
    const auto sinais = sinaisDemo();
    int mapa = 0;
    // Two bits per channel, channel 0 lowest: signals 0, 1, 2, 3 give 0 + 4 + 32 + 192 = 228.
    for (int i = 0; i < kCanais; ++i) mapa |= sinais[i] << (2 * i);
    return mapa;
}

bool Perfil::combinaComBusca(const std::string& consulta) const {
    std::string texto = nome + " " + categoria;
    for (const CanalPerfil& canal : canais) {
        if (canal.ligado) texto += " " + canal.nome;
    }
    texto = semAcentos(texto);
    return paraCadaPalavra(semAcentos(consulta),
                           [&texto](std::string_view palavra) { return texto.find(palavra) != std::string::npos; });
}

std::array<int, kCanais> Perfil::sinaisDemo() const {
    std::array<int, kCanais> sinais{};
    bool usado[kCanais] = {};
    for (int i = 0; i < kCanais; ++i) {
        const int sinal = canais[i].demo < 0 ? i : canais[i].demo;
        // One repeated or out-of-range signal discards the whole assignment: if channel 1 asks for
        // signal 0, already taken by channel 0, all channels return to their own numbers.
        if (sinal >= kCanais || usado[sinal]) return {0, 1, 2, 3};
        usado[sinal] = true;
        sinais[i] = sinal;
    }
    return sinais;
}

std::string chaveDeBusca(const std::string& texto) { return semAcentos(texto); }

}  // namespace nucleo
