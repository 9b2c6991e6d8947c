/*
 * Turns the trigger settings of a profile into a nucleo::Disparo, with the level in volts.
 */
#include "tela/disparo_do_perfil.h"

#include <algorithm>

namespace tela {

nucleo::Disparo disparoDoPerfil(const nucleo::Perfil& perfil) {
    const int k = std::clamp(perfil.disparo_canal, 0, nucleo::kCanais - 1);
    const nucleo::CanalPerfil& c = perfil.canais[static_cast<std::size_t>(k)];
    nucleo::Disparo d;
    d.canal = k;
    d.nivel = perfil.disparo_nivel_v;
    // With 0.1 volts per unit and 0.5 volts at zero, a level of 50 units becomes 50 * 0.1 + 0.5 =
    // 5.5 V.
    if (!c.unidade.empty()) d.nivel = d.nivel * c.volts_por_unidade + c.volts_no_zero;
    d.subida = perfil.disparo_subida;
    d.retencao = perfil.disparo_retencao_s;
    d.ponta = c.ponta;
    d.inverter = c.inverter;
    d.naFalha = perfil.disparo_na_falha;
    d.largura = perfil.disparo_largura;
    d.larguraS = perfil.disparo_largura_s;
    return d;
}

}  // namespace tela
