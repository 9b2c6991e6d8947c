#pragma once
#include <string>

namespace nucleo {
struct CanalPerfil;
}

// O que está ligado num canal: atenuação ou pinça da lista, um transdutor guardado ou um
// transdutor novo ajustado no diálogo.
namespace tela {

// O combo "##ponta" na largura dada; verdadeiro quando a ponta, a pinça, a unidade ou a
// calibração do canal mudou neste quadro (também pelo diálogo do transdutor).
bool seletorPonta(nucleo::CanalPerfil& canal, float largura);
// O corpo do popup "transdutor", entre o começo e o fim dele.
void dialogoTransdutor(nucleo::CanalPerfil& canal);

// Uma ponta fora da lista: "250 mV/A" numa pinça, "x50" ou "x2000" numa tensão.
std::string textoPonta(double fator, bool pinca);

}  // namespace tela
