#pragma once
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

struct ImFont;

// O que as abas da tela de configurações dividem: o espaço entre itens, os títulos e a
// nota recuada.
namespace tela {

// Enquanto vive, 8 x 7 de espaço entre itens (vezes a escala da interface).
class EspacoDaAba {
public:
    EspacoDaAba();
    ~EspacoDaAba();
    EspacoDaAba(const EspacoDaAba&) = delete;
    EspacoDaAba& operator=(const EspacoDaAba&) = delete;
};

// O título da aba em negrito de 18.
void tituloDaAba(ImFont* negrito, const char* texto);
// A nota: recuada 30, quebrada, na cor das dicas.
void notaRecuada(const char* texto);

}  // namespace tela
