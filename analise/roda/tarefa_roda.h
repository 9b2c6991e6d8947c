#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/tarefa.h"

// A análise da roda da tela da roda em segundo plano: o trecho escolhido, copiado em
// pedaços que cabem num quadro, analisado numa tarefa de cada vez, no máximo a cada
// 0,25 s; um resultado de geração velha some.
namespace nucleo {

// Amostras copiadas por quadro: com as faltas de página de um vetor novo, abaixo de 1 ms
// (bench_roda, copiaDaRodaPorQuadro).
inline constexpr std::uint64_t kAmostrasDaRodaPorQuadro = std::uint64_t{1} << 20;
// Intervalo mínimo entre o começo de duas tarefas, em segundos.
inline constexpr double kIntervaloDaRoda = 0.25;

// Resultado de uma tarefa: a análise e de onde ela veio no histórico. O índice de um
// dente no histórico é primeiraAmostra + tempo x taxa.
struct ResultadoRoda {
    AnaliseRoda analise;
    std::uint64_t primeiraAmostra = 0;
    double taxa = 1.0;
    double duracao = 0.0;  // segundos analisados
    std::int32_t canal = 0;
    std::int32_t geracao = 0;  // das análises, quando a tarefa começou
};

// A entrada da tarefa, copiada na thread da interface. Os códigos são do dono da cópia,
// que só os reescreve depois de colher a tarefa.
struct EntradaRoda {
    std::shared_ptr<const std::vector<std::uint8_t>> codigos;
    std::uint64_t primeiraAmostra = 0;
    double taxa = 1.0;
    Escala escala;
    std::int32_t canal = 0;
    std::int32_t geracao = 0;
};

// O corpo da tarefa.
ResultadoRoda analisarEntradaRoda(const EntradaRoda& entrada);

struct IntervaloDeAmostras {
    std::uint64_t inicio = 0;
    std::uint64_t fim = 0;
};

// Os últimos periodo segundos do trecho g; com a vista parada, centrados na amostra da
// vista quando os dados deixam. Nunca antes da amostra mais velha guardada.
IntervaloDeAmostras trechoDaRoda(const Historico& h, const TrechoHist& g, double periodo, bool vistaParada,
                                 std::uint64_t amostraDaVista);

// Um pedaço de uma cópia em pedaços: até maximo amostras de [proxima, fim) do canal no fim
// de saida, e proxima anda. Falso, sem copiar, quando o resto já não está no histórico.
bool copiarPedaco(const Historico& h, int canal, std::uint64_t& proxima, std::uint64_t fim, std::uint64_t maximo,
                  std::vector<std::uint8_t>& saida);

// O vetor de uma cópia nova, vazio e com lugar para n códigos: o da cópia anterior, com as
// páginas já tocadas, quando nenhuma tarefa o segura mais.
void prepararVetorDaCopia(std::shared_ptr<std::vector<std::uint8_t>>& codigos, std::size_t n);

// A cópia em curso do trecho a analisar, do mais velho para o mais novo. O vetor dos
// códigos fica de uma cópia para a outra: sem páginas novas a cada trecho.
struct CopiaDaRoda {
    bool ativa = false;
    const Historico* historico = nullptr;
    std::uint64_t proxima = 0;
    std::uint64_t fim = 0;
    std::shared_ptr<std::vector<std::uint8_t>> codigos;
    EntradaRoda entrada;  // o resto da entrada
};

// Começa a cópia de [t.inicio, t.fim) do canal da entrada, sobre o vetor da cópia anterior.
void comecarCopiaDaRoda(CopiaDaRoda& copia, const Historico& h, IntervaloDeAmostras t, EntradaRoda entrada);
// Um pedaço a mais da cópia; verdadeiro quando ela acabou. Perde-se (inativa, sem códigos)
// com outro histórico, outra geração, ou quando o resto do trecho já saiu do anel.
bool continuarCopiaDaRoda(const Historico* h, std::int32_t geracao, CopiaDaRoda& copia);
// A entrada completa, com os códigos, para a tarefa; a cópia fica inativa.
EntradaRoda tirarEntradaDaRoda(CopiaDaRoda& copia);

// O que a tela da roda passa a cada quadro.
struct PedidoDaRoda {
    const Historico* historico = nullptr;
    const TrechoHist* trecho = nullptr;  // o mais novo seguindo; o da vista parada
    std::int32_t canal = 0;
    Escala escala;                       // a do canal no trecho
    double periodo = 4.0;
    bool vistaParada = false;            // vista posicionada e sem seguir
    std::uint64_t amostraDaVista = 0;
    std::int32_t geracao = 0;
    double agora = 0.0;                  // segundos do relógio monotônico
};

// Um quadro da tela: colhe a tarefa terminada (só vale na geração do pedido), continua
// a cópia em curso ou, passado o intervalo, começa a próxima. Sem trecho ou com o canal
// desligado nele, o resultado vazio entra na hora, sem tarefa.
void passoDaRoda(const PedidoDaRoda& pedido, Tarefa<ResultadoRoda>& tarefa, double& inicioDaTarefa,
                 CopiaDaRoda& copia, ResultadoRoda& resultado);

}  // namespace nucleo
