/*
 * Appends a finished message to the reading: its fields receive the index the message is about to
 * take, so they are moved before it is pushed, and the caller's vector is left empty.
 */
#include "analise/medidas/leitura_barramento.h"

#include <utility>

namespace nucleo {

void LeituraBarramento::acrescentar(MensagemBarramento mensagem, DesfechoMensagem desfecho,
                                    std::vector<CampoBarramento>& camposDaMensagem) {
    const auto indice = static_cast<std::int32_t>(mensagens.size());
    for (CampoBarramento& c : camposDaMensagem) {
        c.mensagem = indice;
        campos.push_back(std::move(c));
    }
    camposDaMensagem.clear();
    mensagem.desfecho = desfecho;
    mensagem.ok = desfecho == DesfechoMensagem::Ok;
    if (desfecho == DesfechoMensagem::Erro) ++comErro;
    mensagens.push_back(std::move(mensagem));
}

}  // namespace nucleo
