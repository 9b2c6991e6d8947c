/*
 * Turns a reference waveform, as it is currently drawn, into a mask, and gives the message for
 * each failure plus a text key for comparing the adjustments a mask was built from. The build sets
 * up the time grid, refuses a range with too many samples, feeds each shown channel into the
 * envelope and then derives the limits. The caller's pointer is written on success alone, so a
 * failed attempt leaves the previous mask in place.
 */
#include "tela/gravacao/mascara_da_referencia.h"

#include <cstdio>
#include <vector>

#include "tela/gravacao/referencia.h"

namespace tela {

FalhaDaMascara mascaraDaReferencia(const Referencia& r, double inicio, double fim, const nucleo::Disparo& disparo,
                                   const std::array<bool, 4>& ligadosNaTela, double folgaTempo,
                                   double folgaTensao, std::unique_ptr<Mascara>& saida) {
    auto m = std::make_unique<Mascara>(inicio, fim, disparo);
    // Stretching the time leaves fewer reference samples under the same span: a 1 s grid at
    // 1,000,000 samples/s with a factor of 2 needs 500,000.
    const double amostras = (m->fimGrade - m->inicioGrade) * r.taxa / r.fatorTempo;
    // Written as a negated comparison so that NaN is refused too, before any sample is copied.
    if (!(amostras <= static_cast<double>(kMaximoDeAmostrasDosLimites))) return FalhaDaMascara::tempoDemais;

    const std::uint64_t fimDaReferencia = r.historico->fim();
    const std::uint64_t s0 = amostraPresa(r.amostraNoTempo(m->inicioGrade), fimDaReferencia);
    const std::uint64_t s1 = amostraPresa(r.amostraNoTempo(m->fimGrade), fimDaReferencia);
    // Taken from the whole sample index s0, not from inicioGrade, so the envelope lines up with
    // the first sample really copied.
    const double primeiroTempo = r.tempoDaAmostra(static_cast<double>(s0));
    const double periodo = r.fatorTempo / r.taxa;
    bool algum = false;
    std::vector<std::uint8_t> codigos;
    for (int k = 0; k < nucleo::kCanais; ++k) {
        const int c = r.canalDaPosicao(k);
        if (!ligadosNaTela[static_cast<std::size_t>(k)] || c < 0) continue;
        // Two indices are in play: c selects the data inside the reference, while k is the screen
        // position that owns the envelope and the scale.
        r.historico->copiarCanal(c, s0, s1, codigos);
        m->acrescentarOnda(k, codigos, primeiroTempo, periodo, r.escalaDaPosicao(k));
        // A channel counts once its envelope holds something; being switched on is not enough.
        algum = algum || !m->referencia[static_cast<std::size_t>(k)].empty();
    }
    if (!algum) return FalhaDaMascara::semCanais;
    m->nome = "Da referência " + r.nome;
    m->simulado = r.simulado;
    m->construir(folgaTempo, folgaTensao);
    saida = std::move(m);
    return FalhaDaMascara::nenhuma;
}

const char* mensagemDaMascara(FalhaDaMascara falha) {
    switch (falha) {
        case FalhaDaMascara::nenhuma: return "";
        case FalhaDaMascara::tempoDemais: return "Tempo demais na tela: diminua para criar a máscara";
        case FalhaDaMascara::semCanais: return "A referência não tem os canais ligados na tela";
    }
    return "";
}

// Numbers carry six decimals, so smaller changes do not alter the key. Generation 3, a shift of
// 0.0015 s, factor 1 and trigger 1200 begin it as "3|0.001500|1.000000|1200", followed by origin,
// gain and offset for each position.
std::string assinaturaDaReferencia(std::int32_t geracao, const Referencia& r) {
    std::string texto = std::to_string(geracao);
    const auto numero = [&texto](char separador, double v) {
        char item[64];
        std::snprintf(item, sizeof item, "%c%.6f", separador, v);
        texto += item;
    };
    numero('|', r.deslocamentoTempo);
    numero('|', r.fatorTempo);
    texto += '|' + std::to_string(r.disparo);  // o disparo dela também muda o que se vê
    for (const Referencia::AjusteCanal& a : r.ajustes) {
        texto += '|' + std::to_string(a.origem);
        numero(',', a.ganho);
        numero(',', a.deslocamento);
    }
    return texto;
}

}  // namespace tela
