/*
 * Turns a pulse train into rows for frequency, period and levels, plus either the share of time
 * high or a PWM verdict. Levels and times come first from medirSerie. In PWM mode the levels are
 * refined from the samples and, if they moved, the times are measured again before anything is
 * reported. Without a frequency or enough swing, the analysis ends with a hint about the
 * connection.
 */
#include "analise/perfil/analise_frequencia.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

struct Niveis {
    double baixo = 0.0;
    double alto = 0.0;
};

// Níveis pelas medianas dos dois grupos (um valor a cada quatro), refeitas até seis
// vezes com o limiar no meio dos níveis achados.
Niveis refinarNiveis(std::span<const double> serie, Niveis niveis) {
    constexpr int kRodadas = 6;
    constexpr std::size_t kPasso = 4;
    // Starting from percentiles keeps a short spike out of the first threshold: with levels of 0
    // and 12 V and a 60 V spike in under 1% of the samples, it starts near 6 V instead of 30 V.
    const DoisPercentis extremos = doisPercentis(serie, 0.01, 0.99);
    double limiar = (extremos.alto + extremos.baixo) / 2;
    for (int rodada = 0; rodada < kRodadas; ++rodada) {
        std::vector<double> baixos;
        std::vector<double> altos;
        for (std::size_t i = 0; i < serie.size(); i += kPasso) (serie[i] < limiar ? baixos : altos).push_back(serie[i]);
        // A group with no values has no median, so the last good levels stay. In the first round,
        // as with a constant series, those are the levels passed in by the caller.
        if (baixos.empty() || altos.empty()) break;
        // Medians ignore a minority of odd values, so samples caught on an edge or a spike barely
        // move the level.
        niveis = {mediana(std::move(baixos)), mediana(std::move(altos))};
        const double proximo = (niveis.baixo + niveis.alto) / 2;
        if (proximo == limiar) break;  // a mesma divisão daria os mesmos níveis
        limiar = proximo;
    }
    return niveis;
}

double fracaoAbaixo(std::span<const double> serie, double limiar) {
    // The series must not be empty, since its size is the divisor. The caller gets here after a
    // frequency was found.
    const auto abaixo = std::count_if(serie.begin(), serie.end(), [&](double v) { return v < limiar; });
    return static_cast<double>(abaixo) / static_cast<double>(serie.size());
}

std::string porMinuto(double f) { return formatarNumero(f * 60.0, 0); }

}  // namespace

void analisarFrequenciaEPwm(ResultadoAnalise& r, std::span<const double> serie, double taxa, ModoPulsos modo) {
    constexpr std::size_t kMinimoParaRefinar = 16;
    MedidasCanal m = medirSerie(serie, taxa);
    Niveis niveis{m.nivelBaixo, m.nivelAlto};
    // With 16 values or fewer the levels from medirSerie are used unchanged.
    if (modo == ModoPulsos::pwm && serie.size() > kMinimoParaRefinar) {
        niveis = refinarNiveis(serie, niveis);
        // o pico ao desligar engana os níveis do histograma, e com eles os períodos
        if (niveis.baixo != m.nivelBaixo || niveis.alto != m.nivelAlto) {
            // The levels must be stored in m before remedirTempos receives it; otherwise the
            // frequency and periods would still belong to the old threshold.
            m.nivelBaixo = niveis.baixo;
            m.nivelAlto = niveis.alto;
            remedirTempos(serie, taxa, m);
        }
    }
    const double baixo = niveis.baixo;
    const double alto = niveis.alto;

    // The negated comparison also rejects a NaN frequency. A swing under 0.2 is treated as no
    // pulses even when a frequency was measured, and this exit keeps 1.0 / f below valid.
    if (!(m.frequencia > 0.0) || alto - baixo < 0.2) {
        r.titulo = "Sem pulsos na tela";
        r.dica = "Confira a ligação e deixe vários pulsos na tela.";
        r.adicionar(2, "Sinal", textoVolts(m.minimo, 2) + " a " + textoVolts(m.maximo, 2), "pulsos");
        return;
    }
    const double f = m.frequencia;
    r.adicionar(0, "Frequência", textoHz(f), "");
    r.adicionar(0, "Período", formatarTempo(1.0 / f), "");
    r.adicionar(0, "Por minuto", porMinuto(f), "");
    r.adicionar(0, "Nível baixo / alto", textoVolts(baixo, 2) + " / " + textoVolts(alto, 2), "");
    // Spread of the periods relative to the typical one: from 8 to 12 ms at 100 Hz it is 0.004 *
    // 100 = 0.4, above the 0.25 that triggers the warning at the end.
    const double variacao = m.maiorPeriodo > 0.0 ? (m.maiorPeriodo - m.menorPeriodo) * f : 0.0;

    // The on time is counted over the whole series, cut periods at the ends included: with levels
    // of 0.5 and 13.5 V, 300 of 1000 samples below 7 V give 30%.
    if (modo == ModoPulsos::pwm) {
        // a saída liga fechando para a massa: ligado é o tempo em baixo
        const double ligado = fracaoAbaixo(serie, (baixo + alto) / 2);
        r.adicionar(0, "Tempo ligado (em baixo)", textoPorcento(ligado), "");
        if (m.maximo > alto + 5.0)
            r.adicionar(0, "Pico ao desligar", textoVolts(m.maximo, 1), "normal em válvula (bobina)");
        // The low level is what remains across the closed output: 0.4 V gets grade 1, 1.5 V grade
        // 2, and 2 V or more grade 3.
        const int notaDaQueda = baixo < 1.0 ? 1 : baixo < 2.0 ? 2 : 3;
        r.adicionar(notaDaQueda, "Queda com a saída ligada", textoVolts(baixo, 2), "até 1 V");
        // A high level up to 6 V, such as a 5 V signal, gets no supply row, because the 11 to 15 V
        // range would not apply to it.
        if (alto > 6.0)
            r.adicionar(alto >= 11.0 ? 1 : 2, "Alimentação (nível alto)", textoVolts(alto, 1), "11 a 15 V");
        r.titulo = "PWM de " + textoHz(f) + ", ligado " + textoPorcento(ligado) + " do tempo";
    } else {
        r.adicionar(0, "% em alto", textoPorcento(m.cicloAlto), "");
        r.titulo = textoHz(f) + " (" + porMinuto(f) + " por minuto)";
    }
    // At least five periods are required, so that one odd period in a short stretch does not raise
    // the warning.
    if (variacao > 0.25 && m.periodos > 4)
        r.adicionar(2, "Regularidade", "período varia " + textoPorcento(variacao),
                    "estável, se a rotação estiver parada");
}

}  // namespace nucleo
