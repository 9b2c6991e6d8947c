#pragma once

// A onda de um canal no gráfico atual.
namespace tela {

struct AjustesDaTela;
struct EstadoDoGrafico;
struct VistaDoSinal;

// Como a onda é traçada (as preferências pref_original, pref_intensidade,
// pref_espessura e pref_pontos).
struct EstiloDaOnda {
    bool original = true;      // a curva bruta, esmaecida, atrás da filtrada
    float intensidade = 0.28f; // alfa dessa curva bruta
    float espessura = 1.5f;
    bool pontos = true;        // marca as amostras com a tela muito ampliada
};

// Cada trecho do histórico da vista no seu instante, reduzido pelo mínimo e máximo
// dos baldes, com a curva filtrada sobre a bruta; na faixa sobreposta, em códigos da tela.
void desenharOnda(const VistaDoSinal& vista, const AjustesDaTela& ajustes, const EstiloDaOnda& estilo,
                  EstadoDoGrafico& estado, int canal, bool sobreposto, float largura);

}  // namespace tela
