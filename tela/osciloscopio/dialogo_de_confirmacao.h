#pragma once
#include <optional>

#include "tela/confirmacao.h"

struct ImFont;

namespace tela {

// A janela modal da confirmação pendente, com a pergunta na fonte negrita (a da
// interface quando nula). Escolhida uma ação ou cancelada, a pendente some e a ação roda.
void desenharConfirmacao(std::optional<Confirmacao>& pendente, ImFont* fonteNegrito);

}  // namespace tela
