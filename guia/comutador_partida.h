#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "guia/corrente_partida.h"

// As ondinhas do comutador na fase firme da partida: a frequência pelo espectro médio, as ondinhas
// uma a uma, quantas fazem uma volta do induzido (as lâminas), o desenho por lâmina que mostra uma
// lâmina diferente, e a tabela que leva um tempo às lâminas contadas até ali.
namespace nucleo {

// A janela das ondinhas: de A, amostra do trecho, até min(A + 6 s, fim da fase firme).
struct EntradaComutador {
    std::span<const float> correntes;       // ampères, polaridade corrigida
    std::span<const std::uint8_t> codigos;  // os códigos das mesmas amostras
    double taxa = 0.0;
    std::uint64_t primeira = 0;           // A
    std::span<const double> compressoes;  // tempos das compressões, segundos desde o início do trecho
};

// Uma ondinha: de uma subida pelo zero até a seguinte.
struct IntervaloOndinha {
    double intervalo = 0.0;  // amostras
    double amplitude = 0.0;  // ampères de pico a pico
    bool recortado = false;  // há código 0 ou 255 perto dela
    bool valido = false;     // sem recorte e de duração plausível
};

// Preenche os campos do comutador de a (menos amostragemBaixa, que é de quem chama) e devolve a
// tabela de lâminas: o tempo de cada subida pelo zero e as lâminas contadas até ela; vazia sem
// ondinhas.
TabelaDePosicoes analisarComutador(const EntradaComutador& entrada, AnaliseCorrentePartida& a);

// A frequência das ondinhas na soma dos espectros (faixas de passo Hz), procurada de 300 Hz até
// min(taxa / 8, 8000 Hz): a maior faixa, quando passa de 4 vezes a mediana da busca; 0 sem ela.
double frequenciaDoComutador(std::span<const double> somas, double passo, double taxa);

// Contagens, frequências e amplitude (de 20 válidas), lâminas e desenho por lâmina (das sequências
// de 80 válidas seguidas) a partir das ondinhas em ordem.
void medirOndinhas(std::span<const IntervaloOndinha> ondinhas, double taxa, AnaliseCorrentePartida& a);

// A lâmina pela correlação de cada retardo (índice = retardo, 2..40): o mais forte, ou o menor
// divisor dele que chega a 0,85 da força; 0 quando o mais forte fica abaixo de 0,3.
std::int32_t lamelasPelaCorrelacao(std::span<const double> correlacoes);

// Quantas lâminas cada ondinha passa: 1 na válida; na outra, a duração dela sobre a média das
// válidas mais perto (até 2 antes, até 4 ao todo), arredondada, ao menos 1.
std::vector<double> passosDeLamela(std::span<const IntervaloOndinha> ondinhas);

}  // namespace nucleo
