#include <algorithm>
#include <chrono>
#include <exception>
#include <new>
#include <system_error>

#include "tela/app.h"

namespace tela {

void App::iniciarSalvamento(FilaDeSalvamento::Tarefa tarefa, std::filesystem::path destino) {
    filaDeSalvamento.reservar(destino);
    if (tarefaSalvamento.valid()) {
        filaDeSalvamento.esperar(std::move(tarefa), std::move(destino));
        return;
    }
    destinoDoSalvamento = std::move(destino);
    tarefaSalvamento = std::async(std::launch::async, std::move(tarefa));
}

void App::verificarSalvamento() {
    if (tarefaSalvamento.valid()) {
        if (tarefaSalvamento.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        std::string texto;
        try {
            texto = tarefaSalvamento.get();
        } catch (const std::bad_alloc&) {
            texto = "!Falha ao salvar: memória insuficiente";
        } catch (const std::exception&) {
            texto = "!Falha ao salvar: erro inesperado";
        }
        filaDeSalvamento.liberar(destinoDoSalvamento);
        destinoDoSalvamento.clear();
        recarregarArquivos = true;
        const bool erro = !texto.empty() && texto.front() == '!';
        mensagem(std::move(texto), erro);
    }
    if (std::optional<FilaDeSalvamento::Pedido> proximo = filaDeSalvamento.retirar()) {
        destinoDoSalvamento = std::move(proximo->second);
        tarefaSalvamento = std::async(std::launch::async, std::move(proximo->first));
    }
}

}  // namespace tela
