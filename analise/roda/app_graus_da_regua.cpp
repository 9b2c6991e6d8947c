// Graus nas réguas pela escala de graus da tela: o ângulo de cada régua, a régua levada a
// um ângulo digitado e a régua solta presa na borda de pulso mais perto.
#include "analise/roda/painel_graus.h"
#include "tela/app.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// A régua solta pula para a borda a menos disto.
constexpr double kPixelsDaBorda = 12.0;

}  // namespace

bool App::grausDaRegua(double tempo, double& graus, int modo) const {
    return nucleo::anguloDaRegua(cacheGraus, tempo, modo != 0, graus);
}

bool App::grausNoInstante(double tempo, double& graus) const {
    return nucleo::anguloDoRotulo(cacheGraus, tempo, graus);
}

void App::reguaNoAngulo(int regua, double angulo) {
    double& t = regua == 0 ? reguaT1 : reguaT2;
    const nucleo::ReguaNoAngulo r = nucleo::reguaNoAngulo(cacheGraus, regua, t, angulo, inicioDaJanela, fimDaJanela);
    if (r.movida) {
        t = r.tempo;
        reguaPresaEm[static_cast<std::size_t>(regua == 0 ? 0 : 1)].clear();
    }
    if (!r.mensagem.empty()) mensagem(r.mensagem, false);
}

void App::bordaDePulsoDaRegua(int regua, double porPixel) {
    const std::size_t i = regua == 0 ? 0 : 1;
    reguaPresaEm[i].clear();
    if (!prenderNasBordas || !perfil.graus.ligado) return;
    const nucleo::BordaDaRegua b =
        nucleo::bordaMaisPerto(cacheGraus, i == 0 ? reguaT1 : reguaT2, kPixelsDaBorda * escalaDaInterface() * porPixel);
    if (!b.achou) return;
    (i == 0 ? reguaT1 : reguaT2) = b.tempo;
    reguaPresaEm[i] = b.texto;
}

}  // namespace tela
