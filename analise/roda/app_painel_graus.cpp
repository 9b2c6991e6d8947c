// O corpo do grupo "Graus do motor": os ajustes da escala de graus, as réguas de ângulo e
// os pulsos de cada canal no ciclo.
#include "analise/roda/painel_graus.h"
#include "analise/roda/tela_painel_graus.h"
#include "tela/app.h"

namespace tela {

namespace {

// Hands out pointers to what the App keeps and plain copies of the window limits, the channel and
// the preference. The copies age, so the state is built again for each drawing call.
EstadoDoPainelGraus estadoDoPainel(App& a) {
    EstadoDoPainelGraus e;
    e.perfil = &a.perfil;
    e.estadoDoMotor = &a.estadoEditoresMotor[kIdDoMotorNosGraus];
    e.cache = &a.cacheGraus;
    e.canalDoVirabrequim = a.canalDoVirabrequim();
    e.todaTela = a.pref_graus_toda_tela;
    e.inicioDaJanela = a.inicioDaJanela;
    e.fimDaJanela = a.fimDaJanela;
    e.reguasDeTempo = &a.reguasDeTempo;
    e.reguaT1 = &a.reguaT1;
    e.reguaT2 = &a.reguaT2;
    e.reguaPresaEm = &a.reguaPresaEm;
    e.prenderNasBordas = &a.prenderNasBordas;
    e.fonteNegrito = a.fonteNegrito;
    return e;
}

// Carries out what the panel asked for once its drawing call has returned. Ruler 0 is a real
// ruler, so a negative number stands for no request.
void atenderPedidos(App& a, const PedidosDoPainelGraus& p) {
    if (p.posicionarMarcas) a.posicionarMarcasGraus();
    if (p.reguaNoAngulo >= 0) a.reguaNoAngulo(p.reguaNoAngulo, p.angulo);
}

}  // namespace

void App::painelGraus() {
    PedidosDoPainelGraus pedidos;
    const bool comEscala = desenharAjustesDosGraus(estadoDoPainel(*this), pedidos);
    atenderPedidos(*this, pedidos);
    // Without a scale, the angle rulers and the channel pulses are not drawn.
    if (!comEscala) return;
    reguasDeAngulo();
    desenharPulsosDosCanais(estadoDoPainel(*this));
}

// Uses its own empty requests, so those already met by painelGraus are not carried out twice.
void App::reguasDeAngulo() {
    PedidosDoPainelGraus pedidos;
    desenharReguasDeAngulo(estadoDoPainel(*this), pedidos);
    atenderPedidos(*this, pedidos);
}

void App::posicionarMarcasGraus() {
    nucleo::posicionarMarcas(marcaGrausInicio, marcaGrausFim, inicioDaJanela, fimDaJanela);
}

std::string App::rotuloDoCanalDeFase(int canal) const { return nucleo::rotuloDoCanalDeFase(perfil, canal); }

}  // namespace tela
