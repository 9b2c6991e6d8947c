#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// Volts da demonstração em códigos de 8 bits, como o aparelho os daria: volts / volts por
// código + zero + ruído de quantização, arredondado e limitado a 0..255. O ruído vem de um
// sorteio congruencial (semente x 1664525 + 1013904223, módulo 2^32), um por canal e amostra.
namespace aquisicao {

// Um código; avança a semente um sorteio.
std::uint8_t codigoDaAmostra(double volts, double voltsPorCodigo, double zero, std::uint32_t& semente);

// A conversão dos quatro canais e para onde vão os códigos: o canal c lê a saída saida[c].
struct Codificacao {
    std::array<std::size_t, 4> saida{};
    std::array<double, 4> volts{}, zero{};
    std::array<std::uint8_t*, 4> destino{};
};

// destino[c][i] para cada amostra i, canal a canal (de 0 a 3) e amostra a amostra, com os
// mesmos códigos e sorteios de codigoDaAmostra. Duas versões que dão os mesmos bytes: a de
// dois canais por vez e a dos quatro de uma vez (AVX2); codificar usa a melhor que houver.
void codificar(std::span<const std::array<double, 4>> saidas, const Codificacao& k, std::uint32_t& semente);
void codificarDeDois(std::span<const std::array<double, 4>> saidas, const Codificacao& k, std::uint32_t& semente);
void codificarDeQuatro(std::span<const std::array<double, 4>> saidas, const Codificacao& k, std::uint32_t& semente);

}  // namespace aquisicao
