/*
 * Ties one plotting context to its owner's lifetime, with one destruction for each creation.
 */
#include "tela/osciloscopio/estado_do_grafico.h"

#include "grafico/grafico.h"

namespace tela {

ContextoDoGrafico::ContextoDoGrafico() : contexto_(grafico::criarContexto()) {}

ContextoDoGrafico::~ContextoDoGrafico() { grafico::destruirContexto(contexto_); }

}  // namespace tela
