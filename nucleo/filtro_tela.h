#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "nucleo/diferenca.h"

// Filtro da tela: duas médias móveis centradas em cascata (núcleo triangular) cujo
// comprimento segue o corte escolhido e a taxa do trecho. Só muda o que se vê: as
// medidas, o disparo, a busca e os arquivos usam sempre os códigos brutos.
namespace nucleo {

class Historico;
struct TrechoHist;

struct OpcaoFiltro {
    double corte;        // Hz; 0 sem filtro, -1 automático
    const char* rotulo;  // UTF-8
};

// As nove opções, na ordem dos combos "##filtro".
inline constexpr std::array<OpcaoFiltro, 9> opcoesFiltro = {{
    {0.0, "Sem filtro"},
    {-1.0, "Filtro automático"},
    {1000000.0, "Filtro mínimo: 1 MHz"},
    {100000.0, "Filtro levíssimo: 100 kHz"},
    {50000.0, "Filtro muito leve: 50 kHz"},
    {20000.0, "Filtro leve: 20 kHz"},
    {5000.0, "Filtro médio: 5 kHz"},
    {1000.0, "Filtro forte: 1 kHz"},
    {100.0, "Filtro máximo: 100 Hz"},
}};

// Meia largura n de cada média (2n + 1 amostras); 0 sem filtro.
int meiaLarguraDoFiltro(double corte, double taxa);
// Segundos cobertos pelas duas médias, (4n + 1) / taxa.
double duracaoDoFiltro(double corte, double taxa);
// Bits de resolução ganhos pela média do ruído.
double bitsGanhosNoFiltro(double corte, double taxa);
// Menor corte da tabela que passa 384 / janela; 0 quando nenhum serve.
double corteAutomatico(double janelaS);
// O corte que a tela usa com o filtro do canal: -1 segue a janela; outro valor negativo
// é sem filtro (0).
double corteEmVigor(double filtroHz, double janelaS);

// Códigos filtrados (escala 0..255) das amostras [primeiro, fim) do canal, limitadas
// ao trecho e ao que o histórico guarda; lê até 2n amostras além de cada ponta.
void copiarFiltrado(const Historico& historico, const TrechoHist& trecho, int canal, int n,
                    std::uint64_t primeiro, std::uint64_t fim, std::vector<float>& saida);
// A - B filtrado, em volts (pontas aplicadas, transdutores não), no mesmo intervalo.
void copiarDiferenca(const Historico& historico, const TrechoHist& trecho, const ParDiferenca& par, int n,
                     std::uint64_t primeiro, std::uint64_t fim, std::vector<float>& saida);

// Mínimo e máximo da curva filtrada por bloco de 64 amostras de um trecho, e por grupo de
// blocos inteiros: grupos[0][g] junta os blocos 8g a 8g + 7, grupos[1][g] os blocos 64g a
// 64g + 63. Uma janela longa passa pelos grupos e não por cada bloco.
struct BlocosFiltro {
    using MinMax = std::pair<float, float>;
    static constexpr std::uint64_t fatorDosGrupos = 8;

    std::uint64_t trecho = 0;  // primeiro índice do trecho (a chave)
    std::uint64_t inicio = 0;  // primeira amostra do primeiro bloco
    std::vector<MinMax> blocos;
    std::array<std::vector<MinMax>, 2> grupos;
};

struct PontoFiltro {
    std::uint64_t inicio = 0;
    float minimo = 0.0f;
    float maximo = 0.0f;
};

// Cache da curva filtrada de um canal (em códigos) ou do canal diferença (em volts),
// estendido um pouco a cada quadro dentro de um orçamento de tempo. Só a thread da
// interface o usa.
struct CacheFiltro {
    std::vector<BlocosFiltro> entradas;  // em ordem de trecho
    ParDiferenca par;
    bool diferenca = false;
    double corte = 0.0;
    std::uint64_t fimHistorico = 0;
    std::vector<float> trabalho;

    void prepararCanal(const Historico& historico, int canal, double corte, double orcamentoMs);
    void prepararDiferenca(const Historico& historico, const ParDiferenca& par, double corte, double orcamentoMs);
    // O canal não é usado pelo cache da diferença.
    void atualizar(const Historico& historico, int canal, double corte, double orcamentoMs);
    // Mínimo e máximo filtrados por balde de 'balde' amostras (alinhado ao índice absoluto).
    void pontos(const Historico& historico, const TrechoHist& trecho, int canal, std::uint64_t primeiro,
                std::uint64_t fim, std::uint64_t balde, std::vector<PontoFiltro>& saida);

private:
    void esvaziar();
    void filtrar(const Historico& historico, const TrechoHist& trecho, int canal, int n, std::uint64_t primeiro,
                 std::uint64_t fim);
};

}  // namespace nucleo
