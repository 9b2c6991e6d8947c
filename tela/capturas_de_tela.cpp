/*
 * Encodes an image as PNG in memory and writes it through gravarTexto, so a failed encoding leaves
 * the destination file untouched.
 */
#include "tela/capturas_de_tela.h"

#include <string>

#include "nucleo/arquivo_atomico.h"
#include "plataforma/janela.h"

namespace tela {

bool gravarPng(const std::filesystem::path& caminho, const plataforma::ImagemRgb& imagem, std::string& erro) {
    std::string png;
    return plataforma::codificarPng(imagem, png, erro) && nucleo::gravarTexto(caminho, png, erro);
}

bool salvarTelaPng(const std::filesystem::path& arquivo) {
    plataforma::ImagemRgb quadro;
    // The empty path is tested first, so the screen is not read when no file was requested.
    if (arquivo.empty() || !plataforma::lerTela(quadro)) return false;
    std::string erro;
    return gravarPng(arquivo, quadro, erro);
}

}  // namespace tela
