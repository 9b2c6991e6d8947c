#pragma once
#include "tela/gravacao/indice_gravacao.h"

namespace tela {

// Fim de uma gravação longa aberta, em segundos de gravação; 0 sem partes.
inline double fimDaGravacao(const IndiceGravacao& gravacao) {
    if (gravacao.partes.empty()) return 0.0;
    const nucleo::Captura& ultima = gravacao.partes.back().cabecalho;
    const double duracao = ultima.taxa > 0.0 ? static_cast<double>(ultima.amostras) / ultima.taxa : 0.0;
    return ultima.parte.t0 + duracao;
}

}  // namespace tela
