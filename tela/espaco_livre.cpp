/*
 * Asks for the free space of a folder and keeps the answer, failed ones included, so that frequent
 * readers do not query the disk each time.
 */
#include "tela/espaco_livre.h"

#include <system_error>
#include <utility>

#include "plataforma/espaco_em_disco.h"

namespace tela {

ConsultaDeEspaco consultaDoSistema() { return plataforma::espacoLivre; }

std::optional<std::uint64_t> espacoLivreDaPasta(const ConsultaDeEspaco& consulta, const std::filesystem::path& pasta) {
    std::error_code erro;
    const bool existe = std::filesystem::exists(pasta, erro);
    return consulta(existe || pasta.parent_path().empty() ? pasta : pasta.parent_path());
}

EspacoLivreGuardado::EspacoLivreGuardado(ConsultaDeEspaco consulta, double intervalo)
    : consulta_(std::move(consulta)), intervalo_(intervalo) {}

std::optional<std::uint64_t> EspacoLivreGuardado::ler(const std::filesystem::path& pasta, double agora) {
    // With an interval of 2.0, a reading from 10.0 still serves at 11.9 and is renewed at 12.0.
    // The negated comparison also renews on NaN.
    if (!lidoEm_ || pasta != pasta_ || !(agora - *lidoEm_ < intervalo_)) {
        livre_ = espacoLivreDaPasta(consulta_, pasta);
        pasta_ = pasta;
        lidoEm_ = agora;
    }
    return livre_;
}

}  // namespace tela
