/*
 * Gives sources default behaviour: the stage is ignored, the status text empty, failures
 * unclassified.
 */
#include "aquisicao/fonte.h"

namespace aquisicao {

void Fonte::definirEtapa(std::int32_t) {}

const char* Fonte::identificacao() const { return ""; }

FalhaDeAbertura Fonte::falhaDaAbertura() const { return FalhaDeAbertura::outra; }

}  // namespace aquisicao
