#include "aquisicao/demo_sinais.h"

#include <array>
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
double ignicao(const ModeloDemo& m, double t, double ruido) {
    const double p = resto(t, 0.15);
    double v = 0.0;
    if (p < 0.0015)
        v = 1.5 * (1.0 - expo(-p / 3e-5)) + 8.0 * expo(-p / 1.5e-5);
    else if (p < 0.0035)
        v = expo(-(p - 0.0015) / 0.0006) * cosseno(doisPi * 4000.0 * (p - 0.0015));
    const double ponta = m.pontaA;
    double a = v;
    if (ponta >= 1000.0) {
        a = 1250.0 * v;
    } else if (ponta >= 100.0) {
        if (p < 0.0015) a = 40.0 * v;
        else if (p < 0.0035) a = 30.0 * v + 12.0;
        else if (p > 0.146) a = 0.5;
        else a = 12.0;
    }
    return a + ruido;
}

// Um valor por passo do lote: valor(i), ou seno e cosseno de x(i).
using Lote = std::array<double, passosPorLote>;

template <typename Valor>
Lote porPasso(std::size_t n, const Valor& valor) {
    Lote v;
    for (std::size_t i = 0; i < n; ++i) v[i] = valor(i);
    return v;
}

template <typename Argumento>
Lote senosDe(std::size_t n, const Argumento& x) {
    Lote v;
    senos(n, x, v.data());
    return v;
}

template <typename Argumento>
Lote cossenosDe(std::size_t n, const Argumento& x) {
    Lote v;
    cossenos(n, x, v.data());
    return v;
}

// Modelos 3, 7, 15 e 16 medidos com pinça de corrente, na saída A.
void correnteDoModelo(const ModeloDemo& m, std::span<const InstanteDemo> ins, std::span<SaidasDemo> o) {
    const std::size_t n = o.size();
    const auto cada = [&](const auto& corrente) {
        for (std::size_t i = 0; i < n; ++i) o[i][m.a] = corrente(i, ins[i].t) + ins[i].ruidoA;
    };
    switch (m.modelo) {
        case 3: {
            const Lote s = senosDe(n, [&](std::size_t i) { return doisPi * 180.0 * ins[i].t; });
            cada([&](std::size_t i, double) { return 1.9 + 0.03 * s[i]; });
            break;
        }
        case 7:
            cada([](std::size_t, double t) { return 1.6 * sino(resto(t, 0.48) / 0.48, 0.5, 0.06) + 0.02; });
            break;
        case 15:
            cada([](std::size_t, double t) { return 2.4 * sino(resto(t, 0.1333) / 0.1333, 0.5, 0.03) + 0.02; });
            break;
        default:
            cada([](std::size_t, double t) { return 2.0 - 0.25 * sino(resto(t, 0.0375) / 0.0375, 0.5, 0.18); });
            break;
    }
}

