#pragma once
#include <atomic>
#include <ostream>

#include "fabricante/dll_hantek.h"
#include "sonda/opcoes.h"

// Os três testes da sonda sobre um aparelho aberto. Cada um devolve o código de
// saída: 0 sucesso, 1 falhou ou parou antes.
namespace sonda {

struct Sessao {
    fabricante::DllHantek& dll;
    std::ostream& saida;
    const std::atomic<bool>& cancelar;  // Ctrl+C
};

// Série de blocos disparados, com tempos, medidas entre blocos e o CSV do último.
int testeBloco(Sessao& sessao, Opcoes opcoes);
// Rolagem contínua durante `segundos`.
int testeContinuo(Sessao& sessao, Opcoes opcoes);
// Blocos de 4096 amostras dobrando até o limite da memória.
int testeMemoria(Sessao& sessao, Opcoes opcoes);

}  // namespace sonda
