// Controle da aquisição: fonte do sinal, aquisição nova, Rodar/Parar, Single, a
// escolha da demonstração e o disparo em vigor.

#include "nucleo/ligacao_aquisicao.h"
#include "tela/app.h"
#include "tela/disparo_do_perfil.h"
#include "tela/osciloscopio/auto_ajuste_ativo.h"

namespace tela {

// Every acquisition request in these methods leaves through here with an explicit profile. Without
// a link the call does nothing, so callers need not test for one.
void App::enviarPedido(const nucleo::Perfil& p, bool rodar) {
    if (ligacao) ligacao->enviarAjustes(montarPedidoAquisicao(p, rodar));
}

// Holds the request back while a file is open, because perfil then describes the file, and while
// an auto adjust runs.
void App::enviarPedidoAquisicao() {
    if (!historicoDoArquivo && !autoAjuste) enviarPedido(perfil, rodando);
}

void App::trocarFonte(bool demo) {
    pararGravacao("a fonte do sinal mudou");
    pararVigia("o sinal mudou");
    autoAjuste.reset();
    // A ligação antiga encerra o filho antes que a nova exista.
    ligacao.reset();
    historico->limpar();
    vistaPosicionada = false;
    sinalSimulado = demo;
    limparDerivadosDoSinal();
    quedasVistas = 0;
    perdasVistas = 0;
    reiniciosVistos = 0;

    ligacao = std::make_unique<nucleo::LigacaoAquisicao>(opcoes.pastaDoPrograma / "aquisicao", demo);
    if (ligacao->aberta()) {
        enviarPedido(perfil, rodando);
        return;
    }
    // The link that did not open is dropped, so later requests stop at the null test in
    // enviarPedido and the error state set below is what remains.
    ligacao.reset();
    estadoAquisicao = nucleo::EstadoAquisicao{};
    estadoAquisicao.estado = nucleo::SituacaoAquisicao::erro;
    estadoAquisicao.mensagem = "Memória insuficiente para a captura";
}

void App::novaAquisicao() {
    if (gravandoEmDisco()) {
        mensagem("Pare a gravação antes de começar uma aquisição nova", true);
        return;
    }
    if (sessaoGuia.emAndamento) {
        mensagem("Termine o teste guiado antes de começar uma aquisição nova", true);
        return;
    }
    // An empty history has nothing to lose, so the run starts without asking for confirmation.
    if (historico->fim() <= historico->primeiro()) {
        rodar(true);
        return;
    }
    pedirConfirmacao("Nova aquisição",
                     "O histórico guardado até agora será apagado, com as marcas, a busca e as tendências dele, e a "
                     "aquisição começa do zero.\nO que ainda não foi salvo se perde. Para só continuar somando ao "
                     "histórico, use Rodar.",
                     "Apagar e começar de novo", [this] { recomecarAquisicao(); });
}

void App::recomecarAquisicao() {
    // Closing the file may place the view on the last sample of the old live history, so this
    // comes before the erasing and the view reset below.
    fecharArquivo();
    autoAjuste.reset();
    historico->recomecar();
    perfisVigentes.clear();
    vistaPosicionada = false;
    aguardandoDisparoUnico = false;
    resultado = Resultado{};
    marcas.clear();
    limparDerivadosDoSinal();
    rodando = false;
    rodar(true);
    mensagem("Aquisição nova: o histórico de antes foi apagado", false);
}

void App::rodar(bool rodar) {
    autoAjuste.reset();
    // Closing the file restores the live profile, which the request at the end must carry. It also
    // reads rodando, so it runs before that changes.
    fecharArquivo();
    if (rodar) {
        // A run already in progress keeps its view position; only a start from stopped drops it.
        if (!rodando) vistaPosicionada = false;
        rodando = true;
        seguindo = true;
        restaurarJanela();
    } else {
        rodando = false;
        aguardandoDisparoUnico = false;
    }
    enviarPedido(perfil, rodar);
}

void App::disparoUnico() {
    rodar(true);
    // Taken after rodar, which closes the file and starts the run. It marks the end of the stored
    // signal: with samples up to 999 it holds 1000.
    amostraDoDisparoUnico = historico->fim();
    aguardandoDisparoUnico = true;
    vistaPosicionada = false;
    // No modo rápido o pedido passa a levar o disparo normal.
    if (modoRapido) enviarPedido(perfil, rodando);
}

void App::pararParaGravacaoAberta() {
    salvarAnotacaoAberta();
    autoAjuste.reset();
    // With a file already open, perfil belongs to that file and perfilAoVivo already holds the
    // live one, so it must not be overwritten.
    if (!historicoDoArquivo) perfilAoVivo = perfil;
    aguardandoDisparoUnico = false;
    rodando = false;
    // O filho continua vivo, parado.
    enviarPedido(perfilAoVivo, false);
    gravacaoAberta.reset();
    marcaDestacada = -1;
}

void App::escolherSimulacao(const nucleo::OpcoesDemo& opcoes_, bool oculto) {
    simulacao = opcoes_;
    defeitoSurpresa = oculto;
    enviarPedidoAquisicao();
}

nucleo::Disparo App::disparoAtual() const { return disparoDoPerfil(perfil); }

}  // namespace tela
