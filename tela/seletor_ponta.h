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

// O combo "##un" da largura dada com as seis unidades dos transdutores; a prévia é o
// texto da unidade, e escolher um item troca o texto. Verdadeiro quando mudou.
bool seletorUnidade(std::string& unidade, float largura);
// O combo do cabo do transdutor na largura já pedida: "x1 (direto no BNC)" (ponta 1) ou
// "x10" (ponta 10); o item mostrado é o x10 a partir de 5. Verdadeiro quando mudou.
bool seletorCabo(const char* id, double* ponta);
// Campo de número com vírgula decimal no formato dado; o número do começo do texto (vírgula
// ou ponto) vale, e um texto que não dá número finito ("", "nan", "1e999") deixa o valor de
// antes. Verdadeiro quando o texto foi editado.
bool entradaFinita(const char* rotulo, double* valor, const char* formato);

// Uma ponta fora da lista: "250 mV/A" numa pinça, "x50" ou "x2000" numa tensão.
std::string textoPonta(double fator, bool pinca);

}  // namespace tela