// As formas de onda da tabela dos modelos. Em cada passo, ra e rb são os ruídos das
// saídas A e B já sorteados com as amplitudes de prepararModelo; os senos e cossenos
// de argumentos que mudam a cada passo saem de uma vez para o bloco.
void escreverModelo(const ModeloDemo& m, std::span<const InstanteDemo> ins, std::span<SaidasDemo> o) {
    const std::size_t n = o.size();
    // f(i, t, ra, rb, saídas do passo i) em cada passo.
    const auto cada = [&](const auto& f) {
        for (std::size_t i = 0; i < n; ++i) f(i, ins[i].t, ins[i].ruidoA, ins[i].ruidoB, o[i]);
    };
    const auto tempo = [&](double fator) { return [&ins, fator](std::size_t i) { return fator * ins[i].t; }; };
    switch (m.modelo) {
        case 1:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                s[m.a] = (fracao(1000.0 * t) < 0.5 ? 5.0 : 0.05) + ra;
            });
            break;
        case 2:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = fracao(100.0 * t);
                const double v = p < 0.3 ? 0.35 : p < 0.31 ? 13.5 + 18.0 * expo(-(p - 0.3) * 600.0) : 13.5;
                s[m.a] = v + ra;
            });
            break;
        case 3: {
            const Lote c = cossenosDe(n, [&](std::size_t i) { return doisPi * ins[i].t / 3.0; });
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) { s[m.a] = 2.5 - 1.9 * c[i] + ra; });
            break;
        }
        case 4:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                s[m.a] = (fracao(77.0 * t) / 77.0 < 0.0025 ? 0.05 : 5.0) + ra;
            });
            break;
        case 5: {
            const Lote v = senosDe(n, tempo(doisPi * 1.2));
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                s[m.a] = 0.47 + 0.38 * tangenteHiperbolica(4.0 * v[i]) + ra;
            });
            break;
        }
        case 6: {
            const Lote c = cossenosDe(n, tempo(doisPi * 0.25));
            cada([&](std::size_t i, double, double ra, double rb, SaidasDemo& s) {
                const double v = 2.5 - 1.8 * c[i];
                s[m.a] = v + ra;
                s[m.b] = 0.5 * v + rb;
            });
            break;
        }
        case 7:
            cada([&](std::size_t, double t, double ra, double rb, SaidasDemo& s) {
                const double gc = sino(resto(t, 0.15) / 0.15, 0.5, 0.15);
                const double q = resto(t, 0.6);
                if (!m.variante) {
                    s[m.a] = 10.4 - 0.7 * gc + ra;
                    return;
                }
                const double k = m.defeito == 22 && static_cast<int>(q / 0.15) == 2 ? 0.62 : 1.0;
                s[m.a] = 110.0 + 90.0 * k * gc + ra;
                if (m.b != m.a) {
                    const double q2 = q - 0.067;
                    const double pulso =
                        q2 >= 0.0 && q2 < 0.004 ? 3.0 * expo(-q2 / 0.001) * cosseno(doisPi * 2000.0 * q2) : 0.0;
                    s[m.b] = pulso + rb;
                }
            });
            break;
        case 8:
            cada([&](std::size_t, double t, double ra, double rb, SaidasDemo& s) {
                const bool dominante = nivelCan(t) == 0;
                s[m.a] = (dominante ? 3.5 : 2.5) + ra;
                s[m.b] = (dominante ? 1.5 : 2.5) + rb;
            });
            break;
        case 9:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                s[m.a] = (nivelLin(t, m.variante) == 1 ? 12.4 : 0.9) + ra;
            });
            break;
        case 10: {
            const Lote v = senosDe(n, tempo(doisPi * 600.0));
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                const double a = std::abs(v[i]);
                s[m.a] = m.variante ? 35.0 + 6.0 * a + ra : 0.12 * a - 0.076 + ra;
            });
            break;
        }
        case 11: {
            const Lote w = porPasso(n, tempo(doisPi * 300.0));
            const Lote a = senosDe(n, [&](std::size_t i) { return w[i]; });
            const Lote b = senosDe(n, [&](std::size_t i) { return w[i] + doisPi / 3.0; });
            const Lote c = senosDe(n, [&](std::size_t i) { return w[i] + 2.0 * doisPi / 3.0; });
            cada([&](std::size_t i, double, double, double, SaidasDemo& s) {
                s[m.a] = 15.0 * a[i];
                s[m.b] = 15.0 * b[i];
                s[m.c] = 15.0 * c[i];
            });
            break;
        }
        case 12: {
            const Lote v = senosDe(n, tempo(doisPi * 10000.0));
            const Lote b = senosDe(n, tempo(doisPi * 20.0));
            const Lote c = cossenosDe(n, tempo(doisPi * 20.0));
            cada([&](std::size_t i, double, double, double, SaidasDemo& s) {
                s[m.a] = 6.0 * v[i];
                s[m.b] = 2.5 * b[i] * v[i];
                s[m.c] = 2.5 * c[i] * v[i];
            });
            break;
        }
        case 13: {
            const Lote p = porPasso(n, [&](std::size_t i) { return resto(ins[i].t, 0.5); });
            const Lote v = senosDe(n, [&](std::size_t i) { return doisPi * 7000.0 * p[i]; });
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                s[m.a] = 1.2 * expo(-900.0 * p[i]) * v[i] + ra;
            });
            break;
        }
        case 14:
            if (m.variante) {
                cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                    s[m.a] = (fracao(150.0 * t) < 0.5 ? 1.4 : 0.7) + ra;
                });
            } else {
                const Lote v = senosDe(n, tempo(doisPi * 150.0));
                cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) { s[m.a] = 1.5 * v[i] + ra; });
            }
            break;
        case 15:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 0.05);
                if (!m.variante) {
                    s[m.a] = tensaoDoBico(p, m.pontaA > 100.0 ? 140.0 : 45.0) + ra;
                    return;
                }
                const double queda = p > 0.0011 && p < 0.0014 ? 0.05 : 0.0;
                s[m.a] = (p < 0.003 ? 1.1 * (1.0 - expo(-p / 0.0008)) - queda : 0.01) + ra;
                if (m.b != m.a) s[m.b] = tensaoDoBico(p, 45.0) * 10.0 / m.pontaB;
            });
            break;
        case 16:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double gc = sino(resto(t, 0.0375) / 0.0375, 0.5, 0.18);
                s[m.a] = (m.variante ? 0.3 * gc - 0.1 : 2.0 - 0.25 * gc) + ra;
            });
            break;
        case 17:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) { s[m.a] = ignicao(m, t, ra); });
            break;
        case 18: {
            const Lote p = porPasso(n, [&](std::size_t i) { return resto(ins[i].t, 0.075); });
            const Lote v = senosDe(n, [&](std::size_t i) { return doisPi * 2200.0 * p[i]; });
            const Lote w = senosDe(n, tempo(doisPi * 160.0));
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                s[m.a] = 0.25 * expo(-p[i] / 0.003) * v[i] + 0.03 * w[i] + ra;
            });
            break;
        }
        case 19:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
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
                        const double bossa = m.variante ? 0.0 : 0.5 * expo(-0.5 * d * d);
                        v = 10.7 + 4.5 * expo(-(q - 0.00025) / 0.0003) + bossa;
                    }
                }
                s[m.a] = v + ra;
            });
            break;
        case 21: {
            const Lote v = senosDe(n, tempo(doisPi * 3.0));
            cada([&](std::size_t i, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 20.0);
                s[m.a] = (p < 2.0 ? 0.0 : 9.0 + 19.0 * expo(-(p - 2.0) / 2.5) + 0.3 * v[i]) + ra;
            });
            break;
        }
        case 22:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 0.04);
                // Na cauda da injeção principal a do piloto é e^-52,5 vezes menor: a soma
                // sai a mesma sem ela (e as duas dão -0 juntas quando a exponencial zera).
                const double principal = injecaoDiesel(p - 0.0015, 0.0009);
                const double piloto = p - 0.0015 < 0.0009 ? injecaoDiesel(p, 0.0003) : -0.0;
                s[m.a] = principal + piloto + ra;
            });
            break;
        case 23:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 0.04);
                s[m.a] = injecaoPiezo(p - 0.0014, 0.0007) + injecaoPiezo(p, 0.00025) + ra;
            });
            break;
        case 24:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 0.15);
                s[m.a] = 4.2 * sino(p, 0.01, 0.0012) - 4.0 * sino(p, 0.0145, 0.0012) + ra;
            });
            break;
        case 25: {
            const Lote p = porPasso(n, [&](std::size_t i) { return resto(ins[i].t, 0.15) - 0.012; });
            const Lote c = cossenosDe(n, [&](std::size_t i) { return doisPi * 6000.0 * p[i]; });
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                s[m.a] = (p[i] >= 0.0 ? 260.0 * expo(-p[i] / 0.00012) * c[i] : 0.0) + ra;
            });
            break;
        }
        case 26:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                const double p = resto(t, 0.05);
                s[m.a] = (p < 0.003 ? 8.5 * (1.0 - expo(-p / 0.0017)) : 0.0) + ra;
            });
            break;
        case 27: {
            const Lote v = senosDe(n, tempo(doisPi * 267.0));
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) {
                s[m.a] = 4.6 + 0.7 * std::abs(v[i]) + ra;
            });
            break;
        }
        case 28:
            for (std::size_t i = 0; i < n; ++i) {
                const double posicao = ins[i].posicao;
                o[i][m.a] = (posicao >= 75.0 && posicao < 90.0 ? 0.2 : 4.9) + ins[i].ruidoA;
            }
            break;
        case 29:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                s[m.a] = (fracao(1000.0 * t) < 0.5 ? 2.0 : 0.0) + ra;
            });
            break;
        case 30: {
            const Lote v = senosDe(n, [&](std::size_t i) { return doisPi * ins[i].t / 40.0; });
            cada([&](std::size_t i, double, double ra, double, SaidasDemo& s) { s[m.a] = 1.15 + 0.02 * v[i] + ra; });
            break;
        }
        case 31:
            cada([&](std::size_t, double t, double ra, double, SaidasDemo& s) {
                s[m.a] = (nivelLinhaK(t, m.variante) == 1 ? 12.2 : 1.1) + ra;
            });
            break;
        default: break;  // 20 e fora da tabela: ficam as saídas do cenário
    }
}

}  // namespace

