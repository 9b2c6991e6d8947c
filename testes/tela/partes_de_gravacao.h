#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "nucleo/captura.h"
#include "nucleo/perfil.h"

// Pastas de gravação longa montadas à mão: partes de 1 s a 1000 amostras/s no CH1, com t0
// igual ao número menos 1 e contínuas depois da primeira.
namespace partes {

inline constexpr double kInstante = 1'700'000'000.0;

inline nucleo::Captura captura(const nucleo::Perfil& perfil, std::uint64_t amostras = 1000) {
    nucleo::Captura c;
    c.perfil = perfil;
    for (auto& canal : c.perfil.canais) canal.ligado = false;
    c.perfil.canais[0].ligado = true;
    c.taxa = 1000.0;
    c.instante = kInstante;
    c.amostras = amostras;
    c.disparo = amostras / 2;
    c.dados[0].assign(amostras, 0);
    for (std::uint64_t i = 0; i < amostras; ++i) c.dados[0][i] = static_cast<std::uint8_t>(i % 200);
    return c;
}

inline void salvar(const nucleo::Captura& c, const std::filesystem::path& caminho) {
    std::string erro;
    ASSERT_TRUE(nucleo::salvarCaptura(c, caminho, erro)) << erro;
}

inline std::string nomeDaParte(long long n) {
    char nome[40];
    std::snprintf(nome, sizeof nome, "parte_%05lld.vtl", n);
    return nome;
}

// A parte n, o byte 0 de cada amostra valendo n % 200 (para saber de onde veio).
inline nucleo::Captura parte(const nucleo::Perfil& perfil, long long n, std::uint64_t amostras = 1000) {
    nucleo::Captura c = captura(perfil, amostras);
    c.parte.numero = static_cast<std::int32_t>(n);
    c.parte.t0 = static_cast<double>(n - 1);
    c.parte.continua = n > 1;
    c.instante += static_cast<double>(n - 1);
    c.dados[0][0] = static_cast<std::uint8_t>(n % 200);
    return c;
}

inline void gravarPartes(const nucleo::Perfil& perfil, const std::filesystem::path& pasta,
                         std::initializer_list<long long> numeros) {
    for (long long n : numeros) salvar(parte(perfil, n), pasta / nomeDaParte(n));
}

}  // namespace partes
