#include <algorithm>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/perfil.h"

namespace nucleo {

// Os campos de disparo, modo rápido, limite de blocos e opções da demonstração
// ficam no padrão: quem monta o pedido de aquisição os completa.
AjustesAquisicao Perfil::ajustesAquisicao(bool rodando) const {
    static_assert(kCanais == canaisAquisicao);
    AjustesAquisicao a;
    for (int n = 0; n < kCanais; ++n) {
        const CanalPerfil& c = canais[n];
        a.canais[n] = {c.ligado ? 1 : 0, c.volt_div, c.zero, c.acoplamento};
    }
    // Com três ou quatro canais ligados o aparelho não desce de 500 us/div.
    a.baseTempo = baseDeTempoEfetiva();
    a.rodando = rodando ? 1 : 0;
    a.mapaDemo = mapaDemo();
    return a;
}

}  // namespace nucleo
