// Graus nas réguas pela escala de graus da tela; a régua solta fica onde caiu.
#include "tela/app.h"

namespace tela {

bool App::grausDaRegua(double tempo, double& graus, int modo) const {
    return nucleo::anguloDaRegua(cacheGraus, tempo, modo != 0, graus);
}

bool App::grausNoInstante(double tempo, double& graus) const {
    return nucleo::anguloDoRotulo(cacheGraus, tempo, graus);
}

void App::bordaDePulsoDaRegua(int, double) {}

}  // namespace tela
