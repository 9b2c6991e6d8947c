#pragma once
#include <algorithm>

#include <imgui.h>

// Primitivas escritas direto na lista de desenho, em pedaços que cabem nos
// índices de 16 bits do ImGui.
namespace grafico {

// Pontos por pedaço de linha: 15.999 segmentos de 4 vértices ficam abaixo de 65.536.
constexpr int kPontosPorPedaco = 16000;
// Pontos por pedaço de área cheia: 12.999 fatias de 5 vértices.
constexpr int kPontosPorFatia = 13000;

// Traço de um segmento: com antisserrilhado pela textura de linhas da fonte quando a
// lista tem esse recurso, senão um quadrilátero liso.
struct Traco {
    ImVec2 uv0;
    ImVec2 uv1;
    float meiaLargura = 0.5f;
    ImU32 cor = 0;
};

Traco prepararTraco(const ImDrawList& lista, float espessura, ImU32 cor);

// Reserva índices e vértices; false quando a lista não aceita deslocamento de
// vértices e passaria de 65.535 vértices (nada é reservado).
bool reservar(ImDrawList& lista, int indices, int vertices);

// Segmento de a até b (6 índices e 4 vértices já reservados).
void escreverSegmento(ImDrawList& lista, ImVec2 a, ImVec2 b, const Traco& traco);

// Quadrilátero entre as verticais de dois pontos das curvas (6 índices e 5
// vértices já reservados); quando as curvas se cruzam no meio, dois triângulos
// pelo cruzamento.
void escreverFatia(ImDrawList& lista, ImVec2 a1, ImVec2 a2, ImVec2 b1, ImVec2 b2, ImU32 cor);

// Chama escrever(s) para os segmentos s = 0 .. segmentos-1, em pedacos de até
// porPedaco segmentos, cada pedaço com sua reserva; escrever devolve se usou a
// reserva do segmento. A sobra é devolvida à lista.
template <class Escrever>
void emPedacos(ImDrawList& lista, int segmentos, int porPedaco, int indicesPorSegmento, int verticesPorSegmento,
               Escrever&& escrever) {
    for (int inicio = 0; inicio < segmentos; inicio += porPedaco) {
        const int quantos = std::min(porPedaco, segmentos - inicio);
        if (!reservar(lista, quantos * indicesPorSegmento, quantos * verticesPorSegmento)) return;
        int usados = 0;
        for (int s = inicio; s < inicio + quantos; ++s) {
            if (escrever(s)) ++usados;
        }
        const int sobra = quantos - usados;
        lista.PrimUnreserve(sobra * indicesPorSegmento, sobra * verticesPorSegmento);
    }
}

// Texto girado 90 graus no sentido anti-horário (lido de baixo para cima); base é o
// canto inferior esquerdo do texto girado.
void textoVertical(ImDrawList& lista, ImVec2 base, ImU32 cor, const char* texto, const char* fim);

}  // namespace grafico
