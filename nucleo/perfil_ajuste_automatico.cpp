/*
 * Copies a fixed list of fields one by one, so whatever is not listed, pre_disparo included, keeps
 * the value the destination already had.
 */
#include "nucleo/perfil.h"

namespace nucleo {

void Perfil::copiarVdivTempoDisparo(Perfil& destino) const {
    // Channels pair up by index, with no remapping between the two profiles.
    for (std::size_t c = 0; c < canais.size(); ++c) {
        destino.canais[c].volt_div = canais[c].volt_div;
        destino.canais[c].zero = canais[c].zero;
    }
    destino.time_div = time_div;
    destino.janela_s = janela_s;
    destino.disparo_modo = disparo_modo;
    destino.disparo_canal = disparo_canal;
    destino.disparo_nivel_v = disparo_nivel_v;
    destino.disparo_subida = disparo_subida;
    destino.disparo_na_falha = disparo_na_falha;
    destino.disparo_largura = disparo_largura;
    destino.disparo_largura_s = disparo_largura_s;
    destino.disparo_retencao_s = disparo_retencao_s;
}

}  // namespace nucleo
