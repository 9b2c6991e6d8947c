/*
 * Finds the HTML manual beside the program and opens it, falling back from the section address to
 * the plain file.
 */
#include "tela/manual.h"

#include <system_error>

#include "plataforma/shell.h"

namespace tela {

std::string enderecoDoManual(const std::filesystem::path& arquivo, const std::string& secao) {
    std::string endereco = plataforma::enderecoDeArquivo(arquivo);
    if (!secao.empty()) {
        endereco += '#';
        endereco += plataforma::codificarCaminhoUrl(secao);
    }
    return endereco;
}

bool abrirManual(const std::filesystem::path& pastaDoPrograma, const std::string& secao) {
    const std::filesystem::path arquivo = pastaDoPrograma / "manual" / "index.html";
    std::error_code ec;
    // The overload with an error code makes an unreadable path count as a missing manual instead
    // of throwing.
    if (!std::filesystem::is_regular_file(arquivo, ec)) return false;
    std::string erro;
    // A failure here is not final, so its error text is not reported.
    if (!secao.empty() && plataforma::abrirComProgramaPadrao(enderecoDoManual(arquivo, secao), erro)) return true;
    return plataforma::abrirArquivo(arquivo, erro);
}

}  // namespace tela
