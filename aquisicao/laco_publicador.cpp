/*
 * Writes samples and events into shared rings, deriving positions from its own total and
 * numEventos. These are read from memory once, at construction, so two objects publishing at the
 * same time would overwrite each other's entries.
 */
#include "aquisicao/laco_publicador.h"

#include <algorithm>
#include <cstring>

#include "nucleo/protocolo_memoria.h"
#include "plataforma/atomico.h"
#include "plataforma/relogio.h"

namespace aquisicao {

Publicador::Publicador(nucleo::MemoriaAquisicao& m)
    : memoria(m), total(plataforma::lerAtomico(m.totalAmostras)), numEventos(plataforma::lerAtomico(m.numEventos)) {}

void Publicador::publicarAmostras(const Canais& canais, std::size_t n) {
    for (const auto& v : canais) n = std::min(n, v.size());
    // Input longer than the ring keeps its first samples, and total rises only by what is copied.
    n = std::min<std::size_t>(n, nucleo::amostrasPorAnel);
    if (n == 0) return;
    // The copy may wrap: in a ring of 8 with total 14 and n 5, a is 6, so 2 bytes go to the end
    // and 3 to the start.
    const std::size_t a = static_cast<std::size_t>(total & nucleo::mascaraAnel);
    const std::size_t primeiro = std::min<std::size_t>(nucleo::amostrasPorAnel - a, n);
    for (std::size_t c = 0; c < canais.size(); ++c) {
        std::memcpy(&memoria.aneis[c][a], canais[c].data(), primeiro);
        std::memcpy(&memoria.aneis[c][0], canais[c].data() + primeiro, n - primeiro);
    }
    total += n;
    plataforma::gravarAtomico(memoria.totalAmostras, total);
}

void Publicador::publicarEstado(nucleo::SituacaoAquisicao estado, std::string_view texto) {
    nucleo::publicarSituacao(memoria, estado, texto);
}

void Publicador::publicarEvento(double valor, nucleo::TipoEvento tipo, const nucleo::AjustesAquisicao& ajustes) {
    nucleo::EventoAquisicao e;
    e.posicao = total;
    e.valor = valor;
    e.instante = plataforma::instanteParede();
    e.tipo = tipo;
    e.ajustes = ajustes;
    std::memcpy(&memoria.eventos[numEventos & nucleo::mascaraEventos], &e, sizeof e);
    ++numEventos;
    plataforma::gravarAtomico(memoria.numEventos, numEventos);
}

}  // namespace aquisicao
