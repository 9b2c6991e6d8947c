#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "nucleo/escala.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/ondas_acumuladas.h"

namespace tela {

// Do código das ondas ao eixo vertical do gráfico em desenho.
struct EscalaDasAcumuladas {
    nucleo::Escala doTrecho;   // código -> valor do canal no trecho das ondas
    bool sobreposta = false;   // faixa sobreposta: o valor vai para as unidades da tela
    nucleo::Escala naTela;     // a escala do canal na tela (sobreposta)
    double deslocamento = 0.0; // deslocamento do canal na faixa sobreposta, em códigos
};

// A grade de um canal como sombra de cinco tons da cor, no gráfico em desenho: um
// retângulo por corrida de tom igual em cada coluna, recortado à área dos dados.
// `rascunho` é reaproveitado de um quadro para o outro.
void desenharOndasAcumuladas(const std::vector<std::uint16_t>& grade, std::size_t guardadas,
                             const EscalaDasAcumuladas& escala, const Cor& cor, std::vector<TomDaColuna>& rascunho);

}  // namespace tela
