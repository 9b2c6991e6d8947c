#include "tela/osciloscopio/tema.h"

namespace tela {

void trocarTema(bool claro) { aplicarPaleta(claro); }

float escalaDaInterface() { return ImGui::GetIO().FontGlobalScale; }

}  // namespace tela
