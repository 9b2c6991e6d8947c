#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "analise/medidas/leitura_barramento.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"

// Que trecho de que canal a tela decodifica: o canal da análise (no CAN, o CAN-L quando
// o CAN-H está desligado), a janela visível com uma margem por barramento (seguindo a
// aquisição, até a amostra mais nova), no máximo kMaximoNoBarramento códigos em volta
// do meio, e se os códigos vão invertidos.
namespace tela {

inline constexpr std::uint64_t kMaximoNoBarramento = 1000000;

// Os tipos de análise que decodificam um barramento: CAN, LIN, linha K e MUT-II.
bool analiseDeBarramento(int tipo);
// Segundos decodificados antes e depois da janela visível.
double margemDoBarramento(int tipo);

// O que a tela mostra, visto pelo decodificador.
struct OrigemDoBarramento {
    nucleo::AnalisePerfil analise;               // do perfil da vista: tipo, canais a e b
    const nucleo::TrechoHist* trecho = nullptr;  // o da amostra da vista; nulo sem vista
    bool temJanela = false;                      // a janela visível tem amostras
    std::uint64_t primeira = 0;                  // amostras [primeira, fim) da janela visível
    std::uint64_t fim = 0;
    std::uint64_t maisAntiga = 0;                // a amostra mais antiga que o histórico guarda
    bool aoVivo = false;                         // a vista segue a aquisição
    std::array<bool, nucleo::kCanais> ganhoNegativo{};  // canal invertido na escala do trecho
};

struct PlanoDoBarramento {
    bool decodifica = false;  // falso: a leitura da tela some
    ChaveBarramento chave;    // canal, faixa [inicio, fim), trecho, tipo e inversão
    double taxa = 1.0;        // do trecho
};

PlanoDoBarramento planejarBarramento(const OrigemDoBarramento& origem);

// A mesma leitura, talvez de outra faixa: tipo, canal, inversão e trecho iguais.
bool mesmaOrigem(const ChaveBarramento& a, const ChaveBarramento& b);

// Os códigos da faixa da chave (invertidos quando ela diz) pelo decodificador do tipo.
LeituraBarramento decodificarCodigos(const ChaveBarramento& chave, std::vector<std::uint8_t> codigos, double taxa);

}  // namespace tela
