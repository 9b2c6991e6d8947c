/*
 * Resolves the user's folders from the XDG environment variables, the user-dirs.dirs file and the
 * home folder, in that order of preference where each applies. Relative values from the
 * environment are ignored, so they fall through to the default. The home folder is found first
 * because the defaults are built on it; when it is unknown, those come back empty.
 */
#include "plataforma/pastas_usuario.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/arquivos.h"

namespace plataforma {

namespace {

// Variável de ambiente com um caminho absoluto; vazio em qualquer outro caso.
std::filesystem::path caminhoDoAmbiente(const char* nome) {
    const char* valor = std::getenv(nome);
    if (valor == nullptr) return {};
    std::filesystem::path p(valor);
    return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path pastaPessoal() {
    std::filesystem::path casa = caminhoDoAmbiente("HOME");
    if (!casa.empty()) return casa;
    // Holds the strings that the passwd record points to, so pw_dir is copied into a path before
    // this goes away.
    std::vector<char> buffer(16384);
    passwd registro{};
    passwd* achado = nullptr;
    if (getpwuid_r(getuid(), &registro, buffer.data(), buffer.size(), &achado) == 0 && achado != nullptr &&
        achado->pw_dir != nullptr) {
        std::filesystem::path p(achado->pw_dir);
        if (p.is_absolute()) return p;
    }
    return {};
}

// XDG_DOCUMENTS_DIR="$HOME/Documentos" ou ="/caminho/absoluto" em user-dirs.dirs.
std::filesystem::path documentosDeUserDirs(const std::filesystem::path& casa) {
    std::filesystem::path config = caminhoDoAmbiente("XDG_CONFIG_HOME");
    if (config.empty()) config = casa / ".config";
    const std::string texto = conteudoDoArquivo(config / "user-dirs.dirs", limiteDeConfiguracao);
    // A view into texto, which must outlive it; the loop consumes it one line at a time.
    std::string_view resto = texto;
    std::filesystem::path achado;
    while (!resto.empty()) {
        const std::size_t fim = resto.find('\n');
        const std::string_view linha = resto.substr(0, fim);
        resto.remove_prefix(fim == std::string_view::npos ? resto.size() : fim + 1);
        constexpr std::string_view chave = "XDG_DOCUMENTS_DIR=\"";
        // The extra character is the closing quote. Without the size test, a line ending at the
        // opening quote would pass the back() check and make the length below wrap around.
        if (!linha.starts_with(chave) || linha.size() < chave.size() + 1 || linha.back() != '"') continue;
        std::string_view valor = linha;
        valor = valor.substr(chave.size(), valor.size() - chave.size() - 1);
        if (valor == "$HOME" || valor.starts_with("$HOME/")) {
            // "$HOME/Documentos" becomes "/Documentos" and then "Documentos". The slashes have to
            // go because joining an absolute path to casa would discard casa.
            valor.remove_prefix(5);
            while (valor.starts_with('/')) valor.remove_prefix(1);
            // No break here: when the key is repeated, the last usable line wins.
            achado = valor.empty() ? casa : casa / std::filesystem::path(valor);
        } else if (valor.starts_with('/')) {
            achado = std::filesystem::path(valor);
        }
    }
    return achado;
}

}  // namespace

std::filesystem::path pastaConhecida(PastaConhecida qual) {
    const std::filesystem::path casa = pastaPessoal();
    switch (qual) {
        case PastaConhecida::dadosDeAplicativos: {
            const std::filesystem::path dados = caminhoDoAmbiente("XDG_DATA_HOME");
            if (!dados.empty()) return dados;
            return casa.empty() ? casa : casa / ".local" / "share";
        }
        case PastaConhecida::documentos: {
            // Without a home, the configuration path would turn relative to the current folder, so
            // the file is not consulted.
            if (casa.empty()) return casa;
            const std::filesystem::path documentos = documentosDeUserDirs(casa);
            return documentos.empty() ? casa / "Documents" : documentos;
        }
        case PastaConhecida::pessoal:
            return casa;
        case PastaConhecida::cache: {
            const std::filesystem::path cache = caminhoDoAmbiente("XDG_CACHE_HOME");
            if (!cache.empty()) return cache;
            return casa.empty() ? casa : casa / ".cache";
        }
    }
    return {};
}

}  // namespace plataforma
