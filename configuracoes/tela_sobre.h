#pragma once
#include <array>
#include <vector>

#include <imgui.h>

#include "configuracoes/sobre.h"

// A janela "Sobre o Ondaris": o logo, as linhas do sobre, o fabricante e os botões.
namespace tela {

// O que a janela pediu no quadro.
struct PedidoDoSobre {
    bool copiarInformacoes = false;
    bool copiarContato = false;
    bool abrirPastaDoPrograma = false;
};

// Desenha a janela com as linhas; "Fechar", o botão do título ou Escape (com ou sem o
// foco nela) fecham `aberta`.
PedidoDoSobre desenharJanelaSobre(const std::vector<LinhaDoSobre>& linhas, bool& aberta, ImFont* negrito);

// O traço âmbar do logo de lado `lado`, relativo ao canto: linha, degrau, pico, volta
// exponencial ao meio e linha (30 pontos).
std::array<ImVec2, 30> tracoDoLogo(float lado);

// O logo no cursor (quadrado arredondado, grade, borda e traço); reserva lado x lado.
void desenharLogo(float lado);

}  // namespace tela
