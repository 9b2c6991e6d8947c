#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analise/medidas/tendencia.h"

// Regras da tela "Medida no tempo" sem desenho: o período mostrado, os pontos
// visíveis e a sua curva, a faixa de valores, o momento que um clique abre e a
// lista de medidas. Tempos em segundos desde a primeira amostra do trecho.
namespace nucleo {
struct AjustesAquisicao;
}

namespace tela {

struct VistaDoSinal;

// Segundos com até 3 casas, sem zeros à direita: "1,25 s", "30 s".
std::string textoSegundos(double segundos);

// ---- Período ----

// O trecho mostrado num quadro: a sua primeira amostra e se era de um arquivo.
struct TrechoDaTendencia {
    std::uint64_t primeiro = ~std::uint64_t{0};
    bool arquivo = false;

    bool operator==(const TrechoDaTendencia&) const = default;
};

// O que a tela guarda na App de um quadro ao outro.
struct EstadoDaTendencia {
    std::vector<nucleo::Tendencia>* tendencias = nullptr;
    bool* calculando = nullptr;  // restou trabalho depois do orçamento do quadro
    bool* tudo = nullptr;        // período "Tudo"
    double* periodo = nullptr;   // período escolhido
    double* inicio = nullptr;    // faixa mostrada
    double* fim = nullptr;
    TrechoDaTendencia* trecho = nullptr;  // o do quadro anterior
    std::uint64_t* amostra = nullptr;     // a amostra da vista no quadro anterior
    nucleo::ChavesDeTendencia* escolhidas = nullptr;  // a lista "tendencias" do perfil em vigor
};

struct TemposDaTendencia {
    double antigo = 0.0;      // a amostra mais velha ainda guardada
    double total = 0.0;       // o fim do trecho
    double extensao = 0.02;   // o guardado, pelo menos 0,02 s
    double agora = 0.0;       // a amostra da vista, ou o fim sem vista posicionada
    bool aoVivo = false;      // seguindo a aquisição que roda, sem arquivo
};
TemposDaTendencia temposDaTendencia(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho);

// Mostra x segundos: ao vivo até o fim do trecho; parado, centrado em agora, dentro
// do que o trecho guarda.
void mostrarPeriodo(const TemposDaTendencia& t, double x, const EstadoDaTendencia& e);
// O período deste quadro: "Tudo", o escolhido (ao vivo ou em outro trecho), o mesmo
// comprimento em volta de agora quando a vista andou para fora da faixa, o trecho
// inteiro em outro trecho de um arquivo, ou a faixa como está. Lembra trecho e vista.
void periodoDoQuadro(const TemposDaTendencia& t, const TrechoDaTendencia& trecho, std::uint64_t amostra,
                     const EstadoDaTendencia& e);
// Toma a faixa [de, ate] de um gráfico deslocado ou ampliado com o mouse, com o
// comprimento entre 0,02 s e max(5 s, o guardado); false quando ela não mudou.
bool tomarFaixaDoGrafico(const TemposDaTendencia& t, double de, double ate, const EstadoDaTendencia& e);
// Menor e maior comprimento do eixo do tempo.
double menorPeriodo();
double maiorPeriodo(const TemposDaTendencia& t);

// ---- Pontos ----

// Pontos [de, ate) dentro da faixa, o primeiro de menor e o de maior valor e a média.
struct PontosVisiveis {
    std::size_t de = 0;
    std::size_t ate = 0;
    std::size_t menor = 0;
    std::size_t maior = 0;
    double media = 0.0;

