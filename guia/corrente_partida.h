#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analise/roda/analise_roda.h"
#include "nucleo/escala.h"
#include "nucleo/resultado_guia.h"

// A corrente do motor de partida, lida pela pinça: a partida, o pico ao ligar, a corrente média,
// as compressões e a rotação, as ondinhas do comutador e as lâminas (comutador_partida.h), o ângulo
// das compressões na roda fônica e as fases do motor para o gráfico.
//
// Uso típico, na avaliação do motor de partida:
//     const AnaliseCorrentePartida a =
//         analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], cilindros, ckpLigado ? &roda : nullptr);
//     if (a.encontrada && a.compressoes.size() >= 3) ... a.compressoesPorSegundo ...
//
// Correntes em ampères já com a polaridade corrigida; tempos em segundos desde a primeira amostra
// do trecho; inicio e fim são índices de amostra do canal.
namespace nucleo {

// FaseMotor::tipo.
enum TipoFaseMotor : std::int32_t {
    faseCompressao = 0,
    faseExpansao = 1,
    faseEscape = 2,
    faseAdmissao = 3,
};

struct AnaliseCorrentePartida {
    bool encontrada = false;     // achou uma partida
    std::int32_t partidas = 0;   // partidas de 0,3 s ou mais
    bool invertida = false;      // a pinça lia ao contrário: toda corrente foi trocada de sinal
    std::uint64_t inicio = 0;    // primeira amostra da partida escolhida (a mais longa)
    std::uint64_t fim = 0;       // amostra logo depois dela
    double fundoDeEscala = 0.0;  // a maior corrente que o canal mostra (códigos 0 e 255)
    double picoPartida = 0.0;    // a maior média de 0,2 ms em volta do início
    bool picoSaturado = false;   // código 0 ou 255 nas janelas do pico
    double correnteMedia = 0.0;
    double fracaoSaturada = 0.0;      // dos códigos da fase firme
    std::vector<double> compressoes;  // tempo de cada pico de compressão
    double compressoesPorSegundo = 0.0;
    double picoMediano = 0.0;           // corrente mediana nos picos
    double valeMediano = 0.0;           // corrente mediana nos vales entre eles
    bool compressaoSaturada = false;    // código 0 ou 255 a até 3 ms de um pico
    double variacaoCompressoes = -1.0;  // (maior - menor) / mediana das subidas; -1 não medida

    // Do comutador (comutador_partida.h).
    bool amostragemBaixa = false;      // abaixo de 30.000 amostras por segundo: comutador não analisado
    double frequenciaComutador = 0.0;  // Hz, pelo espectro médio; 0 nenhuma
    double amplitudeComutador = 0.0;   // ondinha mediana, de pico a pico
    std::int32_t intervalos = 0;
    std::int32_t intervalosValidos = 0;      // de duração plausível
    std::int32_t intervalosIrregulares = 0;  // sem recorte e de duração implausível
    double frequenciaMediana = 0.0;
    double frequenciaBaixa = 0.0;  // quantil de 5%
    double frequenciaAlta = 0.0;   // quantil de 95%
    std::int32_t lamelas = 0;      // ondinhas por volta do induzido; 0 não achadas
    double correlacaoLamelas = 0.0;
    std::int32_t voltas = 0;               // voltas do induzido no desenho por lâmina
    std::vector<double> alturaPorLamela;   // altura relativa de cada posição da volta
    std::vector<double> larguraPorLamela;  // duração relativa de cada posição
    std::int32_t lamelaDiferente = -1;     // a posição que mais se afasta; -1 nenhuma
    double desvioAltura = 0.0;
    double desvioLargura = 0.0;
    double lamelasPorCompressao = 0.0;

    // Da roda fônica.
    bool usaRoda = false;  // os dentes deram a escala de ângulo
    std::int32_t dentesNaPartida = 0;
    double rpmPelaRoda = 0.0;          // 0 não medida
    double dentesPorCompressao = 0.0;  // posições de dente, mediana
    // Graus depois da falha, média circular; com cilindros que a volta põe em n lugares (n = cilindros
    // ímpar, cilindros / 2 par), de 0 a 360 / n, o primeiro lugar. -1 nenhum.
    double anguloCompressao = -1.0;
    double desvioAngulo = 0.0;  // o maior afastamento de uma compressão, graus
    std::vector<FaseMotor> fases;
};

// Uma tabela de tempos e posições, as duas colunas crescentes: os dentes da roda (posições de
// dente) ou as lâminas do comutador (lâminas contadas).
struct TabelaDePosicoes {
    std::vector<double> tempos;
    std::vector<double> posicoes;
};

// cilindros: 1..12. roda: a análise do sensor de virabrequim, nula sem ele; só uma roda
// confirmada em várias voltas (estado 5) é usada.
AnaliseCorrentePartida analisarCorrentePartida(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala,
                                               int cilindros, const AnaliseRoda* roda);

// As partidas na média de 50 pontos da série de 1 ms (m amostras por ponto): pontos acima do limiar,
// com buracos de até 149 pontos no limiar ou abaixo; 150 separam. Contam as de 0,3 s ou mais, e a
// escolhida é a mais longa (a primeira das iguais), de primeiro a ultimo, os dois acima do limiar.
struct PartidasNaMedia {
    std::int32_t contadas = 0;
    std::size_t primeiro = 0, ultimo = 0;
};
PartidasNaMedia partidasNaMedia(std::span<const double> s50, double limiar, std::size_t m, double taxa);

// Os picos das compressões na média de 5 pontos, a um período de P pontos um do outro: o meio do
// platô (a até 0,3 do máximo) de cada busca; ficam os de altura de ao menos metade da mediana e a
// mais de 2 pontos das pontas.
std::vector<std::size_t> picosDasCompressoes(std::span<const double> s5, std::size_t periodo);

// Média móvel centrada de w pontos (0 conta como 1, limitado ao tamanho), a janela sempre dentro da
// série: a saída i é a média dos w pontos a partir de i - w / 2, esse início limitado a 0 .. n - w.
std::vector<float> mediaMovel(std::span<const float> serie, std::size_t w);
std::vector<double> mediaMovel(std::span<const double> serie, std::size_t w);

// O elemento no índice min(trunc((n - 1) x p + 0,5), n - 1) da série ordenada; 0 vazia.
double quantil(std::vector<double> serie, double p);

// O período em pontos pela autocorrelação, com retardos de retardoMinimo a retardoMaximo (este
// limitado a n / 2): o mais forte, ou o primeiro mais curto com metade da força; 0 nenhum.
std::size_t periodoPorAutocorrelacao(std::span<const double> serie, std::size_t retardoMinimo,
                                     std::size_t retardoMaximo);

// O código 0 ou 255: o sinal passou da escala.
inline bool codigoSaturado(std::uint8_t c) { return c == 0 || c == 255; }

// "compressão", "expansão", "escape", "admissão" (TipoFaseMotor); vazio fora disso.
std::string nomeDaFase(int tipo);

// O y de q, linear entre as linhas vizinhas de x (crescente); -1 com menos de duas linhas ou q fora
// de [primeiro x, último x]. Linhas de x iguais não dividem por zero.
double interpolarNaTabela(std::span<const double> x, std::span<const double> y, double q);

}  // namespace nucleo
