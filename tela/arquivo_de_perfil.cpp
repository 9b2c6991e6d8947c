/*
 * Reads and writes the profile text files and lists them by folder. Reading goes through
 * lerArquivoInteiro, which applies the size limit; saving turns the profile into key=value text
 * and hands it to gravarSeMudou, which compares it with the disk before writing.
 */
#include "tela/arquivo_de_perfil.h"

#include <algorithm>
#include <system_error>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"
#include "plataforma/arquivos.h"

namespace tela {

namespace fs = std::filesystem;

// Só arquivo comum de até limiteDeConfiguracao: pasta, FIFO e dispositivo não se leem.
bool lerArquivoInteiro(const fs::path& arquivo, std::string& texto, std::string& motivo) {
    return plataforma::lerArquivoComum(arquivo, plataforma::limiteDeConfiguracao, texto, motivo);
}

bool lerArquivoInteiro(const fs::path& arquivo, std::string& texto) {
    std::string motivo;
    return lerArquivoInteiro(arquivo, texto, motivo);
}

bool arquivoAusente(const fs::path& arquivo) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a broken link counts as present. Other errors,
    // such as denied access, give a type other than not_found.
    return fs::symlink_status(arquivo, ec).type() == fs::file_type::not_found;
}

std::vector<fs::path> arquivosDePerfil(const fs::path& pasta) {
    std::vector<fs::path> lista;
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        if (it->path().extension() == ".txt") lista.push_back(it->path());
    }
    std::sort(lista.begin(), lista.end());
    return lista;
}

bool gravarSeMudou(const fs::path& arquivo, const std::string& texto, std::string& erro) {
    std::string atual;
    // A file that cannot be read counts as changed, so the write is tried and its error reaches
    // the caller.
    if (lerArquivoInteiro(arquivo, atual) && atual == texto) return true;
    return nucleo::gravarTexto(arquivo, texto, erro);
}

std::string textoDoPerfil(const nucleo::Perfil& perfil) {
    nucleo::Chaves chaves;
    nucleo::escreverPerfil(perfil, chaves);
    return nucleo::escreverChaves(chaves);
}

bool lerArquivoPerfil(const fs::path& arquivo, nucleo::Perfil& perfil) {
    std::string texto;
    if (!lerArquivoInteiro(arquivo, texto)) return false;
    const nucleo::Chaves chaves = nucleo::lerChaves(texto);
    // Checked before the assignment, so that text without this key leaves the caller's profile as
    // it was.
    if (!chaves.contains("perfil")) return false;
    perfil = nucleo::lerPerfil(chaves);
    return true;
}

bool salvarArquivoPerfil(const fs::path& arquivo, const nucleo::Perfil& perfil, std::string& erro) {
    return gravarSeMudou(arquivo, textoDoPerfil(perfil), erro);
}

}  // namespace tela
