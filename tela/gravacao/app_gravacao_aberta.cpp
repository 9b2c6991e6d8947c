// Uma gravação longa aberta: o índice, a carga dos trechos em segundo plano, a vista
// dentro do trecho carregado e as marcas guardadas como tempos na nota da gravação.
#include "tela/app.h"
#include "tela/gravacao/marcas_da_gravacao.h"
#include "tela/gravacao/navegacao_da_gravacao.h"
#include "tela/gravacao/textos_gravacao.h"
#include "veiculos/anotacao.h"

namespace tela {

void App::abrirGravacao(const std::filesystem::path& pasta) {
    if (gravandoEmDisco()) {
        mensagem("Pare a gravação antes de abrir outra", true);
        return;
    }
    if (tarefaCarga.pendente()) {
        mensagem("Espere terminar de carregar", true);
        return;
    }
    // This recorder may still hold unsaved marks for the folder, so they are written and the
    // recorder released before the note is read.
    if (gravador && gravador->pasta() == pasta) {
        if (!gravador->estado().terminou) {
            mensagem("A gravação ainda está indo para o disco", true);
            return;
        }
        salvarMarcasDaGravacaoEmCurso();
        gravador.reset();
    }
    // The index stays local until it opens, so a failure leaves the recording already open as it
    // was.
    auto indice = std::make_unique<IndiceGravacao>();
    std::string erro;
    if (!indice->abrir(pasta, erro)) {
        mensagem("Não abriu: " + erro, true);
        return;
    }
    if (indice->deFora > 0) {
        mensagem(std::to_string(indice->deFora) + " parte(s) não puderam ser lidas e ficaram de fora", true);
    }
    indiceEmCarga = std::move(indice);
    carregarParte(0.0);
}

// Loads the stretch around a time in the background. An index waiting in indiceEmCarga marks a
// first load and takes precedence over the open recording. tempoPedido is kept because
// instalarCarga needs it to place the view.
void App::carregarParte(double tempo) {
    if (tarefaCarga.pendente()) return;
    const IndiceGravacao* indice = indiceEmCarga ? indiceEmCarga.get() : gravacaoAberta.get();
    if (!indice) return;
    tempoPedido = tempo;
    // The task owns a copy of the index, so resetting or moving the App's pointers while it runs
    // does not affect it.
    tarefaCarga.iniciar([indice = *indice, tempo, orcamento = opcoes.cargaMaxima, emVigor = disparoAtual(),
                         primeira = indiceEmCarga != nullptr] {
        return carregarTrecho(indice, tempo, orcamento, emVigor, primeira);
    });
}

// Takes the finished load and puts it in use. A first load also replaces the profile, file name
// and marks; a later one just changes the stretch within the same recording.
void App::instalarCarga() {
    nucleo::Colheita<CargaGravacao> colhida = tarefaCarga.colher();
    CargaGravacao carga = std::move(colhida.valor);
    // A failure of the task itself is passed on as the load error, so both kinds reach the same
    // message.
    if (!colhida.falha.empty()) carga.janela.erro = colhida.falha;
    if (!carga.janela.historico) {
        // Dropping the waiting index lets later loads use the recording that is already open, if
        // there is one.
        indiceEmCarga.reset();
        mensagem("Não abriu a gravação: " + carga.janela.erro, true);
        return;
    }
    // Noted now, because indiceEmCarga is moved away below and would then read as a later load.
    const bool primeira = indiceEmCarga != nullptr;
    if (primeira) {
        pararParaGravacaoAberta();
    } else if (!gravacaoAberta) {
        return;  // a gravação foi fechada enquanto carregava
    } else {
        // Must come before the swap: the marks in marcasDoArquivo belong to the old janelaGravacao
        // and need it to be turned back into recording times.
        salvarAnotacaoAberta();
    }
    // The history is taken out before the rest of carga.janela is moved into janelaGravacao.
    historicoDoArquivo = std::move(carga.janela.historico);
    disparadorDoArquivo = std::move(carga.disparador);
    janelaGravacao = std::move(carga.janela);
    if (primeira) {
        gravacaoAberta = std::move(indiceEmCarga);
        const nucleo::Captura& inicio = gravacaoAberta->partes.front().cabecalho;
        perfil = janelaGravacao.perfil;
        arquivoSimulado = inicio.simulado;
        caminhoDoArquivo = gravacaoAberta->pasta / "gravacao";
        nomeDoArquivo = "Gravação de " + textoDataHora(inicio.instante);
        linhasDoArquivo.clear();
        // Uma nota que existe e não se lê (grande demais, por exemplo) fica como está: nada
        // é gravado sobre ela.
        nucleo::Anotacao nota;
        std::string motivo;
        if (!nucleo::lerAnotacao(caminhoDoArquivo, nota, motivo))
            mensagem("As marcas da gravação não puderam ser lidas: " + motivo, true);
        marcasDaGravacaoAberta = std::move(nota.marcas);
        ordenarPorTempo(marcasDaGravacaoAberta);
    }
    marcasDoTrechoCarregado();
    limparEstadoDoSinal();
    irParaAmostra(amostraDaCarga(janelaGravacao, *historicoDoArquivo, disparadorDoArquivo, tempoPedido, primeira),
                  primeira);
}

// Rebuilds the visible marks from the full list, which holds times across the whole recording, for
// the window now loaded. The counter shows that the list was replaced.
void App::marcasDoTrechoCarregado() {
    marcasDoArquivo = marcasNoTrecho(janelaGravacao, marcasDaGravacaoAberta, marcasAnteriores);
    ++trocasDaListaDeMarcas;
}

// Folds the edits of the loaded stretch into the full list, then writes that list. The note is
// read again to keep its other fields; if it cannot be read, the short circuit skips the write and
// leaves the file as it is.
void App::salvarMarcasDaGravacao() {
    devolverMarcasDoTrecho(marcasDaGravacaoAberta, janelaGravacao, marcasDoArquivo);
    nucleo::Anotacao nota;
    std::string erro;
    const bool lida = nucleo::lerAnotacao(caminhoDoArquivo, nota, erro);
    nota.marcas = marcasDaGravacaoAberta;
    if (!lida || !nucleo::salvarAnotacao(caminhoDoArquivo, nota, erro))
        mensagem("As marcas NÃO foram salvas: " + erro, true);
}

// Moves the view directly when the time lies in the loaded stretch, and otherwise starts a load
// that moves it on arrival. Requests made during a load are dropped.
void App::irParaTempoDaGravacao(double tempo) {
    if (!gravacaoAberta || tarefaCarga.pendente()) return;
    const double t = tempoNaGravacao(*gravacaoAberta, tempo);
    std::uint64_t amostra = 0;
    if (!janelaGravacao.amostraDoTempo(t, amostra)) {
        carregarParte(t);
        return;
    }
    restaurarJanela();
    irParaAmostra(amostra, false);
}

void App::irParaMarcaDaGravacao(int direcao) {
    const double agora = janelaGravacao.tempoDaAmostra(amostraDaVista);
    // Searches the full list, so the neighbouring mark may lie outside the loaded stretch and
    // trigger a load. Without a neighbour in that direction the view stays where it is.
    if (const std::optional<double> t = tempoDaMarcaVizinha(marcasDaGravacaoAberta, agora, direcao))
        irParaTempoDaGravacao(*t);
}

}  // namespace tela
