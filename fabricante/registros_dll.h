#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// Registros trocados com a biblioteca do fabricante: os ajustes da ligação e os
// dois registros binários (little-endian) que a biblioteca lê e escreve.
namespace fabricante {

inline constexpr int canaisDll = 4;

struct AjustesDll {
    std::int32_t canais = 2;  // bit i = canal i + 1; válido 1..15
    std::array<std::int32_t, canaisDll> vdiv{4, 4, 4, 4};
    std::array<std::int32_t, canaisDll> zero{128, 128, 128, 128};  // a biblioteca recebe 255 - zero
    std::array<std::int32_t, canaisDll> acoplamento{};
    std::int32_t baseTempo = 16;
    std::int32_t fonteDisparo = 1;
    std::int32_t nivelDisparo = 128;
    std::int32_t bordaDescida = 0;
    std::int32_t preDisparo = 50;
    std::uint32_t amostras = 4096;
    bool rolagem = false;
};

// Registro dos canais (60 bytes).
struct ReleDll {
    std::uint32_t ligado[canaisDll];
    std::uint16_t vdiv[canaisDll];
    std::uint16_t acoplamento[canaisDll];
    std::uint32_t reservado[canaisDll];
    std::uint16_t canalDisparo;
    std::uint8_t reservadoFim[10];
};

// Registro da aquisição (40 bytes).
struct ControleDll {
    std::uint16_t mascara;
    std::uint16_t baseTempo;
    std::uint16_t canalDisparo;
    std::uint16_t preDisparo;
    std::uint16_t nivelDisparo;
    std::uint16_t bordaDescida;
    std::uint32_t comprimento;
    std::uint32_t leitura;
    std::uint32_t jaLidas;  // escrito pela biblioteca nas leituras em rolagem
    std::uint8_t reservado[8];
    std::uint32_t ultimoEndereco;
    std::uint32_t reservadoFim;
};

static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(ReleDll) == 60);
static_assert(offsetof(ReleDll, vdiv) == 16);
static_assert(offsetof(ReleDll, acoplamento) == 24);
static_assert(offsetof(ReleDll, canalDisparo) == 48);
static_assert(sizeof(ControleDll) == 40);
static_assert(offsetof(ControleDll, comprimento) == 12);
static_assert(offsetof(ControleDll, leitura) == 16);
static_assert(offsetof(ControleDll, jaLidas) == 20);
static_assert(offsetof(ControleDll, ultimoEndereco) == 32);

}  // namespace fabricante
