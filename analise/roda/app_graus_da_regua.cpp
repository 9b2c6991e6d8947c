// Graus nas réguas: sem escala de graus na tela, nenhuma régua tem ângulo e a régua
// solta fica onde caiu.
#include "tela/app.h"

namespace tela {

bool App::grausDaRegua(double, double&, int) const { return false; }

bool App::grausNoInstante(double, double&) const { return false; }

void App::bordaDePulsoDaRegua(int, double) {}

}  // namespace tela
