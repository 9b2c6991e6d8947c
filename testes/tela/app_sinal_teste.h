#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nucleo/captura.h"
#include "nucleo/historico.h"
#include "plataforma/relogio.h"
#include "testes/tela/app_teste.h"

// Sinais e capturas feitos à mão para os testes da App.
namespace sinal {

// Onda quadrada de códigos 100/160 com período de 100 amostras (borda de subida em 50, 150...).
inline std::vector<std::uint8_t> quadrada(std::uint64_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::uint64_t i = 0; i < n; ++i) v[i] = (i % 100) < 50 ? 100 : 160;
    return v;
}

// Acrescenta n amostras da onda quadrada em todos os canais, num trecho novo.
inline void acrescentar(nucleo::Historico& h, std::uint64_t n, double taxa, double instante,
                        const nucleo::AjustesAquisicao& ajustes) {
    h.novoTrecho(taxa, instante, 0, ajustes);
    const std::vector<std::uint8_t> v = quadrada(n);
    h.acrescentar({v.data(), v.data(), v.data(), v.data()}, n);
}

// Captura de n amostras a 1000 Sa/s com os canais ligados pedidos.
inline nucleo::Captura captura(std::uint64_t n, std::array<bool, 4> ligados, const std::string& nome = "Teste") {
    nucleo::Captura c;
    c.perfil.nome = nome;
    c.taxa = 1000.0;
    c.instante = 1'700'000'000.0;
    c.amostras = n;
    c.disparo = n / 2;
    for (std::size_t k = 0; k < 4; ++k) {
        c.perfil.canais[k].ligado = ligados[k];
        if (ligados[k]) c.dados[k] = quadrada(n);
    }
    return c;
}

inline std::filesystem::path gravar(const nucleo::Captura& c, const std::filesystem::path& caminho) {
    std::string erro;
    EXPECT_TRUE(nucleo::salvarCaptura(c, caminho, erro)) << erro;
    return caminho;
}

// Espera o salvamento em curso e os da fila, como os quadros fariam.
inline void esperarSalvamentos(tela::App& app) {
    for (int i = 0; i < 5000 && (app.tarefaSalvamento.pendente() || !app.filaDeSalvamento.vazia()); ++i) {
        app.verificarSalvamento();
        plataforma::dormirMs(1);
    }
    ASSERT_FALSE(app.tarefaSalvamento.pendente());
}

}  // namespace sinal
