/*
 * Loads an image file in two steps, pixels first and texture after, so that the slow read can be
 * done apart from the texture creation.
 */
#include "tela/imagens.h"

#include <string>

#include "plataforma/imagem.h"

namespace tela {

bool lerImagemDaTextura(const std::filesystem::path& arquivo, int ladoMaximo, plataforma::ImagemRgba& imagem) {
    // The error text is dropped here; callers learn only that the read failed.
    std::string erro;
    return plataforma::lerImagem(arquivo, ladoMaximo, imagem, erro);
}

bool lerPrevia(const std::filesystem::path& arquivo, plataforma::ImagemRgba& imagem) {
    return lerImagemDaTextura(arquivo, ladoMaximoDaPrevia, imagem);
}

void* texturaDaImagem(const plataforma::ImagemRgba& imagem) { return plataforma::criarTextura(imagem); }

void* carregarTextura(const std::filesystem::path& arquivo, int& largura, int& altura) {
    plataforma::ImagemRgba imagem;
    if (!lerImagemDaTextura(arquivo, ladoMaximoDaImagem, imagem)) return nullptr;
    void* textura = texturaDaImagem(imagem);
    if (!textura) return nullptr;
    // Written only after both steps succeed, and taken from the pixels read, so they are the
    // reduced size when the image was larger than the limit.
    largura = imagem.largura;
    altura = imagem.altura;
    return textura;
}

void liberarTextura(void* textura) { plataforma::liberarTextura(textura); }

}  // namespace tela
