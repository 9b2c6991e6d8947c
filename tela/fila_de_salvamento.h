#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace tela {

// Salvamentos que esperam o que está rodando terminar, para que a interface nunca
// pare esperando. Cada um devolve o texto da mensagem ("!" no começo é falha).
// Os destinos ficam reservados até o salvamento terminar, para que dois salvamentos
// do mesmo segundo não escolham o mesmo nome.
class FilaDeSalvamento {
public:
    using Tarefa = std::function<std::string()>;
    using Pedido = std::pair<Tarefa, std::filesystem::path>;
    static constexpr std::size_t maximo = 4;
    // A mensagem de quem pede um salvamento com a fila cheia.
    static constexpr const char* textoCheia = "Ainda há arquivos sendo salvos: espere terminar e salve de novo";

    FilaDeSalvamento() = default;
    // O que ainda esperava roda aqui mesmo: nada do que foi pedido se perde ao fechar.
    ~FilaDeSalvamento();
    FilaDeSalvamento(const FilaDeSalvamento&) = delete;
    FilaDeSalvamento& operator=(const FilaDeSalvamento&) = delete;

    bool cheia() const { return pendentes_.size() >= maximo; }
    bool vazia() const { return pendentes_.empty(); }
    void reservar(const std::filesystem::path& destino) { reservados_.insert(destino); }
    void liberar(const std::filesystem::path& destino);
    bool reservado(const std::filesystem::path& destino) const { return reservados_.contains(destino); }
    void esperar(Tarefa tarefa, std::filesystem::path destino);
    // O mais antigo que esperava; o destino continua reservado.
    std::optional<Pedido> retirar();

private:
    std::deque<Pedido> pendentes_;
    std::multiset<std::filesystem::path> reservados_;
};

}  // namespace tela
