/*
 * Judges a knock sensor's answer to light taps by its peak-to-peak voltage, and adds the main
 * frequency when the spectrum yields one. Only the voltage decides the title; the frequency is
 * supporting information.
 */
#include "analise/perfil/analise_detonacao.h"

#include <algorithm>
#include <vector>

#include "analise/perfil/frequencias_do_sinal.h"
#include "analise/perfil/textos_analise.h"

namespace nucleo {

void analisarDetonacao(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    constexpr double kMenorResposta = 0.1;  // V de pico a pico
    // Só os extremos (os mesmos de medirSerie): os tempos dela custariam mais que o espectro.
    const auto [menor, maior] = std::minmax_element(serie.begin(), serie.end());
    // Both iterators are dereferenced without a test, so the series must not be empty.
    const double picoAPico = *maior - *menor;
    const bool responde = picoAPico > kMenorResposta;
    r.adicionar(responde ? 1 : 2, "Pico a pico", textoVolts(picoAPico, 2), "sobe ao bater perto do sensor");
    const std::vector<Pico> picos = frequenciasMaisFortes(serie, taxa);
    if (!picos.empty()) {
        const double f = picos.front().frequencia;
        // A frequency outside 3 to 25 kHz gets the neutral grade 0 rather than a warning: 7 kHz
        // gives 1 and 1 kHz gives 0.
        r.adicionar(f > 3000.0 && f < 25000.0 ? 1 : 0, "Frequência principal", textoHz(f), "5 a 15 kHz, típico");
    }
    r.titulo =
        responde ? "Sensor responde (" + textoVolts(picoAPico, 2) + ")" : "Sinal fraco: bata de leve perto do sensor";
    r.dica = "Com o motor parado, bata de leve no bloco perto do sensor: cada batida deve dar uma onda.";
}

}  // namespace nucleo
