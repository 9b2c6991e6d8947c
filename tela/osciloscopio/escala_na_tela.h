#pragma once
#include <utility>

#include "nucleo/escala.h"

// Escala dos canais como a tela mostra, zoom dos eixos de valores e marcadores de 0 V.
namespace tela {

struct AjustesDaTela;
struct VistaDoSinal;
struct ZoomDeEscala;

// Com um arquivo aberto e um V/div escolhido na tela, a escala passa a esse V/div em
// torno do mesmo zero.
nucleo::Escala aplicarVdivDaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal,
                                 const nucleo::Escala& escala);
// A escala do canal no perfil da vista, com o V/div da tela.
nucleo::Escala escalaNaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal);
// Faixa da faixa sobreposta, em códigos: 0..255 ou a do zoom comum.
std::pair<double, double> faixaDeCodigos(const AjustesDaTela& ajustes);
// Faixa de valores da faixa do canal: a do zoom que vale para a escala, ou a dos 256 códigos.
std::pair<double, double> faixaDeVolts(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal);
double voltsPorDivisaoNaTela(const VistaDoSinal& vista, const AjustesDaTela& ajustes, int canal);

// Zoom do eixo de valores do gráfico atual pela roda e pelo arraste, e o aviso da escala
// ampliada; id é o canal ou kIdEscalaComum.
void zoomDeVolts(AjustesDaTela& ajustes, bool mouseNaEscalaComum, ZoomDeEscala& zoom, double extensao,
                 double minimo, double maximo, int id, double ganho, double deslocamento);
// Marcador de 0 V do canal na borda esquerda do gráfico atual; registrado, ele pode ser
// arrastado (sobreposto: desloca só este canal; senão: sobe ou desce a escala).
void marcadoresDeZero(const VistaDoSinal& vista, AjustesDaTela& ajustes, int canal, bool sobreposto, bool registrar);

}  // namespace tela
