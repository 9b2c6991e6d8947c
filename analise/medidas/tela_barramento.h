#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "analise/medidas/barramento_tabela.h"
#include "tela/vista_do_sinal.h"

struct ImFont;

// O barramento decodificado na tela do osciloscópio: a faixa dos campos embaixo da
// onda, com a dica da mensagem sob o mouse, e a tabela "Mensagens".
namespace tela {

// No gráfico atual, ao pé da área: uma caixa por campo, realçadas as da mensagem que
// começa na amostra escolhida.
void desenharFaixaDoBarramento(const VistaDoSinal& vista, const LeituraNaTela& leitura,
                               std::uint64_t mensagemEscolhida);

// Título, contagens, a tabela das mensagens que tocam a janela e a ajuda do barramento,
// na janela atual. Devolve o índice da mensagem cuja linha foi clicada.
std::optional<std::size_t> desenharTabelaDoBarramento(const VistaDoSinal& vista, const LeituraNaTela& leitura,
                                                      std::uint64_t mensagemEscolhida, ImFont* fonteNegrito);

}  // namespace tela
