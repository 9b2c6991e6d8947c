#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/estatistica.h"
#include "nucleo/medidas_canal.h"

// Roda fônica: dentes, falha de referência, voltas, rotação, largura dos pulsos e
// sentido provável de um trecho de um canal. Tempos em segundos desde a primeira
// amostra do trecho; taxas em amostras por segundo.
namespace nucleo {

// Resultado da análise (AnaliseRoda::estado).
enum EstadoRoda : std::int32_t {
    rodaSemDados = 0,
    rodaPoucosPulsos = 1,       // de 1 a 7 pulsos depois de tirar os espúrios
    rodaSemFalhaRepetida = 2,   // nenhum tamanho de falha aparece duas vezes
    rodaVoltasDiscordantes = 3, // nenhuma volta sem parada, ou as voltas não concordam
    rodaUmaVolta = 4,           // uma volta só: contagem e rotação não confirmadas
    rodaConfirmada = 5,         // o total mais comum em ao menos 2 voltas e na metade delas
};

// Sentido provável pela largura dos pulsos (AnaliseRoda::sentido).
enum SentidoRoda : std::int32_t {
    sentidoIndefinido = 0,
    sentidoNormal = 1,   // pulsos de ~45 µs
    sentidoReverso = 2,  // pulsos de ~90 µs
    sentidoMisto = 3,
};

// O par de pulso trocado com as outras análises.
struct PulsoRoda {
    double inicio = 0.0;
    double largura = 0.0;
};

// Um registro por pulso, em ordem de tempo.
struct DenteRoda {
    double tempo = 0.0;       // início do pulso
    double largura = 0.0;
    double intervalo = 0.0;   // até o próximo pulso; 0 no último
    std::int32_t passos = 1;  // passos de dente no intervalo (2 ou mais: falha)
    bool falha = false;       // é a falha de referência da roda
    bool foraDoPadrao = false;  // irregular, falha fora da referência, pulso corrigido ou corte
    bool girando = true;      // false: o motor parou neste intervalo
    double rpm = 0.0;         // rotação medida neste intervalo
};

// Volta: de um dente de falha até o próximo, sem parada no meio.
struct VoltaRoda {
    std::uint64_t primeiroDente = 0;  // índice em dentes do dente de falha que abre a volta
    std::uint64_t numDentes = 0;      // pulsos da volta, do dente de falha ao próximo (exclusive)
    double periodo = 0.0;
    double rpm = 0.0;  // só nas voltas válidas
    std::int32_t ausentesForaDaFalha = 0;
    std::int32_t pulsosCorrigidos = 0;
    std::int32_t irregulares = 0;  // um par de vizinhos irregulares conta uma vez
    bool valida = false;           // o total de passos é dentesPorVolta
};

struct AnaliseRoda {
    std::int32_t estado = rodaSemDados;
    bool pulsoParaBaixo = true;  // os dentes são o nível baixo do sinal mostrado
    std::vector<DenteRoda> dentes;
    std::vector<VoltaRoda> voltas;  // só valem com estado 4 ou 5
    std::int32_t dentesPorVolta = 0;  // posições por volta, com as que faltam
    std::int32_t dentesNaFalha = 0;
    double rpmMedia = 0.0;  // 60 x voltas válidas / soma dos seus períodos
    double rpmMinima = 0.0;
    double rpmMaxima = 0.0;
    double larguraMediana = 0.0;
    std::int32_t pulsosCurtos = 0;  // largura em [30 µs, 67 µs)
    std::int32_t pulsosLongos = 0;  // largura em [67 µs, 135 µs)
    std::int32_t pulsosOutros = 0;
    std::int32_t sentido = sentidoIndefinido;
    std::string avisoSentido;  // por que o sentido não pôde ser dito
    std::int32_t cortes = 0;
    std::int32_t foraDoPadrao = 0;  // total de anomalias
    bool indutivo = false;
    double amplitude = 0.0;  // só indutivo: amplitude pico a pico mediana dos dentes

    // Tabela de dentes em CSV (decimais com vírgula), gravada sem deixar o destino
    // pela metade; false com o motivo em erro.
    bool salvarCsv(const std::filesystem::path& caminho, std::string& erro) const;

    // Larguras, suas classes e o sentido provável, a partir dos dentes.
    void classificarLarguras(double taxa);
};

// Um dente do sensor indutivo: o cruzamento do meio da sua onda e a altura pico a pico.
struct CruzamentoRoda {
    double tempo = 0.0;
    double amplitude = 0.0;
};

struct AnaliseRodaIndutiva {
    AnaliseRoda analise;  // da polaridade escolhida, com indutivo e amplitude
    std::vector<double> amplitudes;  // de cada dente da polaridade escolhida
    double amplitudeMediana = 0.0;
    bool ondaDesce = true;          // dentes onde a onda desce pelo meio (lobo positivo primeiro)
    bool polaridadeClara = false;   // só esta polaridade dá a roda limpa e confirmada
};

// Códigos de um canal: sinal de dois fios vai pelo caminho indutivo, os outros pelos pulsos.
AnaliseRoda analisarRoda(const std::uint8_t* codigos, std::size_t n, double taxa, const Escala& escala);

// O dente i é o último antes de um corte: depois dele os pulsos sumiram e voltaram na mesma
// rotação (os que contam em cortes). Mais estreito que DenteRoda::foraDoPadrao.
bool denteDeCorte(const AnaliseRoda& r, std::size_t i);

// Sobre uma lista de pulsos dada por outra análise (só lida).
AnaliseRoda analisarPulsosDaRoda(const std::vector<PulsoRoda>& pulsos, double taxa, bool pulsoParaBaixo);

// Pulsos do canal sem inversão, como início e largura; vazio sem dados.
std::vector<PulsoRoda> pulsosDaRoda(const std::uint8_t* codigos, std::size_t n, double taxa);

// Núcleo sobre uma lista de pulsos, que ele toma para si.
AnaliseRoda analisarDentesDaRoda(std::vector<Pulso> pulsos, double taxa, bool pulsoParaBaixo);

// Tira o pulso curto que parte um intervalo em dois (a partir de 8 pulsos); o
// pulso seguinte fica com corrigido.
void removerPulsosEspurios(std::vector<Pulso>& pulsos);

// Mediana dos intervalos vizinhos (até três de cada lado) do pulso i; 0 sem vizinhos.
double intervaloVizinhoMediano(const std::vector<Pulso>& pulsos, std::size_t i);

}  // namespace nucleo
