#pragma once
#include <cstdint>
#include <string>

#include "tela/osciloscopio/ondas_acumuladas.h"

namespace tela {

// O que o usuário pediu no grupo "Ondas acumuladas" neste quadro.
struct PedidoDasAcumuladas {
    bool alternar = false;  // a caixa "Mostrar (O)" mudou
    bool limpar = false;    // "Limpar##acum": recomeçar pela onda da tela
};

// Os valores de `acumulado_ondas` que o grupo oferece.
inline constexpr std::int32_t kQuantasOndas[] = {20, 100, 500, 2000};

// O corpo do grupo; `quantas` muda pela caixa de escolha. `comDisparo`: a vista está
// num disparo e o modo do disparo não é Livre.
PedidoDasAcumuladas painelOndasAcumuladas(bool ligado, std::int32_t* quantas, const OndasAcumuladas& ondas,
                                         bool comDisparo);

// "Esperando ondas", "1 onda" ou "N ondas em X s".
std::string textoDasOndasAcumuladas(const OndasAcumuladas& ondas);

}  // namespace tela
