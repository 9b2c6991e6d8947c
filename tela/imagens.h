#pragma once
#include <filesystem>

#include "plataforma/imagem.h"

// Imagens da interface: um arquivo vira uma textura para o ImGui e é liberado
// depois. São as duas funções que a entrada instala em App::carregarImagem e
// App::liberarTextura; só na thread da interface, com a janela criada.
namespace tela {

// Lado maior de uma textura de imagem; uma imagem maior é reduzida na proporção.
inline constexpr int ladoMaximoDaImagem = 4096;

// Textura de um PNG, JPEG ou BMP, com a largura e a altura finais. Nulo quando
// o arquivo não abre, não é imagem ou está vazio; então largura e altura ficam
// como estavam.
void* carregarTextura(const std::filesystem::path& arquivo, int& largura, int& altura);

// Lado maior das prévias lidas em segundo plano para as listas de imagens: um quarto da
// memória e do envio de uma textura de ladoMaximoDaImagem, ainda maior que a vista da galeria.
inline constexpr int ladoMaximoDaPrevia = 2048;

// As duas metades de carregarTextura: a leitura até o lado dado, que pode rodar em qualquer
// thread, e a textura da imagem lida, na thread da interface (nula quando não foi possível criar).
bool lerImagemDaTextura(const std::filesystem::path& arquivo, int ladoMaximo, plataforma::ImagemRgba& imagem);
// A leitura das prévias, até ladoMaximoDaPrevia.
bool lerPrevia(const std::filesystem::path& arquivo, plataforma::ImagemRgba& imagem);
void* texturaDaImagem(const plataforma::ImagemRgba& imagem);

// Libera uma textura de carregarTextura, uma vez; nulo não faz nada.
void liberarTextura(void* textura);

}  // namespace tela
