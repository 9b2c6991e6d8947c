/*
 * Runs one save at a time. iniciarSalvamento starts the task, or queues it while another is
 * pending; verificarSalvamento must be called repeatedly to collect the result and start the next.
 * Each destination stays reserved from request to completion, so existeReferencia already sees its
 * name as taken.
 */
#include "tela/app.h"

namespace tela {

void App::iniciarSalvamento(FilaDeSalvamento::Tarefa tarefa, std::filesystem::path destino) {
    filaDeSalvamento.reservar(destino);
    if (tarefaSalvamento.pendente()) {
        filaDeSalvamento.esperar(std::move(tarefa), std::move(destino));
        return;
    }
    destinoDoSalvamento = std::move(destino);
    tarefaSalvamento.iniciar(std::move(tarefa));
}

void App::verificarSalvamento() {
    if (tarefaSalvamento.pendente()) {
        if (!tarefaSalvamento.pronta()) return;
        nucleo::Colheita<std::string> colhida = tarefaSalvamento.colher();
        // A leading '!' marks failure, whether added here or returned by the task; mensagem
        // removes it before display.
        std::string texto = colhida.falha.empty() ? std::move(colhida.valor) : "!Falha ao salvar: " + colhida.falha;
        filaDeSalvamento.liberar(destinoDoSalvamento);
        const bool erro = !texto.empty() && texto.front() == '!';
        const bool alarme = trechoDoVigiaGravado(destinoDoSalvamento, erro, texto);
        destinoDoSalvamento.clear();
        recarregarArquivos = true;
        mensagem(std::move(texto), erro || alarme);
        concluirEscritaDaReferencia();
    }
    if (std::optional<FilaDeSalvamento::Pedido> proximo = filaDeSalvamento.retirar()) {
        destinoDoSalvamento = std::move(proximo->second);
        tarefaSalvamento.iniciar(std::move(proximo->first));
    }
}

}  // namespace tela
