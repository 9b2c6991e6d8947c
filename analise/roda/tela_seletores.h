#pragma once
#include <cstdint>
#include <span>

namespace nucleo {
struct Perfil;
}

// Os combos que a tela da roda e a dos ciclos dividem.
namespace tela {

// Os canais ligados do perfil, cada um com o seu rótulo, o atual marcado; largura em
// pixels antes da escala. Verdadeiro quando o usuário escolheu um, já gravado em *escolhido.
bool escolherCanal(const char* id, const nucleo::Perfil& perfil, int atual, float largura, std::int32_t* escolhido);

// Períodos em segundos, escritos em quatro dígitos sem zeros ("4 s"); largura em pixels
// antes da escala. Verdadeiro quando mudou *periodo.
bool escolherPeriodo(const char* id, std::span<const double> periodos, float largura, double* periodo);

// Um rótulo apagado antes de um controle, alinhado ao texto dele e na mesma linha; com
// espaco positivo, na linha do item anterior, espaco pixels (antes da escala) depois dele.
void rotuloDeCampo(const char* texto, float espaco);

}  // namespace tela
