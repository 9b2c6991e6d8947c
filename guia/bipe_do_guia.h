#pragma once
#include <cstdint>
#include <vector>

namespace tela {

// Os dois tons curtos do pedido de chave da bomba, mais agudos quando pedem a chave ligada.
const std::vector<std::uint8_t>& wavDoBipe(bool chaveLigada);
// Toca sem esperar; sem saída de áudio, nada.
void bipeDaChave(bool chaveLigada);

}  // namespace tela
