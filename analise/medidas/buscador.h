#pragma once
#include <cstdint>
#include <memory>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/tendencia.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "nucleo/tarefa.h"

namespace nucleo {

// Busca incremental de falhas sobre um canal de um trecho do histórico: varreduras dentro
// de um orçamento de tempo e no máximo uma busca em segundo plano de cada vez.
// Trecho, canal ou ajustes novos sobem a geração: um resultado de geração velha nunca é
// adotado. Só a thread da interface o usa; a busca trabalha sobre a própria cópia.
struct Buscador {
    // Resultado adotado de uma busca.
    using Feito = FeitoDaBusca;

    static constexpr double kIntervaloEntreBuscas = 0.3;  // s entre dois lançamentos
    static constexpr std::size_t kPulsosNaJanela = 40;   // a janela nunca busca menos pulsos

    explicit Buscador(double janela = 0.0) : janela(janela) {}
    // Espera a busca em andamento antes de soltar o resto.
    ~Buscador();
    Buscador(const Buscador&) = delete;
    Buscador& operator=(const Buscador&) = delete;

    // O passo de um quadro: colhe a busca que terminou, recomeça quando o trecho, o canal
    // ou os ajustes mudam, avança as varreduras por até orcamentoMs e lança uma busca
    // nova quando chegaram amostras. trecho pode ser nulo; agora é o relógio do tique em
    // segundos. true quando adotou um resultado novo nesta chamada.
    bool atualizar(const Historico& historico, const TrechoHist* trecho, const Escala& escala, std::int32_t canal,
                   const BuscaPerfil& busca, double agora, double orcamentoMs);

    // Esquece varreduras, resultado e cursores; a busca ainda em andamento chega com
    // geração velha e é descartada.
    void limpar();

    // A cópia que o lançamento faz dos pontos das varreduras (na thread da interface);
    // vazia antes de haver varredura.
    EntradaBusca entradaDaBusca(const TrechoHist& trecho) const;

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

private:
    void recomecar(std::uint64_t identidade, std::int32_t novoCanal, const BuscaPerfil& busca);
    void prepararVarreduras();
    // Avança as varreduras até alcançar o trecho ou o prazo; true quando alcançaram.
    bool varrer(const Historico& historico, const TrechoHist& t, const Escala& escala, double orcamentoMs);
};

}  // namespace nucleo
