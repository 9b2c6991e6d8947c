#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nucleo/historico.h"
#include "tela/gravacao/gravador.h"
#include "tela/gravacao/indice_gravacao.h"
#include "tela/marca.h"
#include "tela/marcas.h"
#include "veiculos/anotacao.h"

// Marcas das gravações longas: as da gravação em curso, espelhadas das marcas ao vivo, e as
// de uma gravação aberta, guardadas como tempos de gravação na nota "gravacao".
namespace tela {

// Marcas ao vivo a partir das quais as falhas do vigia não entram (as outras ficam para o usuário).
inline constexpr std::size_t kMarcasAntesDasFalhas = 89;
inline constexpr const char* kPrefixoDeFalha = "FALHA: ";

// Espelha as marcas ao vivo na gravação em curso. Sai a marca cuja amostra o histórico ainda
// guarda e que nenhuma marca ao vivo tem (foi apagada); as mais velhas que o histórico ficam.
// Uma marca ao vivo atualiza o texto da sua, ou entra quando cai numa parte gravada.
// Verdadeiro quando algo mudou.
bool mesclarMarcas(std::vector<MarcaDaGravacao>& daGravacao, const std::vector<Marca>& aoVivo,
                   std::uint64_t primeiraGuardada, const Gravador& gravador);

// Em ordem de tempo, mantendo a ordem das marcas de mesmo tempo.
void ordenarPorTempo(std::vector<nucleo::MarcaAnotacao>& marcas);

// As marcas da gravação em curso como a nota as guarda, em ordem de tempo.
std::vector<nucleo::MarcaAnotacao> marcasParaANota(const std::vector<MarcaDaGravacao>& daGravacao);

// A marca "FALHA: " + texto na amostra, na ordem das amostras: só com menos de 89 marcas, sem
// outra marca de falha a menos de 2 s e sem marca na mesma amostra. Verdadeiro quando entrou.
bool marcarFalha(std::vector<Marca>& marcas, const nucleo::Historico& historico, std::uint64_t amostra,
                 const std::string& texto);

// As marcas da gravação aberta que caem no trecho carregado, com as amostras dele (em ordem,
// uma por amostra), e quantas
// vêm antes do trecho (as dos vãos e as de depois não contam).
std::vector<Marca> marcasNoTrecho(const JanelaGravacao& janela, const std::vector<nucleo::MarcaAnotacao>& daGravacao,
                                  std::uint64_t& anteriores);

// Troca, nas marcas da gravação, as do trecho carregado pelas marcas do arquivo; ordem de tempo.
void devolverMarcasDoTrecho(std::vector<nucleo::MarcaAnotacao>& daGravacao, const JanelaGravacao& janela,
                            const std::vector<Marca>& doArquivo);

// O tempo da marca seguinte (+1) ou anterior (-1) a mais de 0,0001 s do tempo dado.
std::optional<double> tempoDaMarcaVizinha(const std::vector<nucleo::MarcaAnotacao>& marcas, double agora,
                                          int direcao);

}  // namespace tela
