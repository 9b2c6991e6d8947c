/*
 * Describes the system in one line by joining the PRETTY_NAME of os-release with the kernel
 * release from uname. descricaoDoSistema does the reading and hands plain strings to the two other
 * functions, which touch no files.
 */
#include "plataforma/sistema.h"

#include <sys/utsname.h>

#include "plataforma/proc_linux.h"
#include "plataforma/sistema_linux.h"

namespace plataforma {

std::string nomeNoOsRelease(std::string_view texto) {
    constexpr std::string_view kChave = "PRETTY_NAME=";
    while (!texto.empty()) {
        const std::size_t quebra = texto.find('\n');
        std::string_view linha = texto.substr(0, quebra);
        // The line is consumed before it is tested, so continue moves on and a last line without a
        // newline ends the loop.
        texto.remove_prefix(quebra == std::string_view::npos ? texto.size() : quebra + 1);
        if (linha.ends_with('\r')) linha.remove_suffix(1);
        if (!linha.starts_with(kChave)) continue;
        std::string_view valor = linha.substr(kChave.size());
        const char aspa = valor.empty() ? '\0' : valor.front();
        if (aspa != '"' && aspa != '\'') return std::string(valor);
        valor.remove_prefix(1);
        if (valor.ends_with(aspa)) valor.remove_suffix(1);
        std::string nome;
        for (std::size_t i = 0; i < valor.size(); ++i) {
            // Only inside double quotes does a backslash escape, and only before these four
            // characters: \$5 becomes $5, while \n keeps its backslash.
            const bool escape = aspa == '"' && valor[i] == '\\' && i + 1 < valor.size() &&
                                std::string_view("\"\\$`").find(valor[i + 1]) != std::string_view::npos;
            if (escape) ++i;
            nome += valor[i];
        }
        return nome;
    }
    return {};
}

std::string descricaoLinux(const std::string& nome, const std::string& nucleo) {
    std::string texto = nome.empty() ? "Linux" : nome;
    if (!nucleo.empty()) texto += " (kernel " + nucleo + ")";
    return texto;
}

std::string descricaoDoSistema() {
    std::string osRelease = proc::lerArquivo("/etc/os-release");
    // Second location, tried when the first gives nothing.
    if (osRelease.empty()) osRelease = proc::lerArquivo("/usr/lib/os-release");
    utsname u{};
    const std::string nucleo = uname(&u) == 0 ? u.release : "";
    return descricaoLinux(nomeNoOsRelease(osRelease), nucleo);
}

}  // namespace plataforma
