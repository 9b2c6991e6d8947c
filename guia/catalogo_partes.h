#pragma once
#include <vector>

#include "guia/catalogo_guias.h"

// As duas partes da montagem do catálogo: as entradas de base e as variantes de carro.
namespace nucleo {

// As 11 entradas de base, posição = tipo, com a garra e a variante já acertadas.
std::vector<Guia> guiasDeBase();

// Acrescenta as 7 variantes de carro, feitas de cópias das entradas de base.
void acrescentarVariantesDeCarro(std::vector<Guia>& catalogo);

}  // namespace nucleo
