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

// A cópia em curso dos códigos do trecho, do mais velho para o mais novo, em pedaços de um
// quadro: o canal c do catálogo vem do canal mapa[c] do aparelho quando ligado no segmento.
struct CopiaDoGuia {
    bool ativa = false;
    const Historico* historico = nullptr;
    RecorteDoGuia recorte;
    std::array<int, 4> mapa{0, 1, 2, 3};
    std::uint64_t proxima = 0;
    std::int32_t tipo = 0;  // TipoGuia da avaliação
    EntradaGuia entrada;    // o resto já preenchido; os canais crescem a cada pedaço
};

// Por quadro, no máximo tantas amostras por canal (8 MB nos quatro canais).
inline constexpr std::uint64_t kAmostrasDaCopiaPorQuadro = 2'000'000;

enum class PassoDaCopia { continua, acabou, perdida };

// Começa a cópia sobre a entrada dada (canais esvaziados); a anterior, se havia, some.
void comecarCopiaDoGuia(CopiaDoGuia& copia, const Historico& historico, const RecorteDoGuia& recorte,
                        const std::array<int, 4>& mapa, EntradaGuia entrada, std::int32_t tipo);
// Mais um pedaço. Perdida (e inativa) quando o histórico em uso é outro ou o resto do trecho
// já saiu do anel; acabou deixa a entrada completa na cópia, inativa.
PassoDaCopia continuarCopiaDoGuia(CopiaDoGuia& copia, const Historico* emUso,
                                  std::uint64_t amostras = kAmostrasDaCopiaPorQuadro);

// A média dos códigos do canal nos últimos segundos do segmento mais novo (menos quando ele é
// mais curto), sobre no máximo pontos amostras espaçadas por igual; falso sem amostras ou com o
// canal desligado nele.
inline constexpr std::size_t kPontosDaMediaDoFim = 4096;
bool mediaDoFim(const Historico& historico, int canal, double segundos, double& media,
                std::size_t pontos = kPontosDaMediaDoFim);

}  // namespace nucleo
