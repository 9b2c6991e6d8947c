#pragma once
#include <string_view>

// Quem faz e atende o programa: o nome, o endereço de contato e a linha de direitos.
// Textos puros (sem escapes: quem os põe em HTML ou em markdown escapa), com valores
// neutros até cada distribuição trazer os seus.
namespace nucleo {

inline constexpr std::string_view kNomeDoFabricante = "Fabricante do Ondaris";
inline constexpr std::string_view kContatoDoFabricante = "contato@ondaris.invalid";
inline constexpr std::string_view kDireitosDoFabricante =
    "© 2026 Fabricante do Ondaris. Todos os direitos reservados.";

}  // namespace nucleo
