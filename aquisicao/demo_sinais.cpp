/*
 * Synthesizes the demonstration waveforms, a batch of time steps at a time. prepararModelo turns
 * the generator's settings into a ModeloDemo, and aplicarModelo wraps that model, the instants and
 * the outputs in a Passos, then runs either a writer picked from a table by model number or the
 * current variant. Writers first compute the sines, phases and exponentials they can share out
 * over the batch, then combine them step by step, add the supplied noise and overwrite their
 * outputs. Output A is rescaled last, so the writers and their noise work in the model's own
 * units. Nothing is carried over between batches here: each value follows from its own instant.
 */
#include "aquisicao/demo_sinais.h"

#include <array>
#include <cmath>
#include <numbers>

#include "aquisicao/demo_barramentos.h"
#include "aquisicao/demo_matematica.h"

namespace aquisicao {

namespace {

constexpr double doisPi = 2.0 * std::numbers::pi;

// There is no factor 1/2 in the exponent, so largura is the distance at which the pulse falls to
// 1/e, not a standard deviation: with centre 0.01 and largura 0.0012 it is worth 0.37 at 0.0112.
double sino(double x, double centro, double largura) {
    const double d = (x - centro) / largura;
    return expo(-d * d);
}

// Tensão do bico de injeção eletrônica (20 Hz, 3 ms aberto) com o pico de indução: descida
// é e^-((p - 0,003) / 0,00015).
double tensaoDoBico(double p, double pico, double descida) { return p < 0.003 ? 0.4 : 12.5 + pico * descida; }

// Bico diesel de solenoide: subida com reforço, retenção picada a 25 kHz e retorno negativo;
// retorno é e^-((a - b) / 4e-5).
double injecaoDiesel(double a, double b, double retorno) {
    // Here a is the time since the injection began and b its duration, both in seconds. A negative
    // a gives 0, so callers can simply subtract the start time from the phase.
    if (a < 0.0) return 0.0;
    // Falls in a straight line from 78 to 38 over the first 120 us.
    if (a < 1.2e-4) return 78.0 - 40.0 * a / 1.2e-4;
    // At 25 kHz the period is 40 us: 18 us at 46, then 22 us at 2.
    if (a < b) return fracao(25000.0 * a) < 0.45 ? 46.0 : 2.0;
    return -22.0 * retorno;
}

// Bico piezo: carga, patamar e descarga.
double injecaoPiezo(double a, double b) {
    // The discharge takes as long as the charge, 120 us, and reaches 0 exactly at b + 1.2e-4,
    // where this test takes over; beyond it the last formula would go negative.
    if (a < 0.0 || a > b + 1.2e-4) return 0.0;
    if (a < 1.2e-4) return 140.0 * a / 1.2e-4;
    if (a < b) return 140.0 - 8.0 * (a - 1.2e-4) / b;
    return 132.0 * (1.0 - (a - b) / 1.2e-4);
}

// Faísca no tamanho pequeno: primário/secundário é escolhido pela ponta.
double ignicao(const ModeloDemo& m, double p, double ruido) {
    // v is the bare shape: a peak of 8 settling at 1.5, then from 1.5 ms a 4 kHz ringing that
    // starts at 1 and decays, and 0 from 3.5 ms on.
    double v = 0.0;
    if (p < 0.0015)
        v = 1.5 * (1.0 - expo(-p / 3e-5)) + 8.0 * expo(-p / 1.5e-5);
    else if (p < 0.0035)
        v = expo(-(p - 0.0015) / 0.0006) * cosseno(doisPi * 4000.0 * (p - 0.0015));
    const double ponta = m.pontaA;
    double a = v;
    if (ponta >= 1000.0) {
        // The peak of 8 becomes 10000 here, before the scale of output A is applied.
        a = 1250.0 * v;
    } else if (ponta >= 100.0) {
        // The peak becomes 320 and the 1.5 plateau 60. The ringing then swings around 12, starting
        // at 42, and the level drops to 0.5 for the last 4 ms of the 0.15 s cycle.
        if (p < 0.0015) a = 40.0 * v;
        else if (p < 0.0035) a = 30.0 * v + 12.0;
        else if (p > 0.146) a = 0.5;
        else a = 12.0;
    }
    return a + ruido;
}

// Um valor por passo do lote. As contas que se repetem a cada passo (senos, restos,
// frações, divisões) saem de uma vez para o lote, de dois em dois; o resto de cada modelo
// é um laço simples sobre os passos.
using Lote = std::array<double, passosPorLote>;

// O que cada modelo recebe: os passos do lote e as saídas a sobrescrever.
struct Passos {
    // Holds only a reference and two views, so the model and both buffers must outlive it.
    const ModeloDemo& m;
    std::span<const InstanteDemo> ins;
    std::span<SaidasDemo> o;

