#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "nucleo/tarefa.h"

// Medidas de um canal acompanhadas ao longo de um trecho do histórico, em pontos no
// tempo: rotação volta a volta, larguras, intervalos, frequência e ciclo pulso a pulso,
// e média, mínimo e máximo a cada 10 ms. Tempos em segundos desde a primeira amostra
// do trecho; índice da amostra = inicioDoTrecho + tempo x taxa.
namespace nucleo {

// Os números ficam gravados nos perfis (chave "tendencias").
enum TipoTendencia : std::int32_t {
    tendenciaRotacao = 0,
    tendenciaPulsoBaixo = 1,
    tendenciaPulsoAlto = 2,
    tendenciaIntervalo = 3,
    tendenciaFrequencia = 4,
    tendenciaCicloAlto = 5,
    tendenciaTensaoMedia = 6,
    tendenciaTensaoMinima = 7,
    tendenciaTensaoMaxima = 8,
};

// Nome (tela e menu) e descrição (dica) do tipo; vazios fora de 0..8.
const char* nomeDaTendencia(std::int32_t tipo);
const char* descricaoDaTendencia(std::int32_t tipo);
// Tipos 1 a 5 e 6 a 8.
bool tendenciaDePulsos(std::int32_t tipo);
bool tendenciaDeTensao(std::int32_t tipo);

// Chave de uma tendência: (canal 0..3, tipo 0..8), canal primeiro.
using ChaveTendencia = ParMedida;
using ChavesDeTendencia = std::vector<ChaveTendencia>;

// A primeira chave de [de, ate) igual à dada (canal e tipo), ou ate.
ChavesDeTendencia::const_iterator acharTendencia(ChavesDeTendencia::const_iterator de,
                                                 ChavesDeTendencia::const_iterator ate, const ChaveTendencia& chave);

// Lista padrão de chaves do perfil (no máximo 4), pelos canais ligados, seus nomes,
// a janela e o disparo.
ChavesDeTendencia tendenciasPadrao(const Perfil& perfil);

// Texto do valor: rpm, segundos, hertz, porcento, ou a unidade do canal com as casas
// pela resolução (ganho, na unidade por código).
std::string textoDaTendencia(std::int32_t tipo, double valor, double ganho, std::string_view unidade);

struct PontoTendencia {
    double tempo = 0.0;  // segundos desde a primeira amostra do trecho
    double valor = 0.0;
    bool recomeco = false;  // o gráfico não liga este ponto ao anterior

    bool operator==(const PontoTendencia&) const = default;
};
using PontosDeTendencia = std::vector<PontoTendencia>;

// O primeiro ponto de [de, ate), em ordem de tempo, com tempo >= o dado (busca binária).
PontosDeTendencia::const_iterator buscarPontoNoTempo(PontosDeTendencia::const_iterator de,
                                                     PontosDeTendencia::const_iterator ate, double tempo);

// Trecho sem pulsos (ou sem voltas completas), em segundos desde o início do trecho.
struct Lacuna {
    double de = 0.0;
    double ate = 0.0;

    bool operator==(const Lacuna&) const = default;
};

// Análise da roda fônica de uma janela, feita em segundo plano; os códigos voltam
// para que a próxima janela reaproveite o espaço.
struct AnaliseDaJanela {
    AnaliseRoda analise;
    std::vector<std::uint8_t> codigos;
};

// Uma medida de um canal ao longo de um trecho. Pertence a um trecho, taxa e escala de
// cada vez (outro qualquer a zera); cursor <= fim do trecho e os pontos e as lacunas
// vêm em ordem de tempo; só a thread da interface a usa, a rotação roda em segundo plano.
class Tendencia {
public:
    // No máximo tantas amostras de uma fase por passo.
    static constexpr std::uint64_t amostrasPorPasso = 65536;

    Tendencia(std::int32_t canal, std::int32_t tipo) : canal(canal), tipo(tipo) {}
    explicit Tendencia(const ChaveTendencia& chave) : Tendencia(chave.first, chave.second) {}
    // A análise da rotação ainda em andamento é esperada.
    ~Tendencia() = default;
    Tendencia(Tendencia&&) = default;
    Tendencia& operator=(Tendencia&&) = default;

    ChaveTendencia chave() const { return {canal, tipo}; }

