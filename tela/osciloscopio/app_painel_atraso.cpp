// O atraso entre canais no grupo "Réguas": o perfil e o atraso da última medição.
#include "tela/app.h"
#include "tela/osciloscopio/painel_atraso.h"

namespace tela {

void App::painelAtraso() { tela::painelAtraso(&perfil, &resultado.atraso, fonteNegrito); }

}  // namespace tela
