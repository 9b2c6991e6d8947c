// Ondulação da carga e fases do gerador.
#include <gtest/gtest.h>

#include "nucleo/medidas_canal.h"
#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

constexpr double kTaxa = 60e3;

// Média mais um seno de 600 Hz (5 ms são três períodos: a média corrida tira só o nível).
// Dois segundos: o começo da média corrida (mais curta) fica abaixo de 0,5% das amostras.
std::vector<double> bateria(double media, double picoAPico, double segundos = 2.0, double hz = 600.0) {
    return amostrar(segundos, kTaxa, [=](double t) { return media + picoAPico / 2 * seno(t, hz); });
}

TEST(AnaliseOndulacao, CargaBoaComOndulacaoPequena) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 0.2), kTaxa);
    EXPECT_EQ(itens(r),
              (std::vector<std::string>{"Tensão média", "Ondulação (pico a pico)", "Frequência da ondulação"}));
    EXPECT_EQ(linha(r, "Tensão média")->nota, 1);
    EXPECT_EQ(linha(r, "Tensão média")->medido, "14,00 V");
    EXPECT_EQ(linha(r, "Ondulação (pico a pico)")->nota, 1);
    EXPECT_EQ(linha(r, "Frequência da ondulação")->medido, "600 Hz");
    EXPECT_EQ(r.titulo, "Ondulação pequena (0,20 V)");
    EXPECT_EQ(r.nota, 1);
    EXPECT_TRUE(r.dica.empty());
}

TEST(AnaliseOndulacao, NotasDaTensaoEDaOndulacao) {
    // tamanhos em que a média de medirSerie dá o valor exato
    for (const auto& [media, n, nota] :
         {std::tuple{13.2, 44, 1}, {14.8, 39, 1}, {12.4, 24, 2}, {12.39, 91, 3}, {15.0, 64, 2}}) {
        const std::vector<double> v(static_cast<std::size_t>(n), media);
        ASSERT_EQ(nucleo::medirSerie(v, kTaxa).media, media);
        EXPECT_EQ(linha(analisarTipo(nucleo::analiseOndulacao, v, kTaxa), "Tensão média")->nota, nota) << media;
    }
    const ResultadoAnalise media = analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 0.7), kTaxa);
    EXPECT_EQ(linha(media, "Ondulação (pico a pico)")->nota, 2);
    const ResultadoAnalise alta = analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 1.2), kTaxa);
    EXPECT_EQ(linha(alta, "Ondulação (pico a pico)")->nota, 3);
    EXPECT_EQ(alta.titulo, "Ondulação alta (1,20 V): diodo, regulador ou mau contato");

    // 4 V em volts: nem tensão de carga nem linha de média; a ondulação segue os limites em volts
    const ResultadoAnalise baixa = analisarTipo(nucleo::analiseOndulacao, bateria(4.0, 0.7), kTaxa);
    EXPECT_EQ(linha(baixa, "Tensão média"), nullptr);
    EXPECT_EQ(linha(baixa, "Média"), nullptr);
    EXPECT_EQ(linha(baixa, "Ondulação (pico a pico)")->nota, 2);
}

TEST(AnaliseOndulacao, PincaDeCorrenteETransdutor) {
    const ResultadoAnalise r = analisarTipo(nucleo::analiseOndulacao, bateria(40.0, 6.0), kTaxa, "A");
    ASSERT_FALSE(r.linhas.empty());
    EXPECT_EQ(r.linhas[0].item, "Corrente média");
    EXPECT_EQ(r.linhas[0].medido, "40,0 A");
    EXPECT_EQ(linha(r, "Ondulação (pico a pico)")->nota, 0);
    EXPECT_EQ(linha(r, "Ondulação (pico a pico)")->esperado, "regular, sem dentes faltando");
    EXPECT_EQ(r.titulo, "Corrente de 40,0 A, ondulação de 6,0 A");
    const ResultadoAnalise bar = analisarTipo(nucleo::analiseOndulacao, bateria(3.0, 1.0), kTaxa, "bar");
    EXPECT_EQ(bar.linhas[0].item, "Média");
    EXPECT_EQ(bar.titulo, "Média de 3,0 bar, ondulação de 1,0 bar");
}

TEST(AnaliseOndulacao, DentesSoComSetePeriodosInteiros) {
    // 600 Hz a 60 kHz: períodos de 100 amostras
    EXPECT_EQ(linha(analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 2.0, 0.01), kTaxa), "Dentes da ondulação"),
              nullptr);
    EXPECT_NE(linha(analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 2.0, 0.0117), kTaxa), "Dentes da ondulação"),
              nullptr);
    // abaixo do limite de pico a pico não se julgam os dentes
    EXPECT_EQ(linha(analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 0.25), kTaxa), "Dentes da ondulação"),
              nullptr);
    // acima de taxa / 5 o período tem menos de 5 amostras
    const ResultadoAnalise rapida = analisarTipo(nucleo::analiseOndulacao, bateria(14.0, 2.0, 0.1, kTaxa / 4), kTaxa);
    EXPECT_NE(linha(rapida, "Frequência da ondulação"), nullptr);
    EXPECT_EQ(linha(rapida, "Dentes da ondulação"), nullptr);
}

