/*
 * Chooses the installer to run and starts it detached. The empty path links the two steps:
 * instaladorParaIniciar returns it to mean "nothing to install", and iniciarInstalador then does
 * nothing.
 */
#include "configuracoes/instalador.h"

#include <system_error>

#include "plataforma/shell.h"

namespace tela {

std::vector<std::string> argumentosDoInstalador() {
    return {"--silent", "--sp-", "--suppressmsgboxes", "--norestart", "--closeapplications"};
}

std::filesystem::path instaladorParaIniciar(const EstadoAtualizacao& estado, bool bloqueada) {
    if (estado.estado != atualizacao::instaladorPronto || bloqueada) return {};
    return estado.caminhoInstalador;
}

void iniciarInstalador(const std::filesystem::path& instalador) {
    if (instalador.empty()) return;
    std::error_code ec;
    // Made absolute first, so the start does not depend on how a relative path would be resolved
    // later.
    const std::filesystem::path completo = std::filesystem::absolute(instalador, ec);
    if (ec) return;
    std::string erro;
    plataforma::iniciarSolto(completo.string(), argumentosDoInstalador(), erro);
}

}  // namespace tela
