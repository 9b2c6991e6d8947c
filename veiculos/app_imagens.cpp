#include <system_error>

#include "tela/app.h"
#include "veiculos/imagens_do_perfil.h"

namespace tela {

namespace {

void liberar(const LiberarTextura& liberarTextura, Textura& textura) {
    if (textura && liberarTextura) liberarTextura(textura);
    textura = nullptr;
}

}  // namespace

void App::limparCacheImagens() {
    for (auto& [nome, lista] : imagensEmCache) {
        for (ImagemComPrevia& imagem : lista.itens) liberar(liberarTextura, imagem.textura);
    }
    imagensEmCache.clear();
}

void App::liberarBancoImagens() {
    for (ItemBancoImagens& item : bancoDeImagens.itens) liberar(liberarTextura, item.imagem.textura);
    bancoDeImagens.itens.clear();
    bancoDeImagens.aberto = false;
    bancoDeImagens.selecionado = -1;
}

void App::descartarImagemNova() {
    liberar(liberarTextura, imagemNova.textura);
    if (imagemNova.temporario && !imagemNova.caminho.empty()) {
        std::error_code erro;
        std::filesystem::remove(imagemNova.caminho, erro);
    }
    imagemNova = ImagemNova{};
}

void App::imagemSolta(const std::filesystem::path& caminho) {
    escolherImagem = false;
    if (perfilDaImagem.empty()) return;
    if (!nucleo::ehImagem(caminho)) {
        mensagem("Use uma imagem PNG, JPG ou BMP", true);
        return;
    }
    descartarImagemNova();
    imagemNova.aberto = true;
    imagemNova.perfil = perfilDaImagem;
    imagemNova.caminho = caminho;
}

}  // namespace tela
