#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "analise/medidas/leitura_barramento.h"

// Textos e cores da faixa e da tabela das mensagens: o resumo de uma linha, a segunda
// linha da dica, os rótulos curtos, a cor de cada tipo de campo, as colunas e a ajuda
// de cada barramento.
namespace tela {

// Descrição (com "ID " antes, quando pedido), os bytes em hexadecimal e o estado:
// "ID 21 · 04 7A · ok".
std::string textoDaMensagem(const MensagemBarramento& mensagem, bool comPrefixoId);
// Os bytes de dados em hexadecimal, cada um seguido de um branco; "-" sem dados.
std::string textoDosBytes(const MensagemBarramento& mensagem);
// A segunda linha da dica da faixa, pelo tipo de análise.
std::string detalheDaMensagem(int tipo, const MensagemBarramento& mensagem);
// O rótulo que cabe numa caixa estreita: "S", "ok", "!", o número do ID...
std::string rotuloCurto(const CampoBarramento& campo);
// Cor da caixa do campo em 0xRRGGBB: a do tipo, ou a de erro.
std::uint32_t corDoCampo(const CampoBarramento& campo);

struct ColunaDaTabela {
    const char* rotulo;
    float peso;
};
// Tempo, a descrição, os dados e o estado, com os nomes e pesos do barramento.
std::array<ColunaDaTabela, 4> colunasDoBarramento(int tipo);
// O texto embaixo da tabela: o que fazer com ela e as partes que a faixa mostra.
std::string ajudaDoBarramento(int tipo);

}  // namespace tela
