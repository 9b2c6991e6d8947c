/*
 * Joins the power state and the USB serial ports into one result, read anew on each call.
 */
#include "configuracoes/riscos_de_terra.h"

#include "plataforma/alimentacao.h"
#include "plataforma/portas_seriais.h"

namespace tela {

RiscosDeTerra verificarRiscosDeTerra() {
    const plataforma::Alimentacao a = plataforma::lerAlimentacao();
    return {a.naTomada && a.temBateria, plataforma::portasSeriaisUsb()};
}

}  // namespace tela
