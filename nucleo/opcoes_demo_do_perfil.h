#pragma once
#include "nucleo/opcoes_demo.h"
#include "nucleo/perfil.h"

namespace nucleo {

// O que a fonte de demonstração simula para o perfil: a escolha do menu (`o`) com os
// sinais que os canais e a análise do perfil pedem.
OpcoesDemo opcoesDemoDoPerfil(const Perfil& p, OpcoesDemo o);

}  // namespace nucleo
