/*
 * Connects the automation hooks to the App and the window. Each servir method checks whether its
 * work is due at the given time and then passes on the App's state line. Script steps become
 * injected input, while image requests only leave a path in capturaDeTelaPedida.
 */
#include "plataforma/janela.h"
#include "tela/app.h"
#include "tela/automacao.h"

// A ligação dos ganchos com a App e a janela.
namespace tela {

// An action that matches none of these names does nothing. The wheel takes its amount from y.
void executarPasso(const PassoRoteiro& passo, plataforma::Janela& janela, App& app) {
    const std::string& a = passo.acao;
    if (a == "mouse") janela.injetarMouse(passo.x, passo.y);
    else if (a == "aperta") janela.injetarBotao(0, true);
    else if (a == "solta") janela.injetarBotao(0, false);
    else if (a == "aperta2") janela.injetarBotao(1, true);
    else if (a == "solta2") janela.injetarBotao(1, false);
    else if (a == "roda") janela.injetarRoda(passo.y);
    else if (a == "png") app.capturaDeTelaPedida = std::filesystem::path(passo.argumento);
    else if (a == "texto") janela.injetarTexto(passo.argumento);
    else if (a == "tecla") janela.injetarTecla(passo.argumento);
}

void Automacao::servirMonitor(double agora, App& app) {
    if (!monitorDevido(agora)) return;
    PedidoDeImagem pedido = monitor(agora, app.linhaDeEstado());
    if (!pedido.imagem.empty()) app.capturaDeTelaPedida = std::move(pedido.imagem);
    if (!pedido.recusa.empty()) app.mensagem("Pedido de imagem recusado: " + pedido.recusa, true);
}

void Automacao::servirRelatorio(double agora, bool esgotado, const App& app) {
    if (relatorioDevido(agora, esgotado)) relatorio(agora, app.linhaDeEstado());
}

void Automacao::servirRoteiro(double agora, plataforma::Janela& janela, App& app) {
    // More than one step may be due in the same call. Each is recorded right after it runs, with
    // the state line read at that point.
    while (const PassoRoteiro* passo = proximoPasso(agora)) {
        executarPasso(*passo, janela, app);
        registrarPasso(*passo, app.linhaDeEstado());
    }
}

}  // namespace tela