ModeloDemo prepararModelo(const GeradorDemo& g) {
    ModeloDemo m;
    m.modelo = g.modelo;
    m.defeito = g.defeito;
    m.variante = g.variante;
    m.deCorrente = g.corrente && (g.modelo == 3 || g.modelo == 7 || g.modelo == 15 || g.modelo == 16);
    m.a = static_cast<std::size_t>(g.saidaA & 3);
    m.b = static_cast<std::size_t>(g.saidaB & 3);
    m.c = static_cast<std::size_t>(g.saidaC & 3);
    m.pontaA = fatorDaPonta(g.pontaA);
    m.pontaB = fatorDaPonta(g.pontaB);
    m.escalaA = 10.0 / m.pontaA;
    if (m.deCorrente) {
        m.ruidoA = 0.01;
        return m;
    }
    // Amplitude do ruído da saída A de cada modelo sem a variante (0: sem ruído).
    static constexpr std::array<double, 32> ruidoDaSaidaA = {
        0.0,  0.05, 0.1,  0.02, 0.03, 0.02, 0.02, 0.03, 0.05, 0.1,  0.01, 0.0,  0.0,  0.02, 0.03, 0.2,
        0.01, 0.05, 0.03, 0.12, 0.0,  0.2,  0.4,  0.8,  0.05, 2.0,  0.05, 0.05, 0.03, 0.02, 0.01, 0.1};
    if (g.modelo < 0 || g.modelo >= static_cast<std::int32_t>(ruidoDaSaidaA.size())) return m;
    m.ruidoA = ruidoDaSaidaA[static_cast<std::size_t>(g.modelo)];
    if (g.variante) {
        switch (g.modelo) {
            case 7: m.ruidoA = 3.0; break;
            case 10: m.ruidoA = 0.3; break;
            case 14: m.ruidoA = 0.02; break;
            case 15: m.ruidoA = 0.03; break;
            default: break;
        }
    }
    // Na saída B só sorteiam os modelos 6 e 8 e o 7 com a variante (quando B não é A).
    if (g.modelo == 6 || (g.modelo == 7 && g.variante && m.b != m.a)) m.ruidoB = 0.02;
    if (g.modelo == 8) m.ruidoB = 0.05;
    return m;
}

void aplicarModelo(const ModeloDemo& m, std::span<const InstanteDemo> instantes, std::span<SaidasDemo> saidas) {
    if (m.modelo == 0) return;
    if (m.deCorrente)
        correnteDoModelo(m, instantes, saidas);
    else
        escreverModelo(m, instantes, saidas);
    for (SaidasDemo& o : saidas) o[m.a] *= m.escalaA;
}

}  // namespace aquisicao
