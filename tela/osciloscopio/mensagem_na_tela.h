#pragma once
#include <string>

#include "tela/telas_do_programa.h"

namespace tela {

// A mensagem no pé da janela, numa caixa centrada sobre a coluna da tela, com a borda
// de erro ou de sucesso; passado o instante do fim (segundos do relógio monotônico),
// o texto é apagado.
void desenharMensagem(std::string& texto, bool erro, double fim, const LargurasDoCorpo& larguras);

}  // namespace tela
