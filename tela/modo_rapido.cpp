/*
 * Chooses the sampling of a fast photo and then sizes the history that must hold the requested
 * seconds of them. The time base is found first, because its samples per photo set the photo rate,
 * and both together set the memory needed. Capacity is a power of two that grows until it is
 * enough or reaches a limit.
 */
#include "tela/modo_rapido.h"

#include <algorithm>
#include <cmath>

#include "nucleo/historico.h"

namespace tela {

namespace {

constexpr double kJanelaMinima = 1e-7;
constexpr double kJanelaMaxima = 0.001;
constexpr int kUltimoPasso = 23;
constexpr std::int32_t kAmostrasDoGrupo = 65024;
constexpr std::int32_t kMultiplo = 512;
constexpr int kBitsIniciais = 26;
constexpr int kBitsMaximos = 32;
constexpr double kFolga = 4000000.0;

// Nanossegundos por divisão do passo, exatos.
double nanossegundosPorDivisao(int passo) {
    constexpr double mantissas[] = {1.0, 2.0, 5.0};
    // The remainder picks the mantissa and the quotient the power of ten: step 7 gives 8 % 3 = 2
    // and 8 / 3 = 2, so 5 x 100 = 500 ns.
    double ns = mantissas[(passo + 1) % 3];
    for (int k = 0; k < (passo + 1) / 3; ++k) ns *= 10.0;
    return ns;
}

double taxaDoIntervalo(double microssegundos) {
    if (microssegundos <= 0.25) return 1e9;
    if (microssegundos <= 0.5) return 5e8;
    if (microssegundos <= 1.0) return 2.5e8;
    // Needs at least 2 us, or the floor would be zero. The ladder goes from 1 us straight to 2 us,
    // so no step falls between; 5 us gives 125e6 / 2 = 62.5e6.
    return 125e6 / std::floor(microssegundos / 2.0);
}

// Um pouco abaixo do produto, para que o ruído da vírgula não passe um múltiplo inteiro.
double amostrasDoProduto(double taxa, double segundos) { return taxa * segundos * (1.0 - 1e-12); }

}  // namespace

double segundosPorDivisao(int passo) { return nanossegundosPorDivisao(passo) * 1e-9; }

BaseDeTempoRapida baseDeTempoRapida(double janela, int canaisLigados) {
    const double w = std::clamp(janela, kJanelaMinima, kJanelaMaxima) * 1.25;
    // Three channels share the samples as four do.
    const int grupo = canaisLigados <= 1 ? 1 : canaisLigados == 2 ? 2 : 4;
    const std::int32_t maximo = kAmostrasDoGrupo / grupo;
    const double maisRapido = canaisLigados <= 1 ? 0.25 : canaisLigados == 2 ? 0.5 : 1.0;
    BaseDeTempoRapida b;
    for (int i = 0; i <= kUltimoPasso; ++i) {
        b.passo = i;
        b.taxa = taxaDoIntervalo(std::max(maisRapido, nanossegundosPorDivisao(i) / 1000.0));
        // Stops at the first step whose photo fits, which is the fastest usable rate. One channel
        // with a 100 us window needs 125 us: 1e9 gives 125000 samples, too many, and step 7 at 5e8
        // gives 62500, rounded up below to 123 blocks of 512, or 62976.
        if (amostrasDoProduto(b.taxa, w) <= maximo) break;
    }
    const double blocos = std::ceil(amostrasDoProduto(b.taxa, w) / kMultiplo);
    const double amostras = std::clamp(blocos * kMultiplo, static_cast<double>(std::min(4096, maximo)),
                                       static_cast<double>(maximo));
    b.amostras = static_cast<std::int32_t>(amostras);
    return b;
}

PlanoModoRapido planejarModoRapido(double janela, int canaisLigados, int fotosPorSegundoPedidas,
                                   int segundosDeFotos, double memoriaFisica) {
    PlanoModoRapido p;
    const BaseDeTempoRapida base = baseDeTempoRapida(janela, std::max(1, canaisLigados));
    p.amostrasPorFoto = static_cast<std::uint32_t>(base.amostras);
    const double alem = std::max(0.0, static_cast<double>(p.amostrasPorFoto) - 4096.0);
    // The divisor is milliseconds per photo: 8.7 at 4096 samples and 15.7 at 65024, about 115 and
    // 64 photos per second.
    p.fotosPorSegundo = 1000.0 / (alem * 7.0 / 60928.0 + 8.7);
    // A request can only lower the rate; zero or anything above the maximum keeps the computed
    // one.
    if (fotosPorSegundoPedidas >= 1 && fotosPorSegundoPedidas < p.fotosPorSegundo) {
        p.fotosPorSegundo = fotosPorSegundoPedidas;
    }
    const double segundos = std::max(0, segundosDeFotos);
    const double necessarios = segundos * p.fotosPorSegundo * p.amostrasPorFoto * 1.1 + kFolga;
    const double limite = std::min(8e9, memoriaFisica * 0.25);
    p.bitsCapacidade = kBitsIniciais;
    // Each doubling is checked against the limit before it is made, but the initial capacity is
    // not. With unknown memory the limit is 0 and the capacity stays at 26 bits.
    while (necessarios > std::ldexp(1.0, p.bitsCapacidade) && p.bitsCapacidade < kBitsMaximos &&
           std::ldexp(nucleo::Historico::bytesPorAmostra, p.bitsCapacidade + 1) <= limite) {
        ++p.bitsCapacidade;
    }
    const double capacidade = std::ldexp(1.0, p.bitsCapacidade);
    p.memoriaMB = limite / 1e6;
    p.necessariaMB = capacidade * nucleo::Historico::bytesPorAmostra / 1e6;
    // Leaves out the 10% margin used above, so a capacity that covers the need never reports a
    // shortage.
    p.segundosQueCabem = (capacidade - kFolga) / (p.amostrasPorFoto * p.fotosPorSegundo);
    p.falta = p.segundosQueCabem < segundos;
    const auto trechos = static_cast<std::uint64_t>(segundos * p.fotosPorSegundo * 1.2 + 500.0);
    p.maxTrechos = std::max<std::uint64_t>(6000, trechos);
    return p;
}

}  // namespace tela
