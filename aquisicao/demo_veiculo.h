#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "nucleo/opcoes_demo.h"

// Veículo simulado da demonstração: motor de partida, roda fônica 60-2, bico,
// bobina, bomba, bateria e alternador. Cada avanço dá as quatro saídas em volts.
// O registro inteiro é copiado por valor (fotos do modo bloco da fonte).
namespace aquisicao {

// Cenários: o que as quatro saídas levam (o número guardado nas opções).
enum CenarioDemo : std::int32_t {
    cenarioIgnicaoEInjecao = 0,  // virabrequim, bico e bobina na partida
    cenarioBateriaEPartida = 1,
    cenarioBomba = 2,
    cenarioCarga = 3,
    cenarioQuedaDeTensao = 4,  // num fio ou conector sob carga
    cenarioSensorIndutivo = 5,  // sensor de rotação de dois fios
};

// Fases do teste; a etapa 1..5 do teste guiado é a fase, a 0 segue o ciclo do cenário.
enum FaseDemo : std::int32_t {
    faseChaveDesligada = 1,
    faseChaveLigada = 2,  // parado
    fasePartida = 3,
    faseMarchaLenta = 4,
    faseAcelerada = 5,
};

// Defeitos (o número guardado nas opções; nomes e textos em nucleo::defeitoDemo).
enum DefeitoDemo : std::int32_t {
    semDefeito = 0,
    defeitoBicoSemComando = 1,
    defeitoBobinaSemComando = 2,
    defeitoBicoEBobinaSemComando = 3,
    defeitoSemDozeVolts = 4,
    defeitoBicoEmCurto = 5,
    defeitoBicoFalhaAsVezes = 6,
    defeitoVirabrequimSemPulsos = 7,
    defeitoVirabrequimEmCurto = 8,
    defeitoVirabrequimCorta = 9,
    defeitoTerraRuimNoSensor = 10,
    defeitoDenteQuebrado = 11,
    defeitoRuidoNoVirabrequim = 12,
    defeitoBateriaFraca = 13,
    defeitoTerraRuimNoMotor = 14,
    defeitoBombaSemComando = 15,
    defeitoBombaFalhaAsVezes = 16,
    defeitoSemCarga = 17,
    defeitoSobrecarga = 18,
    defeitoDiodoAberto = 19,
    defeitoMauContato = 20,
    defeitoSensorFraco = 21,      // sensor de dois fios
    defeitoCompressaoBaixa = 22,  // num cilindro
    defeitoLaminaRuim = 23,       // no induzido do motor de partida
};

struct GeradorDemo {
    // Escolhidos pela palavra de opções (definirOpcoes).
    std::int32_t defeito = 0;    // 0..23
    bool bobinaLogica = false;   // saída da ignição é comando lógico
    std::int32_t cenario = 0;    // 0..5
    std::int32_t modelo = 0;     // 0..31, 0 nenhum
    std::int32_t saidaA = 1;     // saídas 0..3 que o modelo escreve
    std::int32_t saidaB = 2;
    std::int32_t saidaC = 3;
    bool variante = false;
    bool corrente = false;       // modelos 3, 7, 15 e 16 dão corrente
    std::int32_t pontaA = 1;     // códigos de ponta 0..6
    std::int32_t pontaB = 1;
    // Etapa do teste guiado 0..5 (0 = automática); quem escreve é a fonte.
    std::int32_t etapa = 0;

    // Estado próprio da simulação (sobrevive às trocas de ajustes).
    bool chaveLigada = false;
    bool partida = false;
    std::int32_t ligacoes = 0;        // ligações da chave, módulo 4
    double inicioPartida = -100.0;
    double fimPartida = -100.0;
    double fimEscorva = 0.0;
    double tempo = 0.0;               // segundos simulados
    double posicao = 0.0;             // passos de dente (6 graus), 0 <= posicao < 120
    double bateria = 12.6;
    double mediaBateria = 12.6;
    double faseGerador = 0.0;         // 0 <= fase < 6
    double rotacao = 0.0;             // rpm do cenário de carga
    double posicaoComutador = 0.0;    // lâminas do induzido
    double nivelRotacao = 0.0;
    double fimDente = 0.0;
    double fimBico = 0.0;
    double fimBobina = 0.0;
    double fimRuido = 0.0;
    double proximoRuido = 0.0;
    bool rotacaoValida = true;
    std::int32_t ciclos = 0;          // ciclos do motor, módulo 5
    std::uint32_t semente = 0x92D68CA2u;

    // Copia defeito..pontaB das opções; quando o cenário muda, esquece a partida
    // em curso (partida = false, fimPartida = -100) antes de trocar.
    void definirOpcoes(const nucleo::OpcoesDemo& opcoes);

    // Avança o tempo simulado em dt segundos (dt > 0) e dá as saídas 0..3 em volts.
    // Não aloca memória.
    std::array<double, 4> avancar(double dt);
    // O mesmo que saidas.size() chamadas de avancar(dt), com o resultado da i-ésima em
    // saidas[i], bem mais depressa.
    void avancar(double dt, std::span<std::array<double, 4>> saidas);

    // Passo xorshift32 da semente; devolve o novo estado.
    std::uint32_t sortear();
    // Ruído uniforme em [-amplitude/2, amplitude/2); avança a semente.
    double ruido(double amplitude);
};

// Fator da ponta pelo código 0..6 (x1 a x10000); códigos acima de 6 valem 6.
double fatorDaPonta(std::int32_t codigo);

}  // namespace aquisicao
