// O perfil que governa cada trecho do histórico e o teste de nome de referência.
#include <system_error>

#include "tela/app.h"

namespace tela {

const nucleo::Perfil& App::perfilDoTrecho(const nucleo::TrechoHist& trecho) const {
    return tela::perfilDoTrecho(vistaDoSinal(), trecho);
}

const nucleo::Perfil& App::perfilDaVista() const { return tela::perfilDaVista(vistaDoSinal()); }

// Um nome cujo arquivo ainda está sendo salvo também já existe.
bool App::existeReferencia(const std::string& nome, bool simulado) const {
    const std::filesystem::path caminho = caminhoDaReferencia(nome, simulado);
    std::error_code erro;
    return filaDeSalvamento.reservado(caminho) ||
           std::filesystem::symlink_status(caminho, erro).type() != std::filesystem::file_type::not_found;
}

}  // namespace tela
