#include "analise/perfil/despacho_analise.h"

#include <array>

namespace nucleo {

namespace {

using enum CanaisExigidos;

constexpr std::array kLinhas = {
    // pulsos e sinais lineares
    LinhaDespacho{analiseFrequencia, a, nullptr},
    LinhaDespacho{analisePwm, a, nullptr},
    LinhaDespacho{analiseLinear, a, nullptr},
    LinhaDespacho{analiseEtanol, a, nullptr},
    LinhaDespacho{analiseLambda, a, nullptr},
    LinhaDespacho{analiseDuasTrilhas, aEB, nullptr},

    // comparação dos cilindros
    LinhaDespacho{analiseCompressao, a, nullptr},
    LinhaDespacho{analisePulsosPorCilindro, a, nullptr},

    // redes
    LinhaDespacho{analiseCan, aEB, nullptr},
    LinhaDespacho{analiseLin, a, nullptr},
    LinhaDespacho{analiseLinhaK, a, nullptr},
    LinhaDespacho{analiseMut, a, nullptr},

    // carga
    LinhaDespacho{analiseOndulacao, a, nullptr},
    LinhaDespacho{analiseFasesDoGerador, a, nullptr},

    // resposta de sensores
    LinhaDespacho{analiseResolver, aBEC, nullptr},
    LinhaDespacho{analiseDetonacao, a, nullptr},
    LinhaDespacho{analiseRodaAbs, a, nullptr},
    LinhaDespacho{analiseSom, a, nullptr},

    // picos e faísca
    LinhaDespacho{analisePicos, a, nullptr},
    LinhaDespacho{analiseIgnicao, a, nullptr},

    // fechamento da agulha
    LinhaDespacho{analiseAgulha, a, nullptr},
};

// Cada tipo de 1 a 21 tem exatamente uma linha.
constexpr bool cadaTipoUmaVez() {
    std::array<int, totalDeAnalises> vezes{};
    for (const LinhaDespacho& l : kLinhas) {
        if (l.tipo <= analiseNenhuma || l.tipo >= totalDeAnalises) return false;
        ++vezes[static_cast<std::size_t>(l.tipo)];
    }
    for (int t = 1; t < totalDeAnalises; ++t)
        if (vezes[static_cast<std::size_t>(t)] != 1) return false;
    return true;
}
static_assert(cadaTipoUmaVez(), "cada tipo de análise precisa de uma linha, e só uma");

}  // namespace

const LinhaDespacho* linhaDaAnalise(int tipo) {
    for (const LinhaDespacho& l : kLinhas)
        if (l.tipo == tipo) return &l;
    return nullptr;
}

}  // namespace nucleo
