/*
 * Turns the frequency of a flex-fuel sensor into an ethanol percentage and its pulse width into an
 * approximate temperature. Without a frequency it reports a missing signal and stops, since the
 * other readings depend on pulses. The grade and the title use the same outer limits, 45 and 170
 * Hz.
 */
#include "analise/perfil/analise_etanol.h"

#include <algorithm>
#include <string>

#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

// Larguras de pulso que o sensor usa para a temperatura (1 ms a -40 °C, 5 ms a 125 °C).
constexpr double kLarguraMinima = 0.0008;
// The limits are a little wider than the nominal 1 to 5 ms, so readings slightly beyond the
// temperature scale are still shown.
constexpr double kLarguraMaxima = 0.0055;

bool larguraDeTemperatura(double w) { return w > kLarguraMinima && w < kLarguraMaxima; }

}  // namespace

void analisarSensorEtanol(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    const MedidasCanal m = medirSerie(serie, taxa);
    const double f = m.frequencia;
    // Written as a negation so that a NaN frequency also counts as no signal.
    if (!(f > 0.0)) {
        r.titulo = "Sem sinal do sensor de etanol";
        r.dica = "Com a chave ligada, o fio de sinal deve pulsar entre 0 e 5 V. Deixe 50 ms ou mais na tela.";
        r.adicionar(3, "Frequência", "sem pulsos", "50 a 150 Hz");
        return;
    }
    // 50 Hz é gasolina pura, 150 Hz etanol puro
    const std::string etanol = formatarNumero(std::clamp(f - 50.0, 0.0, 100.0), 0);
    const int notaDaFrequencia = f < 45.0 ? 3 : f <= 155.0 ? 1 : f <= 170.0 ? 2 : 3;
    r.adicionar(notaDaFrequencia, "Frequência", textoHz(f), "50 Hz (gasolina pura) a 150 Hz (etanol puro)");
    r.adicionar(0, "Etanol no combustível", etanol + "%", "");

    // The low part of the pulse is preferred; the high part serves when the low one has an
    // impossible width. If neither fits, the test below omits the temperature.
    const double w = larguraDeTemperatura(m.pulsoBaixo) ? m.pulsoBaixo : m.pulsoAlto;
    if (larguraDeTemperatura(w)) {
        // A width of 3 ms gives (3 - 1) x 0.25 x 165 - 40 = 42.5 °C.
        const double temperatura = (w * 1000.0 - 1.0) * 0.25 * 165.0 - 40.0;
        r.adicionar(0, "Temperatura (aprox.)", formatarNumero(temperatura, 0) + " °C", "pela largura do pulso");
    }
    r.adicionar(m.nivelAlto > 4.0 && m.nivelAlto < 5.6 ? 1 : 2, "Nível alto", textoVolts(m.nivelAlto, 1),
                "cerca de 5 V");

    // From 155 to 170 Hz the grade is already 2, but the title still gives the percentage, held at
    // 100.
    if (f < 45.0)
        r.titulo = "Frequência baixa demais: fiação ou sensor";
    else if (f > 170.0)
        r.titulo = "Acima de 170 Hz: combustível contaminado (água) ou sensor com defeito";
    else
        r.titulo = "Combustível com cerca de " + etanol + "% de etanol";
}

}  // namespace nucleo
