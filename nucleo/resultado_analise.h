#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/resultado_guia.h"

// Tabela de veredito de uma análise, com as linhas do mesmo tipo das do teste guiado.
// Notas: 0 só informação, 1 bom, 2 atenção ou inconclusivo, 3 defeito.
namespace nucleo {

struct ResultadoAnalise {
    std::int32_t tipo = 0;
    std::int32_t nota = 0;
    std::string titulo;
    std::vector<LinhaResultado> linhas;
    std::string dica;
    std::vector<float> curvaMedia;   // curva média dos pulsos, na unidade do canal
    std::vector<float> curvaUltima;  // o último pulso na mesma grade
    double passoCurva = 0.0;         // segundos entre pontos; 0 sem curva
    double calombo = -1.0;           // segundos depois do corte; -1 nenhum
    std::int32_t pulsosNaMedia = 0;

    // Acrescenta a linha; a nota do resultado é a pior das linhas.
    void adicionar(int notaDaLinha, std::string item, std::string medido, std::string esperado);
};

}  // namespace nucleo
