#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analise/roda/cache_graus.h"
#include "analise/roda/tarefa_roda.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/motor_perfil.h"
#include "nucleo/tarefa.h"

// A escala de graus da tela: pelas duas marcas na hora, pela roda fônica numa tarefa
// sobre as cópias dos canais (em pedaços por quadro), que também acha as listas de
// pulsos. A escala guardada fica até a próxima chegar; uma de geração velha some.
namespace nucleo {

// Mais amostras que isto não são analisadas de uma vez.
inline constexpr double kAmostrasDosGraus = 1600000.0;

// O trecho de amostras [primeira, ultima) a analisar pela roda, ou o erro.
struct IntervaloDosGraus {
    bool valido = false;
    std::string erro;
    std::uint64_t primeira = 0;
    std::uint64_t ultima = 0;
};

// A janela da vista (segundos relativos à amostra da vista) com as margens de antes
// (até 1 s) e de depois (até 0,4 s), dentro de [lo, hi].
IntervaloDosGraus intervaloDosGraus(std::uint64_t lo, std::uint64_t hi, double taxa, double inicioDaJanela,
                                    double fimDaJanela, std::uint64_t amostraDaVista);

// Com os dados ao vivo seguidos, as listas de pulsos dos canais são refeitas no máximo
// a cada tanto (segundos); entre uma e outra ficam as anteriores.
inline constexpr double kIntervaloDosPulsos = 0.25;

// O que a tela passa a cada quadro.
struct PedidoDosGraus {
    const Historico* historico = nullptr;
    GrausPerfil ajustes;
    bool vistaPosicionada = false;
    std::uint64_t amostraDaVista = 0;
    double inicioDaJanela = 0.0;
    double fimDaJanela = 0.0;
    double marcaInicio = 0.0;
    double marcaFim = 0.0;
    std::int32_t canal = 0;  // do virabrequim
    Escala escala;           // a do canal no trecho da vista
    std::array<bool, Historico::canais> ligados{};  // os canais ligados no perfil
    bool aoVivo = false;      // a vista segue os dados ao vivo
    bool comDisparo = false;  // a vista segue os disparos (disparo_modo não é 0)
    double agora = 0.0;       // segundos do relógio monotônico
};

// A entrada da tarefa: os códigos dos canais copiados (nulo o que não foi), a escala
// anterior para a volta do ciclo de 720 e o que achar dos pulsos.
struct EntradaDosGraus {
    std::array<std::shared_ptr<const std::vector<std::uint8_t>>, Historico::canais> codigos;
    double taxa = 1.0;
    Escala escala;  // do virabrequim
    std::int32_t canal = 0;
    GrausPerfil ajustes;
    EscalaGraus manual;  // a escala pelas marcas, já pronta
    bool temAnterior = false;
    EscalaGraus anterior;
    double deslocamento = 0.0;  // tempo na anterior = tempo aqui + deslocamento
    bool comPulsos = false;
    std::array<bool, Historico::canais> examinar{};
    double inicioDosCodigos = 0.0;  // tempo da escala da primeira amostra copiada
    double marcaAntes = 0.0;        // as marcas manuais, em tempo da escala
    double marcaDepois = 0.0;
};

// A escala e, quando pedidas, as listas de pulsos (tempos da escala).
struct ResultadoDosGraus {
    EscalaGraus escala;
    bool comPulsos = false;
    std::vector<PulsosEmGraus> pulsosEmGraus;
    std::array<std::vector<PulsoNaVista>, Historico::canais> pulsosDosCanais;
};

// O corpo da tarefa: a roda e a escala (ou a escala manual dada), a volta acertada
// pela fase e os pulsos dos canais examinados.
ResultadoDosGraus calcularGraus(const EntradaDosGraus& e);

// A cópia em pedaços dos canais da tarefa, um de cada vez: o virabrequim, a fase e os
// examinados, cada um no seu vetor, que fica de uma cópia para a outra.
struct CopiaDosGraus {
    bool ativa = false;
    std::array<CopiaDaRoda, Historico::canais> copias;
    std::size_t quantas = 0;
    std::size_t vez = 0;
};

// A análise em curso: a cópia, a tarefa e as chaves do que foi pedido.
// Ao vivo com disparo, a escala guardada anda com a vista quando o disparo novo cai no
// mesmo ângulo do anterior (o ciclo se repete nele) até a escala da vista nova chegar:
// `avanco` amostras, decidido na vista `vistaDaEscala`, e esticada pela rotação de agora
// (o cache fica com a esticada; `analisada`, com a que veio da análise).
struct GrausEmCurso {
    Tarefa<ResultadoDosGraus> tarefa;
    CopiaDosGraus copia;
    EntradaDosGraus entrada;  // o resto da entrada, enquanto a cópia anda
    CacheGraus pedido;        // chaves, ajustes e origem da escala pedida
    double taxa = 1.0;        // do trecho da escala guardada
    double taxaPedida = 1.0;
    std::int32_t geracao = 0;
    std::uint64_t ultimaAnalisada = 0;  // fim do trecho analisado da escala guardada
    std::uint64_t ultimaPedida = 0;
    std::int64_t avanco = 0;
    std::uint64_t vistaDaEscala = 0;
    bool disparoTravado = false;
    bool esticada = false;
    EscalaGraus analisada;
};

// O disparo novo conta como no mesmo ângulo até esta distância, em graus.
inline constexpr double kFolgaDoDisparoTravado = 5.0;

// Outro histórico na vista: o cache volta ao vazio e a análise em curso não vale mais.
void limparGraus(GrausEmCurso& emCurso, CacheGraus& cache);

// As chaves do pedido são as do cache.
bool mesmasChaves(const CacheGraus& c, const PedidoDosGraus& p);

// Um quadro: colhe a escala pronta, continua a cópia ou pede a escala das entradas
// novas; põe a origem da escala na vista de agora.
void passoDosGraus(const PedidoDosGraus& p, GrausEmCurso& emCurso, CacheGraus& cache);

// Ângulo de uma régua: contínuo ou no ciclo; falso sem escala.
bool anguloDaRegua(const CacheGraus& c, double tempoDaVista, bool noCiclo, double& angulo);
// Ângulo do rótulo de uma régua: o fim de um ciclo inteiro mostrado lê o ciclo, não 0.
bool anguloDoRotulo(const CacheGraus& c, double tempoDaVista, double& angulo);

// Segundos da vista em que acaba o trecho analisado da escala guardada, quando o mesmo
// trecho do histórico já tem amostras depois dele; infinito quando não tem (a análise
// chegou ao fim dos dados) ou a escala é manual.
double fimDaAnaliseNaVista(const GrausEmCurso& e, const CacheGraus& c, const Historico& h,
                           std::uint64_t amostraDaVista);

// O ciclo único que a tela mostra: entre as marcas manuais ou, pela roda, o que contém a
// referência (o disparo, ou o meio da janela sem disparo). Nada com a escala em toda a tela.
// Um ciclo cortado porque a escala é de dados mais velhos (os dados seguem depois de
// `fimDaAnalise`) dá lugar ao ciclo inteiro de antes dele.
void cicloDaTela(CacheGraus& c, bool todaTela, bool comDisparo, double inicioDaJanela, double fimDaJanela,
                 double marcaInicio, double marcaFim, double fimDaAnalise);

// Uma marca de grau: onde cai (segundos da vista) e o ângulo no ciclo.
struct MarcaDeGrau {
    double tempo = 0.0;
    double angulo = 0.0;
};

// As marcas a cada ciclo / partes graus em [esquerda, direita] (segundos da vista); um
// trecho com mais de 2000 marcas fica sem elas.
std::vector<MarcaDeGrau> marcasDeGraus(const CacheGraus& c, double esquerda, double direita);

// Uma marca de cilindro: onde o ângulo dele cai (segundos da vista) e quem ele é ("1/4").
struct MarcaDeCilindro {
    double tempo = 0.0;
    std::string rotulo;
};

// Os cilindros cujo ângulo cai a meio grau de um grau inteiro de [esquerda, direita], no
// tempo exato do ângulo; um trecho de mais de 2000 graus fica sem elas.
std::vector<MarcaDeCilindro> marcasDeCilindros(const CacheGraus& c, const std::vector<MarcaCilindro>& cilindros,
                                               double esquerda, double direita);

}  // namespace nucleo
