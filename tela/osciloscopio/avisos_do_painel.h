#pragma once
#include <cstdint>
#include <string>

namespace tela {

// Quedas de USB ou perdas de amostras já vistas, diante do contador da ligação: os
// contadores recomeçam de 0 com uma ligação nova, e as vistas descem junto.
std::uint32_t vistasQueAcompanham(std::uint32_t vistas, std::int32_t contador);

// Os avisos do alto do painel da direita, um embaixo do outro: a chave das pontas depois
// de usar os ajustes de uma referência ("Conferi" esvazia o texto), a referência de sinal
// simulado sobre um sinal real e as quedas e perdas novas ("Ciente" as dá por vistas).
void desenharAvisosDoPainel(std::string* avisoDePontas, bool referenciaSimulada, std::int32_t quedas,
                            std::int32_t perdas, std::uint32_t* quedasCientes, std::uint32_t* perdasCientes);

}  // namespace tela
