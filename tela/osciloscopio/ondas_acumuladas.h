#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "nucleo/disparador.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Ondas acumuladas: as ondas dos últimos disparos, reduzidas a 700 colunas de faixas
// de código, e por canal uma grade de 700 x 256 contadores de quantas delas passam em
// cada célula. Invariante: cada contador é o número de ondas guardadas cuja faixa
// naquela coluna e naquele canal contém aquele código.
namespace tela {

inline constexpr int kColunasAcumuladas = 700;
inline constexpr int kCodigosAcumulados = 256;
inline constexpr std::size_t kCelulasAcumuladas = std::size_t{kColunasAcumuladas} * kCodigosAcumulados;
inline constexpr std::int32_t kMaximoDeOndasAcumuladas = 2000;

// A faixa de códigos de uma coluna; {255, 0} é a coluna vazia.
struct FaixaDaColuna {
    std::uint8_t menor = 255;
    std::uint8_t maior = 0;

    bool vazia() const { return menor > maior; }
};

struct OndaAcumulada {
    std::uint64_t disparo = 0;  // índice absoluto da amostra do disparo
    double instante = 0.0;      // segundos de parede do disparo
    std::array<std::vector<FaixaDaColuna>, nucleo::kCanais> colunas;  // vazio: canal desligado no trecho
};

// A chave da acumulação: a janela em segundos a partir do disparo e os ajustes dele.
struct ChaveDasOndas {
    double inicio = 0.0;
    double fim = 0.0;
    nucleo::Disparo disparo;
};

struct OndasAcumuladas {
    double inicio = 0.0;
    double fim = 0.0;
    nucleo::Disparo disparo;
    nucleo::TrechoHist trecho;        // o trecho da vista quando a chave foi tomada
    std::uint64_t desde = 0;          // só disparos deste índice em diante; 0 sem limite
    double instanteDaVista = 0.0;
    std::deque<OndaAcumulada> ondas;  // a mais antiga primeiro
    std::array<std::vector<std::uint16_t>, nucleo::kCanais> densidade;  // coluna i, código j em i x 256 + j

    // Põe a acumulação em dia com a vista em `vista` (um disparo da lista): tira as
    // ondas de depois da vista e as que passam de n, junta as novas e depois as mais
    // antigas, até o orçamento em milissegundos acabar.
    void atualizar(const nucleo::Historico& h, const std::deque<std::uint64_t>& disparos, std::uint64_t vista,
                   const ChaveDasOndas& chave, std::int32_t n, double orcamentoMs);
    // Tudo fora, chave vazia e sem limite: a próxima atualização recomeça.
    void limpar();
    // Sem ondas e com as grades zeradas, a chave mantida.
    void zerar();
    // Mesma taxa e mesmos ajustes dos quatro canais do trecho guardado.
    bool mesmaAquisicao(const nucleo::TrechoHist& outro) const;
    OndaAcumulada extrairOnda(const nucleo::Historico& h, const nucleo::TrechoHist& doDisparo,
                              std::uint64_t disparo) const;
    void somar(const OndaAcumulada& onda, int delta);
    // Segundos do disparo mais antigo guardado até a vista; 0 sem ondas.
    double duracao() const;
};

// Tom 0 (nada) a 5 de cada contagem 0..min(guardadas, 2000): 1 + trunc(5 ln n / ln(guardadas + 1)).
std::vector<std::uint8_t> tonsDasContagens(std::size_t guardadas);

// Um retângulo de tom igual numa coluna: códigos [de, ate).
struct TomDaColuna {
    std::uint16_t coluna = 0;
    std::uint16_t de = 0;
    std::uint16_t ate = 0;
    std::uint8_t tom = 0;
};

// As corridas de tom igual, coluna por coluna, de uma grade; só as de tom acima de 0.
void tonsDaGrade(const std::vector<std::uint16_t>& grade, const std::vector<std::uint8_t>& tons,
                 std::vector<TomDaColuna>& saida);

}  // namespace tela
