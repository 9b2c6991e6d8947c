#pragma once
#include <cstdint>

#include "analise/medidas/barramento_linha.h"

// Leitura de um byte 8N1 (LIN e linha K): repouso alto, bit de início baixo.
namespace nucleo {

struct ByteUart {
    bool achou = false;
    bool paradaOk = true;      // bit de parada alto
    bool fimDosDados = false;  // a busca ou o byte passou do fim do trecho
    std::uint8_t valor = 0;
    std::uint64_t inicio = 0;  // começo do bit de início
    std::uint64_t fim = 0;     // fim do bit de parada
};

// Procura o bit de início a partir de posicao - 1/4 de bit, até janela bits depois de
// posicao; uma descida que fica baixa mais de 9,6 bits é um break, não um byte.
ByteUart lerByteUart(const LinhaDigital& linha, double posicao, double amostrasPorBit, double janela);

}  // namespace nucleo
