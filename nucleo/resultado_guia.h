#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/motor_perfil.h"

// Entrada e resultado da avaliação de um teste guiado: veredito, explicação, onde procurar,
// a tabela de linhas, o instante a mostrar e as fases do motor.
namespace nucleo {

// Uma linha da tabela Item / Medido / Esperado; nota 0 informação, 1 como esperado,
// 2 atenção, 3 defeito.
struct LinhaResultado {
    std::int32_t nota = 0;
    std::string item;
    std::string medido;
    std::string esperado;

    bool operator==(const LinhaResultado&) const = default;
};

// Uma faixa de tempo do motor; tempos em segundos desde a primeira amostra do trecho.
struct FaseMotor {
    double inicio = 0.0;
    double fim = 0.0;
    std::int32_t tipo = 0;  // 0 compressão, 1 expansão, 2 escape, 3 admissão

    bool operator==(const FaseMotor&) const = default;
};

// O estado inicial é o neutro: nota 2, não conclusivo, tudo vazio.
struct ResultadoGuia {
    std::int32_t nota = 2;  // 1 nada de errado, 2 atenção ou inconclusivo, 3 defeito
    bool conclusivo = false;
    std::string resultado;  // título do veredito
    std::string explicacao;
    std::vector<std::string> procurar;  // em ordem
    std::vector<LinhaResultado> linhas;
    double instante = 0.0;  // segundos desde a primeira amostra do trecho; a vista vai para lá
    std::vector<FaseMotor> fases;  // só em memória: a nota da captura não guarda

    bool operator==(const ResultadoGuia&) const = default;
};

// O que uma avaliação recebe, na numeração de canais do catálogo (CH1..CH4): uma cópia
// só dela, sem nada da App.
struct EntradaGuia {
    std::array<std::vector<std::uint8_t>, 4> canais;  // códigos de 8 bits; vazio: canal desligado
    std::array<Escala, 4> escalas;                    // valor = código x ganho + deslocamento
    double taxa = 1.0;                                // amostras por segundo
    bool interrompida = false;  // o trecho pedido cruzou segmentos: ficou só a parte mais longa
    bool carro = false;         // a entrada do catálogo é a variante de carro
    std::vector<double> tempos; // eventos da gravação, em segundos desde a primeira amostra, em ordem
    MotorPerfil motor;
};

}  // namespace nucleo
