#pragma once
#include <imgui.h>

namespace tela {

// Botão com duas setas: para a direita (recolher) ou para a esquerda (mostrar).
bool botaoSetas(const char* id, bool recolher, const ImVec2& tamanho);

}  // namespace tela
