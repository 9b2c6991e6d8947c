#include "aquisicao/demo_veiculo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "aquisicao/demo_matematica.h"
#include "aquisicao/demo_sinais.h"

namespace aquisicao {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double passosPorCiclo = 120.0;  // roda 60-2, dois giros por ciclo

// Fase do teste: 1 chave desligada, 2 chave ligada parado, 3 partida, 4 marcha lenta, 5 acelerado.
int faseDoMotor(const GeradorDemo& g, double t) {
    if (g.etapa != 0) return g.etapa;
    if (g.cenario == 1) {
        const double u = resto(t, 8.0);
        return u > 2.5 && u < 5.5 ? 3 : 2;
    }
    if (g.cenario == 3) {
        const double u = resto(t, 20.0);
        if (u < 3.0) return 2;
        if (u < 4.0) return 3;
        if (u > 9.0 && u < 15.0) return 5;
        return 4;
    }
    const double u = resto(t, 8.0);
    return u > 1.0 && u < 5.0 ? 2 : 1;
}

// Corrente do motor de partida (cenário 1 com a variante), em amperes.
double correnteDePartida(GeradorDemo& g, bool girando, double r, double e, double dt) {
    if (!girando) return 0.3;
    const double p = fracao(g.posicao / passosPorCiclo + 0.08);
    const double d = (p - 0.62) / 0.06;
    const double y = p < 0.08 ? (p / 0.08) * (p / 0.08) : 0.15 * expo(-d * d) + expo(-(p - 0.08) / 0.13);
    const double i0 = (g.defeito == 13 ? 30.0 : 36.0) + 48.0 * y + 45.0 * e;
    g.posicaoComutador += (r / 60.0) * 26.0 * 12.0 * dt;
    const double f = fracao(g.posicaoComutador);
    const int lamina = static_cast<int>(resto(std::floor(g.posicaoComutador), 12.0));
    const double a = (1.0 + 0.04 * seno(1.7 * lamina)) * (g.defeito == 23 && lamina == 7 ? 2.2 : 1.0);
    const double w = f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
    return i0 + i0 * 0.12 * a * w;
}

// Bateria e ondulação do sistema de carga (cenário 3): saídas 2 e 3.
void sistemaDeCarga(GeradorDemo& g, int fase, double dt, std::array<double, 4>& o) {
    const bool funcionando = fase == 4 || fase == 5;
    const double alvoRotacao = fase == 5 ? 5000.0 : fase == 4 ? 1500.0 : 0.0;
    g.rotacao += (alvoRotacao - g.rotacao) * std::min(dt / 0.3, 1.0);
    double alvo;
    if (fase == 3) {
        alvo = g.defeito == 13 ? 8.4 : 10.4;
    } else if (funcionando) {
        switch (g.defeito) {
            case 17: alvo = 12.2; break;
            case 19: alvo = fase == 5 ? 13.2 : 12.8; break;
            case 18: alvo = fase == 5 ? 16.5 : 14.6; break;
            default: alvo = fase == 5 ? 14.3 : 13.7; break;
        }
    } else {
        alvo = g.defeito == 13 ? 12.3 : 12.6;
    }
    g.bateria += (alvo - g.bateria) * std::min(dt / 0.15, 1.0);
    g.faseGerador = resto(g.faseGerador + g.rotacao / 60.0 * 9.0 * 6.0 * dt, 6.0);
    double w = 0.0;
    if (g.rotacao > 300.0 && g.defeito != 17) {
        if (g.defeito == 19 && g.faseGerador < 2.0)
            w = -0.08 - 0.5 * seno(g.faseGerador * 0.5 * pi);
        else
            w = (std::abs(cosseno((fracao(g.faseGerador) - 0.5) * pi)) - 0.64) * 0.12;
    }
    o[2] = g.bateria + w;
    g.mediaBateria += (o[2] - g.mediaBateria) * std::min(dt / 0.1, 1.0);
    o[3] = o[2] - g.mediaBateria;
}

// Sensor indutivo de dois fios (cenário 5): tensão entre os fios.
double sensorIndutivo(const GeradorDemo& g, double r, bool semSinal, double t) {
    double v = 0.0;
    const int inteiro = static_cast<int>(g.posicao);
    for (int k = -1; k <= 1; ++k) {
        const int dente = (inteiro + 120 + k) % 60;
        if (dente >= 58 || (g.defeito == 11 && dente == 20)) continue;
        const double d = (fracao(g.posicao) - 0.5 - k) / 0.22;
        v -= d * expo(0.5 - 0.5 * d * d);
    }
    double a = (2.0 * r / 435.0) * (g.defeito == 21 ? 0.085 : 1.0) * v;
    if (semSinal) a = 0.0;
    if (g.defeito == 12 && t < g.fimRuido + 0.1e-3) a += 2.5;
    return a;
}

}  // namespace

double fatorDaPonta(std::int32_t codigo) { return nucleo::fatorDaPontaDemo(std::clamp(codigo, 0, 6)); }

void GeradorDemo::definirOpcoes(const nucleo::OpcoesDemo& opcoes) {
    if (opcoes.cenario != cenario) {
        partida = false;
        fimPartida = -100.0;
    }
    defeito = opcoes.defeito;
    bobinaLogica = opcoes.bobinaLogica;
    cenario = opcoes.cenario;
    modelo = opcoes.modelo;
    saidaA = opcoes.saidaA;
    saidaB = opcoes.saidaB;
    saidaC = opcoes.saidaC;
    variante = opcoes.variante;
    corrente = opcoes.corrente;
    pontaA = opcoes.pontaA;
    pontaB = opcoes.pontaB;
}

