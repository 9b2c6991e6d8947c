#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analise/perfil/textos_analise.h"
#include "analise/roda/analise_roda.h"
#include "nucleo/escala.h"
#include "nucleo/estatistica.h"
#include "nucleo/formatacao.h"
#include "nucleo/resultado_guia.h"

// As peças comuns das avaliações dos testes guiados: o veredito, os textos dos valores, a
// série de 5 ms com as suas medianas, os códigos no fim da escala, a ondulação da carga e o
// que os testes de comando de bico e bobina dividem. Nada guarda estado; tudo roda na
// tarefa da avaliação, sobre a cópia do trecho.
//
// Uso típico, numa avaliação (uma linha da tabela de avaliarGuia, avaliar_guia.cpp):
//     void avaliarExemplo(const EntradaGuia& e, ResultadoGuia& r) {
//         const std::vector<double> serie = serieDe5ms(e.canais[2], e.taxa, e.escalas[2]);
//         const double repouso = medianaDoTrecho(serie, 0, indiceNaSerie(serie, 1.5));
//         r.linhas.push_back({1, "Em repouso", textoVolts(repouso), "12,4 a 12,9 V"});
//         definirVeredito(r, 1, true, "Título", "Explicação.", {"Onde procurar primeiro"});
//     }
//
// Canais das entradas na numeração do catálogo (índice 1 é o CH2). Taxas em amostras por
// segundo: uma taxa que não é positiva e finita conta como nenhuma amostra. Tempos em
// segundos desde a primeira amostra do trecho.
//
// Já existem e servem aqui com a mesma regra: mediana (nucleo/estatistica.h), textoVolts
// e textoRpm (analise/perfil/textos_analise.h), formatarNumero (nucleo/formatacao.h),
// medirCanal (nucleo/medidas_canal.h), procurarNaCentral (nucleo/lista_central.h) e, para
// o dente onde o sinal da roda cortou, denteDeCorte (analise/roda/analise_roda.h).
namespace nucleo {

// ---- Veredito ----

// Põe nota, conclusivo, título, explicação e onde procurar; a lista vai para o resultado e
// a de quem chamou fica vazia. As linhas já postas ficam; a última chamada vale.
void definirVeredito(ResultadoGuia& r, int nota, bool conclusivo, std::string titulo, std::string explicacao,
                     std::vector<std::string>&& procurar);

// ---- Textos dos valores (vírgula decimal) ----

// Ampères: 1 casa abaixo de 10 (pelo valor antes de arredondar), nenhuma de 10 em diante; "9,5 A", "10 A".
std::string textoAmperes(double amperes);
// Fração em por cento: 1 casa abaixo de 0,1 (antes de arredondar), nenhuma daí em diante; "5,0%", "10%".
// (O textoPorcento das análises de perfil nunca tem casa.)
std::string textoPorcentoGuia(double fracao);
// Volts com 2 casas, ou "acima de " + o limite com 2 casas quando o valor chega ao limite.
std::string textoVoltsAteLimite(double limite, double volts);
// Segundos com prefixo de G a n e 3 algarismos: "1,23 ms", "12,3 ms", "123 ms", "0,00 s".
inline std::string textoTempo(double segundos) { return formatarTempo(segundos); }

// ---- Série de 5 ms e estatística ----

inline constexpr double segundosPorPonto = 0.005;  // um valor da série a cada 5 ms

// A taxa dá amostras: positiva e finita.
inline bool taxaUtil(double taxa) { return taxa > 0.0 && std::isfinite(taxa); }
// Amostras por ponto da série, max(1, parte inteira de taxa x 0,005), contadas em double e
// limitadas a amostras + 1 (mais do que há: nenhum bloco inteiro); 0 com taxa que não é útil.
std::size_t amostrasPorPonto(double taxa, std::size_t amostras);
// A primeira amostra do ponto i da série: i x amostrasPorPonto, limitada a amostras.
std::size_t amostraDoPonto(std::size_t indice, double taxa, std::size_t amostras);

// Média de cada bloco inteiro de max(1, parte inteira de taxa x 0,005) códigos, levada à escala;
// o bloco incompleto do fim fica de fora (menos de um bloco: série vazia).
std::vector<double> serieDe5ms(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala);
// O índice do ponto no tempo t (limitado a 0 .. tamanho x 0,005, truncado); no fim ou depois, o tamanho.
std::size_t indiceNaSerie(std::span<const double> serie, double segundos);
// Mediana dos pontos de primeiro até antes de min(fim, tamanho); 0 quando não há nenhum.
double medianaDoTrecho(std::span<const double> serie, std::size_t primeiro, std::size_t fim);
// Quantos códigos estão no fim da escala (0 ou 255).
std::size_t contarSaturadas(std::span<const std::uint8_t> codigos);

// Ondulação de pico a pico mediana (|ganho| x faixa de códigos, sem os 0,5 % de cada ponta) das
// janelas de max(parte inteira de taxa x 0,02, 200) códigos entre primeiro e min(fim, tamanho);
// 0 sem janela. foraDaEscala: mais da metade das janelas tocou o código 0 ou o 255.
double ondulacaoMediana(std::span<const std::uint8_t> codigos, std::size_t primeiro, std::size_t fim, double taxa,
                        const Escala& escala, bool& foraDaEscala);

// ---- Testes de comando de bico e bobina ----

// O motor girou? Visto pela roda fônica no CH2.
struct ChecagemVirabrequim {
    bool canalLigado = false;  // o CH2 tem amostras
    bool confirmado = false;   // a roda do CH2 deu 20 dentes ou mais
    AnaliseRoda roda;  // vazia com o CH2 desligado ou com os níveis a menos de 2 unidades um do outro
};

// Um pulso de comando: do início do trecho até a primeira amostra ativa, e a duração.
struct PulsoDeComando {
    double inicio = 0.0;
    double largura = 0.0;
};

// O que o detector de pulsos achou numa linha de comando.
enum SituacaoComando : std::int32_t {
    comandoNaoAvaliado = 0,   // sem amostras, ou taxa não positiva
    comandoComPulsos = 1,     // dois pulsos válidos ou mais
    comandoUmPulso = 2,
    comandoEmRepouso = 3,     // sem pulso, a linha parada no repouso
    comandoSempreAtivo = 4,   // sem pulso, a linha parada no estado ativo
    comandoMudouDeNivel = 5,  // sem pulso, a linha entre repouso e ativo
    comandoNivelIndefinido = 6,
    comandoForaDaEscala = 7,
};

struct PulsosDeComando {
    std::int32_t situacao = comandoNaoAvaliado;
    std::vector<PulsoDeComando> pulsos;  // os válidos, em ordem de tempo
    double larguraMediana = 0.0;         // só com pulsos (situação 1); senão 0
    double larguraMinima = 0.0;
    double larguraMaxima = 0.0;
    double intervaloMediano = 0.0;  // entre inícios seguidos
    std::int32_t intervalosLongos = 0;  // acima de 1,7 x o mediano, contados a partir de 4 pulsos
    double nivelRepouso = 0.0;  // média em volts das amostras de repouso (0 sem nenhuma)
    double nivelAtivo = 0.0;    // média em volts das amostras ativas (0 sem nenhuma)
    double media = 0.0;         // média em volts de todas as amostras
};

// Mede o CH2 e, quando os níveis estão a 2 unidades ou mais um do outro, analisa a roda.
ChecagemVirabrequim checarVirabrequim(const EntradaGuia& entrada);
// "Motor girando" (confirmado ou não) e, com cortes, "Cortes no virabrequim".
void linhasDoVirabrequim(const ChecagemVirabrequim& checagem, ResultadoGuia& r);
// A linha da situação (item = nome) e, com pulsos, "Duração", "Níveis", "Repetição" (roda em 4 ou 5)
// e "Intervalos longos" (de 4 pulsos). tipoA: de 12 V para 0 V; senão de 0 V para 5 V.
void linhasDoComando(const std::string& nome, const PulsosDeComando& pulsos, bool tipoA,
                     const ChecagemVirabrequim& checagem, bool carro, ResultadoGuia& r);
// false depois de dar o veredito: "PARE" com uma linha fora da escala, antes de "Falta um canal".
bool conferirCanaisDoComando(std::span<const PulsosDeComando> linhas, ResultadoGuia& r);
// Por que a falta de comando não prova nada (captura interrompida, curta, motor não confirmado);
// vazio quando ela é um achado.
std::string motivoSemComando(const EntradaGuia& entrada, const ChecagemVirabrequim& checagem,
                             std::size_t amostrasDaLinha);
// Veredito do comando com intervalos longos: pelo corte do virabrequim (título e lista de quem
// chamou descartados), pela roda irregular ou com a roda regular.
void vereditoComandoInterrompido(ResultadoGuia& r, const ChecagemVirabrequim& checagem, std::string titulo,
                                 std::vector<std::string> procurar);
// A lista com os dois conselhos do imobilizador à frente, quando comImobilizador.
std::vector<std::string> dicasDoImobilizador(bool comImobilizador, std::vector<std::string> procurar);

}  // namespace nucleo