    // The outputs set the batch size: ins needs at least as many elements, and n() must not exceed
    // passosPorLote, the fixed size of a Lote.
    std::size_t n() const { return o.size(); }
    double t(std::size_t i) const { return ins[i].t; }
    double ra(std::size_t i) const { return ins[i].ruidoA; }
    double rb(std::size_t i) const { return ins[i].ruidoB; }
    // These return the output slot itself even though the method is const, since a const span
    // still gives access to mutable elements. When two output indices are equal, the later write
    // replaces the earlier one.
    double& a(std::size_t i) const { return o[i][m.a]; }
    double& b(std::size_t i) const { return o[i][m.b]; }
    double& c(std::size_t i) const { return o[i][m.c]; }

    template <typename Valor>
    Lote porPasso(const Valor& valor) const {
        // Left uninitialized on purpose of use: only the first n() positions hold values, and
        // nothing may read past them.
        Lote v;
        for (std::size_t i = 0; i < n(); ++i) v[i] = valor(i);
        return v;
    }
    // Seno, cosseno e exponencial de x(i) em cada passo.
    template <typename Argumento>
    Lote senos(const Argumento& x) const {
        // The last argument selects the function: 0 for the sine, 1 for the cosine.
        return calculado(x, [&](const double* a, double* v) { detalhe_seno::emLote(a, v, n(), 0); });
    }
    template <typename Argumento>
    Lote cossenos(const Argumento& x) const {
        return calculado(x, [&](const double* a, double* v) { detalhe_seno::emLote(a, v, n(), 1); });
    }
    template <typename Argumento>
    Lote expos(const Argumento& x) const {
        return calculado(x, [&](const double* a, double* v) { detalhe_exp::emLote(a, v, n()); });
    }
    // Uma conta em lote sobre os argumentos x(i).
    template <typename Argumento, typename Conta>
    Lote calculado(const Argumento& x, const Conta& conta) const {
        // The arguments are all stored before the calculation, because the batch routines take
        // contiguous arrays rather than a function of the index.
        const Lote argumentos = porPasso(x);
        Lote v;
        conta(argumentos.data(), v.data());
        return v;
    }
    // fator x t de cada passo.
    auto tempo(double fator) const {
        // The returned function keeps a pointer to this Passos and must not be used after it is
        // gone.
        return [this, fator](std::size_t i) { return fator * ins[i].t; };
    }
    Lote senosDoTempo(double fator) const { return senos(tempo(fator)); }
    Lote fracoesDoTempo(double fator) const {
        Lote v;
        aquisicao::fracoes(n(), tempo(fator), v.data());
        return v;
    }
    // t mod periodo.
    Lote fases(double periodo) const {
        Lote v;
        aquisicao::restos(n(), [this](std::size_t i) { return ins[i].t; }, periodo, v.data());
        return v;
    }
    // sino((t mod periodo) / periodo, centro, largura): um pulso gaussiano por período.
    Lote pulsos(double periodo, double centro, double largura) const {
        // Centre and width are fractions of the period: pulsos(0.15, 0.5, 0.15) peaks 75 ms into
        // each period and falls to 1/e 22.5 ms to either side.
        const Lote u = fases(periodo);
        Lote d;
        for (std::size_t i = 0; i < n(); ++i) d[i] = (u[i] / periodo - centro) / largura;
        return expos([&](std::size_t i) { return -d[i] * d[i]; });
    }
};

using EscritaDoModelo = void (*)(const Passos&);

// Sensores de onda quadrada e de nível.

void frequenciaEPulsos(const Passos& p) {
    const Lote f = p.fracoesDoTempo(1000.0);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (f[i] < 0.5 ? 5.0 : 0.05) + p.ra(i);
}

void sensorDeEtanol(const Passos& p) {
    const Lote f = p.fracoesDoTempo(77.0);
    // Dividing the fraction by the frequency gives seconds since the period began, so the low
    // pulse lasts 2.5 ms of each 13 ms.
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (f[i] / 77.0 < 0.0025 ? 0.05 : 5.0) + p.ra(i);
}

void sensorDeRoda(const Passos& p) {
    if (p.m.variante) {
        const Lote f = p.fracoesDoTempo(150.0);
        for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (f[i] < 0.5 ? 1.4 : 0.7) + p.ra(i);
        return;
    }
    const Lote v = p.senosDoTempo(doisPi * 150.0);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 1.5 * v[i] + p.ra(i);
}

void faseDoComando(const Passos& p) {
    for (std::size_t i = 0; i < p.n(); ++i) {
        // The only writer here that follows the instant's position instead of its time: low from
        // 75 inclusive to 90 exclusive.
        const double posicao = p.ins[i].posicao;
        p.a(i) = (posicao >= 75.0 && posicao < 90.0 ? 0.2 : 4.9) + p.ra(i);
    }
}

void calibracao(const Passos& p) {
    const Lote f = p.fracoesDoTempo(1000.0);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (f[i] < 0.5 ? 2.0 : 0.0) + p.ra(i);
}

// Sensores analógicos lentos.

void sinalLinear(const Passos& p) {
    // Starts at the minimum, 0.6, when t is 0, and rises to 4.4 halfway through the 3 s period.
    const Lote c = p.cossenos([&](std::size_t i) { return doisPi * p.t(i) / 3.0; });
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 2.5 - 1.9 * c[i] + p.ra(i);
}

void sondaLambda(const Passos& p) {
    const Lote v = p.senosDoTempo(doisPi * 1.2);
    // The hyperbolic tangent of four times the sine flattens its crests (tanh 4 = 0.9993), giving
    // a near-square wave between about 0.09 and 0.85 with soft edges.
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 0.47 + 0.38 * tangenteHiperbolica(4.0 * v[i]) + p.ra(i);
}

void duasTrilhas(const Passos& p) {
    const Lote c = p.cossenos(p.tempo(doisPi * 0.25));
    for (std::size_t i = 0; i < p.n(); ++i) {
        // v is kept apart from the noise, so B is exactly half of the clean value and gets only
        // its own noise.
        const double v = 2.5 - 1.8 * c[i];
        p.a(i) = v + p.ra(i);
        p.b(i) = 0.5 * v + p.rb(i);
    }
}

void temperatura(const Passos& p) {
    const Lote v = p.senos([&](std::size_t i) { return doisPi * p.t(i) / 40.0; });
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 1.15 + 0.02 * v[i] + p.ra(i);
}

// Vibração e som.

void sensorDeDetonacao(const Passos& p) {
    const Lote f = p.fases(0.5);
    // Using the phase f instead of t restarts the sine at zero with each burst, in step with the
    // envelope, which decays with a time constant of about 1.1 ms.
    const Lote v = p.senos([&](std::size_t i) { return doisPi * 7000.0 * f[i]; });
    const Lote e = p.expos([&](std::size_t i) { return -900.0 * f[i]; });
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 1.2 * e[i] * v[i] + p.ra(i);
}

void som(const Passos& p) {
    const Lote f = p.fases(0.075);
    const Lote v = p.senos([&](std::size_t i) { return doisPi * 2200.0 * f[i]; });
    // This background tone runs on t, so it continues across the 75 ms bursts instead of
    // restarting with them.
    const Lote w = p.senosDoTempo(doisPi * 160.0);
    const Lote e = p.expos([&](std::size_t i) { return -f[i] / 0.003; });
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 0.25 * e[i] * v[i] + 0.03 * w[i] + p.ra(i);
}

// Compressão e cilindros (tensão da bateria ou corrente do motor de partida).

void compressaoRelativa(const Passos& p) {
    const Lote gc = p.pulsos(0.15, 0.5, 0.15);
    if (!p.m.variante) {
        for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 10.4 - 0.7 * gc[i] + p.ra(i);
        return;
    }
    // One 0.6 s cycle spans four of the 0.15 s pulses, so q / 0.15 truncates to the cylinder
    // index, 0 to 3.
    const Lote q = p.fases(0.6);
    for (std::size_t i = 0; i < p.n(); ++i) {
        // The defect weakens index 2, the pulse between 0.30 and 0.45 s: its peak is 110 + 90 x
        // 0.62 = 165.8 instead of 200.
        const double k = p.m.defeito == defeitoCompressaoBaixa && static_cast<int>(q[i] / 0.15) == 2 ? 0.62 : 1.0;
        p.a(i) = 110.0 + 90.0 * k * gc[i] + p.ra(i);
        // With B on the same output as A, writing the sync pulse would erase the current just
        // stored.
        if (p.m.b != p.m.a) {
            // Sincronismo do cilindro 1, uma vez por ciclo.
            const double q2 = q[i] - 0.067;
            const double pulso =
                q2 >= 0.0 && q2 < 0.004 ? 3.0 * expo(-q2 / 0.001) * cosseno(doisPi * 2000.0 * q2) : 0.0;
            p.b(i) = pulso + p.rb(i);
        }
    }
}

void pulsosPorCilindro(const Passos& p) {
    const Lote gc = p.pulsos(0.0375, 0.5, 0.18);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (p.m.variante ? 0.3 * gc[i] - 0.1 : 2.0 - 0.25 * gc[i]) + p.ra(i);
}

// Redes.

void redeCan(const Passos& p) {
    for (std::size_t i = 0; i < p.n(); ++i) {
        // A dominant bit drives the two lines apart, to 3.5 and 1.5; otherwise both rest at 2.5.
        const bool dominante = nivelCan(p.t(i)) == 0;
        p.a(i) = (dominante ? 3.5 : 2.5) + p.ra(i);
        p.b(i) = (dominante ? 1.5 : 2.5) + p.rb(i);
    }
}

void redeLin(const Passos& p) {
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (nivelLin(p.t(i), p.m.variante) == 1 ? 12.4 : 0.9) + p.ra(i);
}

void linhaK(const Passos& p) {
    for (std::size_t i = 0; i < p.n(); ++i)
        p.a(i) = (nivelLinhaK(p.t(i), p.m.variante) == 1 ? 12.2 : 1.1) + p.ra(i);
}

// Sistema elétrico: carga, gerador, resolver, velas e bomba.

void ondulacaoDaCarga(const Passos& p) {
    const Lote v = p.senosDoTempo(doisPi * 600.0);
    for (std::size_t i = 0; i < p.n(); ++i) {
        // Rectifying the 600 Hz sine doubles the ripple to 1200 crests per second. Without the
        // variant, subtracting 0.076 removes the mean, 0.12 x 2/pi, leaving a ripple centred on
        // zero.
        const double a = std::abs(v[i]);
        p.a(i) = p.m.variante ? 35.0 + 6.0 * a + p.ra(i) : 0.12 * a - 0.076 + p.ra(i);
    }
}

void fasesDoGerador(const Passos& p) {
    // The common angle is computed once, then shifted by 120 and 240 degrees. No noise is added,
    // in line with the 0 this model has in the noise table.
    const Lote w = p.porPasso(p.tempo(doisPi * 300.0));
    const Lote a = p.senos([&](std::size_t i) { return w[i]; });
    const Lote b = p.senos([&](std::size_t i) { return w[i] + doisPi / 3.0; });
    const Lote c = p.senos([&](std::size_t i) { return w[i] + 2.0 * doisPi / 3.0; });
    for (std::size_t i = 0; i < p.n(); ++i) {
        p.a(i) = 15.0 * a[i];
        p.b(i) = 15.0 * b[i];
        p.c(i) = 15.0 * c[i];
    }
}

void resolver(const Passos& p) {
    // A 10 kHz carrier on A; B and C are the same carrier multiplied by the sine and cosine of a
    // 20 Hz angle, so the ratio of B to C gives its tangent.
    const Lote v = p.senosDoTempo(doisPi * 10000.0);
    const Lote b = p.senosDoTempo(doisPi * 20.0);
    const Lote c = p.cossenos(p.tempo(doisPi * 20.0));
    for (std::size_t i = 0; i < p.n(); ++i) {
        p.a(i) = 6.0 * v[i];
        p.b(i) = 2.5 * b[i] * v[i];
        p.c(i) = 2.5 * c[i] * v[i];
    }
}

void correnteDaVela(const Passos& p) {
    const Lote v = p.senosDoTempo(doisPi * 3.0);
    // In each 20 s cycle the current is 0 for 2 s, jumps to about 28 and decays towards 9.
    const Lote f = p.fases(20.0);
    for (std::size_t i = 0; i < p.n(); ++i)
        p.a(i) = (f[i] < 2.0 ? 0.0 : 9.0 + 19.0 * expo(-(f[i] - 2.0) / 2.5) + 0.3 * v[i]) + p.ra(i);
}

void correnteDaBomba(const Passos& p) {
    const Lote v = p.senosDoTempo(doisPi * 267.0);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = 4.6 + 0.7 * std::abs(v[i]) + p.ra(i);
}

// Atuadores: comandos e injeção.

void comandoPwm(const Passos& p) {
    const Lote f = p.fracoesDoTempo(100.0);
    for (std::size_t i = 0; i < p.n(); ++i) {
        const double x = f[i];
        // The spike starts at 31.5 and is cut after 1% of the period, when e^-6 has left it only
        // 0.04 above 13.5, so the join barely shows.
        const double v = x < 0.3 ? 0.35 : x < 0.31 ? 13.5 + 18.0 * expo(-(x - 0.3) * 600.0) : 13.5;
        p.a(i) = v + p.ra(i);
    }
}

void picos(const Passos& p) {
    const Lote f = p.fases(0.05);
    // Before 3 ms this exponential is large (e^20 at phase 0) but finite, and tensaoDoBico ignores
    // it there.
    const Lote descida = p.expos([&](std::size_t i) { return -(f[i] - 0.003) / 0.00015; });
    for (std::size_t i = 0; i < p.n(); ++i) {
        const double x = f[i];
        if (!p.m.variante) {
            p.a(i) = tensaoDoBico(x, p.m.pontaA > 100.0 ? 140.0 : 45.0, descida[i]) + p.ra(i);
            continue;
        }
        // Corrente do bico em A e, na saída B, a tensão dele.
        const double queda = x > 0.0011 && x < 0.0014 ? 0.05 : 0.0;
        // The rise is exponential, to about 1.07 at 3 ms, with a notch of 0.05 between 1.1 and 1.4
        // ms.
        p.a(i) = (x < 0.003 ? 1.1 * (1.0 - expo(-x / 0.0008)) - queda : 0.01) + p.ra(i);
        // B is scaled here by its own probe factor because aplicarModelo rescales only A. The test
        // keeps the voltage from replacing the current when both share an output.
        if (p.m.b != p.m.a) p.b(i) = tensaoDoBico(x, 45.0, descida[i]) * 10.0 / p.m.pontaB;
    }
}

void fechamentoDaAgulha(const Passos& p) {
    const Lote f = p.fases(0.12);
    // Depois da abertura (q = p - 0,006): a descida do pico e a bossa do fechamento.
    const Lote q = p.porPasso([&](std::size_t i) { return f[i] - 0.006; });
    const Lote descida = p.expos([&](std::size_t i) { return -(q[i] - 0.00025) / 0.0003; });
    Lote bossa{};
    if (!p.m.variante) {
        const Lote d = p.porPasso([&](std::size_t i) { return (q[i] - 0.00095) / 8e-5; });
        // Unlike sino, this has the factor 1/2, so 80 us is the standard deviation; the bump peaks
        // 0.95 ms after the opening.
        bossa = p.expos([&](std::size_t i) { return -0.5 * d[i] * d[i]; });
    }
    for (std::size_t i = 0; i < p.n(); ++i) {
        const double x = f[i];
        double v;
        if (x < 0.006)
            v = 0.35 + 0.1 * x / 0.006;
        else if (q[i] < 0.00025)
            v = 62.0;
        else
            v = 10.7 + 4.5 * descida[i] + (p.m.variante ? 0.0 : 0.5 * bossa[i]);
        p.a(i) = v + p.ra(i);
    }
}

void bicoDiesel(const Passos& p) {
    const Lote f = p.fases(0.04);
    const Lote a = p.porPasso([&](std::size_t i) { return f[i] - 0.0015; });
    const Lote retorno = p.expos([&](std::size_t i) { return -(a[i] - 0.0009) / 4e-5; });
    for (std::size_t i = 0; i < p.n(); ++i) {
        // Na cauda da injeção principal a do piloto é e^-52,5 vezes menor: a soma sai a
        // mesma sem ela (e as duas dão -0 juntas quando a exponencial zera).
        const double principal = injecaoDiesel(a[i], 0.0009, retorno[i]);
        // Only the first 2.4 ms of each 40 ms need the pilot's exponential. The neutral value is
        // -0.0 because adding it preserves a principal of -0, whereas +0.0 would turn it into +0.
        const double piloto =
            a[i] < 0.0009 ? injecaoDiesel(f[i], 0.0003, expo(-(f[i] - 0.0003) / 4e-5)) : -0.0;
        p.a(i) = principal + piloto + p.ra(i);
    }
}

void bicoPiezo(const Passos& p) {
    const Lote f = p.fases(0.04);
    for (std::size_t i = 0; i < p.n(); ++i)
        p.a(i) = injecaoPiezo(f[i] - 0.0014, 0.0007) + injecaoPiezo(f[i], 0.00025) + p.ra(i);
}

void correnteDaBobina(const Passos& p) {
    const Lote f = p.fases(0.05);
    for (std::size_t i = 0; i < p.n(); ++i)
        p.a(i) = (f[i] < 0.003 ? 8.5 * (1.0 - expo(-f[i] / 0.0017)) : 0.0) + p.ra(i);
}

// Ignição.

void faisca(const Passos& p) {
    const Lote f = p.fases(0.15);
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = ignicao(p.m, f[i], p.ra(i));
}

void bobinaDePulso(const Passos& p) {
    const Lote f = p.fases(0.15);
    for (std::size_t i = 0; i < p.n(); ++i)
        p.a(i) = 4.2 * sino(f[i], 0.01, 0.0012) - 4.0 * sino(f[i], 0.0145, 0.0012) + p.ra(i);
}

void saidaDoCdi(const Passos& p) {
    // The phase is shifted so that the discharge begins at 0, 12 ms into the cycle; earlier steps
    // are negative and give only noise.
    const Lote f = p.porPasso([&](std::size_t i) { return resto(p.t(i), 0.15) - 0.012; });
    const Lote c = p.cossenos([&](std::size_t i) { return doisPi * 6000.0 * f[i]; });
    const Lote e = p.expos([&](std::size_t i) { return -f[i] / 0.00012; });
    for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = (f[i] >= 0.0 ? 260.0 * e[i] * c[i] : 0.0) + p.ra(i);
}

// Leaves the outputs as they were; aplicarModelo still scales A afterwards. The table below is
// indexed by the model number, so its order must match ModeloSinal, and a position left out would
// hold a null pointer.
void semForma(const Passos&) {}

// A forma de onda de cada modelo, pelo número.
constexpr std::array<EscritaDoModelo, modelosDeSinal> escritas = {
    semForma,           frequenciaEPulsos, comandoPwm,       sinalLinear,      sensorDeEtanol,
    sondaLambda,        duasTrilhas,       compressaoRelativa, redeCan,        redeLin,
    ondulacaoDaCarga,   fasesDoGerador,    resolver,         sensorDeDetonacao, sensorDeRoda,
    picos,              pulsosPorCilindro, faisca,           som,              fechamentoDaAgulha,
    semForma,           correnteDaVela,    bicoDiesel,       bicoPiezo,        bobinaDePulso,
    saidaDoCdi,         correnteDaBobina,  correnteDaBomba,  faseDoComando,    calibracao,
    temperatura,        linhaK,
};

// As variantes de corrente (pinça na saída A).
void correnteDoModelo(const Passos& p) {
    const auto cada = [&](const Lote& corrente) {
        for (std::size_t i = 0; i < p.n(); ++i) p.a(i) = corrente[i] + p.ra(i);
    };
    switch (p.m.modelo) {
        case ModeloSinal::sinalLinear: {
            const Lote s = p.senos([&](std::size_t i) { return doisPi * 180.0 * p.t(i); });
            cada(p.porPasso([&](std::size_t i) { return 1.9 + 0.03 * s[i]; }));
            break;
        }
        case ModeloSinal::compressaoRelativa: {
            const Lote g = p.pulsos(0.48, 0.5, 0.06);
            cada(p.porPasso([&](std::size_t i) { return 1.6 * g[i] + 0.02; }));
            break;
        }
        case ModeloSinal::picos: {
            const Lote g = p.pulsos(0.1333, 0.5, 0.03);
            cada(p.porPasso([&](std::size_t i) { return 2.4 * g[i] + 0.02; }));
            break;
        }
        // Only pulsosPorCilindro gets here, since temCorrente admits no other model outside the
        // cases above. The curve is the one its ordinary writer draws without the variant.
        default: {
            const Lote g = p.pulsos(0.0375, 0.5, 0.18);
            cada(p.porPasso([&](std::size_t i) { return 2.0 - 0.25 * g[i]; }));
            break;
        }
    }
}

// Must agree with the switch in correnteDoModelo: a model accepted here without a case of its own
// there would get the default pulses.
bool temCorrente(ModeloSinal modelo) {
    return modelo == ModeloSinal::sinalLinear || modelo == ModeloSinal::compressaoRelativa ||
           modelo == ModeloSinal::picos || modelo == ModeloSinal::pulsosPorCilindro;
}

}  // namespace

ModeloDemo prepararModelo(const GeradorDemo& g) {
    ModeloDemo m;
    // Fora da tabela vale como o modelo sem forma de onda: só a escala da saída A.
    m.modelo = g.modelo >= 0 && g.modelo < modelosDeSinal ? static_cast<ModeloSinal>(g.modelo) : ModeloSinal::semForma;
    m.defeito = g.defeito;
    m.variante = g.variante;
    // A current request for a model without a current variant is ignored, and the model is drawn
    // by its ordinary writer.
    m.deCorrente = g.corrente && temCorrente(m.modelo);
    // The mask keeps each output index between 0 and 3: 5 becomes 1.
    m.a = static_cast<std::size_t>(g.saidaA & 3);
    m.b = static_cast<std::size_t>(g.saidaB & 3);
    m.c = static_cast<std::size_t>(g.saidaC & 3);
    m.pontaA = fatorDaPonta(g.pontaA);
    m.pontaB = fatorDaPonta(g.pontaB);
    // With a factor of 100 the scale is 0.1, so the 57.5 peak of picos leaves as 5.75. The factor
    // must not be zero.
    m.escalaA = 10.0 / m.pontaA;
    if (m.deCorrente) {
        m.ruidoA = 0.01;
        // Returns before the noise table and the variant overrides, which apply only to the
        // ordinary writers.
        return m;
    }
    // Amplitude do ruído da saída A de cada modelo sem a variante (0: sem ruído).
    static constexpr std::array<double, modelosDeSinal> ruidoDaSaidaA = {
        0.0,  0.05, 0.1,  0.02, 0.03, 0.02, 0.02, 0.03, 0.05, 0.1,  0.01, 0.0,  0.0,  0.02, 0.03, 0.2,
        0.01, 0.05, 0.03, 0.12, 0.0,  0.2,  0.4,  0.8,  0.05, 2.0,  0.05, 0.05, 0.03, 0.02, 0.01, 0.1};
    // Indexed like the table of writers, so both must change together; the range check on g.modelo
    // above keeps the index valid.
    m.ruidoA = ruidoDaSaidaA[static_cast<std::size_t>(m.modelo)];
    if (g.variante) {
        switch (m.modelo) {
            case ModeloSinal::compressaoRelativa: m.ruidoA = 3.0; break;
            case ModeloSinal::ondulacaoDaCarga: m.ruidoA = 0.3; break;
            case ModeloSinal::sensorDeRoda: m.ruidoA = 0.02; break;
            case ModeloSinal::picos: m.ruidoA = 0.03; break;
            default: break;
        }
    }
    // Na saída B só sorteiam as duas trilhas, a rede CAN e a compressão com a variante
    // (quando B não é A).
    if (m.modelo == ModeloSinal::duasTrilhas ||
        (m.modelo == ModeloSinal::compressaoRelativa && g.variante && m.b != m.a))
        m.ruidoB = 0.02;
    if (m.modelo == ModeloSinal::redeCan) m.ruidoB = 0.05;
    return m;
}

void aplicarModelo(const ModeloDemo& m, std::span<const InstanteDemo> instantes, std::span<SaidasDemo> saidas) {
    // This case skips the scale as well, so the outputs stay untouched.
    if (m.modelo == ModeloSinal::nenhum) return;
    const Passos passos{m, instantes, saidas};
    if (m.deCorrente)
        correnteDoModelo(passos);
    else
        escritas[static_cast<std::size_t>(m.modelo)](passos);
    // Runs once, in place, after the writer. Anything B or C wrote to the same output as A is
    // scaled too.
    for (SaidasDemo& o : saidas) o[m.a] *= m.escalaA;
}

}  // namespace aquisicao
