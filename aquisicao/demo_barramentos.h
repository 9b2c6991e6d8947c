#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Tráfego das redes da demonstração (CAN, LIN e linha K) como nível lógico no
// instante t (segundos simulados). Os quadros são montados uma vez por janela de
// tempo e guardados por thread.
namespace aquisicao {

// CAN a 500 kbit/s, um quadro a cada 400 us: 1 recessivo, 0 dominante.
int nivelCan(double t);
// LIN a 19200 bit/s, um quadro a cada 10 ms: 1 recessivo (alto), 0 dominante.
// Com a variante, alguns quadros ficam sem resposta ou com checksum errado.
int nivelLin(double t, bool variante);
// Linha K: 1 repouso (alto), 0 baixo. Sem a variante, KWP2000 a 10400 baud;
// com ela, MUT-II a 15625 baud.
int nivelLinhaK(double t, bool variante);

// Bits de um quadro de dados CAN, do SOF ao fim de quadro, com bits de enchimento
// e CRC-15; identificador de 11 bits (padrão) ou 29 bits (estendido); no máximo 8
// bytes de dados (o resto é cortado). Substitui o conteúdo de bits (0 ou 1 cada).
void quadroCan(std::uint32_t identificador, bool estendido, std::span<const std::uint8_t> dados,
               std::vector<std::uint8_t>& bits);

}  // namespace aquisicao
