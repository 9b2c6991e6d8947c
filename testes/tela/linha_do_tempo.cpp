/*
 * Checks the calculations and texts behind the timeline, the status bar and the column of screens,
 * without a window or an ImGui context. Histories come from synthetic stretches with known rates
 * and start times, so expected counts, sample indices and extremes can be worked out by hand.
 * Layout functions take plain pixel numbers and texts are compared whole, so a change in wording
 * or spacing fails here.
 */
#include <gtest/gtest.h>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/barra_de_status.h"
#include "tela/osciloscopio/linha_do_tempo.h"
#include "tela/osciloscopio/menu_de_telas.h"
#include "testes/tela/historico_sintetico.h"

namespace {

using tela::ContaDoHistorico;

TEST(LinhaDoTempo, ResumoDoHistorico) {
    // Expected numbers go through the same formatter as the code under test, so these cases pin
    // the wording and the rounding, not the number format.
    const std::string meio = nucleo::formatarCompacto(0.5, "s");
    struct Caso {
        ContaDoHistorico conta;
        bool vazio;
        bool gravacao;
        std::optional<double> antes;
        std::string esperado;
    };
    // The count holds continuous seconds, snapshots, and the start and end of the snapshots. In
    // the second case 10.04 s is shown as 10.0 and 100.5 - 100.0 gives the half second. Zero
    // seconds are left out when there are snapshots, but still written when there are none.
    const Caso casos[] = {
        {{}, true, false, {}, "Histórico vazio"},
        {{10.04, 3, 100.0, 100.5},
         false,
         false,
         {},
         "Histórico: " + nucleo::formatarCompacto(10.0, "s") + " e 3 fotos rápidas em " + meio +
             ", 7 disparos. Arraste para voltar no tempo"},
        {{0.0, 1, 100.0, 100.5},
         false,
         false,
         {},
         "Histórico: 1 foto rápida em " + meio + ", 7 disparos. Arraste para voltar no tempo"},
        {{2.0, 0, 0.0, 0.0},
         false,
         true,
         1.2344,
         "Parte carregada: " + nucleo::formatarCompacto(2.0, "s") +
             ", 7 disparos. Arraste para voltar no tempo   |   " + nucleo::formatarCompacto(1.234, "s") +
             " antes do fim"},
        {{0.0, 0, 0.0, 0.0},
         false,
         false,
         {},
         "Histórico: " + nucleo::formatarCompacto(0.0, "s") + ", 7 disparos. Arraste para voltar no tempo"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(tela::resumoDoHistorico(c.conta, c.vazio, c.gravacao, 7, c.antes), c.esperado);
    }
}

TEST(LinhaDoTempo, ContaFotosApartadas) {
    nucleo::Historico h(16);
    sintetico::trecho(h, 1000.0, 2000, 0, 1, 50.0);  // 2 s contínuos
    // Three snapshots of 100 samples last 0.1 s each and start at 60.0, 60.2 and 60.4, so the last
    // ends at 60.5. They must not add to the 2 s of continuous signal.
    for (int i = 0; i < 3; ++i) sintetico::trecho(h, 1000.0, 100, 0, tela::kMotivoFotoRapida, 60.0 + 0.2 * i);
    const ContaDoHistorico c = tela::contarHistorico(h);
    EXPECT_DOUBLE_EQ(c.segundos, 2.0);
    EXPECT_EQ(c.fotos, 3);
    EXPECT_DOUBLE_EQ(c.inicioDasFotos, 60.0);
    EXPECT_NEAR(c.fimDasFotos, 60.5, 1e-9);
}

// Baldes alinhados ao índice absoluto, parte guardada de cada trecho, canal invertido espelhado.
TEST(LinhaDoTempo, EnvoltoriaPorBaldes) {
    nucleo::Historico h(10);                  // 1024 amostras
    sintetico::trecho(h, 1000.0, 1500, 100);  // os dois primeiros blocos saem do anel
    // Of 1500 samples, 476 exceed the capacity of 1024; whole blocks of 256 leave, so the oldest
    // one kept is 512.
    ASSERT_EQ(h.primeiro(), 512u);
    // 1024 samples over 100 pixels are 10.24, cut to 10; 50 over 100 would be less than one sample
    // and is raised to 1.
    EXPECT_EQ(tela::amostrasPorBalde(1024, 100.0), 10u);
    EXPECT_EQ(tela::amostrasPorBalde(50, 100.0), 1u);
    std::vector<tela::ColunaDaEnvoltoria> colunas;
    tela::envoltoria(h, 0, false, 300, colunas);
    // Samples 512 to 1500 touch the buckets that start at 300, 600, 900 and 1200. Alignment to the
    // absolute index keeps the bucket limits in place when old samples leave.
    ASSERT_EQ(colunas.size(), 4u);
    EXPECT_EQ(colunas.front().amostra, 300u);  // o múltiplo de 300 antes de 512
    EXPECT_EQ(colunas.front().menor, 50);
    EXPECT_EQ(colunas.front().maior, 200);
    // Inversion mirrors each value as 255 - v, which swaps the extremes: 200 becomes the minimum
    // 55 and 50 becomes the maximum 205.
    tela::envoltoria(h, 0, true, 300, colunas);
    EXPECT_EQ(colunas.front().menor, 55);
    EXPECT_EQ(colunas.front().maior, 205);
    // The vector still holds the previous result, so the call must clear it even when it has
    // nothing to add.
    tela::envoltoria(h, 1, false, 300, colunas);  // desligado nos ajustes do trecho
    EXPECT_TRUE(colunas.empty());
    // Cada balde é cortado na parte guardada: o primeiro começa em 512, o último acaba no fim.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> partes;
    tela::paraCadaBalde(h, 0, 300, [&](const nucleo::TrechoHist&, std::uint64_t, std::uint64_t de, std::uint64_t ate) {
        partes.emplace_back(de, ate);
    });
    // The ends are exclusive: 512 to 600, 600 to 900, 900 to 1200 and 1200 to 1500.
    ASSERT_EQ(partes.size(), 4u);
    EXPECT_EQ(partes.front(), std::make_pair(std::uint64_t{512}, std::uint64_t{600}));
    EXPECT_EQ(partes.back(), std::make_pair(std::uint64_t{1200}, std::uint64_t{1500}));
}

TEST(LinhaDoTempo, JanelaMinimaEAfastamento) {
    // A window of zero width grows to the 6 pixel minimum around its centre, 50 ± 3. At the right
    // edge it keeps the 6 pixels by growing inwards, to 94.
    const tela::FaixaDaJanela estreita = tela::faixaDaJanela(50.0f, 50.0f, 0.0f, 100.0f, 6.0f);
    EXPECT_FLOAT_EQ(estreita.a, 47.0f);
    EXPECT_FLOAT_EQ(estreita.b, 53.0f);
    const tela::FaixaDaJanela naBorda = tela::faixaDaJanela(99.0f, 120.0f, 0.0f, 100.0f, 6.0f);
    EXPECT_FLOAT_EQ(naBorda.a, 94.0f);
    EXPECT_FLOAT_EQ(naBorda.b, 100.0f);
    std::vector<std::uint64_t> falhas = {5, 100, 101, 150, 400};
    // Two pixels are 20 samples. 5 goes because it lies before the start at 10, and 101 because it
    // is 1 sample after 100; 150 is far enough to stay. The list is edited in place.
    tela::afastarNaFaixa(falhas, 10, 1000, 100.0, 2.0);  // 10 amostras por pixel
    EXPECT_EQ(falhas, (std::vector<std::uint64_t>{100, 150, 400}));
}

TEST(BarraDeStatus, MedidasEscolhidasECanalDaRotacao) {
    std::vector<nucleo::ParMedida> lista;
    // Choosing appends, so the list keeps the order of choice, not the numeric one; removing
    // leaves the others in order.
    tela::escolherMedida(lista, {1, 3}, true);
    tela::escolherMedida(lista, {0, 0}, true);
    tela::escolherMedida(lista, {1, 2}, true);
    EXPECT_EQ(lista, (std::vector<nucleo::ParMedida>{{1, 3}, {0, 0}, {1, 2}}));
    tela::escolherMedida(lista, {0, 0}, false);
    EXPECT_EQ(lista, (std::vector<nucleo::ParMedida>{{1, 3}, {1, 2}}));
    EXPECT_EQ(tela::nomeNaBarra(11), "ciclo");
    EXPECT_EQ(tela::nomeNaBarra(5), "");

    nucleo::Perfil p;
    for (auto& c : p.canais) c.ligado = true;
    // "CKP" is not recognised as the rotation channel, so the search goes on to channel 1.
    p.canais[0].nome = "CKP";
    p.canais[1].nome = "irabrequim";  // 10 bytes
    EXPECT_EQ(tela::canalDaRotacao(p), 1);
    // One letter less no longer matches, while the piece is found in the middle of "Sensor
    // Virabrequim". Once that channel is off the result is -1.
    p.canais[1].nome = "rabrequim";
    p.canais[2].nome = "Sensor Virabrequim";
    EXPECT_EQ(tela::canalDaRotacao(p), 2);
    p.canais[2].ligado = false;
    EXPECT_EQ(tela::canalDaRotacao(p), -1);

    // 125.7 s loses its fraction and becomes 2:05. Gigabytes are decimal: 12,345,000,000 bytes
    // give 12.3, where binary units would give 11.5.
    EXPECT_EQ(tela::textoDaGravacao(125.7, 12'345'000'000), "Gravando 2:05   12.3 GB livres");
    EXPECT_EQ(tela::textoDaGravacao(0.0, 0), "Gravando 0:00   0.0 GB livres");
    EXPECT_EQ(tela::textoDasQuedas(2, 0), "Quedas de USB: 2   Perdas: 0");
}

TEST(ColunaDasTelas, RotulosCentradosEmBloco) {
    const tela::LinhasDoRotulo uma = tela::linhasDoRotulo({"Veículos", nullptr}, 56.0f, 14.0f, 100.0f);
    EXPECT_EQ(uma.linhas, 1);
    EXPECT_FLOAT_EQ(uma.topo, 121.0f);
    const tela::LinhasDoRotulo duas = tela::linhasDoRotulo({"Ciclos", "empilhados"}, 56.0f, 14.0f, 100.0f);
    EXPECT_EQ(duas.linhas, 2);
    EXPECT_FLOAT_EQ(duas.topo, 114.0f);
}

}  // namespace
