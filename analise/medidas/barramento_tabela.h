#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analise/medidas/leitura_barramento.h"

// A leitura da tela vista do eixo do tempo: o instante de uma posição, as mensagens
// que tocam a janela visível com as suas contagens e os textos delas, e a janela que
// põe uma mensagem no meio da tela.
namespace tela {

// Nenhuma mensagem escolhida na tabela.
inline constexpr std::uint64_t kNenhumaMensagem = ~std::uint64_t{0};

// A leitura como a tela a usa: a posição p dela é a amostra inicio + p do histórico.
struct LeituraNaTela {
    const LeituraBarramento* leitura = nullptr;
    int tipo = 0;  // tipo de análise do perfil da vista
    std::uint64_t inicio = 0;
    double taxa = 1.0;
};

// Segundos no eixo do gráfico (relativos à amostra da vista) da posição p da leitura.
double tempoNoEixo(const LeituraNaTela& leitura, std::uint64_t posicao, std::uint64_t amostraDaVista);

struct ResumoDasMensagens {
    std::vector<std::size_t> naTela;  // índices das mensagens que tocam a janela visível
    int semResposta = 0;              // entre elas, as que ninguém respondeu
    int comErro = 0;                  // e as com erro (sem as sem resposta e as não lidas)
};
ResumoDasMensagens resumirMensagens(const LeituraNaTela& leitura, std::uint64_t amostraDaVista, double inicioDaJanela,
                                    double fimDaJanela);

// Sem mensagem na tela: o aviso da leitura, ou por que a tabela está vazia.
std::string textoSemMensagens(const LeituraBarramento& leitura);
// "3 mensagens na tela, a 19,2 kbit/s."
std::string textoDaContagem(std::size_t mensagens, double taxaDeBits);
// "1 com erro." ou "Nenhuma com erro."
std::string textoDosErros(int comErro);
std::string textoSemResposta(int semResposta);
// O tempo de uma linha da tabela: "-1,25 ms".
std::string textoDoTempo(double segundos);

// A janela (segundos relativos ao começo da mensagem) que centra uma mensagem de
// duracao segundos: a atual, ou 1,5 vez a mensagem quando a atual é curta para ela.
struct JanelaDaMensagem {
    double inicio = 0.0;
    double fim = 0.0;
};
JanelaDaMensagem centrarMensagem(double duracao, double janelaAtual);

}  // namespace tela
