#pragma once
#include "nucleo/captura.h"

namespace tela {

struct VistaDoSinal;

// Por que o sinal da tela não virou captura.
enum class FalhaDoCorte { nenhuma, semSinal, tempoDemais, naoSeparou };

inline constexpr double kSegundosEmVoltaDoCorte = 2.0;
inline constexpr std::uint64_t kMaximoDoCorte = 50'000'000;

// A janela visível mais até 2 s antes e depois, dentro do trecho da vista, com o perfil
// do trecho (janela e pré-disparo da tela) e o disparo na amostra da vista.
FalhaDoCorte separarSinalDaTela(const VistaDoSinal& vista, nucleo::Captura& captura);
// A mensagem de erro de cada falha.
const char* mensagemDoCorte(FalhaDoCorte falha);

}  // namespace tela
