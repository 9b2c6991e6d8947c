#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "nucleo/perfil.h"

// Escala de graus do virabrequim: tempos de um trecho em graus e de volta, pela roda
// fônica ou por duas marcas manuais, com ciclo de 360 ou 720 graus.
// Invariantes: cada trecho tem ao menos dois nós, tempos e ângulos estritamente crescentes;
// os trechos vêm em ordem de tempo e só se tocam no nó da divisa; uma escala manual tem
// um trecho só, que vale para qualquer tempo (extrapolado); sem trechos, erro diz por quê.
namespace nucleo {

// Os dois ciclos da escala: uma volta do virabrequim, ou as duas de um ciclo de quatro tempos.
inline constexpr int kCicloDeUmaVolta = 360;
inline constexpr int kCicloDeDuasVoltas = 720;

// Ângulo reduzido a [0, ciclo); um fio abaixo do ciclo inteiro (1e-7) vale 0. Ciclo não
// positivo dá 0.
double restoDoCiclo(double angulo, double ciclo);

// Um pedaço da escala em que o ângulo é conhecido sem interrupção.
struct TrechoGraus {
    std::vector<double> tempos;   // segundos desde a origem da escala
    std::vector<double> angulos;  // graus, contínuos (uma volta soma 360), pms já descontado
    double deslocamento = 0.0;    // 0 ou 360: em que volta do ciclo de 720 o trecho está

    // Linear entre os nós de xs (crescentes) e ys; fora dos nós usa o primeiro ou o último
    // segmento, limitado à ponta a menos que extrapolar. Nós iguais não dividem.
    static double interpolar(const std::vector<double>& xs, const std::vector<double>& ys, double x,
                             bool extrapolar);

    // Sem o deslocamento.
    double anguloDoTempo(double tempo, bool extrapolar) const {
        return interpolar(tempos, angulos, tempo, extrapolar);
    }
    double tempoDoAngulo(double angulo, bool extrapolar) const {
        return interpolar(angulos, tempos, angulo, extrapolar);
    }
    // Dois nós ou mais, tempos e ângulos aos pares.
    bool valido() const { return tempos.size() >= 2 && angulos.size() == tempos.size(); }
    bool contem(double tempo) const { return valido() && tempos.front() <= tempo && tempo <= tempos.back(); }
};

struct EscalaGraus {
    std::vector<TrechoGraus> trechos;
    bool manual = false;
    std::int32_t ciclo = 360;       // 360 ou 720
    bool faseIdentificada = false;  // o começo do ciclo é conhecido
    std::string erro;               // por que não há trechos

    // O trecho que contém o tempo (o único, numa escala manual); nulo quando nenhum.
    const TrechoGraus* trechoEm(double tempo) const;

    // Ângulo contínuo no tempo (com o deslocamento do trecho); false fora dos trechos.
    bool anguloEm(double tempo, double& angulo) const;
    // O mesmo, reduzido a [0, ciclo).
    bool anguloNoCiclo(double tempo, double& angulo) const;
    // O tempo mais perto da referência em que o ângulo (do ciclo) acontece.
    bool tempoDoAngulo(double angulo, double referencia, double& tempo) const;
    // O ciclo que contém o tempo, cortado onde os ângulos acabam (inteiro false); fora dos
    // trechos, o ciclo inteiro mais perto a até dois ciclos de um trecho. Sempre escreve inteiro.
    bool cicloEm(double tempo, double& inicio, double& fim, bool& inteiro) const;
};

// Onde os pulsos de um canal caem no ciclo (graus); tudo 0 sem pulsos contados.
struct PulsosEmGraus {
    std::int32_t canal = 0;  // quem chama preenche
    std::int32_t pulsos = 0;
    double inicio = 0.0;     // média circular dos inícios, no ciclo
    double fim = 0.0;        // inicio + largura, no ciclo
    double largura = 0.0;    // largura média
    double dispersao = 0.0;  // maior distância circular de um início até a média
    bool irregular = false;  // dispersão acima de 60 graus
};

// Pela roda fônica: um nó por dente, nós de Hermite dentro das falhas; deslocamento 0.
EscalaGraus escalaPelaRoda(const AnaliseRoda& roda, const GrausPerfil& ajustes);

// Por duas marcas (segundos, em qualquer ordem): a primeira é 0 grau, a outra um ciclo.
EscalaGraus escalaPorMarcas(double marcaA, double marcaB, const GrausPerfil& ajustes);

// Volta de cada trecho de uma escala de 720 da roda pelos pulsos de fase, herdando a da
// escala anterior do mesmo trecho (tempo t aqui = t + deslocamentoDeTempo nela) quando há.
void acertarFase(EscalaGraus& escala, const std::vector<PulsoRoda>& fase, const GrausPerfil& ajustes,
                 const EscalaGraus* anterior, double deslocamentoDeTempo);

// Posição dos pulsos no ciclo (canal 0).
PulsosEmGraus pulsosEmGraus(const EscalaGraus& escala, const std::vector<PulsoRoda>& pulsos);

}  // namespace nucleo
