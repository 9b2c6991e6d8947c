/*
 * Converts raw sample codes to volts and derives levels, frequency, duty cycle and period range
 * from them. The measurement first estimates the low and high levels from a histogram, then uses
 * them to set the thresholds of a small state machine that times rising and falling edges.
 * Positions are kept in fractional samples and only turned into seconds or hertz through the
 * sample rate.
 */
#include "sonda/medidas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "nucleo/escala.h"
#include "sonda/texto.h"

namespace sonda {

std::vector<double> voltsDoCanal(const fabricante::DllHantek& dll, int canal, std::size_t n, double ponta) {
    const auto& buffer = dll.buffers[std::size_t(canal)];
    n = std::min(n, buffer.size());
    // A biblioteca recebe 255 - zero como posição: esse código lê 0 V.
    const double zero = dll.ajustes.zero[std::size_t(canal)] - 255.0;
    // The 255 codes span 8 divisions, and the probe factor multiplies the result. At 50 mV/div
    // with a factor of 10, one code is 8 * 0.05 / 255 * 10, about 0.0157 V.
    const double voltsPorCodigo = 8.0 * nucleo::voltsPorDivisao(dll.ajustes.vdiv[std::size_t(canal)]) / 255.0 * ponta;
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = (zero + buffer[i]) * voltsPorCodigo;
    return v;
}

Medidas medir(const std::vector<double>& x, double taxa) {
    Medidas m;
    if (x.empty()) return m;
    const auto [menor, maior] = std::minmax_element(x.begin(), x.end());
    m.minimo = m.base = *menor;
    m.maximo = m.topo = *maior;
    const double faixa = m.maximo - m.minimo;
    // Uma ponta enorme dá volts infinitos: sem faixa finita não há níveis nem ciclos.
    if (!(faixa > 0.0) || !std::isfinite(faixa) || !(taxa > 0.0)) return m;

    // Níveis: o compartimento mais cheio de cada metade de um histograma de 64.
    std::array<std::size_t, 64> contagem{};
    std::array<double, 64> soma{};
    for (double v : x) {
        // Conferido antes de converter: um valor NaN cai no primeiro compartimento.
        const double posicao = (v - m.minimo) / faixa * 64.0;
        // The maximum itself gives position 64, one past the last bin, so everything from 63 up
        // goes to bin 63.
        const std::size_t k = !(posicao >= 0.0) ? 0 : posicao >= 63.0 ? 63 : std::size_t(posicao);
        ++contagem[k];
        soma[k] += v;
    }
    const auto baixo = std::max_element(contagem.begin(), contagem.begin() + 32) - contagem.begin();
    const auto alto = std::max_element(contagem.begin() + 32, contagem.end()) - contagem.begin();
    // Averaging the fullest bin gives the level where the signal rests, so a brief overshoot moves
    // minimo or maximo but not base or topo.
    if (contagem[baixo] > 0) m.base = soma[baixo] / double(contagem[baixo]);
    if (contagem[alto] > 0) m.topo = soma[alto] / double(contagem[alto]);

    // Ciclos entre subidas, com histerese de 20% da amplitude em volta do meio.
    const double meio = (m.topo + m.base) / 2.0;
    // With base 0 V and topo 5 V, meio is 2.5 and h is 1, so the state turns high above 3.5 V and
    // low below 1.5 V; noise between the two changes nothing.
    const double h = (m.topo - m.base) * 0.2;
    enum { desconhecido, emBaixo, emAlto } estado = desconhecido;
    double cruzamento = 0.0, primeiraSubida = 0.0, ultimaSubida = 0.0, tempoAlto = 0.0, somaAlto = 0.0;
    bool subiu = false;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // Linear interpolation of the point where the signal crosses the middle. Samples of 1 V
        // and 4 V around 2.5 V put it halfway between them. The latest crossing is kept until a
        // threshold confirms the edge.
        if ((meio > x[i - 1]) != (meio > x[i]))
            cruzamento = double(i - 1) + (meio - x[i - 1]) / (x[i] - x[i - 1]);
        if (estado == emAlto) {
            if (x[i] < meio - h) {
                estado = emBaixo;
                if (subiu) tempoAlto = cruzamento - ultimaSubida;
            }
        } else if (x[i] > meio + h) {
            // A rise counts only after a confirmed low, so a signal that starts high does not
            // produce a false first edge.
            if (estado == emBaixo) {
                if (subiu) {
                    const double periodo = (cruzamento - ultimaSubida) / taxa;
                    m.periodoMin = m.ciclos == 0 ? periodo : std::min(m.periodoMin, periodo);
                    m.periodoMax = std::max(m.periodoMax, periodo);
                    ++m.ciclos;
                    // High time is added only when the next rise closes the cycle, which keeps an
                    // unfinished last pulse out of the duty cycle.
                    somaAlto += tempoAlto;
                } else {
                    primeiraSubida = cruzamento;
                    subiu = true;
                }
                ultimaSubida = cruzamento;
            }
            estado = emAlto;
        } else if (x[i] < meio - h && estado == desconhecido) {
            estado = emBaixo;
        }
    }
    const double s = ultimaSubida - primeiraSubida;
    if (m.ciclos > 0 && s > 0.0) {
        // Whole cycles over the span between first and last rise: 3 cycles in 3000 samples at 1
        // MSa/s give 1000 Hz.
        m.frequencia = m.ciclos * taxa / s;
        m.ciclo = somaAlto / s;
    }
    return m;
}

std::string linhaDeMedidas(int canal, const Medidas& m) {
    return "  CH" + std::to_string(canal) + ": min " + fixo(m.minimo, 3) + " V, max " + fixo(m.maximo, 3) +
           " V, pp " + fixo(m.maximo - m.minimo, 3) + " V, amplitude " + fixo(m.topo - m.base, 3) + " V, base " +
           fixo(m.base, 3) + " V, freq " + fixo(m.frequencia, 3) + " Hz, ciclo " + fixo(m.ciclo * 100.0, 1) +
           "%, ciclos " + std::to_string(m.ciclos) + ", período " + fixo(m.periodoMin * 1e6, 2) + " a " +
           fixo(m.periodoMax * 1e6, 2) + " us\n";
}

}  // namespace sonda
