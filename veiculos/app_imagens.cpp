/*
 * Releases and delivers the textures used by the profile lists, the image bank and the new image
 * dialog. Textures no longer wanted are gathered in texturasSoltas, and liberarTexturasSoltas
 * frees them all together later. Images loaded in the background come back through colherPrevias,
 * which looks for whoever is still waiting for that file. A file chosen by the user enters through
 * imagemSolta, which fills the dialog for the profile stored with the request.
 */
#include <system_error>

#include "tela/app.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/imagens_em_cache.h"

namespace tela {

void App::limparCacheImagens() {
    // The textures are handed over before the lists are cleared; afterwards nothing would remember
    // them and they could not be freed.
    for (auto& [nome, lista] : imagensEmCache) soltarTexturas(lista.itens, texturasSoltas);
    imagensEmCache.clear();
}

void App::liberarBancoImagens() {
    for (ItemBancoImagens& item : bancoDeImagens.itens) soltarTextura(item.imagem.textura, texturasSoltas);
    bancoDeImagens.itens.clear();
    bancoDeImagens.aberto = false;
    bancoDeImagens.selecionado = -1;
}

void App::descartarImagemNova() {
    soltarTextura(imagemNova.textura, texturasSoltas);
    // Only a temporary file is deleted. A picture chosen from disk or from the bank stays where it
    // is.
    if (imagemNova.temporario && !imagemNova.caminho.empty()) {
        std::error_code erro;
        std::filesystem::remove(imagemNova.caminho, erro);
    }
    imagemNova = ImagemNova{};
}

void App::liberarTexturasSoltas() {
    if (liberarTextura) {
        for (Textura t : texturasSoltas) liberarTextura(t);
    }
    texturasSoltas.clear();
}

void App::colherPrevias() {
    // Uma textura nova por quadro: o envio de uma foto grande já pesa no quadro.
    for (CargaDePrevias::Pronta& pronta : cargaDePrevias.colher(1)) {
        std::vector<ImagemComPrevia*> esperando;
        const auto juntar = [&](ImagemComPrevia& i) {
            // The same file may be waiting both in a profile list and in the bank, so all its
            // entries are gathered and served by one load. Entries that are not waiting are left
            // alone.
            if (i.carregando && i.arquivo == pronta.arquivo) esperando.push_back(&i);
        };
        for (auto& [nome, lista] : imagensEmCache) {
            for (ImagemComPrevia& i : lista.itens) juntar(i);
        }
        for (ItemBancoImagens& item : bancoDeImagens.itens) juntar(item.imagem);
        entregarPrevia(esperando, pronta, criarTexturaDaImagem);
        // The dialog is compared by path, so a result for an image already discarded is ignored.
        // It gets a texture of its own, because descartarImagemNova releases it independently of
        // the lists.
        if (imagemNova.carregando && imagemNova.caminho == pronta.arquivo) {
            imagemNova.carregando = false;
            if (pronta.ok && criarTexturaDaImagem) imagemNova.textura = criarTexturaDaImagem(pronta.imagem);
            imagemNova.largura = imagemNova.textura ? pronta.imagem.largura : 0;
            imagemNova.altura = imagemNova.textura ? pronta.imagem.altura : 0;
        }
    }
}

void App::imagemSolta(const std::filesystem::path& caminho) {
    // The request ends here even when the file is refused below, so another attempt needs a new
    // request.
    pedirArquivoDeImagem = false;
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
