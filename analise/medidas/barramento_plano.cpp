/*
 * Decides which samples of which channel to decode and later sends those codes to the right
 * decoder. planejarBarramento checks the view, picks the channel and trims the range, returning a
 * plan whose decodifica stays false if any step fails. The key in that plan carries the type,
 * range and inversion, and decodificarCodigos relies on it to treat the codes as planned.
 */
#include "analise/medidas/barramento_plano.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analise/medidas/barramento_can.h"
#include "analise/medidas/barramento_lin.h"
#include "analise/medidas/barramento_linha_k.h"
#include "nucleo/tipo_analise.h"

namespace tela {

bool analiseDeBarramento(int tipo) {
    return tipo == nucleo::analiseCan || tipo == nucleo::analiseLin || tipo == nucleo::analiseLinhaK ||
           tipo == nucleo::analiseMut;
}

double margemDoBarramento(int tipo) {
    switch (tipo) {
    case nucleo::analiseCan: return 0.001;
    // Longer than the 22 ms pause the K-line decoder must see before it accepts the first message.
    case nucleo::analiseLinhaK: return 0.06;
    case nucleo::analiseMut: return 0.03;
    default: return 0.02;
    }
}

PlanoDoBarramento planejarBarramento(const OrigemDoBarramento& o) {
    PlanoDoBarramento plano;
    const int tipo = o.analise.tipo;
    if (!analiseDeBarramento(tipo) || !o.trecho || !o.temJanela || o.primeira >= o.fim) return plano;
    const nucleo::TrechoHist& g = *o.trecho;
    if (!nucleo::taxaAceita(g.taxa)) return plano;
    const auto ligado = [&](int c) { return g.ajustes.canais[static_cast<std::size_t>(c)].ligado != 0; };

    int canal = std::clamp(o.analise.a, 0, nucleo::kCanais - 1);
    // CAN-L moves opposite to CAN-H, so falling back to channel b also flips the expected
    // polarity, recorded here for the key.
    bool canL = false;
    if (tipo == nucleo::analiseCan && !ligado(canal)) {
        const int b = std::clamp(o.analise.b, 0, nucleo::kCanais - 1);
        if (ligado(b)) {
            canal = b;
            canL = true;
        }
    }
    if (!ligado(canal)) return plano;

    // A taxa aceita mantém a margem bem abaixo do maior u64.
    const auto margem = static_cast<std::uint64_t>(std::floor(margemDoBarramento(tipo) * g.taxa));
    const std::uint64_t maisCedo = std::max(g.primeiro, o.maisAntiga);
    // Compared by adding the margin, not subtracting it: with primeira = 100 and a margin of 1000,
    // the subtraction would wrap below zero.
    std::uint64_t inicio = o.primeira > maisCedo + margem ? o.primeira - margem : maisCedo;
    // Ao vivo a leitura vai até a amostra mais nova: a vista só anda até onde ela chegou.
    const std::uint64_t folga = std::numeric_limits<std::uint64_t>::max() - o.fim;
    // The margin is limited to the room left above o.fim so that the sum can't overflow.
    std::uint64_t fim = o.aoVivo ? g.fim : std::min(g.fim, o.fim + std::min(margem, folga));
    // If fim lies below inicio, the unsigned difference wraps and also enters here. The steps
    // inside only narrow the range, so the check after them still rejects it.
    if (fim - inicio > kMaximoNoBarramento) {
        // Halving before adding avoids overflow. A window [2000000, 6000000) has its middle at
        // 4000000 and is cut to [3500000, 4500000).
        const std::uint64_t meio = o.fim / 2 + o.primeira / 2;
        inicio = std::max(inicio, meio - std::min(meio, kMaximoNoBarramento / 2));
        fim = std::min(fim, inicio + kMaximoNoBarramento);
    }
    if (inicio >= fim) return plano;

    plano.decodifica = true;
    plano.taxa = g.taxa;
    plano.chave.tipo = tipo;
    // Two inversions cancel: CAN-L on a channel already shown with negative gain is decoded as it
    // stands.
    plano.chave.invertido = canL != o.ganhoNegativo[static_cast<std::size_t>(canal)];
    plano.chave.primeiraDoTrecho = g.primeiro;
    plano.chave.canal = canal;
    plano.chave.inicio = inicio;
    plano.chave.fim = fim;
    return plano;
}

// The range is left out of the comparison on purpose: scrolling changes it without changing the
// source.
bool mesmaOrigem(const ChaveBarramento& a, const ChaveBarramento& b) {
    return a.tipo == b.tipo && a.canal == b.canal && a.invertido == b.invertido &&
           a.primeiraDoTrecho == b.primeiraDoTrecho;
}

LeituraBarramento decodificarCodigos(const ChaveBarramento& chave, std::vector<std::uint8_t> codigos, double taxa) {
    if (chave.invertido) {
        // Mirrors the 8-bit scale, so 0 becomes 255 and 100 becomes 155. The vector was received
        // by value, so the caller's copy is untouched.
        for (std::uint8_t& c : codigos) c = static_cast<std::uint8_t>(255 - c);
    }
    switch (chave.tipo) {
    case nucleo::analiseCan: return nucleo::decodificarCan(codigos, taxa);
    case nucleo::analiseLin: return nucleo::decodificarLin(codigos, taxa);
    case nucleo::analiseLinhaK: return nucleo::decodificarLinhaK(codigos, taxa, false);
    case nucleo::analiseMut: return nucleo::decodificarLinhaK(codigos, taxa, true);
    default: return {};
    }
}

}  // namespace tela
