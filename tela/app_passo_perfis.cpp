// O perfil que governa cada trecho do histórico e o teste de nome de referência.
#include <system_error>

#include "tela/app.h"

namespace tela {

const nucleo::Perfil& App::perfilDoTrecho(const nucleo::TrechoHist& trecho) const {
    const bool arquivo = historicoDoArquivo != nullptr;
    const bool aoVivo = historico->trechoDe(trecho.primeiro) == &trecho;
    if ((perfisVigentes.empty() || arquivo) && (!arquivo || !aoVivo)) return perfil;
    for (const PerfilVigente& v : perfisVigentes) {
        if (v.ultima > trecho.primeiro) return v.perfil;
    }
    return arquivo ? perfilAoVivo : perfil;
}

const nucleo::Perfil& App::perfilDaVista() const {
    const nucleo::TrechoHist* g = trechoDaVista();
    return g ? perfilDoTrecho(*g) : perfil;
}

bool App::existeReferencia(const std::string& nome, bool simulado) const {
    std::error_code erro;
    return std::filesystem::symlink_status(caminhoDaReferencia(nome, simulado), erro).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace tela
