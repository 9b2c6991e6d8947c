#pragma once
#include <string>

#include "nucleo/paleta.h"

struct ImFont;

namespace tela {

// Uma linha de lista em toda a largura, 56 unidades de altura: o título em negrito, o
// subtítulo embaixo e a etiqueta à direita, sem o título correr por baixo dela. Verdadeiro
// no clique.
bool desenharLinhaDeLista(const std::string& titulo, const std::string& subtitulo, const Cor& corDoSubtitulo,
                          const std::string& etiqueta, const Cor& corDaEtiqueta, bool destacada, ImFont* negrito);

}  // namespace tela
