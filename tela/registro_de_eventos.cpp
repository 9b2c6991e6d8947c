/*
 * Stamps event lines with the wall clock and appends them to a log in the data folder; error codes
 * and reasons are dropped, so the caller is not told of a failure.
 */
#include "tela/registro_de_eventos.h"

#include <system_error>

#include "plataforma/arquivos.h"
#include "plataforma/relogio.h"
#include "tela/nome_e_data.h"

namespace tela {

std::string linhaDoRegistro(const std::string& texto) {
    return formatarDataHora(plataforma::instanteParede(), "%d/%m/%Y %H:%M:%S") + "  " + texto;
}

void anotarNoRegistro(const std::filesystem::path& pastaDeDados, const std::string& linha) {
    std::error_code ec;
    std::filesystem::create_directories(pastaDeDados, ec);
    std::string motivo;
    plataforma::acrescentarAoArquivo(pastaDeDados / "eventos.log", linha + "\r\n", motivo);
}

}  // namespace tela
