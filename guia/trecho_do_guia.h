#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/resultado_guia.h"

// O corte do trecho gravado de um teste guiado: o segmento do histórico que mais cobre o
// pedido, o fim limitado e os instantes dos eventos em segundos do trecho.
//
// Uso:
//     const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(historico, primeira, fim);
//     if (!r.achou) ...nada gravado...;
//     entrada.tempos = nucleo::temposDasMarcas(marcas, r.primeira, r.fim, r.taxa);
namespace nucleo {

// No máximo tantas amostras por canal vão para a avaliação.
inline constexpr std::uint64_t kMaximoDeAmostrasDoGuia = 40'000'000;

struct RecorteDoGuia {
    bool achou = false;
    std::size_t trecho = 0;    // posição do segmento em historico.trechos()
    std::uint64_t primeira = 0;
    std::uint64_t fim = 0;     // exclusivo, no máximo primeira + kMaximoDeAmostrasDoGuia
    double taxa = 1.0;
    bool interrompida = false; // mais de um segmento cobria o pedido
};

// O pedido começa no mínimo na primeira amostra guardada; empate fica com o segmento mais cedo.
RecorteDoGuia recortarTrecho(const Historico& historico, std::uint64_t primeira, std::uint64_t fim);

// Índices de amostra do histórico em segundos do trecho; os anteriores a ele ficam de fora e
// os posteriores ficam no fim dele.
std::vector<double> temposDasMarcas(const std::vector<std::uint64_t>& marcas, const RecorteDoGuia& recorte);
// Instantes da nota (segundos desde a primeira amostra do arquivo) em segundos do trecho; os
// não finitos e os anteriores ao trecho ficam de fora, os posteriores ficam no fim dele.
std::vector<double> temposDosCiclos(const std::vector<double>& ciclos, std::uint64_t primeiraDoArquivo,
                                    const RecorteDoGuia& recorte);

// Os códigos dos canais do catálogo: canal c vem do canal mapa[c] do aparelho quando ligado
// nos ajustes do segmento.
void copiarCanaisDoGuia(const Historico& historico, const RecorteDoGuia& recorte, const std::array<int, 4>& mapa,
                        EntradaGuia& entrada);

// A média dos códigos do canal nos últimos segundos do segmento mais novo (menos quando ele é
// mais curto), sobre no máximo pontos amostras espaçadas por igual; falso sem amostras ou com o
// canal desligado nele.
inline constexpr std::size_t kPontosDaMediaDoFim = 4096;
bool mediaDoFim(const Historico& historico, int canal, double segundos, double& media,
                std::size_t pontos = kPontosDaMediaDoFim);

}  // namespace nucleo
