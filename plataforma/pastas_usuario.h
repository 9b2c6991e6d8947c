#pragma once
#include <filesystem>

// Pastas conhecidas do usuário (no Linux, as pastas XDG).
namespace plataforma {

enum class PastaConhecida {
    dadosDeAplicativos,  // $XDG_DATA_HOME, ou ~/.local/share
    documentos,          // XDG_DOCUMENTS_DIR de user-dirs.dirs, ou ~/Documents
    pessoal,             // a pasta pessoal ($HOME)
    cache,               // $XDG_CACHE_HOME, ou ~/.cache
};

// Caminho absoluto da pasta; vazio quando o sistema não dá nenhum.
std::filesystem::path pastaConhecida(PastaConhecida qual);

}  // namespace plataforma
