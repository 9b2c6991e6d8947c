/*
 * Works out which profile, vertical scale and sample range apply to the signal in view, reading
 * only the view it is given. A segment's profile is found first; the channel scale then joins that
 * profile's probe and transducer with the V/div and zero recorded in the segment.
 */
#include "tela/vista_do_sinal.h"

#include <algorithm>

#include "nucleo/historico.h"
#include "nucleo/perfil.h"

namespace tela {

const nucleo::Perfil& perfilDoTrecho(const VistaDoSinal& v, const nucleo::TrechoHist& trecho) {
    const bool aoVivo = v.historicoAoVivo && v.historicoAoVivo->trechoDe(trecho.primeiro) == &trecho;
    const bool semVigentes = !v.perfisVigentes || v.perfisVigentes->empty();
    // The search below runs in two cases: live with past profiles listed, or a live segment
    // consulted while a file is open.
    if ((semVigentes || v.arquivo) && (!v.arquivo || !aoVivo)) return *v.perfil;
    if (v.perfisVigentes) {
        for (const PerfilVigente& p : *v.perfisVigentes) {
            // The first entry ending after the segment's start wins, so the list must run from
            // oldest to newest.
            if (p.ultima > trecho.primeiro) return p.perfil;
        }
    }
    return v.arquivo ? *v.perfilAoVivo : *v.perfil;
}

const nucleo::Perfil& perfilDaVista(const VistaDoSinal& v) { return v.trecho ? perfilDoTrecho(v, *v.trecho) : *v.perfil; }

nucleo::Escala escalaDoCanal(const VistaDoSinal& v, const nucleo::TrechoHist& trecho, int canal) {
    const auto c = static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1));
    const nucleo::CanalPerfil& p = perfilDoTrecho(v, trecho).canais[c];
    const nucleo::CanalAquisicao& gravado = trecho.ajustes.canais[c];
    return nucleo::escalaNoTransdutor(nucleo::escalaEmVolts(gravado.vdiv, gravado.zero, p.ponta, p.inverter),
                                      p.unidade, p.volts_por_unidade, p.volts_no_zero);
}

bool amostrasNaTela(const VistaDoSinal& v, std::uint64_t& primeira, std::uint64_t& fim) {
    const nucleo::TrechoHist* g = v.trecho;
    if (!g) return false;
    const double lo = static_cast<double>(std::max(g->primeiro, v.historico->primeiro()));
    const double hi = static_cast<double>(g->fim);
    const double vista = static_cast<double>(v.amostraDaVista);
    // Clamped while still double: a window reaching before sample zero is negative, which the
    // unsigned cast cannot represent.
    primeira = static_cast<std::uint64_t>(std::clamp(vista + v.inicioDaJanela * g->taxa, lo, hi));
    fim = static_cast<std::uint64_t>(std::clamp(vista + v.fimDaJanela * g->taxa, lo, hi));
    return primeira < fim;
}

const nucleo::TrechoHist* trechoEmVista(const VistaDoSinal& v) {
    const nucleo::Historico& h = *v.historico;
    if (!v.seguindo && v.vistaPosicionada) return h.trechoDe(v.amostraDaVista);
    return h.trechos().empty() ? nullptr : &h.trechos().back();
}

}  // namespace tela
