#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "nucleo/escala.h"

// Medidas de um trecho de canal: estatística, níveis pelo histograma, tempos pelos
// cruzamentos do nível médio com histerese, bordas, atraso entre canais e pulsos.
namespace nucleo {

// Valores na unidade da escala, tempos em segundos; o que não pôde ser medido fica 0.
struct MedidasCanal {
    double minimo = 0.0;
    double maximo = 0.0;
    double media = 0.0;
    double rms = 0.0;
    double nivelBaixo = 0.0;
    double nivelAlto = 0.0;
    double frequencia = 0.0;
    double cicloAlto = 0.0;
    double menorPeriodo = 0.0;
    double maiorPeriodo = 0.0;
    double pulsoAlto = 0.0;
    double pulsoBaixo = 0.0;
    double tempoSubida = 0.0;
    double tempoDescida = 0.0;
    double periodoAmostra = 0.0;  // 1 / taxa quando os tempos foram medidos
    std::int32_t periodos = 0;
    bool saturado = false;                  // só para códigos
    std::uint64_t amostrasSaturadas = 0;    // só para códigos
    std::uint64_t amostras = 0;             // só para códigos
};

struct CanalBorda {
    std::span<const std::uint8_t> codigos;
    Escala escala;
    bool sobe = true;  // bordas de subida (false: de descida)
};

struct MedidasAtraso {
    std::int32_t quantidade = 0;
    double media = 0.0;
    double minimo = 0.0;
    double maximo = 0.0;
    double resolucao = 0.0;
};

struct Pulso {
    double inicio = 0.0;   // segundos desde o começo do trecho
    double largura = 0.0;  // segundos
    bool corrigido = false;
};

MedidasCanal medirCanal(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala);
MedidasCanal medirSerie(std::span<const double> valores, double taxa);
// Refaz períodos, ciclo e larguras com os níveis baixo e alto que estão em m (quem chama
// os achou de outro jeito); os demais campos ficam.
void remedirTempos(std::span<const double> valores, double taxa, MedidasCanal& m);

// Posições (em amostras, fracionárias) das bordas do trecho.
std::vector<double> instantesDeBorda(const CanalBorda& canal, double taxa);

// De cada borda de A até a borda seguinte de B (antes da próxima borda de A).
MedidasAtraso medirAtraso(const CanalBorda& a, const CanalBorda& b, double taxa);

// Pulsos do estado menos frequente; paraBaixo diz se eles são baixos nos valores
// mostrados (fica como está quando não há dois níveis distintos).
std::vector<Pulso> pulsosDoCanal(std::span<const std::uint8_t> codigos, double taxa, bool invertido,
                                 bool& paraBaixo);

}  // namespace nucleo
