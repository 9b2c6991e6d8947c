/*
 * Turns the command line into options in one pass, leaving defaults for whatever is absent; a
 * repeated option keeps its last value.
 */
#include "aquisicao/opcoes.h"

#include <charconv>

namespace aquisicao {

namespace {

// Número decimal positivo e nada mais; qualquer outra coisa vale 0.
int lerPid(const std::string& texto) {
    int valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [resto, erro] = std::from_chars(texto.data(), fim, valor);
    // Requiring resto == fim rejects "12x"; erro catches overflow and text without digits.
    return erro == std::errc() && resto == fim && valor > 0 ? valor : 0;
}

}  // namespace

OpcoesAquisicao lerOpcoes(const std::vector<std::string>& args) {
    OpcoesAquisicao o;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const bool temValor = i + 1 < args.size();
        if (args[i] == "--demo") {
            o.demo = true;
        } else if (args[i] == "--memoria" && temValor) {
            // The increment consumes the value, so it is not examined as an option itself.
            o.memoria = args[++i];
        } else if (args[i] == "--pai" && temValor) {
            o.pai = lerPid(args[++i]);
        }
    }
    return o;
}

}  // namespace aquisicao
