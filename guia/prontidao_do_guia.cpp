/*
 * Compares the profile in force with the test's own, point by point, to tell whether the channels
 * are ready.
 */
#include "guia/prontidao_do_guia.h"

namespace nucleo {

bool canaisProntos(const Guia& guia, const Perfil& emVigor, const Perfil* doTeste, bool arquivoAberto) {
    if (arquivoAberto || !doTeste) return false;
    for (const PontoGuia& p : guia.pontos) {
        if (p.canal < 0 || p.canal >= kCanais) continue;
        const CanalPerfil& agora = emVigor.canais[static_cast<std::size_t>(p.canal)];
        const CanalPerfil& teste = doTeste->canais[static_cast<std::size_t>(p.canal)];
        // An optional point may stay off, but once on it must match like a required one.
        if (p.opcional && !agora.ligado) continue;
        if (!agora.ligado || agora.acoplamento != teste.acoplamento || agora.ponta != teste.ponta ||
            agora.inverter != teste.inverter)
            return false;
    }
    // Only the fuel pump test also demands a minimum time base.
    return guia.tipo != guiaBombaDeCombustivel || emVigor.time_div >= doTeste->time_div;
}

}  // namespace nucleo
