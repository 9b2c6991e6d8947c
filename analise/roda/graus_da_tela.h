#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analise/roda/cache_graus.h"
#include "analise/roda/tarefa_roda.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/tarefa.h"

// A escala de graus da tela: pelas duas marcas na hora, pela roda fônica numa tarefa
// sobre a cópia do canal do virabrequim (copiada em pedaços por quadro). A escala
// guardada fica até a próxima chegar; uma de geração velha é descartada.
namespace nucleo {

// Mais amostras que isto não são analisadas de uma vez.
inline constexpr double kAmostrasDosGraus = 1600000.0;

// O trecho de amostras [primeira, ultima) a analisar pela roda, ou o erro.
struct IntervaloDosGraus {
    bool valido = false;
    std::string erro;
    std::uint64_t primeira = 0;
    std::uint64_t ultima = 0;
};

// A janela da vista (segundos relativos à amostra da vista) com as margens de antes
// (até 1 s) e de depois (até 0,4 s), dentro de [lo, hi].
IntervaloDosGraus intervaloDosGraus(std::uint64_t lo, std::uint64_t hi, double taxa, double inicioDaJanela,
                                    double fimDaJanela, std::uint64_t amostraDaVista);

// O que a tela passa a cada quadro.
struct PedidoDosGraus {
    const Historico* historico = nullptr;
    GrausPerfil ajustes;
    bool vistaPosicionada = false;
    std::uint64_t amostraDaVista = 0;
    double inicioDaJanela = 0.0;
    double fimDaJanela = 0.0;
    double marcaInicio = 0.0;
    double marcaFim = 0.0;
    std::int32_t canal = 0;  // do virabrequim
    Escala escala;           // a do canal no trecho da vista
};

// A análise em curso: a cópia, a tarefa e as chaves do que foi pedido.
struct GrausEmCurso {
    Tarefa<EscalaGraus> tarefa;
    CopiaDaRoda copia;
    CacheGraus pedido;  // chaves, ajustes e origem da escala pedida
    double taxa = 1.0;  // do trecho da escala guardada
    double taxaPedida = 1.0;
    std::int32_t geracao = 0;
};

// As chaves do pedido são as do cache.
bool mesmasChaves(const CacheGraus& c, const PedidoDosGraus& p);

// Um quadro: colhe a escala pronta, continua a cópia ou pede a escala das entradas
// novas; põe a origem da escala na vista de agora.
void passoDosGraus(const PedidoDosGraus& p, GrausEmCurso& emCurso, CacheGraus& cache);

// Ângulo de uma régua: contínuo ou no ciclo; falso sem escala.
bool anguloDaRegua(const CacheGraus& c, double tempoDaVista, bool noCiclo, double& angulo);
// Ângulo do rótulo de uma régua: o fim de um ciclo inteiro mostrado lê o ciclo, não 0.
bool anguloDoRotulo(const CacheGraus& c, double tempoDaVista, double& angulo);

// O ciclo único que a tela mostra: entre as marcas manuais ou, pela roda, o que contém a
// referência (o disparo, ou o meio da janela sem disparo). Nada com a escala em toda a tela.
void cicloDaTela(CacheGraus& c, bool todaTela, bool comDisparo, double inicioDaJanela, double fimDaJanela,
                 double marcaInicio, double marcaFim);

// Uma marca de grau: onde cai (segundos da vista) e o ângulo no ciclo.
struct MarcaDeGrau {
    double tempo = 0.0;
    double angulo = 0.0;
};

// As marcas a cada ciclo / partes graus em [esquerda, direita] (segundos da vista); um
// trecho com mais de 2000 marcas fica sem elas.
std::vector<MarcaDeGrau> marcasDeGraus(const CacheGraus& c, double esquerda, double direita);

}  // namespace nucleo
