/*
 * Keeps a known signal with its own sample history and maps it onto the positions and time axis of
 * the chart. Both constructors end in iniciarEscalas, which takes the channel scales from the
 * profile and resets the transformations. Measuring goes from chart times to sample ranges, is
 * packed into a Medida, and is then computed by medirReferencia without the object itself. The
 * trigger sample is the origin of the time mapping, so moving it shifts what each chart time
 * refers to.
 */
#include "tela/gravacao/referencia.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analise/roda/rotacao.h"
#include "nucleo/captura_historico.h"
#include "tela/disparo_do_perfil.h"

namespace tela {

std::uint64_t amostraPresa(double posicao, std::uint64_t fim) {
    // The negated comparison also catches NaN, and the upper test runs before the cast, so only
    // values that fit are converted; 7.9 becomes 7.
    if (!(posicao > 0.0)) return 0;
    if (posicao >= static_cast<double>(fim)) return fim;
    return static_cast<std::uint64_t>(posicao);
}

Referencia::Referencia(const nucleo::Captura& captura, std::string nome_)
    : nome(std::move(nome_)),
      perfil(captura.perfil),
      simulado(captura.simulado),
      taxa(captura.taxa),
      instante(captura.instante),
      disparo(captura.disparo) {
    // Filled through a modifiable pointer first, because the member points to a const history.
    auto h = std::make_unique<nucleo::Historico>(nucleo::bitsParaAmostras(captura.amostras));
    std::array<const std::uint8_t*, nucleo::Historico::canais> codigos{};
    for (std::size_t c = 0; c < codigos.size(); ++c) {
        const bool temDados = !captura.dados[c].empty();
        // The enabled flag follows the data and not the stored profile. It must be settled before
        // ajustesAquisicao and iniciarEscalas read the profile, and an empty channel is passed as
        // a null pointer.
        perfil.canais[c].ligado = temDados;
        codigos[c] = temDados ? captura.dados[c].data() : nullptr;
    }
    h->novoTrecho(taxa, instante, nucleo::motivoArquivo, perfil.ajustesAquisicao(false));
    h->acrescentar(codigos, captura.amostras);
    historico = std::move(h);
    iniciarEscalas();
}

Referencia::Referencia(const nucleo::Captura& cabecalho, std::unique_ptr<nucleo::Historico> historico_,
                       std::string nome_)
    : nome(std::move(nome_)),
      perfil(cabecalho.perfil),
      simulado(cabecalho.simulado),
      taxa(cabecalho.taxa),
      instante(cabecalho.instante),
      historico(std::move(historico_)),
      disparo(cabecalho.disparo) {
    iniciarEscalas();
}

// The scales are copies, so a later change to `perfil` does not reach them unless this runs again.
void Referencia::iniciarEscalas() {
    for (std::size_t c = 0; c < escalas.size(); ++c) escalas[c] = perfil.canais[c].escala();
    reiniciarTransformacoes();
}

// Depends on the enabled flags being final. The trigger and `mostrar` are left as they are.
void Referencia::reiniciarTransformacoes() {
    deslocamentoTempo = 0.0;
    fatorTempo = 1.0;
    for (std::size_t k = 0; k < ajustes.size(); ++k) {
        ajustes[k] = AjusteCanal{perfil.canais[k].ligado ? static_cast<std::int32_t>(k) : -1, 1.0, 0.0};
    }
}

int Referencia::canalDaPosicao(int posicao) const {
    if (posicao < 0 || posicao >= nucleo::kCanais) return -1;
    const std::int32_t c = ajustes[static_cast<std::size_t>(posicao)].origem;
    if (c < 0 || c >= nucleo::kCanais || !perfil.canais[static_cast<std::size_t>(c)].ligado) return -1;
    return c;
}

nucleo::Escala Referencia::escalaDaPosicao(int posicao) const {
    const int c = canalDaPosicao(posicao);
    if (c < 0) return {};
    const nucleo::Escala& e = escalas[static_cast<std::size_t>(c)];
    const AjusteCanal& a = ajustes[static_cast<std::size_t>(posicao)];
    // Applies the position's adjustment on top of the channel's scale: (code x e.ganho +
    // e.deslocamento) x a.ganho + a.deslocamento. A channel with 0.02 and -1 under an adjustment
    // of 2 and 0.5 gives 0.04 and -1.5.
    return {e.ganho * a.ganho, e.deslocamento * a.ganho + a.deslocamento};
}

bool Referencia::trechoParaMedir(int posicao, double t1, double t2, std::uint64_t& de, std::uint64_t& ate) const {
    if (canalDaPosicao(posicao) < 0) return false;
    const std::uint64_t fim = historico->fim();
    // With rate 1000, trigger 500, fatorTempo 2 and no shift, times -0.5 and 1 become samples 250
    // and 1000. Sorting the times is enough to sort the samples because fatorTempo is positive.
    const std::uint64_t s = amostraPresa(amostraNoTempo(std::min(t1, t2)), fim);
    const std::uint64_t e = amostraPresa(amostraNoTempo(std::max(t1, t2)), fim);
    // The outputs are written only after this test, so a refused range leaves them untouched.
    if (s >= e || e - s > kMaximoMedidoNaReferencia) return false;
    de = s;
    ate = e;
    return true;
}

bool Referencia::medir(int posicao, double t1, double t2, nucleo::MedidasCanal& saida) const {
    std::array<bool, 4> so{};
    if (posicao < 0 || posicao >= nucleo::kCanais) return false;
    so[static_cast<std::size_t>(posicao)] = true;
    // Uses the same two steps as a background measurement, with a single position requested, so
    // both give the same result.
    const ResultadoMedicao r = medirReferencia(paraMedir(so, t1, t2));
    if (!r.medido[static_cast<std::size_t>(posicao)]) return false;
    saida = r.canais[static_cast<std::size_t>(posicao)];
    return true;
}

Referencia::Medida Referencia::paraMedir(const std::array<bool, 4>& posicoes, double t1, double t2) const {
    Medida m;
    // Sharing ownership keeps the samples alive for a task that outlasts this object.
    m.historico = historico;
    m.taxa = taxa;
    for (int k = 0; k < nucleo::kCanais; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // A skipped position keeps channel -1, which medirReferencia passes over. Once
        // trechoParaMedir succeeds the channel is known to be valid, so it can index `escalas`
        // below.
        if (!posicoes[i] || !trechoParaMedir(k, t1, t2, m.de[i], m.ate[i])) continue;
        m.canais[i] = canalDaPosicao(k);
        m.escalas[i] = escalas[static_cast<std::size_t>(m.canais[i])];
    }
    return m;
}

ResultadoMedicao medirReferencia(const Referencia::Medida& m) {
    ResultadoMedicao r;
    // One buffer serves the channels in turn, each copy being measured before the next.
    std::vector<std::uint8_t> codigos;
    for (std::size_t k = 0; k < m.canais.size(); ++k) {
        if (m.canais[k] < 0) continue;
        m.historico->copiarCanal(m.canais[k], m.de[k], m.ate[k], codigos);
        r.canais[k] = nucleo::medirCanal(codigos, m.taxa, m.escalas[k]);
        r.medido[k] = true;
    }
    return r;
}

bool Referencia::irParaDisparo(std::int32_t direcao) {
    disparador.atualizar(*historico, disparoDoPerfil(perfil), 0);
    std::uint64_t achado = 0;
    bool ok = false;
    if (direcao < 1) {
        // At trigger 0, `disparo - 1` would wrap to a huge unsigned value, so the guard comes
        // first. Searching from one sample before or after keeps the current trigger from being
        // found again.
        ok = disparo > 0 && disparador.ultimoAte(historico->primeiro(), disparo - 1, achado);
    } else {
        ok = disparador.primeiroEntre(disparo + 1, historico->fim(), achado);
    }
    if (ok) disparo = achado;
    return ok;
}

// Takes a channel of the reference, not a chart position, and so ignores the position adjustments.
double Referencia::rotacao(int canal) const {
    if (canal < 0 || canal >= nucleo::kCanais || !perfil.canais[static_cast<std::size_t>(canal)].ligado) return 0.0;
    return nucleo::rotacaoEm(*historico, canal, disparo, escalas[static_cast<std::size_t>(canal)]);
}

}  // namespace tela
