// A galeria, o banco de imagens e a guarda de uma imagem nova: ainda não abrem.
#include "tela/app.h"

namespace tela {

void App::janelaGaleria() {}

void App::janelaBancoImagens() {}

void App::janelaGuardarImagem() {}

}  // namespace tela
