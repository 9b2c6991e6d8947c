#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fabricante/registros_dll.h"

// Linha de comando da sonda.
namespace sonda {

struct Opcoes {
    std::string modo;
    fabricante::AjustesDll ajustes;  // padrão: CH2, 50 mV/div, 500 us/div, 4096 amostras, blocos
    std::int32_t blocos = 100;
    double segundos = 5.0;
    double ponta = 10.0;
    std::string csv;
};

// O texto de uso completo, sem a quebra de linha final.
extern const char* const textoDeUso;

// Argumentos sem o nome do programa: o modo e depois pares opção valor. Falso
// (uso) sem modo, com opção desconhecida ou sem valor, ou sem canal na máscara.
// O disparo fica no canal mais baixo da máscara.
bool lerOpcoes(const std::vector<std::string>& argumentos, Opcoes& opcoes);

// Canais da máscara (bits 0..3) e quantas posições de memória ocupam (3 como 4, no mínimo 1).
int canaisNaMascara(std::int32_t mascara);
int posicoesDaMascara(std::int32_t mascara);

}  // namespace sonda
