#include "aquisicao/demo_veiculo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>

#include "aquisicao/demo_matematica.h"
#include "aquisicao/demo_sinais.h"

namespace aquisicao {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double passosPorCiclo = 120.0;  // roda 60-2, dois giros por ciclo

// Fase do teste no instante t: a etapa do teste guiado ou, na automática, a do ciclo do cenário.
int faseDoMotor(const GeradorDemo& g, double t) {
    if (g.etapa != 0) return g.etapa;
    if (g.cenario == cenarioBateriaEPartida) {
        const double u = resto(t, 8.0);
        return u > 2.5 && u < 5.5 ? fasePartida : faseChaveLigada;
    }
    if (g.cenario == cenarioCarga) {
        const double u = resto(t, 20.0);
        if (u < 3.0) return faseChaveLigada;
        if (u < 4.0) return fasePartida;
        if (u > 9.0 && u < 15.0) return faseAcelerada;
        return faseMarchaLenta;
    }
    const double u = resto(t, 8.0);
    return u > 1.0 && u < 5.0 ? faseChaveLigada : faseChaveDesligada;
}

// A fase de todos os instantes de t0 a t1 (t0 <= t1), ou -1 quando ela pode mudar no
// meio. No ciclo de 8 s o resto t - 8 piso(t / 8) é exato e cresce com t dentro do
// mesmo ciclo: se os dois extremos caem no mesmo trecho entre os limites da fase, os
// instantes do meio também caem. O ciclo de 20 s do cenário 3 fica passo a passo.
int faseDoIntervalo(const GeradorDemo& g, double t0, double t1) {
    if (g.etapa != 0) return g.etapa;
    if (g.cenario == cenarioCarga || !(t0 >= 0.0)) return -1;
    const double q = piso(t0 / 8.0);
    if (piso(t1 / 8.0) != q) return -1;
    const double inicio = g.cenario == cenarioBateriaEPartida ? 2.5 : 1.0,
                 fim = g.cenario == cenarioBateriaEPartida ? 5.5 : 5.0;
    const auto trecho = [&](double t) {
        const double u = t - 8.0 * q;
        return u <= inicio ? 0 : u < fim ? 1 : 2;
    };
    return trecho(t0) == trecho(t1) ? faseDoMotor(g, t0) : -1;
}

// O que o passo do motor (a parte com estado, em ordem) deixa para o cálculo das
// saídas, que corre depois num laço próprio, sem estado. Tempo, posição da roda e
// ruídos do modelo ficam no InstanteDemo do passo.
struct Passo {
    double r;          // rotação, rpm
    double s1;         // sensor de rotação
    double marco;      // cenário 1: início da partida (girando) ou fim dela (parado)
    double comutador;  // cenário 1 com a variante: fração da lâmina
    double o2, o3;     // cenários 2 e 3: saídas que dependem do estado
    int fase;
    int lamina;
    bool girando, bico, bobina, semSinal, pulsoDeRuido;
};

// sen(1,7 x lâmina) de cada uma das 12 lâminas do induzido.
const std::array<double, 12>& senoDaLamina() {
    static const std::array<double, 12> tabela = [] {
        std::array<double, 12> t{};
        for (int lamina = 0; lamina < 12; ++lamina) t[static_cast<std::size_t>(lamina)] = seno(1.7 * lamina);
        return t;
    }();
    return tabela;
}

// Corrente do motor de partida (cenário 1 com a variante), em amperes, girando: p é a
// fração do ciclo (posição / 120 + 0,08), compressao = e^-((p - 0,62) / 0,06)^2 e
// queda = e^-((p - 0,08) / 0,13).
double correnteDePartida(const GeradorDemo& g, double p, double compressao, double queda, const Passo& passo,
                         double e) {
    const double y = p < 0.08 ? (p / 0.08) * (p / 0.08) : 0.15 * compressao + queda;
    const double i0 = (g.defeito == defeitoBateriaFraca ? 30.0 : 36.0) + 48.0 * y + 45.0 * e;
    const double f = passo.comutador;
    const int lamina = passo.lamina;
    const double a = (1.0 + 0.04 * senoDaLamina()[static_cast<std::size_t>(lamina)]) *
                     (g.defeito == defeitoLaminaRuim && lamina == 7 ? 2.2 : 1.0);
    const double w = f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
    return i0 + i0 * 0.12 * a * w;
}

// Bateria e ondulação do sistema de carga (cenário 3): saídas 2 e 3.
void sistemaDeCarga(GeradorDemo& g, int fase, double dt, double& o2, double& o3) {
    const bool funcionando = fase == faseMarchaLenta || fase == faseAcelerada;
    const double alvoRotacao = fase == faseAcelerada ? 5000.0 : fase == faseMarchaLenta ? 1500.0 : 0.0;
    g.rotacao += (alvoRotacao - g.rotacao) * std::min(dt / 0.3, 1.0);
    double alvo;
    if (fase == fasePartida) {
        alvo = g.defeito == defeitoBateriaFraca ? 8.4 : 10.4;
    } else if (funcionando) {
        switch (g.defeito) {
            case defeitoSemCarga: alvo = 12.2; break;
            case defeitoDiodoAberto: alvo = fase == faseAcelerada ? 13.2 : 12.8; break;
            case defeitoSobrecarga: alvo = fase == faseAcelerada ? 16.5 : 14.6; break;
            default: alvo = fase == faseAcelerada ? 14.3 : 13.7; break;
        }
    } else {
        alvo = g.defeito == defeitoBateriaFraca ? 12.3 : 12.6;
    }
    g.bateria += (alvo - g.bateria) * std::min(dt / 0.15, 1.0);
    g.faseGerador = resto(g.faseGerador + g.rotacao / 60.0 * 9.0 * 6.0 * dt, 6.0);
    double w = 0.0;
    if (g.rotacao > 300.0 && g.defeito != defeitoSemCarga) {
        if (g.defeito == defeitoDiodoAberto && g.faseGerador < 2.0)
            w = -0.08 - 0.5 * seno(g.faseGerador * 0.5 * pi);
        else
            w = (std::abs(cosseno((fracao(g.faseGerador) - 0.5) * pi)) - 0.64) * 0.12;
    }
    o2 = g.bateria + w;
    g.mediaBateria += (o2 - g.mediaBateria) * std::min(dt / 0.1, 1.0);
    o3 = o2 - g.mediaBateria;
}

// Contas caras das saídas, feitas para o bloco inteiro antes do laço das saídas: os
// senos da saída de teste e da bateria, o decaimento e o seno da posição do cenário 1
// e as três ondas dos dentes (d e^(0,5 - d^2 / 2) dos dentes -1, 0 e +1) do cenário 5.
// e o sensor indutivo do cenário 5 (sem o pulso de ruído), e a corrente do motor de
// partida do cenário 1 com a variante.
struct Calculos {
    using Lote = std::array<double, passosPorLote>;
    Lote senoTeste, senoBateria, decaimento, senoPosicao, induzido, corrente;
    double pontaA = 10.0;  // fator da ponta A (a corrente sai em 10 / fator)
};

// A parte do passo que muda o estado do gerador, na ordem dos passos: partida, chave,
// roda fônica e comandos, ruído do sensor, e o que os cenários 1 a 3 guardam.
// cenarioFixo -1: o do gerador; sem comDefeito, defeito 0.
template <int cenarioFixo, bool comDefeito>
void passoDoMotor(GeradorDemo& g, double dt, double senoRotacao, const ModeloDemo& modelo, InstanteDemo& instante,
                  Passo& p) {
    const std::int32_t defeito = comDefeito ? g.defeito : 0;
    const std::int32_t cenario = cenarioFixo >= 0 ? cenarioFixo : g.cenario;
    const double t = instante.t;
    const int fase = p.fase;
    const bool girando = cenario == cenarioIgnicaoEInjecao || cenario == cenarioSensorIndutivo || fase == fasePartida;
    if (girando && !g.partida) g.inicioPartida = t;
    if (!girando && g.partida) g.fimPartida = t;
    g.partida = girando;
    p.girando = girando;

    if (fase != faseChaveDesligada && !g.chaveLigada) {
        g.ligacoes = (g.ligacoes + 1) % 4;
        if (defeito != defeitoBombaSemComando && !(defeito == defeitoBombaFalhaAsVezes && g.ligacoes == 3))
            g.fimEscorva = t + 2.0;
    }
    g.chaveLigada = fase != faseChaveDesligada;

    const double r = girando ? (25.0 * senoRotacao + 435.0) *
                                   (defeito == defeitoBateriaFraca || defeito == defeitoTerraRuimNoMotor ? 0.6 : 1.0)
                             : 0.0;
    p.r = r;

    const bool corte = defeito == defeitoVirabrequimCorta && resto(t, 1.5) > 1.35;
    const bool semSinal = defeito == defeitoVirabrequimSemPulsos || defeito == defeitoVirabrequimEmCurto || corte;
    if (semSinal) g.rotacaoValida = false;
    p.semSinal = semSinal;

    const double p0 = g.posicao;
    g.posicao += r * dt;
    // A posição só cresce e fica >= 0: o piso é a parte inteira.
    const bool outroDente = g.posicao < 4503599627370496.0
                                ? static_cast<std::int64_t>(g.posicao) != static_cast<std::int64_t>(p0)
                                : piso(g.posicao) != piso(p0);
    if (outroDente) {
        if (g.posicao >= passosPorCiclo) {
            // Um passo enorme pode cruzar vários ciclos: a posição volta sempre para 0..120.
            g.posicao -= passosPorCiclo * piso(g.posicao / passosPorCiclo);
            g.ciclos = (g.ciclos + 1) % 5;
            if (!semSinal) g.rotacaoValida = true;
        }
        const int d = static_cast<int>(g.posicao);
        const int dente = d % 60;
        if (dente < 58 && !(defeito == defeitoDenteQuebrado && dente == 20)) g.fimDente = t + 45e-6;
        const bool semBico = defeito == defeitoBicoSemComando || defeito == defeitoBicoEBobinaSemComando ||
                             (defeito == defeitoBicoFalhaAsVezes && g.ciclos == 2);
        const bool semBobina = defeito == defeitoBobinaSemComando || defeito == defeitoBicoEBobinaSemComando;
        if (d == 30 && g.rotacaoValida && !semBico) g.fimBico = t + 4.2e-3;
        if (d == 35 && g.rotacaoValida && !semBobina) g.fimBobina = t + 3.1e-3;
    }
    instante.posicao = g.posicao;

    if (defeito == defeitoRuidoNoVirabrequim && t >= g.proximoRuido) {
        const std::uint32_t x = g.sortear();
        g.fimRuido = t + 20e-6;
        g.proximoRuido = t + 0.03 + (static_cast<double>(x) / 4294967296.0) * 0.12;
    }

    double s1 = t < g.fimDente || t < g.fimRuido ? 0.2 : 4.9;
    if (defeito == defeitoTerraRuimNoSensor && s1 < 1.0) s1 = 1.4;
    if (defeito == defeitoVirabrequimSemPulsos || corte) s1 = 4.9;
    if (defeito == defeitoVirabrequimEmCurto) s1 = 0.05;
    p.s1 = s1;
    p.bico = t < g.fimBico;
    p.bobina = t < g.fimBobina;

    switch (cenario) {
        case cenarioBateriaEPartida:
            p.marco = girando ? g.inicioPartida : g.fimPartida;
            if (g.variante) {
                g.nivelRotacao = s1;
                if (girando) {
                    g.posicaoComutador += (r / 60.0) * 26.0 * 12.0 * dt;
                    p.comutador = fracao(g.posicaoComutador);
                    p.lamina = static_cast<int>(resto(piso(g.posicaoComutador), 12.0));
                }
            }
            break;
        case cenarioBomba: p.o2 = fase != faseChaveDesligada && t < g.fimEscorva ? 12.3 : 0.05; break;
        case cenarioCarga: sistemaDeCarga(g, fase, dt, p.o2, p.o3); break;
        case cenarioSensorIndutivo:
            p.pulsoDeRuido = defeito == defeitoRuidoNoVirabrequim && t < g.fimRuido + 0.1e-3;
            break;
        default: break;
    }

    // O ruído do modelo vem depois do sorteio do sensor, como na ordem das saídas.
    if (modelo.ruidoA != 0.0) instante.ruidoA = g.ruido(modelo.ruidoA);
    if (modelo.ruidoB != 0.0) instante.ruidoB = g.ruido(modelo.ruidoB);
}

// Saídas 0..3 do passo i (antes do modelo), com as contas caras já feitas em c; não
// mexe no estado. Cenário e defeito como em passoDoMotor.
template <int cenarioFixo, bool comDefeito>
std::array<double, 4> saidasDoCenario(const GeradorDemo& g, const InstanteDemo& instante, const Passo& p,
                                      const Calculos& c, std::size_t i) {
    const std::int32_t defeito = comDefeito ? g.defeito : 0;
    const std::int32_t cenario = cenarioFixo >= 0 ? cenarioFixo : g.cenario;
    // Bico e bobina só entram nos cenários 0, 2 e 5.
    double s2 = 0.0, s3 = 0.0;
    if (cenario != cenarioBateriaEPartida && cenario != cenarioCarga && cenario != cenarioQuedaDeTensao) {
        const double vb = (defeito == defeitoBateriaFraca ? 8.6 : 12.1) + 0.15 * c.senoBateria[i];
        s2 = p.bico ? 0.3 : vb;
        if (defeito == defeitoSemDozeVolts || defeito == defeitoBicoEmCurto) s2 = 0.05;
        if (g.bobinaLogica) {
            s3 = p.bobina ? 4.8 : 0.05;
        } else {
            s3 = p.bobina ? 0.3 : vb;
            if (defeito == defeitoSemDozeVolts) s3 = 0.05;
        }
    }

    std::array<double, 4> o{3.0 * c.senoTeste[i], p.s1, 0.0, 0.0};
    switch (cenario) {
        case cenarioBateriaEPartida: {
            double e = 0.0;
            const double v0 = defeito == defeitoBateriaFraca ? 12.45 : 12.7;
            if (p.girando) {
                e = c.decaimento[i];
                const double queda = defeito == defeitoBateriaFraca       ? 4.2
                                     : defeito == defeitoTerraRuimNoMotor ? 1.1
                                                                          : 2.2;
                const double m = 1.0 + 0.15 * c.senoPosicao[i];
                o[2] = v0 - m * queda - (defeito == defeitoTerraRuimNoMotor ? 0.4 : 2.3) * e;
                o[3] = (0.3 * e + m) * (defeito == defeitoTerraRuimNoMotor ? 2.4 : 0.15);
            } else {
                o[2] = v0 - 0.35 * c.decaimento[i];
                o[3] = 0.0;
            }
            if (g.variante) {
                o[0] = p.s1;
                o[1] = c.corrente[i] * 10.0 / c.pontaA;
            }
            break;
        }
        case cenarioBomba:
            o[2] = p.o2;
            o[3] = s3;
            break;
        case cenarioCarga:
            o[2] = p.o2;
            o[3] = p.o3;
            break;
        case cenarioQuedaDeTensao:
            if (resto(instante.t, 4.0) > 2.0) {
                o[2] = 12.35;
                o[3] = 12.25 - (defeito == defeitoMauContato ? 1.3 : 0.08);
            } else {
                o[2] = 12.6;
                o[3] = 12.5;
            }
            break;
        case cenarioSensorIndutivo: {
            const double a = p.pulsoDeRuido ? c.induzido[i] + 2.5 : c.induzido[i];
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
    return o;
}

// Sensor indutivo de dois fios (cenário 5): a tensão entre os fios de cada passo.
void sensorIndutivo(const GeradorDemo& g, std::span<const InstanteDemo> instantes, std::span<const Passo> passos,
                    Calculos::Lote& induzido) {
    const std::size_t n = instantes.size();
    // A onda d e^(0,5 - d^2 / 2) dos dentes -1, 0 e +1 em volta da posição.
    Calculos::Lote f;
    fracoes(n, [&](std::size_t i) { return instantes[i].posicao; }, f.data());
    std::array<Calculos::Lote, 3> d, onda;
    for (std::size_t k = 0; k < 3; ++k) {
        const double centro = static_cast<double>(k) - 1.0;
        for (std::size_t i = 0; i < n; ++i) d[k][i] = (f[i] - 0.5 - centro) / 0.22;
        expos(n, [&](std::size_t i) { return 0.5 - 0.5 * d[k][i] * d[k][i]; }, onda[k].data());
        for (std::size_t i = 0; i < n; ++i) onda[k][i] *= d[k][i];
    }
    for (std::size_t i = 0; i < n; ++i) {
        const Passo& passo = passos[i];
        double a = 0.0;
        if (!passo.semSinal) {
            double v = 0.0;
            // Dentes -1, 0 e +1 da posição (0..59; 58 e 59 são a falha da roda).
            int dente = (static_cast<int>(instantes[i].posicao) + 119) % 60;
            for (std::size_t k = 0; k < 3; ++k, dente = dente == 59 ? 0 : dente + 1) {
                if (dente >= 58 || (g.defeito == defeitoDenteQuebrado && dente == 20)) continue;
                v -= onda[k][i];
            }
            a = (2.0 * passo.r / 435.0) * (g.defeito == defeitoSensorFraco ? 0.085 : 1.0) * v;
        }
        induzido[i] = a;
    }
}

// As contas caras das saídas do bloco (o que saidasDoCenario usa de Calculos).
void calcular(const GeradorDemo& g, std::span<const InstanteDemo> instantes, std::span<const Passo> passos,
              Calculos& c) {
    const std::size_t n = instantes.size();
    senos(n, [&](std::size_t i) { return 2.0 * pi * 100.0 * instantes[i].t; }, c.senoTeste.data());
    switch (g.cenario) {
        case cenarioBateriaEPartida:
            expos(n, [&](std::size_t i) {
                const double desde = instantes[i].t - passos[i].marco;
                return passos[i].girando ? -desde / 0.04 : -desde / 0.8;
            }, c.decaimento.data());
            senos(n, [&](std::size_t i) { return instantes[i].posicao / 60.0 * pi; }, c.senoPosicao.data());
            if (g.variante) {
                c.pontaA = fatorDaPonta(g.pontaA);
                Calculos::Lote ciclo, d, compressao, queda;
                fracoes(n, [&](std::size_t i) { return instantes[i].posicao / passosPorCiclo + 0.08; }, ciclo.data());
                for (std::size_t i = 0; i < n; ++i) d[i] = (ciclo[i] - 0.62) / 0.06;
                expos(n, [&](std::size_t i) { return -d[i] * d[i]; }, compressao.data());
                expos(n, [&](std::size_t i) { return -(ciclo[i] - 0.08) / 0.13; }, queda.data());
                for (std::size_t i = 0; i < n; ++i)
                    c.corrente[i] = passos[i].girando ? correnteDePartida(g, ciclo[i], compressao[i], queda[i],
                                                                          passos[i], c.decaimento[i])
                                                      : 0.3;
            }
            return;
        case cenarioCarga:
        case cenarioQuedaDeTensao:
            return;
        case cenarioSensorIndutivo:
            sensorIndutivo(g, instantes, passos, c.induzido);
            break;
        default:
            break;
    }
    senos(n, [&](std::size_t i) { return 45.0 * instantes[i].t; }, c.senoBateria.data());
}

// Até passosPorLote passos: primeiro tempo e fase, depois o motor em ordem e por fim
// as saídas, com as contas caras de todos os passos feitas de uma vez.
void bloco(GeradorDemo& g, double dt, std::span<std::array<double, 4>> saidas) {
    const std::size_t n = saidas.size();
    if (n == 0) return;
    std::array<InstanteDemo, passosPorLote> instantes;
    std::array<Passo, passosPorLote> passos;
    std::array<double, passosPorLote> senoRotacao;
    for (std::size_t i = 0; i < n; ++i) {
        g.tempo += dt;
        instantes[i] = {g.tempo, 0.0, 0.0, 0.0};
    }
    const int fase = faseDoIntervalo(g, instantes[0].t, instantes[n - 1].t);
    bool algumGirando = false;
    for (std::size_t i = 0; i < n; ++i) {
        passos[i].fase = fase >= 0 ? fase : faseDoMotor(g, instantes[i].t);
        passos[i].pulsoDeRuido = false;
        algumGirando = algumGirando || g.cenario == cenarioIgnicaoEInjecao || g.cenario == cenarioSensorIndutivo ||
                       passos[i].fase == fasePartida;
    }
    if (algumGirando)
        senos(n, [&](std::size_t i) { return 2.1 * instantes[i].t; }, senoRotacao.data());
    else
        std::fill_n(senoRotacao.begin(), n, 0.0);

    const ModeloDemo modelo = prepararModelo(g);
    const std::span<const InstanteDemo> feitos(instantes.data(), n);
    Calculos calculos;
    // O cenário e a presença de um defeito valem para o bloco inteiro: fixos, deixam o
    // compilador tirar dos laços as escolhas que não se aplicam.
    const auto motorESaidas = [&](auto cenario, auto comDefeito) {
        constexpr int c = decltype(cenario)::value;
        constexpr bool d = decltype(comDefeito)::value;
        for (std::size_t i = 0; i < n; ++i) passoDoMotor<c, d>(g, dt, senoRotacao[i], modelo, instantes[i], passos[i]);
        calcular(g, feitos, std::span<const Passo>(passos.data(), n), calculos);
        for (std::size_t i = 0; i < n; ++i) saidas[i] = saidasDoCenario<c, d>(g, instantes[i], passos[i], calculos, i);
    };
    const auto comOuSemDefeito = [&](auto cenario) {
        if (g.defeito != semDefeito)
            motorESaidas(cenario, std::true_type{});
        else
            motorESaidas(cenario, std::false_type{});
    };
    switch (g.cenario) {
        case cenarioIgnicaoEInjecao: comOuSemDefeito(std::integral_constant<int, cenarioIgnicaoEInjecao>{}); break;
        case cenarioBateriaEPartida: comOuSemDefeito(std::integral_constant<int, cenarioBateriaEPartida>{}); break;
        case cenarioBomba: comOuSemDefeito(std::integral_constant<int, cenarioBomba>{}); break;
        case cenarioCarga: comOuSemDefeito(std::integral_constant<int, cenarioCarga>{}); break;
        case cenarioQuedaDeTensao: comOuSemDefeito(std::integral_constant<int, cenarioQuedaDeTensao>{}); break;
        case cenarioSensorIndutivo: comOuSemDefeito(std::integral_constant<int, cenarioSensorIndutivo>{}); break;
        default: comOuSemDefeito(std::integral_constant<int, -1>{}); break;  // fora da tabela: lido do gerador
    }
    aplicarModelo(modelo, feitos, saidas);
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

void GeradorDemo::avancar(double dt, std::span<std::array<double, 4>> saidas) {
    for (std::size_t feitos = 0; feitos < saidas.size(); feitos += passosPorLote)
        bloco(*this, dt, saidas.subspan(feitos, std::min(passosPorLote, saidas.size() - feitos)));
}

std::array<double, 4> GeradorDemo::avancar(double dt) {
    std::array<std::array<double, 4>, 1> saida;
    avancar(dt, saida);
    return saida[0];
}

}  // namespace aquisicao
