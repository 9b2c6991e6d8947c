#pragma once
#include <cstdint>
#include <functional>

struct ImVec2;

namespace tela {

// Os números das abas da tela de configurações: os da barra, do "--abaconfig" e dos
// pedidos de outras telas.
inline constexpr std::int32_t kAbaPerfis = 0;
inline constexpr std::int32_t kAbaAtenuacoes = 1;
inline constexpr std::int32_t kAbaTransdutores = 2;
inline constexpr std::int32_t kAbaPreferencias = 3;

// Estado das abas da tela de configurações (App::abasConfig): a aba mostrada e se a
// barra ainda não foi desenhada nenhuma vez.
struct EstadoAbasConfig {
    int mostrada = kAbaPreferencias;
    bool primeiroQuadro = true;
};

// O corpo de uma aba, pelo número dela, no tamanho que sobra embaixo da barra.
using CorpoDaAba = std::function<void(int aba, const ImVec2& tamanho)>;

// A barra de abas da tela de configurações no tamanho dado e, embaixo, o corpo da aba
// mostrada. No primeiro quadro vale a aba de início (-1: nenhuma); uma aba pedida (-1:
// nenhuma) é mostrada e o pedido some.
void desenharAbasConfig(EstadoAbasConfig& abas, int abaDoInicio, std::int32_t* abaPedida, const ImVec2& tamanho,
                        const CorpoDaAba& corpo);

}  // namespace tela
