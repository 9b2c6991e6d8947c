#pragma once
#include <imgui.h>

#include "nucleo/paleta.h"

namespace tela {

// Região filha sem rolagem com a cor de fundo dada; termine com terminarRegiaoComFundo.
void iniciarRegiaoComFundo(const char* id, const ImVec2& tamanho, const Cor& fundo);
void terminarRegiaoComFundo();

}  // namespace tela
