#pragma once
#include "nucleo/disparador.h"
#include "nucleo/perfil.h"

namespace tela {

// Ajustes do disparo de um perfil: canal, nível em volts (da unidade do transdutor,
// quando há), borda, retenção, opções de pulso, ponta e inversão do canal.
nucleo::Disparo disparoDoPerfil(const nucleo::Perfil& perfil);

}  // namespace tela
