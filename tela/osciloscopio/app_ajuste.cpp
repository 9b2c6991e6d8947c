// Ajuste automático: cancelamento e supervisão a cada tique.
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

namespace tela {

namespace {

constexpr double kEsperaMaximaDoAjuste = 20.0;  // segundos sem terminar: o sinal não chegou

double agoraEmSegundos() { return static_cast<double>(plataforma::tiquesMs()) / 1000.0; }

// O usuário mudou algo que o pedido leva, ou a ponta ou a inversão de um canal.
bool ajusteMudado(const App& app, const nucleo::Perfil& antes) {
    if (!(app.montarPedidoAquisicao(app.perfil, app.rodando) == app.montarPedidoAquisicao(antes, true))) return true;
    for (std::size_t c = 0; c < app.perfil.canais.size(); ++c) {
        if (app.perfil.canais[c].ponta != antes.canais[c].ponta) return true;
        if (app.perfil.canais[c].inverter != antes.canais[c].inverter) return true;
    }
    return false;
}

}  // namespace

// Começar e desfazer ainda não existem: o botão só cancela o ajuste em curso.
void App::alternarAjuste() { cancelarAjuste(""); }

void App::desfazerAjuste() { podeDesfazerAjuste = false; }

void App::cancelarAjuste(const std::string& motivo) {
    if (!autoAjuste) return;
    autoAjuste.reset();
    if (motivo.empty()) mensagem("Ajuste cancelado", false);
    else mensagem("Ajuste cancelado: " + motivo, true);
    // O perfil em vigor não mudou: o pedido dele traz de volta os ajustes de antes.
    enviarPedido(historicoDoArquivo ? perfilAoVivo : perfil, rodando);
}

void App::passoAjuste() {
    if (!autoAjuste) return;
    if (vigia || testeGuiadoAtivo) cancelarAjuste("outra medição começou");
    else if (ajusteMudado(*this, autoAjuste->antes)) cancelarAjuste("um ajuste foi mudado");
    else if (agoraEmSegundos() - autoAjuste->inicio > kEsperaMaximaDoAjuste) cancelarAjuste("o sinal não chegou");
}

}  // namespace tela
