#include "tela/capturas_de_tela.h"

#include <string>
#include <system_error>

#include "plataforma/imagem.h"
#include "plataforma/janela.h"

namespace tela {

bool salvarTelaPng(const std::filesystem::path& arquivo) {
    plataforma::ImagemRgb quadro;
    if (arquivo.empty() || !plataforma::lerTela(quadro)) return false;
    if (arquivo.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(arquivo.parent_path(), ec);
    }
    std::string erro;
    return plataforma::gravarPng(arquivo, quadro, erro);
}

}  // namespace tela
