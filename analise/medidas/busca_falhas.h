#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "analise/medidas/falha.h"
#include "analise/medidas/tendencia.h"
#include "analise/roda/analise_roda.h"
#include "nucleo/perfil.h"

// Busca de falhas sobre os pulsos e os pontos de tensão de um canal: pura, sem estado,
// roda numa tarefa em segundo plano sobre a própria cópia da entrada. Tempos em
// segundos desde a primeira amostra do trecho.
namespace nucleo {

inline constexpr std::size_t kMaximoDeFalhas = 20000;
inline constexpr std::uint64_t kSemTrecho = ~std::uint64_t{0};  // nenhum trecho

struct ResultadoBusca {
    std::vector<Falha> falhas;  // em ordem de tempo, no máximo kMaximoDeFalhas
    std::uint64_t pulsos = 0;   // pulsos examinados
    double larguraTipica = 0.0;    // mediana das larguras
    double intervaloTipico = 0.0;  // mediana dos intervalos entre inícios
    std::int32_t dentesDaRoda = 0;  // posições por volta; 0 quando não foi lido como roda
    std::int32_t falhaDaRoda = 0;   // dentes que faltam na falha de referência
    bool cortado = false;           // havia mais falhas que kMaximoDeFalhas
    double firmeAte = 0.0;    // falhas de pulso depois disto ainda podem mudar
    double firmeDesde = 0.0;  // falhas de pulso antes disto não viram a vizinhança inteira
};

// O que a tarefa devolve: o resultado, o trecho e a geração para que foi feito.
struct FeitoDaBusca {
    ResultadoBusca resultado;
    std::uint64_t trecho = kSemTrecho;  // primeira amostra do trecho buscado
    bool pronto = false;
    std::int32_t geracao = 0;
};

// A entrada da tarefa, copiada na thread da interface.
struct EntradaBusca {
    std::vector<PulsoRoda> pulsos;  // em ordem de tempo
    std::vector<PontoTendencia> serieDaMinima;  // vazias quando o limite não é usado
    std::vector<PontoTendencia> serieDaMaxima;
    BuscaPerfil busca;
    double duracao = 0.0;            // segundos do trecho no lançamento
    std::uint64_t primeiroPulso = 0;  // não zero quando a lista foi cortada numa janela
    double taxa = 0.0;
    std::uint64_t trecho = kSemTrecho;
    std::int32_t geracao = 0;
};

// O corpo da tarefa: procurarFalhas sobre a entrada, mais o trecho e a geração.
FeitoDaBusca executarBusca(EntradaBusca entrada);

// A busca toda; tempoFinal é o fim dos dados.
ResultadoBusca procurarFalhas(const std::vector<PulsoRoda>& pulsos, double tempoFinal, double taxa,
                              const BuscaPerfil& busca, const std::vector<PontoTendencia>& serieDaMinima,
                              const std::vector<PontoTendencia>& serieDaMaxima);

// Ritmo de um sinal que não é roda fônica: acrescenta as falhas dos intervalos e marca
// cada pulso dado como "Pulso a mais".
std::vector<bool> falhasPorIntervalo(const std::vector<PulsoRoda>& pulsos, ResultadoBusca& resultado);

// O mesmo para uma roda fônica reconhecida, pela sua análise de dentes e voltas.
std::vector<bool> falhasDaRoda(const std::vector<PulsoRoda>& pulsos, const AnaliseRoda& roda,
                               ResultadoBusca& resultado);

// Uma falha por saída da faixa, alargada 5 ms de cada lado; direcao -1 para um limite
// de baixo, +1 para um de cima.
void falhasDeTensao(const std::vector<PontoTendencia>& serie, double limite, int direcao, std::int32_t tipo,
                    ResultadoBusca& resultado);

}  // namespace nucleo
