#pragma once
#include <filesystem>

namespace tela {

// Grava o quadro que acabou de ser desenhado (antes de apresentar) como PNG de
// 24 bits do tamanho da área de desenho. Cria a pasta que faltar. Falso quando
// não há quadro ou o arquivo não pôde ser gravado.
bool salvarTelaPng(const std::filesystem::path& arquivo);

}  // namespace tela
