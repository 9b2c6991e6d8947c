#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analise/roda/ciclos.h"
#include "analise/roda/tarefa_roda.h"
#include "nucleo/escala.h"
#include "nucleo/perfil.h"

// Os ciclos empilhados em segundo plano: um trecho de período segundos do trecho do
// histórico em vista, copiado em pedaços (os mesmos da roda) e analisado numa tarefa de
// cada vez, com 0,3 s entre duas; ao vivo o trecho anda com a amostra mais nova, parado
// fica onde está enquanto a vista anda dentro dele. Um resultado de geração velha some.
namespace nucleo {

// Intervalo mínimo entre o começo de duas tarefas, em segundos.
inline constexpr double kIntervaloDosCiclos = 0.3;
// Ao vivo, o mesmo trecho é analisado de novo no máximo a cada período / isto.
inline constexpr double kAnalisesAoVivoPorPeriodo = 20.0;
// A mensagem do resultado sem trecho, ou com o virabrequim ou o sinal desligado nele.
inline constexpr const char* kSemSinalNosCiclos = "sem sinal nos canais escolhidos";

// O resultado de uma tarefa. Os tempos da análise contam de primeiraAmostra: o índice
// no histórico é primeiraAmostra + tempo x taxa.
struct ResultadoCiclos {
    AnaliseCiclos analise;
    std::uint64_t primeiraAmostra = 0;
    std::uint64_t amostraFinal = 0;    // uma depois da última analisada
    std::uint64_t inicioDoTrecho = 0;  // primeira amostra do trecho do histórico
    double taxa = 1.0;
    double periodo = 0.0;  // segundos pedidos
    std::int32_t canal = 0;  // o do sinal cortado em ciclos
    std::int32_t geracao = -1;  // das análises, quando a tarefa começou
    bool inverterVirabrequim = false;
    std::int32_t canalFase = 0;
    std::int32_t canalVirabrequim = 0;
    GrausPerfil graus;  // os usados: os do perfil, sem marcas manuais
};

// A entrada da tarefa, montada na thread da interface. Os vetores são do dono da cópia,
// que só os reescreve depois de colher a tarefa.
struct EntradaCiclos {
    ResultadoCiclos resultado;  // tudo menos a análise
    std::shared_ptr<const std::vector<std::uint8_t>> virabrequim;
    std::shared_ptr<const std::vector<std::uint8_t>> sinal;  // pode ser o do virabrequim
    std::shared_ptr<const std::vector<std::uint8_t>> fase;   // nulo: a fase sai do sinal
    Escala escala;                   // do virabrequim
    bool faseNoVirabrequim = false;  // sem pulsos de fase
    std::optional<EscalaGraus> anterior;  // a do último resultado, para a volta não pular
    double deslocamentoDeTempo = 0.0;     // tempo t aqui = t + isto na anterior
};

// O corpo da tarefa: roda fônica, escala, fase e ciclos.
ResultadoCiclos analisarEntradaCiclos(const EntradaCiclos& entrada);

// O que a tela dos ciclos passa a cada quadro.
struct PedidoDosCiclos {
    const Historico* historico = nullptr;
    const TrechoHist* trecho = nullptr;  // o mais novo seguindo; o da vista parada
    std::int32_t virabrequim = 0;
    std::int32_t canal = 0;  // o do sinal
    Escala escala;           // a do virabrequim no trecho
    bool inverterVirabrequim = false;
    GrausPerfil graus;             // os do perfil
    std::int32_t ciclo = 720;      // 720 ou 360, a escolha da tela
    double periodo = 10.0;
    bool vistaParada = false;      // vista posicionada e sem seguir
    std::uint64_t amostraDaVista = 0;
    std::int32_t geracao = 0;
    double agora = 0.0;            // segundos do relógio monotônico
};

enum class DecisaoDosCiclos {
    semSinal,      // sem trecho, ou um dos dois canais desligado nele
    nadaMudou,     // o mesmo trecho com os mesmos ajustes
    aoVivoCedo,    // ao vivo, antes de período / 20 desde a última tarefa
    lancar,        // trecho ou ajustes novos
    continuar,     // o mesmo sinal num trecho que andou: leva a escala anterior
};

struct PlanoDosCiclos {
    DecisaoDosCiclos decisao = DecisaoDosCiclos::semSinal;
    IntervaloDeAmostras trecho;
    std::int32_t canalFase = 0;
    GrausPerfil graus;
};

// O que fazer neste quadro, diante do último resultado e do começo da última tarefa.
PlanoDosCiclos planejarCiclos(const PedidoDosCiclos& pedido, const ResultadoCiclos& ultimo, double inicioDaTarefa);

// O resultado ainda sem análise do plano: o trecho, o pedido e o plano que o fazem.
ResultadoCiclos resultadoDoPlano(const PedidoDosCiclos& pedido, const PlanoDosCiclos& plano);

// A cópia em curso dos canais do trecho, um depois do outro; os vetores ficam de uma
// cópia para a outra.
struct CopiaDosCiclos {
    static constexpr std::size_t kMaximoDeCanais = 3;  // virabrequim, sinal e fase

    bool ativa = false;
    const Historico* historico = nullptr;
    std::size_t canais = 0;  // quantos copiar
    std::size_t vez = 0;     // o que está sendo copiado
    std::uint64_t proxima = 0;
    std::array<std::int32_t, kMaximoDeCanais> canal{};
    std::array<std::shared_ptr<std::vector<std::uint8_t>>, kMaximoDeCanais> codigos;
    EntradaCiclos entrada;  // o resto da entrada
};

// Um quadro da tela: continua a cópia em curso, colhe a tarefa terminada (só vale na
// geração do pedido) ou, passado o intervalo e conforme o plano, começa a próxima cópia.
// Sem sinal, o resultado vazio com kSemSinalNosCiclos entra na hora, sem tarefa.
void passoDosCiclos(const PedidoDosCiclos& pedido, Tarefa<ResultadoCiclos>& tarefa, double& inicioDaTarefa,
                    CopiaDosCiclos& copia, ResultadoCiclos& resultado);

}  // namespace nucleo
