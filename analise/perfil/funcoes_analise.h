#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Contas que as análises do perfil dividem: médias por bloco, falhas curtas, picos
// raros, durações com histerese, diferença de séries e desvio padrão. Mediana e
// percentil são os de nucleo/estatistica.h.
namespace nucleo {

// Amostras em "segundos" à taxa dada, por baixo, pelo menos 1 (e no máximo o que cabe
// num size_t); taxa ou duração inválidas dão 1.
std::size_t amostrasEm(double segundos, double taxa);

// Dois percentis (as regras de nucleo/estatistica.h) de uma só cópia da série.
struct DoisPercentis {
    double baixo = 0.0;
    double alto = 0.0;
};
DoisPercentis doisPercentis(std::span<const double> serie, double fracaoBaixa, double fracaoAlta);

// Médias dos blocos inteiros [0, b), [b, 2b), ...; o bloco final incompleto fica de fora.
// Bloco 0 vale 1.
std::vector<double> mediasPorBloco(std::span<const double> serie, std::size_t bloco);

struct FalhasCurtas {
    std::int32_t quantidade = 0;
    double maior = 0.0;  // desvio com sinal da falha mais funda, na unidade da série
    double tempo = 0.0;  // segundos do começo da série até ela
};

// Quedas ou picos curtos (blocos de 0,5 ms) num sinal que varia devagar; degraus de
// verdade não contam.
FalhasCurtas acharFalhasCurtas(std::span<const double> serie, double taxa);

// Instantes (segundos) de eventos raros e grandes, a pelo menos 20 ms um do outro.
std::vector<double> acharPicosIsolados(std::span<const double> serie, double taxa);

enum class NivelMedido { baixo, alto };

// Durações (em amostras) das corridas no nível pedido, com limiares nivel ± histerese;
// a corrida antes da primeira troca e a que fica aberta no fim não entram.
std::vector<std::size_t> duracoesNoNivel(std::span<const double> serie, double nivel, double histerese,
                                         NivelMedido medido);

// Soma na ordem dividida pela contagem (a mesma conta da média de medirSerie); 0 vazia.
double mediaDaSerie(std::span<const double> serie);

// a[i] - b[i] no tamanho da menor.
std::vector<double> subtrairSeries(std::span<const double> a, std::span<const double> b);

// Valor eficaz da parte alternada (divide pela contagem); 0 vazia.
double desvioPadrao(std::span<const double> serie);

}  // namespace nucleo
