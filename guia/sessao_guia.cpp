/*
 * Streams the session's test, stage, recording and ready flags as one text piece; flags print as 0
 * or 1, and without a result the piece ends in a space.
 */
#include "guia/sessao_guia.h"

#include <sstream>

namespace tela {

std::string pecaDoGuia(const SessaoGuia& s) {
    std::ostringstream o;
    o << "; guia " << s.guia << " etapa " << s.etapa << " gravando " << s.emAndamento << " pronto "
      << s.resultadoPronto << ' ';
    if (s.resultadoPronto) o << "nota " << s.resultadoGuia.nota << ' ' << s.resultadoGuia.resultado;
    return o.str();
}

}  // namespace tela
