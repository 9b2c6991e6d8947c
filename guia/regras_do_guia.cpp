/*
 * Decides, from elapsed time alone, what a guided recording does in each frame: stage to simulate,
 * marks, key requests and end. Nothing is stored here, so the caller hands back the mark count and
 * the previous key request each time. The pump and the load test have their own step functions,
 * and the other types share a fixed duration.
 */
#include "guia/regras_do_guia.h"

#include <cmath>

#include "guia/catalogo_guias.h"

namespace nucleo {

const std::array<FaseDaCarga, kFasesDaCarga> fasesDaCarga{{
    {4.0, 2.0, "Espere", "Motor desligado, chave ligada.", etapaChaveLigada},
    {14.0, 5.0, "DÊ PARTIDA", "Quando pegar, deixe em marcha lenta.", etapaMarchaLenta},
    {11.0, 6.0, "ACELERE e segure", "Rotação média e firme, cerca de 4000 a 5000 rpm.", etapaAcelerado},
    {5.0, 2.0, "SOLTE o acelerador", "Deixe em marcha lenta até terminar.", etapaMarchaLenta},
}};

FaseNoTempo faseDaCargaNoTempo(double segundos, bool demo) {
    double resto = segundos;
    // Subtracts whole phases until the remainder goes negative. At 20 s outside the demo: 20 - 4 =
    // 16, 16 - 14 = 2, 2 - 11 = -9, so phase 2 with 9 s left. A remainder of exactly zero already
    // belongs to the next phase.
    for (std::size_t i = 0; i < fasesDaCarga.size(); ++i) {
        resto -= demo ? fasesDaCarga[i].segundosDemo : fasesDaCarga[i].segundos;
        if (resto < 0.0) return {static_cast<std::int32_t>(i), -resto};
    }
    return {static_cast<std::int32_t>(kFasesDaCarga), 0.0};
}

TemposDaBomba temposDaBomba(bool demo) { return demo ? TemposDaBomba{2.0, 4.0, 3.0} : TemposDaBomba{5.0, 8.0, 30.0}; }

std::int32_t etapaSemGravar(std::int32_t tipo, bool naMedicao) {
    if (!naMedicao) return etapaNenhuma;
    switch (tipo) {
        case guiaBateria:
        case guiaMotorDePartida:
        case guiaCarga: return etapaChaveLigada;
        case guiaBombaDeCombustivel: return etapaChaveDesligada;
        default: return etapaNenhuma;
    }
}

namespace {

// A primeira fase da carga dá a partida: 10 s (1 s na demonstração) de partida, depois marcha lenta.
constexpr double kSegundosDePartidaNaCarga = 4.0;

void passoDaBomba(double t, bool demo, std::size_t marcas, bool antes, PassoDaGravacao& p) {
    const TemposDaBomba b = temposDaBomba(demo);
    const double x = t - b.espera;
    p.etapa = etapaChaveDesligada;
    p.chaveLigada = x >= 0.0 && std::fmod(x, b.ciclo()) < b.ligada;
    if (p.chaveLigada) {
        p.etapa = etapaChaveLigada;
        // Zero-based number of the current key-on window. With a 38 s cycle, x = 40 gives 1, so a
        // mark is requested while fewer than two are stored; once the caller stores it, later
        // frames of the window ask for none.
        const double vez = std::trunc(x / b.ciclo());
        p.marcar = static_cast<double>(marcas) <= vez && marcas < static_cast<std::size_t>(TemposDaBomba::kVezesDaBomba);
    }
    p.bipe = p.chaveLigada != antes;
    p.terminar = t >= b.fim();
}

void passoDaCarga(double t, bool demo, std::size_t marcas, PassoDaGravacao& p) {
    const FaseNoTempo f = faseDaCargaNoTempo(t, demo);
    if (f.fase >= static_cast<std::int32_t>(kFasesDaCarga)) {
        p.etapa = etapaMarchaLenta;
        p.terminar = true;
        return;
    }
    // Phase 0 needs no mark, so the stored marks should equal the phase index.
    if (marcas < static_cast<std::size_t>(f.fase)) {
        p.marcar = true;
        p.alarme = true;
    }
    p.etapa = f.fase == 1 && f.restante > kSegundosDePartidaNaCarga ? etapaPartida
                                                                    : fasesDaCarga[static_cast<std::size_t>(f.fase)].etapa;
}

}  // namespace

PassoDaGravacao passoDaGravacao(std::int32_t tipo, double t, bool demo, std::size_t marcas, bool chaveLigada) {
    PassoDaGravacao p;
    p.chaveLigada = chaveLigada;
    if (tipo == guiaBombaDeCombustivel) {
        passoDaBomba(t, demo, marcas, chaveLigada, p);
        return p;
    }
    if (tipo == guiaCarga) {
        passoDaCarga(t, demo, marcas, p);
        return p;
    }
    // Cranking is simulated only strictly inside these windows; otherwise the default key-on stage
    // of PassoDaGravacao stands.
    if ((tipo == guiaBateria && t > 2.0 && t < 5.5) || (tipo == guiaMotorDePartida && t > 1.5 && t < 6.5))
        p.etapa = etapaPartida;
    p.terminar = t >= kSegundosDoTeste;
    return p;
}

bool gravacaoCancelada(bool arquivoAberto, bool simuladoAgora, bool simuladoNoComeco, std::uint64_t fimDoHistorico,
                       std::uint64_t primeira) {
    // A history end before the recording's first sample means the history restarted.
    return arquivoAberto || simuladoAgora != simuladoNoComeco || fimDoHistorico < primeira;
}

}  // namespace nucleo
