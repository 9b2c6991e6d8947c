#pragma once
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <new>
#include <string>
#include <utility>
#include <vector>

// Uma tarefa em segundo plano: o futuro do resultado e a geração em que ela começou.
// Só a thread que a lançou a consulta e colhe, sem nunca esperar; um resultado de
// geração velha é descartado e uma tarefa que lança dá uma falha, não relança.
namespace nucleo {

// O que a colheita de uma tarefa terminada traz.
template <class T>
struct Colheita {
    bool terminou = false;  // falso: não havia tarefa, ou ela ainda roda
    bool valeu = false;     // terminou sem falha e na geração pedida
    std::string falha;      // a tarefa lançou: "memória insuficiente" ou "erro inesperado"
    T valor{};              // o resultado, quando valeu
};

template <class T>
class Tarefa {
public:
    Tarefa() = default;
    // Um futuro obtido de outro jeito (pronto ou adiado), na geração dada.
    Tarefa(std::future<T> futuro, std::int32_t geracao = 0) : futuro_(std::move(futuro)), geracao_(geracao) {}

    // Começa o trabalho numa thread própria; a tarefa anterior, se havia, é esperada.
    template <class Trabalho>
    void iniciar(Trabalho&& trabalho, std::int32_t geracao = 0) {
        futuro_ = std::async(std::launch::async, std::forward<Trabalho>(trabalho));
        geracao_ = geracao;
    }

    // Começa o trabalho sem esperar a anterior: ela segue até o fim numa lista à parte, cujo
    // resultado se descarta; a colheita solta as que terminaram e a destruição espera as demais.
    template <class Trabalho>
    void substituir(Trabalho&& trabalho, std::int32_t geracao = 0) {
        if (futuro_.valid()) abandonadas_.push_back(std::move(futuro_));
        soltarAbandonadasProntas();
        iniciar(std::forward<Trabalho>(trabalho), geracao);
    }
    // Quantas tarefas substituídas ainda rodam.
    std::size_t abandonadas() const { return abandonadas_.size(); }
    void soltarAbandonadasProntas() {
        std::erase_if(abandonadas_, [](const std::future<T>& f) {
            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    }

    // Há uma tarefa cujo resultado ainda não foi colhido.
    bool pendente() const { return futuro_.valid(); }
    // Pendente e já terminada: a colheita não espera.
    bool pronta() const {
        return futuro_.valid() && futuro_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Espera a tarefa pendente terminar (roda aqui uma tarefa adiada).
    void esperar() const {
        if (futuro_.valid()) futuro_.wait();
    }
    std::int32_t geracao() const { return geracao_; }

    // Terminada: o resultado, que só vale na geração pedida, e a tarefa fica vazia.
    Colheita<T> colher(std::int32_t geracaoAtual) {
        Colheita<T> c;
        soltarAbandonadasProntas();
        if (!pronta()) return c;
        c.terminou = true;
        try {
            c.valor = futuro_.get();
            c.valeu = geracao_ == geracaoAtual;
        } catch (const std::bad_alloc&) {
            c.falha = "memória insuficiente";
        } catch (...) {
            c.falha = "erro inesperado";
        }
        return c;
    }
    // A colheita sem conferir a geração.
    Colheita<T> colher() { return colher(geracao_); }

private:
    std::future<T> futuro_;
    std::int32_t geracao_ = 0;
    std::vector<std::future<T>> abandonadas_;
};

}  // namespace nucleo
