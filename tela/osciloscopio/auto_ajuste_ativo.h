#pragma once
#include "nucleo/perfil.h"
#include "nucleo/tarefa.h"
#include "tela/osciloscopio/auto_ajuste.h"

namespace tela {

// A análise do estágio do tempo feita em segundo plano, sobre uma cópia do ajuste.
struct TempoAnalisado {
    AutoAjuste ajuste{nucleo::Perfil{}, false};
    bool terminou = false;
};

// O ajuste automático em curso. Destruí-lo encerra o ajuste sem restaurar nada:
// o perfil em vigor nunca foi mudado, só o pedido enviado à aquisição.
struct AutoAjusteAtivo {
    AutoAjuste ajuste{nucleo::Perfil{}, false};
    nucleo::Perfil antes;  // o perfil no início, para notar um ajuste mudado pelo usuário
    double inicio = 0.0;   // segundos do relógio monotônico
    nucleo::Tarefa<TempoAnalisado> analise;
};

}  // namespace tela
