#include "aquisicao/demo_sinais.h"

#include <cmath>
#include <numbers>

#include "aquisicao/demo_barramentos.h"
#include "aquisicao/demo_matematica.h"

namespace aquisicao {

namespace {

constexpr double doisPi = 2.0 * std::numbers::pi;

double sino(double x, double centro, double largura) {
    const double d = (x - centro) / largura;
    return expo(-d * d);
}

// Modelos 3, 7, 15 e 16 medidos com pinça de corrente.
double correnteDoModelo(GeradorDemo& g, double t) {
    switch (g.modelo) {
        case 3: return 1.9 + 0.03 * seno(doisPi * 180.0 * t) + g.ruido(0.01);
        case 7: return 1.6 * sino(resto(t, 0.48) / 0.48, 0.5, 0.06) + 0.02 + g.ruido(0.01);
        case 15: return 2.4 * sino(resto(t, 0.1333) / 0.1333, 0.5, 0.03) + 0.02 + g.ruido(0.01);
        default: return 2.0 - 0.25 * sino(resto(t, 0.0375) / 0.0375, 0.5, 0.18) + g.ruido(0.01);
    }
}

// Tensão do bico de injeção eletrônica (20 Hz, 3 ms aberto) com o pico de indução h.
double tensaoDoBico(double p, double pico) {
    return p < 0.003 ? 0.4 : 12.5 + pico * expo(-(p - 0.003) / 0.00015);
}

// Bico diesel de solenoide: subida com reforço, retenção picada a 25 kHz e retorno negativo.
double injecaoDiesel(double a, double b) {
    if (a < 0.0) return 0.0;
    if (a < 1.2e-4) return 78.0 - 40.0 * a / 1.2e-4;
    if (a < b) return fracao(25000.0 * a) < 0.45 ? 46.0 : 2.0;
    return -22.0 * expo(-(a - b) / 4e-5);
}

// Bico piezo: carga, patamar e descarga.
double injecaoPiezo(double a, double b) {
    if (a < 0.0 || a > b + 1.2e-4) return 0.0;
    if (a < 1.2e-4) return 140.0 * a / 1.2e-4;
    if (a < b) return 140.0 - 8.0 * (a - 1.2e-4) / b;
    return 132.0 * (1.0 - (a - b) / 1.2e-4);
}

// Faísca no tamanho pequeno: primário/secundário é escolhido pela ponta.
double ignicao(GeradorDemo& g, double t) {
    const double p = resto(t, 0.15);
    double v = 0.0;
    if (p < 0.0015)
        v = 1.5 * (1.0 - expo(-p / 3e-5)) + 8.0 * expo(-p / 1.5e-5);
    else if (p < 0.0035)
        v = expo(-(p - 0.0015) / 0.0006) * cosseno(doisPi * 4000.0 * (p - 0.0015));
    const double ponta = fatorDaPonta(g.pontaA);
    double a = v;
    if (ponta >= 1000.0) {
        a = 1250.0 * v;
    } else if (ponta >= 100.0) {
        if (p < 0.0015) a = 40.0 * v;
        else if (p < 0.0035) a = 30.0 * v + 12.0;
        else if (p > 0.146) a = 0.5;
        else a = 12.0;
    }
    return a + g.ruido(0.05);
}

void escreverModelo(GeradorDemo& g, std::array<double, 4>& o, int ia, int ib, int ic) {
    const double t = g.tempo;
    double& a = o[ia];
    switch (g.modelo) {
        case 1: a = (fracao(1000.0 * t) < 0.5 ? 5.0 : 0.05) + g.ruido(0.05); break;
        case 2: {
            const double p = fracao(100.0 * t);
            const double v = p < 0.3 ? 0.35 : p < 0.31 ? 13.5 + 18.0 * expo(-(p - 0.3) * 600.0) : 13.5;
            a = v + g.ruido(0.1);
            break;
        }
        case 3: a = 2.5 - 1.9 * cosseno(doisPi * t / 3.0) + g.ruido(0.02); break;
        case 4: a = (fracao(77.0 * t) / 77.0 < 0.0025 ? 0.05 : 5.0) + g.ruido(0.03); break;
        case 5: a = 0.47 + 0.38 * tangenteHiperbolica(4.0 * seno(doisPi * 1.2 * t)) + g.ruido(0.02); break;
        case 6: {
            const double v = 2.5 - 1.8 * cosseno(doisPi * 0.25 * t);
            a = v + g.ruido(0.02);
            o[ib] = 0.5 * v + g.ruido(0.02);
            break;
        }
        case 7: {
            const double gc = sino(resto(t, 0.15) / 0.15, 0.5, 0.15);
            const double q = resto(t, 0.6);
            if (!g.variante) {
                a = 10.4 - 0.7 * gc + g.ruido(0.03);
                break;
            }
            const double k = g.defeito == 22 && static_cast<int>(q / 0.15) == 2 ? 0.62 : 1.0;
            a = 110.0 + 90.0 * k * gc + g.ruido(3.0);
            if (ib != ia) {
                const double q2 = q - 0.067;
                const double pulso =
                    q2 >= 0.0 && q2 < 0.004 ? 3.0 * expo(-q2 / 0.001) * cosseno(doisPi * 2000.0 * q2) : 0.0;
                o[ib] = pulso + g.ruido(0.02);
            }
            break;
        }
        case 8: {
            const bool dominante = nivelCan(t) == 0;
            a = (dominante ? 3.5 : 2.5) + g.ruido(0.05);
            o[ib] = (dominante ? 1.5 : 2.5) + g.ruido(0.05);
            break;
        }
        case 9: a = (nivelLin(t, g.variante) == 1 ? 12.4 : 0.9) + g.ruido(0.1); break;
        case 10: {
            const double s = std::abs(seno(doisPi * 600.0 * t));
            a = g.variante ? 35.0 + 6.0 * s + g.ruido(0.3) : 0.12 * s - 0.076 + g.ruido(0.01);
            break;
        }
        case 11: {
            const double w = doisPi * 300.0 * t;
            a = 15.0 * seno(w);
            o[ib] = 15.0 * seno(w + doisPi / 3.0);
            o[ic] = 15.0 * seno(w + 2.0 * doisPi / 3.0);
            break;
        }
        case 12: {
            const double s = seno(doisPi * 10000.0 * t);
            a = 6.0 * s;
            o[ib] = 2.5 * seno(doisPi * 20.0 * t) * s;
            o[ic] = 2.5 * cosseno(doisPi * 20.0 * t) * s;
            break;
        }
        case 13: {
            const double p = resto(t, 0.5);
            a = 1.2 * expo(-900.0 * p) * seno(doisPi * 7000.0 * p) + g.ruido(0.02);
            break;
        }
        case 14:
            a = g.variante ? (fracao(150.0 * t) < 0.5 ? 1.4 : 0.7) + g.ruido(0.02)
                           : 1.5 * seno(doisPi * 150.0 * t) + g.ruido(0.03);
            break;
        case 15: {
            const double p = resto(t, 0.05);
            if (!g.variante) {
                a = tensaoDoBico(p, fatorDaPonta(g.pontaA) > 100.0 ? 140.0 : 45.0) + g.ruido(0.2);
                break;
            }
            const double queda = p > 0.0011 && p < 0.0014 ? 0.05 : 0.0;
            a = (p < 0.003 ? 1.1 * (1.0 - expo(-p / 0.0008)) - queda : 0.01) + g.ruido(0.03);
            if (ib != ia) o[ib] = tensaoDoBico(p, 45.0) * 10.0 / fatorDaPonta(g.pontaB);
            break;
        }
        case 16: {
            const double gc = sino(resto(t, 0.0375) / 0.0375, 0.5, 0.18);
            a = (g.variante ? 0.3 * gc - 0.1 : 2.0 - 0.25 * gc) + g.ruido(0.01);
            break;
        }
        case 17: a = ignicao(g, t); break;
        case 18: {
            const double p = resto(t, 0.075);
            a = 0.25 * expo(-p / 0.003) * seno(doisPi * 2200.0 * p) + 0.03 * seno(doisPi * 160.0 * t) +
                g.ruido(0.03);
            break;
        }
        case 19: {
            const double p = resto(t, 0.12);
            double v;
            if (p < 0.006) {
                v = 0.35 + 0.1 * p / 0.006;
            } else {
                const double q = p - 0.006;
                if (q < 0.00025) {
                    v = 62.0;
                } else {
                    const double d = (q - 0.00095) / 8e-5;
                    const double bossa = g.variante ? 0.0 : 0.5 * expo(-0.5 * d * d);
                    v = 10.7 + 4.5 * expo(-(q - 0.00025) / 0.0003) + bossa;
                }
            }
            a = v + g.ruido(0.12);
            break;
        }
        case 21: {
            const double p = resto(t, 20.0);
            a = (p < 2.0 ? 0.0 : 9.0 + 19.0 * expo(-(p - 2.0) / 2.5) + 0.3 * seno(doisPi * 3.0 * t)) +
                g.ruido(0.2);
            break;
        }
        case 22: {
            const double p = resto(t, 0.04);
            a = injecaoDiesel(p - 0.0015, 0.0009) + injecaoDiesel(p, 0.0003) + g.ruido(0.4);
            break;
        }
        case 23: {
            const double p = resto(t, 0.04);
            a = injecaoPiezo(p - 0.0014, 0.0007) + injecaoPiezo(p, 0.00025) + g.ruido(0.8);
            break;
        }
        case 24: {
            const double p = resto(t, 0.15);
            a = 4.2 * sino(p, 0.01, 0.0012) - 4.0 * sino(p, 0.0145, 0.0012) + g.ruido(0.05);
            break;
        }
        case 25: {
            const double p = resto(t, 0.15) - 0.012;
            a = (p >= 0.0 ? 260.0 * expo(-p / 0.00012) * cosseno(doisPi * 6000.0 * p) : 0.0) + g.ruido(2.0);
            break;
        }
        case 26: {
            const double p = resto(t, 0.05);
            a = (p < 0.003 ? 8.5 * (1.0 - expo(-p / 0.0017)) : 0.0) + g.ruido(0.05);
            break;
        }
        case 27: a = 4.6 + 0.7 * std::abs(seno(doisPi * 267.0 * t)) + g.ruido(0.05); break;
        case 28: a = (g.posicao >= 75.0 && g.posicao < 90.0 ? 0.2 : 4.9) + g.ruido(0.03); break;
        case 29: a = (fracao(1000.0 * t) < 0.5 ? 2.0 : 0.0) + g.ruido(0.02); break;
        case 30: a = 1.15 + 0.02 * seno(doisPi * t / 40.0) + g.ruido(0.01); break;
        case 31: a = (nivelLinhaK(t, g.variante) == 1 ? 12.2 : 1.1) + g.ruido(0.1); break;
        default: break;  // 20 e fora da tabela: ficam as saídas do cenário
    }
}

}  // namespace

void aplicarModelo(GeradorDemo& g, std::array<double, 4>& o) {
    if (g.modelo == 0) return;
    const int ia = g.saidaA & 3;
    const bool deCorrente = g.modelo == 3 || g.modelo == 7 || g.modelo == 15 || g.modelo == 16;
    if (g.corrente && deCorrente)
        o[ia] = correnteDoModelo(g, g.tempo);
    else
        escreverModelo(g, o, ia, g.saidaB & 3, g.saidaC & 3);
    o[ia] *= 10.0 / fatorDaPonta(g.pontaA);
}

}  // namespace aquisicao
