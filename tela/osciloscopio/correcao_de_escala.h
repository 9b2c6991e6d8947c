#pragma once
#include <cstdint>
#include <string>

#include "nucleo/escala.h"

namespace tela {

// Correção da escala de um canal cuja onda passou da tela.
struct CorrecaoDeEscala {
    std::int32_t etapa = 0;   // tentativas que restam; 0: parada
    bool automatica = false;  // começou sozinha, não pelo botão
    double desde = 0.0;       // segundos do relógio monotônico da última mudança (ou do começo)
};

inline constexpr std::int32_t kTentativasDaCorrecao = 8;

// Os códigos mínimo e máximo (0..255) de uma medida na unidade do canal.
struct CodigosMedidos {
    int menor = 0;
    int maior = 0;
};
CodigosMedidos codigosMedidos(double minimo, double maximo, const nucleo::Escala& escala);

// A próxima escala de um canal cortado: o menor V/div, do atual para cima, em que a onda
// (com a parte escondida estimada em metade da sua altura) ocupa no máximo 204 códigos
// dentro de 3..252, com o zero que a centraliza. noLimite: nem 10 V/div bastam.
struct PassoDaEscala {
    int voltDiv = 0;
    int zero = 0;
    bool noLimite = false;
};
PassoDaEscala proximaEscala(const CodigosMedidos& codigos, int voltDiv, int zero);

// "5 V" do V/div com a ponta, em "A" para uma pinça.
std::string textoDoVdivCorrigido(int voltDiv, double ponta, bool pinca);

}  // namespace tela
