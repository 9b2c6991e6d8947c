#pragma once
#include <string_view>

// Teclas pelo nome, como as teclas nomeadas do Dear ImGui as chamam ("Enter",
// "Space", "F1", "A", "LeftArrow", "Keypad0" ...; maiúsculas e minúsculas contam).
// A entrada roteirizada está em Janela::injetar*.
namespace plataforma {

// Código da tecla com esse nome: o índice de ImGuiIO::KeysDown que a janela
// preenche (use com ImGui::IsKeyPressed). -1 quando o nome não existe ou não é
// de uma tecla do teclado (botões de controle de jogo e do mouse, modificadores
// reservados).
int codigoDaTecla(std::string_view nome);

}  // namespace plataforma