TEST(AnaliseOndulacao, DentesIguaisOuFaltando) {
    // dentes em meia onda a 600 Hz; no defeito um dente em dois fica com 60% da altura
    const auto ondulacao = [](bool defeito) {
        return amostrar(0.1, kTaxa, [=](double t) {
            const double dente = std::fabs(seno(t, 300.0));
            const bool fraco = defeito && static_cast<long>(std::floor(t * 600.0)) % 2 == 0;
            return 14.0 + 1.0 * dente * (fraco ? 0.6 : 1.0);
        });
    };
    const ResultadoAnalise bom = analisarTipo(nucleo::analiseOndulacao, ondulacao(false), kTaxa);
    ASSERT_NE(linha(bom, "Dentes da ondulação"), nullptr);
    EXPECT_EQ(linha(bom, "Dentes da ondulação")->medido, "iguais");
    EXPECT_EQ(linha(bom, "Dentes da ondulação")->nota, 1);
    const ResultadoAnalise ruim = analisarTipo(nucleo::analiseOndulacao, ondulacao(true), kTaxa);
    ASSERT_NE(linha(ruim, "Dentes da ondulação"), nullptr);
    EXPECT_EQ(linha(ruim, "Dentes da ondulação")->medido, "alguns bem menores");
    EXPECT_EQ(ruim.dica,
              "Dentes menores em sequência regular costumam indicar diodo aberto ou fase do gerador em falha.");
}

constexpr double kTaxaFases = 20e3;
constexpr double kHzFases = 200.0;

// Fase de 'eficaz' volts eficazes com o ângulo dado (graus).
std::vector<double> fase(double eficaz, double graus) {
    return amostrar(0.1, kTaxaFases, [=](double t) {
        return eficaz * std::sqrt(2.0) * seno(t, kHzFases, graus * std::numbers::pi / 180.0);
    });
}

TEST(AnaliseFases, GarraNaFase3ComDoisCanais) {
    // CH1 e CH2 medem as fases 1 e 2 contra a fase 3: 40 V cada, 60 graus entre elas
    const ResultadoAnalise r = analisarTipo(nucleo::analiseFasesDoGerador, fase(40, 0), kTaxaFases, "V", fase(40, 60));
    EXPECT_EQ(itens(r),
              (std::vector<std::string>{"Fases 1-2", "Fases 2-3", "Fases 3-1", "Ligação", "Diferença entre os pares"}));
    EXPECT_EQ(linha(r, "Fases 2-3")->medido, "40,0 V eficaz, 200 Hz");
    EXPECT_EQ(linha(r, "Ligação")->medido, "garra na fase 3: CH1 na fase 1, CH2 na fase 2");
    EXPECT_EQ(linha(r, "Diferença entre os pares")->nota, 1);
    EXPECT_EQ(r.titulo, "Fases equilibradas");
}

TEST(AnaliseFases, UmaFaseSemTensao) {
    // pares de 27, 3 e 30 V eficazes
    const ResultadoAnalise r = analisarTipo(nucleo::analiseFasesDoGerador, fase(30, 0), kTaxaFases, "V", fase(3, 0),
                                            std::vector<double>(2000, 0.0));
    EXPECT_EQ(linha(r, "Fases 2-3")->medido, "3,0 V eficaz, 200 Hz");
    EXPECT_EQ(linha(r, "Diferença entre os pares")->medido, "90%");
    EXPECT_EQ(linha(r, "Diferença entre os pares")->nota, 3);
    EXPECT_EQ(r.titulo, "Uma fase quase sem tensão: enrolamento aberto ou em curto");
    EXPECT_EQ(r.nota, 3);
}

TEST(AnaliseFases, FaseEncostadaNoMetal) {
    // a fase 2 presa no metal: as outras duas medem as tensões de linha, os pares ficam iguais
    const ResultadoAnalise r = analisarTipo(nucleo::analiseFasesDoGerador, fase(40, 0), kTaxaFases, "V",
                                            std::vector<double>(2000, 0.0), fase(40, -60));
    EXPECT_EQ(linha(r, "Diferença entre os pares")->nota, 1);
    const nucleo::LinhaResultado* metal = linha(r, "Fase 2 contra o metal");
    ASSERT_NE(metal, nullptr);
    EXPECT_EQ(metal->nota, 3);
    EXPECT_EQ(metal->medido, "0,0 V eficaz");
    EXPECT_EQ(r.titulo, "A fase 2 está encostada no metal do motor (curto com a massa)");

    // fases soltas do metal: nenhuma linha de metal
    const ResultadoAnalise soltas =
        analisarTipo(nucleo::analiseFasesDoGerador, fase(23, 0), kTaxaFases, "V", fase(23, 120), fase(23, 240));
    EXPECT_EQ(soltas.titulo, "Fases equilibradas");
    EXPECT_EQ(soltas.nota, 1);
}

TEST(AnaliseFases, SemTensaoOuSemPares) {
    const std::vector<double> zero(2000, 0.0);
    const ResultadoAnalise r = analisarTipo(nucleo::analiseFasesDoGerador, zero, kTaxaFases, "V", zero, zero);
    EXPECT_EQ(r.titulo, "Fases equilibradas");
    EXPECT_EQ(linha(r, "Diferença entre os pares")->medido, "0%");
    EXPECT_EQ(linha(r, "Tensão")->nota, 2);
    EXPECT_EQ(linha(r, "Tensão")->medido, "0,0 V eficaz");
    EXPECT_EQ(r.nota, 2);

    // só o canal a: nenhum par
    const ResultadoAnalise so = analisarTipo(nucleo::analiseFasesDoGerador, fase(30, 0), kTaxaFases);
    EXPECT_EQ(so.titulo, "Ligue as fases do gerador em três canais (garra no motor) ou em dois (garra na fase 3)");
    EXPECT_TRUE(so.linhas.empty());
    EXPECT_EQ(so.nota, 0);
    // a e c: só o par 3-1
    const ResultadoAnalise um =
        analisarTipo(nucleo::analiseFasesDoGerador, fase(30, 0), kTaxaFases, "V", {}, fase(30, 120));
    EXPECT_EQ(itens(um), (std::vector<std::string>{"Fases 3-1"}));
    EXPECT_EQ(um.nota, 0);
}

}  // namespace
