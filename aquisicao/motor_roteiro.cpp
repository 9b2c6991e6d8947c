/*
 * Loads the opening script into memory as one string per non-blank line, without interpreting the
 * fields. The list is emptied first, so a failed load leaves no lines from an earlier one.
 */
#include "aquisicao/motor_roteiro.h"

#include <string_view>
#include <system_error>

#include "nucleo/caminhos.h"
#include "nucleo/chaves.h"
#include "plataforma/arquivos.h"

namespace motor {

bool lerRoteiro(const std::filesystem::path& caminho, Roteiro& roteiro, std::string& motivo) {
    roteiro.clear();
    std::error_code erro;
    // The error_code overload does not throw; a path that cannot be examined is reported as not
    // found.
    if (!std::filesystem::is_regular_file(caminho, erro)) {
        motivo = "roteiro de abertura não encontrado: " + nucleo::caminhoParaMostrar(caminho);
        return false;
    }
    std::string texto;
    std::string porque;
    if (!plataforma::lerArquivoComum(caminho, plataforma::limiteDeRoteiro, texto, porque)) {
        motivo = "não foi possível ler o roteiro de abertura: " + nucleo::caminhoParaMostrar(caminho) + ": " + porque;
        return false;
    }
    nucleo::paraCadaLinha(texto, [&roteiro](std::string_view linha) {
        // Removed before the blank test, otherwise an empty CRLF line would count as text.
        if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
        if (linha.find_first_not_of(" \t") != std::string_view::npos) roteiro.emplace_back(linha);
    });
    return true;
}

}  // namespace motor
