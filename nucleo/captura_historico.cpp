/*
 * Cuts a range of history samples into a capture that stands on its own, with the stretch's rate
 * and acquisition settings laid over the given profile.
 */
#include "nucleo/captura_historico.h"

namespace nucleo {

void copiarAjustes(const TrechoHist& trecho, Captura& captura) {
    captura.taxa = trecho.taxa;
    captura.perfil.time_div = trecho.ajustes.baseTempo;
    for (int c = 0; c < kCanais; ++c) {
        const CanalAquisicao& origem = trecho.ajustes.canais[c];
        CanalPerfil& canal = captura.perfil.canais[c];
        canal.ligado = origem.ligado != 0;
        canal.volt_div = origem.vdiv;
        canal.zero = origem.zero;
        canal.acoplamento = origem.acoplamento;
    }
}

bool extrairCaptura(const Historico& historico, const Perfil& perfil, std::uint64_t de,
                    std::uint64_t ate, std::uint64_t g, Captura& captura) {
    const TrechoHist* trecho = historico.trechoDe(de);
    // One capture has a single rate and set of settings, so the stretch holding the first sample
    // must also reach ate; ending exactly there is accepted.
    if (!trecho || de >= ate || trecho->fim < ate) return false;
    captura = Captura{};
    captura.perfil = perfil;
    captura.instante = trecho->tempoAbsoluto(de);
    // With de = 1000 and ate = 5000, g = 1200 becomes index 200.
    captura.disparo = (g >= de && g < ate) ? g - de : 0;
    captura.amostras = ate - de;
    // Must run after the profile is assigned, which would overwrite it, and before the loop, which
    // reads the ligado flags set here.
    copiarAjustes(*trecho, captura);
    for (int c = 0; c < kCanais; ++c)
        if (captura.perfil.canais[c].ligado) historico.copiarCanal(c, de, ate, captura.dados[c]);
    return true;
}

}  // namespace nucleo
