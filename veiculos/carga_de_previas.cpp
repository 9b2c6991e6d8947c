/*
 * Runs one decoding task per file, keyed by path. A finished task holds its slot until it is
 * collected, so results left waiting hold back new starts.
 */
#include "veiculos/carga_de_previas.h"

namespace tela {

bool CargaDePrevias::comecar(const std::filesystem::path& arquivo, bool foraDaVez) {
    if (!decodificar_) return false;
    if (tarefas_.count(arquivo) != 0) return true;
    if (!foraDaVez && tarefas_.size() >= kDecodificacoesJuntas) return false;
    // The decoder and the path are captured by copy, so the task does not depend on this object or
    // on the caller's argument.
    tarefas_[arquivo].iniciar([decodificar = decodificar_, arquivo] {
        Pronta p;
        p.arquivo = arquivo;
        p.ok = decodificar(arquivo, p.imagem);
        return p;
    });
    return true;
}

std::vector<CargaDePrevias::Pronta> CargaDePrevias::colher(std::size_t maximo) {
    std::vector<Pronta> prontas;
    for (auto t = tarefas_.begin(); t != tarefas_.end() && prontas.size() < maximo;) {
        if (!t->second.pronta()) {
            ++t;
            continue;
        }
        nucleo::Colheita<Pronta> c = t->second.colher();
        // A task without a value still yields an entry, with `ok` false and the path from the key.
        Pronta p = c.valeu ? std::move(c.valor) : Pronta{};
        p.arquivo = t->first;
        prontas.push_back(std::move(p));
        t = tarefas_.erase(t);
    }
    return prontas;
}

}  // namespace tela
