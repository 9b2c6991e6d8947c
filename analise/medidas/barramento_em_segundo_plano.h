#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "analise/medidas/barramento_plano.h"
#include "analise/medidas/leitura_barramento.h"
#include "nucleo/historico.h"
#include "nucleo/tarefa.h"

// A decodificação da tela em segundo plano: os códigos da faixa pedida são copiados do
// histórico aos pedaços, no máximo kCodigosPorQuadro por quadro, e decodificados numa
// tarefa, uma de cada vez; uma leitura de outra origem que a do plano em vigor é jogada fora.
namespace tela {

inline constexpr std::uint64_t kCodigosPorQuadro = 524288;  // meio MiB: bem menos de 1 ms

// Uma leitura pronta e de onde ela veio.
struct LeituraDoTrecho {
    LeituraBarramento leitura;
    ChaveBarramento chave;
    double taxa = 1.0;
};

class DecodificacaoDoBarramento {
public:
    // Um quadro: o plano passa a valer, a tarefa terminada é colhida, mais um pedaço é
    // copiado e, sem nada a caminho, a cópia da faixa do plano começa quando ela não é
    // a da leitura na tela (naTela). Uma cópia que termina já lança a tarefa.
    std::optional<LeituraDoTrecho> avancar(const PlanoDoBarramento& plano, const ChaveBarramento& naTela,
                                           const nucleo::Historico& historico);
    // A leitura da tarefa terminada, quando vale para o plano em vigor; não espera.
    // Chamada mais tarde no quadro, traz a leitura lançada nele sem esperar o próximo.
    std::optional<LeituraDoTrecho> colher();
    // Esquece a cópia; a tarefa em curso termina e o resultado dela não vale.
    void descartar();
    // Uma cópia ou uma tarefa a caminho.
    bool ocupada() const { return copiando_ || tarefa_.pendente(); }
    // Espera a tarefa em curso terminar (para os testes).
    void esperar() const { tarefa_.esperar(); }

private:
    void copiarPedaco(const nucleo::Historico& historico);

    PlanoDoBarramento plano_;  // o do último quadro
    bool copiando_ = false;
    ChaveBarramento chave_;  // da cópia ou da tarefa a caminho
    double taxa_ = 1.0;
    std::vector<std::uint8_t> codigos_;
    std::vector<std::uint8_t> pedaco_;
    nucleo::Tarefa<LeituraDoTrecho> tarefa_;
    std::int32_t geracao_ = 0;
};

}  // namespace tela
