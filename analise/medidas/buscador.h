#pragma once
#include <cstdint>
#include <memory>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/tendencia.h"
#include "nucleo/perfil.h"
#include "nucleo/tarefa.h"

namespace nucleo {

// Busca incremental de falhas sobre um trecho do histórico: varreduras dentro de um
// orçamento de tempo e no máximo uma busca em segundo plano de cada vez.
struct Buscador {
    // Resultado adotado de uma busca.
    using Feito = FeitoDaBusca;

    explicit Buscador(double janela = 0.0) : janela(janela) {}
    // Espera a busca em andamento antes de soltar o resto.
    ~Buscador();
    Buscador(const Buscador&) = delete;
    Buscador& operator=(const Buscador&) = delete;

    // Esquece varreduras, resultado e cursores; a busca ainda em andamento chega com
    // geração velha e é descartada.
    void limpar();

    double janela = 0.0;  // segundos do fim do trecho a buscar; 0 = o trecho todo
    std::unique_ptr<Tendencia> varreduraDePulsos;
    std::unique_ptr<Tendencia> varreduraDaMinima;
    std::unique_ptr<Tendencia> varreduraDaMaxima;
    BuscaPerfil ajustes;
    std::int32_t canal = -1;
    std::uint64_t trecho = kSemTrecho;
    Feito feito;
    Tarefa<Feito> tarefa;
    std::int32_t geracao = 0;
    std::uint64_t fimLancado = 0;
    double ultimoLancamento = -100.0;
};

}  // namespace nucleo
