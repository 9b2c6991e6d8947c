#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "aquisicao/demo_veiculo.h"

// Modelos de sinal da demonstração (sensor, atuador ou rede escolhido pelo perfil):
// sobrescrevem uma, duas ou três das saídas que o cenário preparou.
namespace aquisicao {

// Passos que o gerador calcula de cada vez (o tamanho dos lotes de contas por passo).
inline constexpr std::size_t passosPorLote = 128;

using SaidasDemo = std::array<double, 4>;

// Os modelos de sinal pelo número que a palavra de opções guarda (de 1 a 19, o das análises
// do programa principal; de 21 a 30, o de rótulos de canal; 31, a linha K).
enum class ModeloSinal : std::int32_t {
    nenhum = 0,
    frequenciaEPulsos = 1,
    comandoPwm = 2,
    sinalLinear = 3,
    sensorDeEtanol = 4,
    sondaLambda = 5,
    duasTrilhas = 6,
    compressaoRelativa = 7,
    redeCan = 8,
    redeLin = 9,
    ondulacaoDaCarga = 10,
    fasesDoGerador = 11,
    resolver = 12,
    sensorDeDetonacao = 13,
    sensorDeRoda = 14,
    picos = 15,
    pulsosPorCilindro = 16,
    faisca = 17,
    som = 18,
    fechamentoDaAgulha = 19,
    semForma = 20,
    correnteDaVela = 21,
    bicoDiesel = 22,
    bicoPiezo = 23,
    bobinaDePulso = 24,
    saidaDoCdi = 25,
    correnteDaBobina = 26,
    correnteDaBomba = 27,
    faseDoComando = 28,
    calibracao = 29,
    temperatura = 30,
    linhaK = 31,
};
inline constexpr std::int32_t modelosDeSinal = 32;

// O que o modelo do gerador usa, tirado dos campos uma vez por bloco de passos.
struct ModeloDemo {
    ModeloSinal modelo = ModeloSinal::nenhum;
    std::int32_t defeito = 0;
    bool variante = false;
    bool deCorrente = false;  // forma de onda de corrente (sinal linear, compressão, picos e pulsos por cilindro)
    std::size_t a = 0, b = 0, c = 0;  // saídas A, B e C
    double pontaA = 10.0, pontaB = 10.0;  // fatores das pontas
    double escalaA = 1.0;                 // 10 / pontaA
    // Amplitudes do ruído que o modelo sorteia a cada passo, primeiro A e depois B
    // (0: não sorteia).
    double ruidoA = 0.0, ruidoB = 0.0;
};

ModeloDemo prepararModelo(const GeradorDemo& gerador);

// Um passo visto pelo modelo: tempo, posição da roda e os ruídos já sorteados nele.
struct InstanteDemo {
    double t;
    double posicao;
    double ruidoA;
    double ruidoB;
};

// Aplica o modelo (nada sem modelo) às saídas de até passosPorLote passos; a saída A é
// escalada por 10 / fator da ponta A no fim.
void aplicarModelo(const ModeloDemo& modelo, std::span<const InstanteDemo> instantes, std::span<SaidasDemo> saidas);

}  // namespace aquisicao
