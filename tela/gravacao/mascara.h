#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "nucleo/disparador.h"
#include "nucleo/escala.h"

namespace tela {

// Uma cela do envelope: (menor, maior); vazia quando menor > maior.
struct CelaMascara {
    float menor = 0.0f;
    float maior = -1.0f;
};

// Envelope de tempo e valor em volta das ondas boas, num trecho fixo em torno do disparo.
struct Mascara {
    Mascara(double inicio, double fim, const nucleo::Disparo& disparo);

    std::string nome;
    bool simulado = false;
    nucleo::Disparo disparo;
    double inicio = 0.0;
    double fim = 0.0;
    double inicioGrade = 0.0;
    double fimGrade = 0.0;
    double passo = 0.0;
    std::int64_t celas = 6000;
    std::array<std::vector<CelaMascara>, 4> referencia;
    std::array<std::vector<CelaMascara>, 4> limites;
    std::array<double, 4> resolucao{};
    std::array<double, 4> inicioDaOnda{};
    std::array<double, 4> fimDaOnda{};
    std::array<bool, 4> ativo{};
    std::array<bool, 4> util{};
    double margemTempo = 0.1;
    double margemTensao = 0.1;
    std::int32_t geracao = 0;
};

// Uma onda fora da máscara.
struct FalhaMascara {
    std::uint64_t amostra = 0;  // disparo da onda
    std::int32_t canal = 0;
    double tempo = 0.0;    // do disparo ao começo do trecho fora
    double excesso = 0.0;  // maior excesso além dos limites, na unidade do canal
};

// Trecho de uma onda fora da máscara, para o desenho (segundos desde o disparo).
struct TrechoForaDaMascara {
    std::int32_t canal = 0;
    double inicio = 0.0;
    double fim = 0.0;
};

inline constexpr std::uint64_t kSemTrechoEmCache = ~std::uint64_t{0};

// Estado da conferência das ondas contra a máscara, com as contagens.
struct ConferenciaMascara {
    // Volta ao estado limpo: nada em cache, escalas {1, 0}, contagens e vetores vazios.
    void limpar();

    std::uint64_t trechoEmCache = kSemTrechoEmCache;
    std::int32_t geracaoEmCache = -1;
    std::array<nucleo::Escala, 4> escalasEmCache{};
    std::int64_t inicio = 0;
    std::int64_t amostras = 0;
    std::array<std::vector<std::uint8_t>, 4> minimo;
    std::array<std::vector<std::uint8_t>, 4> maximo;
    std::int32_t geracaoContada = -1;
    std::uint64_t proxima = 0;
    std::uint64_t fimVisto = 0;
    std::uint64_t conferidas = 0;
    std::uint64_t fora = 0;
    std::deque<FalhaMascara> falhas;
    std::vector<std::uint8_t> rascunho;
};

}  // namespace tela
