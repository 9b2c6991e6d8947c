#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analise/roda/escala_graus.h"
#include "nucleo/historico.h"

// Ciclos do motor de um canal cortados pela escala de graus, para empilhar e comparar.
// Invariantes: ciclos em ordem de tempo, cada um inteiro dentro de um trecho da escala;
// tempos contam da primeira amostra dada (amostra i no tempo i / taxa), os mesmos da escala;
// cada ciclo tem um retrato de colunasDoCiclo colunas; coluna vazia = {255, 0}.
namespace nucleo {

constexpr std::size_t colunasDoCiclo = 720;

// Como o ciclo difere dos outros; o número guardado não muda.
enum class TipoCiclo : std::int32_t {
    igual = 0,
    semPulso = 1,      // valor: a contagem normal
    pulsosAMenos = 2,  // valor: pulsos que faltam
    pulsosAMais = 3,   // valor: pulsos a mais
    pulsoCurto = 4,    // valor: a largura do ciclo, s
    pulsoLongo = 5,    // valor: a largura do ciclo, s
    adiantado = 6,     // valor: graus de diferença
    atrasado = 7,      // valor: graus de diferença
};

struct CicloMotor {
    double inicio = 0.0;  // s
    double fim = 0.0;
    double rpm = 0.0;     // graus / 6 / (fim - inicio)
    std::int32_t pulsos = 0;  // pulsos que começam no ciclo
    double largura = 0.0;     // do primeiro pulso, s
    double angulo = 0.0;      // início do primeiro pulso, graus desde o começo do ciclo
    TipoCiclo tipo = TipoCiclo::igual;
    double valor = 0.0;           // tamanho da diferença, na unidade do tipo
    double intervaloAntes = 0.0;  // s desde o fim do ciclo anterior, quando não emendam
    std::array<MinMaxCodigo, colunasDoCiclo> faixa{};  // menor e maior código por coluna
};

struct AnaliseCiclos {
    std::string mensagem;  // por que não há ciclo
    std::int32_t graus = 720;
    double anguloDeCorte = 0.0;  // 0, -90, -180 ou -270
    bool faseIdentificada = false;
    std::int32_t pulsosNormais = -1;  // -1: não há contagem normal
    std::int32_t diferentes = 0;
    std::int32_t falhas = 0;  // ciclos que começam depois de um buraco na escala
    bool alternado = false;   // só em 360: pulso volta sim, volta não
    std::int32_t minimo = 255;  // dos retratos de todos os ciclos
    std::int32_t maximo = 0;
    std::vector<CicloMotor> ciclos;
    EscalaGraus escala;
};

// Corta os códigos do canal em ciclos pela escala (que passa para o resultado) e os compara.
AnaliseCiclos analisarCiclos(EscalaGraus escala, const std::uint8_t* codigos, std::size_t n, double taxa);

// Sobre os ciclos já cortados: alternância, contagem normal, tipos e diferentes.
void compararCiclos(AnaliseCiclos& analise, double taxa);

}  // namespace nucleo
