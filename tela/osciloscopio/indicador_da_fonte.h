#pragma once
#include <string>

#include "nucleo/paleta.h"

namespace nucleo {
struct EstadoAquisicao;
}

namespace tela {

struct VistaDoSinal;

// Texto e cor do indicador da fonte do sinal, no canto da barra de cima.
struct IndicadorDaFonte {
    std::string texto;
    Cor cor;
};

IndicadorDaFonte indicadorDaFonte(const VistaDoSinal& vista, const nucleo::EstadoAquisicao& estado);

// Acima de 48 bytes: até 20 bytes do começo, "..." e os 4 últimos (ou o último
// caractere inteiro), sem partir um caractere UTF-8.
std::string encurtarTexto(const std::string& texto);

// Rótulo da simulação à esquerda do indicador; vazio quando o sinal é real.
std::string rotuloDaSimulacao(const VistaDoSinal& vista);

}  // namespace tela
