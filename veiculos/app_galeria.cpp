// A galeria, o banco de imagens, a guarda de uma imagem nova e a faixa de miniaturas: ainda vazios.
#include "tela/app.h"

namespace tela {

void App::janelaGaleria() {}

void App::janelaBancoImagens() {}

void App::janelaGuardarImagem() {}

ListaImagensPerfil& App::listaImagensDoPerfil(const std::string& perfil) { return imagensEmCache[perfil]; }

void App::imagensDoPerfil(const std::string&, bool) {}

}  // namespace tela
