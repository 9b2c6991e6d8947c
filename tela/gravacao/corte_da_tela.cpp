/*
 * Turns what the screen shows into a standalone capture: it finds the visible samples, adds a
 * margin on both sides, limits the range to the stretch and copies it out with a profile that
 * matches the screen. Each way of failing has its own code, which the second function turns into
 * text.
 */
#include "tela/gravacao/corte_da_tela.h"

#include <algorithm>
#include <new>

#include "nucleo/captura_historico.h"
#include "nucleo/historico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

FalhaDoCorte separarSinalDaTela(const VistaDoSinal& vista, nucleo::Captura& captura) {
    const nucleo::TrechoHist* g = vista.vistaPosicionada ? vista.trecho : nullptr;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (!g || !amostrasNaTela(vista, a, b)) return FalhaDoCorte::semSinal;

    const nucleo::Historico& h = *vista.historico;
    // At 1 MS/s this is 2,000,000 samples. The cap keeps the conversion from double within the
    // integer's range.
    const auto m = static_cast<std::uint64_t>(std::min(kSegundosEmVoltaDoCorte * g->taxa, 1e15));
    const std::uint64_t lo = std::max(h.primeiro(), g->primeiro);
    const std::uint64_t s = std::max(lo, std::min(vista.amostraDaVista, a));
    // Taking the smaller distance avoids unsigned wrap: with s = 500, lo = 100 and m = 2000 the
    // cut starts at 100.
    const std::uint64_t de = s - std::min(m, s - lo);
    // The +1 keeps the trigger sample inside the half-open range even when it lies past the
    // visible end.
    const std::uint64_t ate = std::min(std::max(b, vista.amostraDaVista + 1) + m, g->fim);
    if (ate > de && ate - de > kMaximoDoCorte) return FalhaDoCorte::tempoDemais;

    nucleo::Perfil perfil = perfilDoTrecho(vista, *g);
    const double janela = vista.fimDaJanela - vista.inicioDaJanela;
    perfil.janela_s = janela;
    // A window from -0.02 to 0.08 s is 0.1 s long and gives 0.2; a trigger outside the window is
    // held at 0 or 1.
    perfil.pre_disparo = janela > 0.0 ? std::clamp(-vista.inicioDaJanela / janela, 0.0, 1.0) : 0.0;
    try {
        if (!nucleo::extrairCaptura(h, perfil, de, ate, vista.amostraDaVista, captura)) return FalhaDoCorte::naoSeparou;
    } catch (const std::bad_alloc&) {
        // Drops whatever was filled in before memory ran out.
        captura = nucleo::Captura{};
        return FalhaDoCorte::naoSeparou;
    }
    captura.simulado = vista.simulado;
    return FalhaDoCorte::nenhuma;
}

const char* mensagemDoCorte(FalhaDoCorte falha) {
    switch (falha) {
        case FalhaDoCorte::nenhuma: return "";
        case FalhaDoCorte::semSinal: return "Não há sinal na tela para salvar";
        case FalhaDoCorte::tempoDemais: return "Tempo demais na tela: diminua para salvar a referência";
        case FalhaDoCorte::naoSeparou: return "Não foi possível separar o sinal";
    }
    return "";
}

}  // namespace tela
