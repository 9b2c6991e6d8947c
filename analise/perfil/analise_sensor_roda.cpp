/*
 * Tells an active wheel sensor from a passive one by its voltage levels and judges each by its own
 * measure: the ratio between levels, or the peak-to-peak swing. Everything comes from one
 * measurement of the series, and without a frequency the analysis ends with a request to turn the
 * wheel.
 */
#include "analise/perfil/analise_sensor_roda.h"

#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

// Um sensor ativo nunca volta a zero: o nível baixo fica acima de 0,15 V e o mínimo perto de 0.
bool sensorAtivo(const MedidasCanal& m) {
    // A passive sensor swings around zero, so its minimum goes clearly negative and fails the
    // second test.
    return m.nivelBaixo > 0.15 && m.minimo > -0.1;
}

}  // namespace

void analisarSensorRoda(ResultadoAnalise& r, std::span<const double> serie, double taxa) {
    const MedidasCanal m = medirSerie(serie, taxa);
    const double f = m.frequencia;
    if (!(f > 0.0)) {
        r.titulo = "Sem sinal: gire a roda";
        r.dica = "Gire a roda com a mão, devagar e sempre na mesma velocidade.";
        return;
    }
    const bool ativo = sensorAtivo(m);
    r.adicionar(0, "Tipo", ativo ? "ativo (corrente 7/14 mA)" : "passivo (indutivo)", "");
    r.adicionar(0, "Frequência", textoHz(f), "");
    if (ativo) {
        // The ratio does not depend on the resistance that turns current into voltage: 1.4 V over
        // 0.7 V and 0.7 V over 0.35 V both give 2.
        const double razao = m.nivelBaixo > 0.0 ? m.nivelAlto / m.nivelBaixo : 0.0;
        r.adicionar(
            razao > 1.6 && razao < 2.5 ? 1 : 2, "Nível alto / baixo",
            formatarNumero(razao, 2) + " (" + textoVolts(m.nivelAlto, 2) + " / " + textoVolts(m.nivelBaixo, 2) + ")",
            "cerca de 2 (14 mA / 7 mA)");
        r.titulo = "Sensor ativo pulsando a " + textoHz(f);
    } else {
        const double picoAPico = m.maximo - m.minimo;
        r.adicionar(picoAPico > 0.1 ? 1 : 2, "Pico a pico", textoVolts(picoAPico, 2),
                    "cresce com a velocidade da roda");
        r.titulo = "Sensor passivo: " + textoVolts(picoAPico, 2) + " a " + textoHz(f);
    }
    // A diferença entre os períodos passa de meio período médio.
    if (m.maiorPeriodo > 0.0 && (m.maiorPeriodo - m.menorPeriodo) * f > 0.5) {
        // Multiplying by f expresses the gap in mean periods. At 100 Hz, periods of 8 and 14 ms
        // give 0.006 * 100 = 0.6 and add this row; regular periods add none.
        r.adicionar(2, "Regularidade", "períodos bem diferentes", "parecidos, com a roda em velocidade constante");
    }
}

}  // namespace nucleo
