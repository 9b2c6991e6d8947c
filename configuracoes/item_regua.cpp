/*
 * Holds the fixed table of graph lines whose colour can be chosen, and looks them up by index. The
 * table is constant, so the references returned stay valid for the whole run.
 */
#include "configuracoes/item_regua.h"

#include <array>

namespace tela {

namespace {

// The order must follow LinhaDaRegua, whose values index this array. A row too many does not
// compile, but a missing one would leave an empty last item, so kItensRegua, the enum and the
// table change together.
constexpr std::array<ItemRegua, kItensRegua> kTabela{{
    {"Réguas de tempo (T1 e T2)", "tempo", "As duas réguas verticais do grupo Réguas.", true},
    {"Réguas de ângulo (T1 e T2 com os graus)", "angulo",
     "As mesmas T1 e T2, quando os graus do motor estão ligados.", true},
    {"Réguas de tensão (V1 e V2)", "tensao", "As duas réguas horizontais do grupo Réguas.", false},
    {"Régua de limite", "limite", "A linha que avisa quando a onda passa do nível escolhido.", false},
    {"Nível do disparo", "disparo", "A linha do nível do disparo. No padrão, tem a cor do canal do disparo.",
     false},
    {"Instante do disparo", "instante", "A linha vertical do 0 s, onde o disparo aconteceu.", true},
    {"Escala de graus", "escala_graus", "As linhas e os números dos graus do motor.", true},
    {"Números dos cilindros", "cilindros", "As marcas Cil. 1, Cil. 2... na escala de graus.", true},
    {"Marcas manuais dos graus", "marcas_graus", "Início e fim, quando os graus vêm de duas marcas na tela.",
     true},
    {"Marcas (tecla N)", "marcas", "As marcas postas com a tecla N ou na gravação.", true},
}};

}  // namespace

const ItemRegua& itemRegua(int indice) {
    // The sign is tested before the conversion to size_t; -1 and 10 both fall back to row 0.
    return indice >= 0 && indice < static_cast<int>(kTabela.size()) ? kTabela[static_cast<std::size_t>(indice)]
                                                                     : kTabela[0];
}

}  // namespace tela
