/*
 * Computes the spectrum of a stretch of recorded codes without holding up the caller, which calls
 * avancar once per frame. Each call moves one step: collect a finished task, copy another chunk of
 * history, or start a copy if the request has changed. Only a complete copy goes to the background
 * task, and its result is collected on a later call.
 */
#include "analise/medidas/frequencias_em_segundo_plano.h"

#include <algorithm>
#include <utility>

#include "analise/roda/tarefa_roda.h"

namespace tela {

ResultadoEspectro calcularEspectroDosCodigos(const std::vector<std::uint8_t>& codigos, nucleo::Escala escala,
                                             double taxa, std::int32_t canal, std::uint64_t inicio) {
    std::vector<float> valores(codigos.size());
    std::transform(codigos.begin(), codigos.end(), valores.begin(),
                   [&](std::uint8_t c) { return static_cast<float>(escala.valor(static_cast<double>(c))); });
    ResultadoEspectro r;
    r.espectro = nucleo::calcularEspectro(valores, taxa, kPicosDoEspectro);
    r.canal = canal;
    r.inicio = inicio;
    r.fim = inicio + codigos.size();
    return r;
}

void CalculoDoEspectro::descartar() {
    copiando_ = false;
    // A task already running keeps the old number, so colher can tell its result is stale.
    ++geracao_;
}

// False means either more to copy or a copy given up; copiando_ stays true only in the first case.
bool CalculoDoEspectro::copiarPedaco(const nucleo::Historico& historico) {
    // O histórico andou além do começo que falta copiar, ou é outro: a cópia não vale.
    if (&historico != historico_ ||
        !nucleo::copiarPedaco(historico, copia_.canal, proxima_, copia_.fim, kCodigosDoEspectroPorQuadro, codigos_)) {
        copiando_ = false;
        return false;
    }
    return proxima_ >= copia_.fim;
}

void CalculoDoEspectro::avancar(const PedidoDoEspectro& pedido, const nucleo::Historico& historico, double agora,
                                ResultadoEspectro& resultado, double& hora) {
    if (tarefa_.pendente()) {
        // No new copy starts while a task is running, so there is at most one at a time.
        if (!tarefa_.pronta()) return;
        nucleo::Colheita<ResultadoEspectro> c = tarefa_.colher(geracao_);
        // Uma tarefa que lançou deixa o espectro vazio; uma de outro histórico, nada.
        if (c.valeu) {
            resultado = std::move(c.valor);
        } else if (!c.falha.empty()) {
            resultado = ResultadoEspectro{};
        }
    }
    if (copiando_) {
        if (!copiarPedaco(historico)) return;
        copiando_ = false;
        std::vector<std::uint8_t> codigos = std::move(codigos_);
        codigos_ = {};
        const PedidoDoEspectro p = copia_;
        // The task owns its codes and request, so later changes to the members cannot reach it.
        tarefa_.iniciar(
            [codigos = std::move(codigos), p] {
                return calcularEspectroDosCodigos(codigos, p.escala, p.taxa, p.canal, p.inicio);
            },
            geracao_);
        return;
    }
    if (agora - hora < kIntervaloDoEspectro) return;
    if (!pedido.valido || pedido.fim <= pedido.inicio) {
        resultado = ResultadoEspectro{};
        return;
    }
    const std::uint64_t fim = std::min(pedido.fim, pedido.inicio + kMaximoDoEspectro);
    // Compares the capped end, since that is what resultado.fim holds; an empty spectrum is tried
    // again after the interval.
    if (pedido.canal == resultado.canal && pedido.inicio == resultado.inicio && fim == resultado.fim &&
        !resultado.espectro.magnitudes.empty()) {
        return;
    }
    // Set only when a copy starts, so an unchanged or invalid request does not delay the next one.
    hora = agora;
    copia_ = pedido;
    copia_.fim = fim;
    historico_ = &historico;
    proxima_ = pedido.inicio;
    codigos_.clear();
    codigos_.reserve(fim - pedido.inicio);
    // Must precede the first chunk, because copiarPedaco clears it on failure.
    copiando_ = true;
    // O primeiro pedaço já neste quadro; a tarefa começa no quadro em que a cópia termina.
    copiarPedaco(historico);
}

}  // namespace tela
