#include "tela/imagens.h"

#include <string>

#include "plataforma/imagem.h"

namespace tela {

void* carregarTextura(const std::filesystem::path& arquivo, int& largura, int& altura) {
    plataforma::ImagemRgba imagem;
    std::string erro;
    if (!plataforma::lerImagem(arquivo, ladoMaximoDaImagem, imagem, erro)) return nullptr;
    void* textura = plataforma::criarTextura(imagem);
    if (!textura) return nullptr;
    largura = imagem.largura;
    altura = imagem.altura;
    return textura;
}

void liberarTextura(void* textura) { plataforma::liberarTextura(textura); }

}  // namespace tela
