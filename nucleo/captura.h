#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "nucleo/perfil.h"

// Captura: um trecho do histórico com o perfil em vigor, guardado em arquivo ".vtl":
// "VOLTRA1\n", tamanho do cabeçalho em decimal, "\n", cabeçalho chave=valor e os
// códigos de 8 bits de cada canal ligado, um canal depois do outro.
namespace nucleo {

// Informação de parte de gravação longa (numero 0 = não é parte).
struct InfoParte {
    std::int32_t numero = 0;
    double t0 = 0.0;  // segundos do início da gravação até a primeira amostra da parte
    bool continua = false;
    std::int32_t motivo = 0;  // motivo do trecho do histórico onde a parte começa
    std::string veiculo;
    // Por canal, pares mínimo (byte baixo) e máximo (byte alto) de cada fatia.
    std::array<std::vector<std::uint16_t>, 4> resumo;
};

struct Captura {
    Perfil perfil;
    bool simulado = false;
    double taxa = 0.0;           // amostras por segundo por canal
    double instante = 0.0;       // segundos desde 1970 da primeira amostra
    std::uint64_t disparo = 0;   // índice da amostra do disparo dentro da captura
    std::uint64_t amostras = 0;  // amostras por canal
    InfoParte parte;
    std::array<std::vector<std::uint8_t>, 4> dados;  // vazio para canal desligado
};

inline constexpr std::string_view kMagicaCaptura = "VOLTRA1\n";
inline constexpr std::uint64_t kMaxAmostrasCaptura = 1ull << 30;
// Segundos de gravação de uma parte (mais de 30 mil anos): de 1e12 em diante não é parte.
inline constexpr double kMaxTempoDaParte = 1e12;
inline constexpr std::uint64_t kMaxCabecalhoCaptura = 1000000;

// Grava a captura (arquivo ".tmp" ao lado e depois troca pelo destino).
bool salvarCaptura(const Captura& captura, const std::filesystem::path& caminho, std::string& erro);

// Grava o arquivo com o cabeçalho já pronto; usado por salvarCaptura.
bool gravarArquivoCaptura(const std::filesystem::path& caminho, std::string& erro,
                          const std::string& cabecalho, const Captura& captura);

// Lê cabeçalho e códigos. Só de arquivo comum: pasta, FIFO e dispositivo não são captura.
bool lerCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro);

// Lê só o cabeçalho; os vetores de códigos ficam vazios.
bool lerCabecalhoCaptura(const std::filesystem::path& caminho, Captura& captura, std::string& erro);

}  // namespace nucleo
