/*
 * Keeps waiting saves in order of arrival and the destinations reserved for them.
 */
#include "tela/fila_de_salvamento.h"

namespace tela {

FilaDeSalvamento::~FilaDeSalvamento() {
    for (Pedido& p : pendentes_) {
        try {
            p.first();
        } catch (...) {
            // Fechando o programa: não há onde mostrar a falha.
        }
    }
}

void FilaDeSalvamento::liberar(const std::filesystem::path& destino) {
    // Erasing through the iterator removes one entry; erasing by value would also drop equal
    // reservations held by other saves.
    if (const auto it = reservados_.find(destino); it != reservados_.end()) reservados_.erase(it);
}

void FilaDeSalvamento::esperar(Tarefa tarefa, std::filesystem::path destino) {
    pendentes_.emplace_back(std::move(tarefa), std::move(destino));
}

std::optional<FilaDeSalvamento::Pedido> FilaDeSalvamento::retirar() {
    if (pendentes_.empty()) return std::nullopt;
    Pedido p = std::move(pendentes_.front());
    pendentes_.pop_front();
    return p;
}

}  // namespace tela
