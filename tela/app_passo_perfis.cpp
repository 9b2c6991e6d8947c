// O perfil que governa cada trecho do histórico e o teste de nome de referência.
#include <system_error>

#include "tela/app.h"

namespace tela {

const nucleo::Perfil& App::perfilDoTrecho(const nucleo::TrechoHist& trecho) const {
    return tela::perfilDoTrecho(vistaDoSinal(), trecho);
}

const nucleo::Perfil& App::perfilDaVista() const { return tela::perfilDaVista(vistaDoSinal()); }

bool App::existeReferencia(const std::string& nome, bool simulado) const {
    std::error_code erro;
    return std::filesystem::symlink_status(caminhoDaReferencia(nome, simulado), erro).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace tela