    // Um passo limitado sobre o trecho com a escala do canal nele; true quando outro
    // passo agora ainda teria o que fazer. A análise da rotação em segundo plano não
    // conta aqui: veja analisando().
    bool atualizar(const Historico& historico, const TrechoHist& trecho, const Escala& escalaDoCanal,
                   std::uint64_t limiteDoPasso = amostrasPorPasso);
    // Recomeça os pontos na amostra dada; histograma e níveis ficam.
    void reiniciar(std::uint64_t indice);
    // Lacunas fechadas e, quando o sinal parou, a lacuna aberta até agora.
    std::vector<Lacuna> serie() const;
    // Há uma análise da roda fônica em segundo plano (também uma já descartada).
    bool analisando() const { return tarefa_.pendente(); }

    std::int32_t canal = 0;
    std::int32_t tipo = 0;
    bool todosOsPulsos = false;  // a largura de todo pulso no seu fim, qualquer tipo e polaridade
    std::uint64_t inicioDoTrecho = ~std::uint64_t{0};
    std::uint64_t cursor = 0;            // próxima amostra a virar pontos
    std::uint64_t cursorHistograma = 0;  // próxima amostra a entrar no histograma
    double taxa = 1.0;
    Escala escala;
    PontosDeTendencia pontos;
    std::vector<Lacuna> lacunas;  // fechadas
    bool recomeco = true;         // o próximo ponto começa outra sequência
    std::array<std::uint64_t, 256> histograma{};
    bool niveisProntos = false;
    bool pulsoEmBaixo = true;  // os pulsos (o nível mais raro) são o nível baixo, em volts
    double limiar = 0.0;       // em códigos
    double histerese = 0.0;    // meia largura da faixa, em códigos
    std::int32_t estado = 0;   // +1 alto, -1 baixo, 0 desconhecido (no sentido dos volts)
    std::uint8_t ultimoCodigo = 0;
    bool temUltimo = false;
    double tempoDaBorda = 0.0;
    double inicioDoPulso = -1.0;  // -1 nenhum
    double larguraDoPulso = 0.0;  // do último pulso terminado
    std::vector<double> intervalos;  // os últimos (até 9) entre começos de pulso
    std::int32_t dentesPorVolta = 0;
    double fimDaUltimaVolta = -1.0;
    double duracaoDaVolta = 0.0;
    std::uint64_t fimAnalisado = 0;  // fim da última janela analisada da roda
    std::uint64_t contagem = 0;      // amostras no balde de 10 ms em curso
    double soma = 0.0;
    std::int32_t menorCodigo = 255;
    std::int32_t maiorCodigo = 0;

private:
    // Janela da roda fônica em cópia ou em análise.
    struct JanelaDaRoda {
        bool copiando = false;
        std::uint64_t de = 0;
        std::uint64_t ate = 0;
        std::uint64_t largura = 0;  // 3 s em amostras
        bool cheia = false;
    };

    void aparar(std::uint64_t primeiro);
    void lerCodigos(const Historico& historico, std::uint64_t de, std::uint64_t ate);
    bool passoPulsos(const Historico& historico, std::uint64_t primeiro, std::uint64_t fim, std::uint64_t limite);
    bool acharNiveis();
    void bordas();
    void inicioDePulso(double x);
    void baldes();
    void novoPonto(double tempo, double valor);
    double medianaDosIntervalos() const;
    bool passoRotacao(const Historico& historico, std::uint64_t fim, std::uint64_t limite);
    bool abrirJanelaDaRoda(std::uint64_t fim);
    void lancarAnalise();
    void adotarAnalise(const AnaliseRoda& analise);

    std::vector<std::uint8_t> codigos_;  // pedaço lido do histórico, reaproveitado
    JanelaDaRoda janela_;
    std::vector<std::uint8_t> codigosDaJanela_;
    Tarefa<AnaliseDaJanela> tarefa_;
    std::int32_t geracao_ = 0;  // sobe a cada recomeço; análise de geração velha é descartada
};

// Uma tendência e a escala do seu canal no trecho.
struct TendenciaNoTrecho {
    Tendencia* tendencia = nullptr;
    Escala escala;
};

// Rodadas de um passo de cada tendência, na ordem, enquanto a rodada anterior teve
// trabalho e o orçamento não passou; true quando resta trabalho, também o de uma
// análise da roda em segundo plano.
bool atualizarNoPrazo(std::span<const TendenciaNoTrecho> lista, const Historico& historico,
                      const TrechoHist& trecho, double orcamentoMs);

}  // namespace nucleo