    bool vazio() const { return de >= ate; }
    std::size_t quantos() const { return vazio() ? 0 : ate - de; }
};
PontosVisiveis pontosVisiveis(const nucleo::PontosDeTendencia& pontos, double inicio, double fim);

// O ponto de agora: ao vivo o último visível; senão o visível mais perto de agora,
// o de depois num empate. Só com pontos visíveis.
std::size_t pontoAtual(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v, bool aoVivo, double agora);

// Entre os visíveis a até tolerancia do tempo do mouse, o que mais se afasta do valor
// do visível do meio da lista (o primeiro num empate).
std::optional<std::size_t> pontoSobOMouse(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v,
                                          double tempo, double tolerancia);

// A curva: os visíveis e um de cada lado; um ponto de recomeço vem depois de um NaN
// no seu tempo; numa coluna de pixel ficam o menor e o maior, na ordem do tempo, e um
// recomeço abre coluna nova.
void montarCurva(const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v, double segundosPorPixel,
                 std::vector<double>& xs, std::vector<double>& ys);

struct FaixaDeValores {
    double min = 0.0;
    double max = 1.0;
};
// Folga de 20 % em volta dos pontos, no mínimo 1e-9 (tipos 0 a 5) ou dez códigos
// (tensões); os tipos 0 a 5 sem valor negativo começam em 0 quando a folga passaria dele.
FaixaDeValores faixaDeValores(std::int32_t tipo, const nucleo::PontosDeTendencia& pontos, const PontosVisiveis& v,
                              double ganho);

// Lacunas que tocam a faixa (inicio, fim).
int lacunasNaFaixa(const std::vector<nucleo::Lacuna>& lacunas, double inicio, double fim);
// "Sem pulsos: 1 vez", "Sem volta completa: 3 vezes"; vazio sem lacunas.
std::string textoDasLacunas(std::int32_t tipo, int quantas);

// Rótulo de um tique do eixo dos valores: rpm sem casas, porcento com uma, senão
// compacto em s, Hz ou na unidade; abaixo de 1e-12 é 0.
std::string textoDoEixoDaTendencia(std::int32_t tipo, double valor, const std::string& unidade);

// ---- Momento ----

// Largura do momento de um ponto: uma volta (60 / rpm) no tipo 0, o próprio valor
// nos tipos 1 a 3, senão 0.
double larguraDoMomento(std::int32_t tipo, double valor);

// A vista do osciloscópio no momento t de largura w: a amostra (dentro do trecho) e,
// quando w passa de meia janela do perfil, a janela -0,25 w .. 1,25 w.
struct MomentoNaVista {
    std::uint64_t amostra = 0;
    bool janelaPropria = false;
    double inicio = 0.0;
    double fim = 0.0;
};
MomentoNaVista momentoNaVista(const nucleo::TrechoHist& trecho, double tempo, double largura,
                              double janelaDoPerfil);

// ---- Medidas ----

// As chaves do perfil com o canal ligado no perfil e no trecho, na ordem; sem
// nenhuma, as padrão com o canal ligado no trecho.
nucleo::ChavesDeTendencia chavesDesejadas(const nucleo::Perfil& perfil, const nucleo::AjustesAquisicao& ajustes);
nucleo::ChavesDeTendencia chavesDe(const std::vector<nucleo::Tendencia>& lista);
// A lista na ordem das chaves; as que ficam passam com os seus pontos.
void refazerTendencias(std::vector<nucleo::Tendencia>& lista, const nucleo::ChavesDeTendencia& chaves);
// Ligar cabe enquanto há menos de 4; desligar, enquanto há 2 ou mais.
bool podeAlternarMedida(const nucleo::ChavesDeTendencia& mostradas, const nucleo::ChaveTendencia& chave);
// Acrescenta a chave no fim ou a tira; a lista volta igual quando não pode.
nucleo::ChavesDeTendencia alternarMedida(nucleo::ChavesDeTendencia mostradas, const nucleo::ChaveTendencia& chave);

// Refaz a lista das chaves desejadas e avança as tendências por até orcamentoMs;
// true quando resta trabalho.
inline constexpr double kOrcamentoDasTendenciasMs = 7.0;
bool atualizarTendencias(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho,
                         std::vector<nucleo::Tendencia>& lista, double orcamentoMs = kOrcamentoDasTendenciasMs);

}  // namespace tela
