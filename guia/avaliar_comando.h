#pragma once
#include <cstdint>
#include <span>

#include "guia/ferramentas_guia.h"

// Os testes do comando de bico e bobina na partida: o bico no CH3, a bobina no CH4, a roda
// fônica no CH2 dizendo se o motor girou. Tipo A: linha em 12 V puxada para 0 V a cada
// comando; tipo B: linha em 0 V levantada para ~5 V.
namespace nucleo {

// Os pulsos de uma linha de comando: os códigos classificados por uma tabela de 256 entradas
// e uma passada só. Conta o pulso que saiu direto do repouso e voltou a ele, de 0,1 ms a 60 ms
// (inclusive); nunca o que já estava ativo na primeira amostra definida nem o que não terminou.
PulsosDeComando detectarPulsosDeComando(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala,
                                        bool tipoA);

// Tipos 2 (bico, tipo A), 3 (bobina tipo A) e 4 (bobina tipo B).
void avaliarComando(const EntradaGuia& entrada, bool injetor, bool tipoA, ResultadoGuia& resultado);
// Tipo 5: bico e bobina tipo A juntos.
void avaliarInjetorEBobina(const EntradaGuia& entrada, ResultadoGuia& resultado);

}  // namespace nucleo
