#pragma once
#include <imgui.h>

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

// As tabelas das abas: só da largura das colunas (a última não se estica até a borda),
// com o fundo das linhas alternado e as bordas.
inline constexpr ImGuiTableFlags kTabelaDaAba =
    ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX | ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders;

// Enquanto vive: o espaço da aba, a região filha do tamanho dado e nela o título da aba e
// a dica embaixo dele, quebrada.
class RegiaoDaAba {
public:
    RegiaoDaAba(const char* id, const ImVec2& tamanho, ImFont* negrito, const char* titulo, const char* dica);
    ~RegiaoDaAba();
    RegiaoDaAba(const RegiaoDaAba&) = delete;
    RegiaoDaAba& operator=(const RegiaoDaAba&) = delete;

private:
    EspacoDaAba espaco_;
};

// O título da aba em negrito de 18.
void tituloDaAba(ImFont* negrito, const char* texto);
// A nota: recuada 30, quebrada, na cor das dicas.
void notaRecuada(const char* texto);

}  // namespace tela