std::uint32_t GeradorDemo::sortear() {
    semente ^= semente << 13;
    semente ^= semente >> 17;
    semente ^= semente << 5;
    return semente;
}

double GeradorDemo::ruido(double amplitude) {
    return (static_cast<double>(sortear()) / 4294967296.0 - 0.5) * amplitude;
}

std::array<double, 4> GeradorDemo::avancar(double dt) {
    tempo += dt;
    const double t = tempo;
    const int fase = faseDoMotor(*this, t);

    const bool girando = cenario == 0 || cenario == 5 || fase == 3;
    if (girando && !partida) inicioPartida = t;
    if (!girando && partida) fimPartida = t;
    partida = girando;

    if (fase != 1 && !chaveLigada) {
        ligacoes = (ligacoes + 1) % 4;
        if (defeito != 15 && !(defeito == 16 && ligacoes == 3)) fimEscorva = t + 2.0;
    }
    chaveLigada = fase != 1;

    const double r = girando ? (25.0 * seno(2.1 * t) + 435.0) * (defeito == 13 || defeito == 14 ? 0.6 : 1.0) : 0.0;

    const bool corte = defeito == 9 && resto(t, 1.5) > 1.35;
    const bool semSinal = defeito == 7 || defeito == 8 || corte;
    if (semSinal) rotacaoValida = false;

    const double p0 = posicao;
    posicao += r * dt;
    if (std::floor(posicao) != std::floor(p0)) {
        if (posicao >= passosPorCiclo) {
            // Um passo enorme pode cruzar vários ciclos: a posição volta sempre para 0..120.
            posicao -= passosPorCiclo * std::floor(posicao / passosPorCiclo);
            ciclos = (ciclos + 1) % 5;
            if (!semSinal) rotacaoValida = true;
        }
        const int d = static_cast<int>(posicao);
        const int dente = d % 60;
        if (dente < 58 && !(defeito == 11 && dente == 20)) fimDente = t + 45e-6;
        const bool semBico = defeito == 1 || defeito == 3 || (defeito == 6 && ciclos == 2);
        const bool semBobina = defeito == 2 || defeito == 3;
        if (d == 30 && rotacaoValida && !semBico) fimBico = t + 4.2e-3;
        if (d == 35 && rotacaoValida && !semBobina) fimBobina = t + 3.1e-3;
    }

    if (defeito == 12 && t >= proximoRuido) {
        const std::uint32_t x = sortear();
        fimRuido = t + 20e-6;
        proximoRuido = t + 0.03 + (static_cast<double>(x) / 4294967296.0) * 0.12;
    }

    double s1 = t < fimDente || t < fimRuido ? 0.2 : 4.9;
    if (defeito == 10 && s1 < 1.0) s1 = 1.4;
    if (defeito == 7 || corte) s1 = 4.9;
    if (defeito == 8) s1 = 0.05;

    // Bico e bobina só entram nos cenários 0, 2 e 5.
    double s2 = 0.0, s3 = 0.0;
    if (cenario != 1 && cenario != 3 && cenario != 4) {
        const double vb = (defeito == 13 ? 8.6 : 12.1) + 0.15 * seno(45.0 * t);
        s2 = t < fimBico ? 0.3 : vb;
        if (defeito == 4 || defeito == 5) s2 = 0.05;
        if (bobinaLogica) {
            s3 = t < fimBobina ? 4.8 : 0.05;
        } else {
            s3 = t < fimBobina ? 0.3 : vb;
            if (defeito == 4) s3 = 0.05;
        }
    }

    std::array<double, 4> o{3.0 * seno(2.0 * pi * 100.0 * t), s1, 0.0, 0.0};
    switch (cenario) {
        case 1: {
            const double e = expo(-(t - inicioPartida) / 0.04);
            const double v0 = defeito == 13 ? 12.45 : 12.7;
            if (girando) {
                const double queda = defeito == 13 ? 4.2 : defeito == 14 ? 1.1 : 2.2;
                const double m = 1.0 + 0.15 * seno(posicao / 60.0 * pi);
                o[2] = v0 - m * queda - (defeito == 14 ? 0.4 : 2.3) * e;
                o[3] = (0.3 * e + m) * (defeito == 14 ? 2.4 : 0.15);
            } else {
                o[2] = v0 - 0.35 * expo(-(t - fimPartida) / 0.8);
                o[3] = 0.0;
            }
            if (variante) {
                nivelRotacao = s1;
                o[0] = s1;
                o[1] = correnteDePartida(*this, girando, r, e, dt) * 10.0 / fatorDaPonta(pontaA);
            }
            break;
        }
        case 2:
            o[2] = fase != 1 && t < fimEscorva ? 12.3 : 0.05;
            o[3] = s3;
            break;
        case 3:
            sistemaDeCarga(*this, fase, dt, o);
            break;
        case 4:
            if (resto(t, 4.0) > 2.0) {
                o[2] = 12.35;
                o[3] = 12.25 - (defeito == 20 ? 1.3 : 0.08);
            } else {
                o[2] = 12.6;
                o[3] = 12.5;
            }
            break;
        case 5: {
            const double a = sensorIndutivo(*this, r, semSinal, t);
            o[1] = 0.5 * a;
            o[2] = -0.5 * a;
            o[3] = s3;
            break;
        }
        default:
            o[2] = s2;
            o[3] = s3;
            break;
    }

    if (modelo != 0) aplicarModelo(*this, o);
    return o;
}

}  // namespace aquisicao
