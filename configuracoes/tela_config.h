#pragma once
#include <cstdint>

struct ImVec2;

namespace tela {

// Estado das abas da tela de configurações (App::abasConfig): a aba mostrada
// (0 Perfis, 1 Atenuações, 2 Transdutores, 3 Preferências) e se a barra ainda não
// foi desenhada nenhuma vez.
inline constexpr std::int32_t kAbaPreferencias = 3;

struct EstadoAbasConfig {
    int mostrada = 3;
    bool primeiroQuadro = true;
};

// A barra de abas da tela de configurações no tamanho dado. No primeiro quadro vale a
// aba de início (-1: nenhuma); uma aba pedida (-1: nenhuma) é mostrada e o pedido some.
void desenharAbasConfig(EstadoAbasConfig& abas, int abaDoInicio, std::int32_t* abaPedida, const ImVec2& tamanho);

}  // namespace tela
