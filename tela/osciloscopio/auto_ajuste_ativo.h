#pragma once
#include "nucleo/perfil.h"

namespace tela {

// O ajuste automático em curso. Destruí-lo encerra o ajuste sem restaurar nada:
// o perfil em vigor nunca foi mudado, só o pedido enviado à aquisição.
struct AutoAjusteAtivo {
    nucleo::Perfil antes;  // o perfil no início, para notar um ajuste mudado pelo usuário
    double inicio = 0.0;   // segundos do relógio monotônico
};

}  // namespace tela
