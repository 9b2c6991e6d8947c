#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include <imgui.h>

#include "tela/telas_do_programa.h"

// A coluna das telas à esquerda e o botão das setas dos painéis.
namespace tela {

// A região "navegacao" de 104 x S com o estilo dos botões das telas; termine com
// terminarColunaDeTelas, que põe o que vem depois na mesma linha.
void iniciarColunaDeTelas();
void terminarColunaDeTelas();

// Um botão por tela, com o rótulo alinhado à direita e a barra azul na tela atual;
// a tela clicada (a atual continua atual).
std::optional<std::int32_t> botoesDasTelas(std::span<const TelaDoPrograma> telas, std::int32_t atual);

// Quantas linhas o rótulo tem e o y da primeira, com o bloco centrado na altura do botão.
struct LinhasDoRotulo {
    int linhas = 0;
    float topo = 0.0f;  // y da primeira linha
};
LinhasDoRotulo linhasDoRotulo(const std::array<const char*, 2>& rotulo, float alturaDoBotao, float alturaDaLinha,
                              float yDoBotao);

// Botão com duas setas: para a direita (recolher) ou para a esquerda (mostrar).
bool botaoSetas(const char* id, bool recolher, const ImVec2& tamanho);

}  // namespace tela
