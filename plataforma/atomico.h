#pragma once
#include <atomic>
#include <type_traits>

// Acesso atômico a palavras comuns de uma memória mapeada entre processos.
// Leitura com aquisição, escrita com liberação: o que foi escrito antes de
// gravarAtomico fica visível a quem lê o mesmo valor com lerAtomico.
namespace plataforma {

template <class T>
T lerAtomico(const T& palavra) {
    static_assert(std::is_integral_v<T> && std::atomic_ref<T>::is_always_lock_free);
    return std::atomic_ref<T>(const_cast<T&>(palavra)).load(std::memory_order_acquire);
}

template <class T>
void gravarAtomico(T& palavra, T valor) {
    static_assert(std::is_integral_v<T> && std::atomic_ref<T>::is_always_lock_free);
    std::atomic_ref<T>(palavra).store(valor, std::memory_order_release);
}

// Soma e devolve o valor anterior.
template <class T>
T somarAtomico(T& palavra, T parcela) {
    static_assert(std::is_integral_v<T> && std::atomic_ref<T>::is_always_lock_free);
    return std::atomic_ref<T>(palavra).fetch_add(parcela, std::memory_order_acq_rel);
}

// Barreira completa entre acessos comuns (cópias de blocos) e palavras atômicas.
inline void barreira() { std::atomic_thread_fence(std::memory_order_seq_cst); }

}  // namespace plataforma
