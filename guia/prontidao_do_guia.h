#pragma once
#include "guia/catalogo_guias.h"
#include "nucleo/perfil.h"

namespace nucleo {

// Os canais estão como o teste precisa: sem arquivo aberto, com o perfil do teste, e cada
// ponto obrigatório ou ligado no perfil em vigor ligado com o acoplamento, a ponta e a inversão
// do perfil do teste; na bomba, a base de tempo pelo menos a do teste. Os pontos da entrada já
// estão nos canais do aparelho.
bool canaisProntos(const Guia& guia, const Perfil& emVigor, const Perfil* doTeste, bool arquivoAberto);

}  // namespace nucleo
