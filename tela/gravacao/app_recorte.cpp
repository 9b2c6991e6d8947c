/*
 * Cuts a stretch out of the open file or recording, on a background task. The window shows what
 * would be cut and returns a request; recortar checks the stretch, prepares names and notes while
 * the file is still open, closes it and hands its history to the task. On a later call of the
 * window, colherRecorte picks up the result, opens the file it names and shows the message. Checks
 * that can refuse the cut come before the file is closed, so a refusal leaves it on screen.
 */
#include <utility>

#include "nucleo/captura_historico.h"
#include "tela/app.h"
#include "tela/gravacao/janela_recorte.h"

namespace tela {

// Gives a half-open range, from de up to but not including ate. A live signal has no open file and
// gives false without touching the outputs.
bool App::trechoDoRecorte(std::uint64_t& de, std::uint64_t& ate) const {
    return historicoDoArquivo && tela::trechoDoRecorte(vistaDoSinal(), reguasDeTempo, reguaT1, reguaT2, de, ate);
}

void App::janelaRecorte() {
    // The finished task is collected first, so the window below is drawn with the file that the
    // cut may have opened.
    colherRecorte();
    DadosDaJanelaRecorte d;
    std::uint64_t de = 0, ate = 0;
    const nucleo::TrechoHist* g = trechoDaVista();
    d.temTrecho = g && trechoDoRecorte(de, ate);
    d.reguasDeTempo = reguasDeTempo;
    // Samples divided by the rate give seconds: 50,000 samples at 1,000,000 per second last 0.05
    // s. Without a stretch g may be null, so the rate is not read.
    d.duracao = d.temTrecho ? static_cast<double>(ate - de) / g->taxa : 0.0;
    d.gravacao = gravacaoAberta != nullptr;
    switch (desenharJanelaRecorte(recorte, d)) {
        case PedidoDaJanelaRecorte::nenhum: break;
        case PedidoDaJanelaRecorte::novoArquivo: recortar(false, d.gravacao && recorte.lixeiraDaGravacao); break;
        case PedidoDaJanelaRecorte::substituir: recortar(true, false); break;
    }
}

void App::recortar(bool substituir, bool lixeiraDaGravacao) {
    std::uint64_t de = 0, ate = 0;
    const nucleo::TrechoHist* g = trechoDaVista();
    if (!g || !trechoDoRecorte(de, ate)) {
        mensagem("Não há trecho para recortar", true);
        return;
    }
    // One cut at a time: the task holds a single result, and the previous one must be collected
    // before another starts.
    if (tarefaRecorte.pendente()) {
        mensagem("O recorte anterior ainda está sendo gravado", true);
        return;
    }
    const nucleo::Historico& h = historicoEmUso();
    // The last sample included is ate - 1. Both ends must fall in the same stretch, since an
    // interruption between them would break the count of time.
    if (h.trechoDe(de) != h.trechoDe(ate - 1)) {
        mensagem("Não foi possível recortar: o trecho passa por uma interrupção da gravação", true);
        return;
    }
    PedidoDeRecorte pedido;
    pedido.de = de;
    pedido.ate = ate;
    // The trigger stays at the sample in view if that lies inside the cut, or else moves to its
    // start. For a cut from 1000 to 5000, a view at 3000 keeps 3000 and a view at 5000 gives 1000.
    pedido.disparo = amostraDaVista >= de && amostraDaVista < ate ? amostraDaVista : de;
    pedido.perfil = perfilDoRecorte(perfil, de, ate, pedido.disparo, g->taxa);
    pedido.simulado = arquivoSimulado;
    pedido.gravacao = gravacaoAberta != nullptr;
    pedido.fonte = pedido.gravacao ? gravacaoAberta->pasta : caminhoDoArquivo;
    // The two options exclude each other: replacing applies to a plain file and the recycle bin
    // option to a recording, whatever the caller asked for.
    pedido.substituir = substituir && !pedido.gravacao;
    pedido.lixeiraDaGravacao = lixeiraDaGravacao && pedido.gravacao;
    std::string erro;
    // A replacement keeps its own path, so a name is looked for just when a new file is to be
    // made.
    if (!pedido.substituir && !nomeDoRecorte(pedido.fonte, pedido.gravacao, pedido.novo, erro)) {
        mensagem("O recorte NÃO foi salvo: " + erro, true);
        return;
    }
    // A anotação e as marcas pendentes vão para o disco antes de a nota do recorte ser lida.
    salvarAnotacaoAberta();
    const nucleo::Anotacao nota = notaDoRecorte(
        pedido.gravacao ? nucleo::Anotacao{} : nucleo::lerAnotacao(caminhoDoArquivo), marcasDoTrecho(de, ate, g->taxa));

    ServicosDoRecorte servicos;
    servicos.caminhoDaNota = nucleo::caminhoDaAnotacao;
    // With an empty note gravarNota stays unset, so the task has no note to write.
    if (!nota.vazia()) {
        servicos.gravarNota = [nota](const std::filesystem::path& captura, std::string& motivo) {
            return nucleo::salvarAnotacao(captura, nota, motivo);
        };
    }
    servicos.lixeira = mandarParaLixeira;

    // O arquivo fecha e o histórico dele vai para a tarefa, sem cópia: no lugar fica um
    // vazio, que o fechamento descarta.
    pedido.historico = std::move(historicoDoArquivo);
    historicoDoArquivo = std::make_unique<nucleo::Historico>(nucleo::bitsParaAmostras(0));
    fecharArquivo();
    tarefaRecorte.iniciar([pedido = std::move(pedido), servicos = std::move(servicos)] {
        return executarRecorte(pedido, servicos);
    });
    mensagem("Recortando...", false);
}

// Does nothing until the task has ended. A task that broke reports through falha; one that ran to
// its end brings its own message and says whether it is an error.
void App::colherRecorte() {
    nucleo::Colheita<ResultadoDoRecorte> c = tarefaRecorte.colher();
    if (!c.terminou) return;
    if (!c.falha.empty()) {
        mensagem("O recorte NÃO foi salvo: " + c.falha, true);
        return;
    }
    // Opened before the message is shown, so the result of the cut is the last thing said.
    if (!c.valor.abrir.empty()) abrirCaptura(c.valor.abrir);
    mensagem(c.valor.mensagem, c.valor.erro);
}

}  // namespace tela
