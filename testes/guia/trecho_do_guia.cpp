// O corte do trecho avaliado sobre históricos feitos à mão: segmentos, empates, amostras que o
// anel já descartou, marcas de antes do trecho e instantes ruins da nota.
#include "guia/trecho_do_guia.h"

#include "guia/catalogo_guias.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Sets just the on flag of each channel; every other setting keeps its default.
nucleo::AjustesAquisicao ajustes(std::array<int, 4> ligados) {
    nucleo::AjustesAquisicao a;
    for (std::size_t k = 0; k < 4; ++k) a.canais[k].ligado = ligados[k];
    return a;
}

// Um segmento de n amostras: o canal k vale k * 10 + (i % 10).
void segmento(nucleo::Historico& h, std::uint64_t n, double taxa, std::array<int, 4> ligados = {1, 1, 1, 1}) {
    // Each call opens a new segment even when the rate repeats. The values below restart at i = 0,
    // so they depend on the position within the segment, not in the whole history.
    h.novoTrecho(taxa, 0.0, 1, ajustes(ligados));
    std::array<std::vector<std::uint8_t>, 4> v;
    for (std::size_t k = 0; k < 4; ++k)
        for (std::uint64_t i = 0; i < n; ++i) v[k].push_back(static_cast<std::uint8_t>(k * 10 + (i % 10)));
    h.acrescentar({v[0].data(), v[1].data(), v[2].data(), v[3].data()}, n);
}

// Coverage is counted in samples, not seconds. For 0 to 400 the three segments last 0.1 s each,
// yet the second wins with 200 samples against 100 and 100. The real tie is 50 to 150, with 50
// samples on each side, and it goes to the earlier segment. A request that touches more than one
// segment is reported as interrupted.
TEST(TrechoDoGuia, FicaOSegmentoMaisCobertoEOEmpateComOMaisCedo) {
    struct Caso {
        const char* nome;
        std::uint64_t de, ate;
        bool achou;
        std::size_t trecho;
        std::uint64_t primeira, fim;
        bool interrompida;
    };
    // Segmentos [0, 100) a 1000, [100, 300) a 2000, [300, 400) a 1000.
    const Caso casos[] = {
        {"dentro de um", 120, 200, true, 1, 120, 200, false},
        {"cruza, o maior vence", 50, 320, true, 1, 100, 300, true},
        {"empate fica com o mais cedo", 0, 400, true, 1, 100, 300, true},
        {"empate exato", 50, 150, true, 0, 50, 100, true},
        {"depois do fim", 500, 600, false, 0, 0, 0, false},
        {"vazio", 200, 200, false, 0, 0, 0, false},
    };
    nucleo::Historico h(12);
    segmento(h, 100, 1000.0);
    segmento(h, 200, 2000.0);
    segmento(h, 100, 1000.0);
    for (const Caso& c : casos) {
        const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, c.de, c.ate);
        EXPECT_EQ(r.achou, c.achou) << c.nome;
        // When nothing is found, the other fields are not part of the result being checked.
        if (!r.achou) continue;
        EXPECT_EQ(r.trecho, c.trecho) << c.nome;
        EXPECT_EQ(r.primeira, c.primeira) << c.nome;
        EXPECT_EQ(r.fim, c.fim) << c.nome;
        EXPECT_EQ(r.interrompida, c.interrompida) << c.nome;
        EXPECT_EQ(r.taxa, h.trechos()[r.trecho].taxa) << c.nome;
    }
}

// At most 256 of the 1000 samples remain, so the first one kept is number 744 or later and the
// marks at 0 and 100 precede it. The last mark, 50 samples in at 1000 per second, becomes 0.05 s.
TEST(TrechoDoGuia, ComecaNaPrimeiraAmostraGuardadaQuandoOAnelDescartou) {
    nucleo::Historico h(8);  // 256 amostras
    segmento(h, 1000, 1000.0);
    ASSERT_GT(h.primeiro(), 0u);
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, 0, h.fim());
    ASSERT_TRUE(r.achou);
    EXPECT_EQ(r.primeira, h.primeiro());
    EXPECT_EQ(r.fim, h.fim());
    // As marcas de antes da primeira guardada saem; as de depois ficam em segundos do trecho.
    const std::vector<double> t = nucleo::temposDasMarcas({0, 100, h.primeiro(), h.primeiro() + 50}, r);
    EXPECT_EQ(t, (std::vector<double>{0.0, 0.05}));
}

// Sample 5000 is pulled back to the cut's end, 1000, which at 100 samples per second is 10 s. A
// late mark is kept, unlike an early one.
TEST(TrechoDoGuia, MarcasDepoisDoFimFicamNoFim) {
    nucleo::Historico h(12);
    segmento(h, 1000, 100.0);
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, 0, 1000);
    EXPECT_EQ(nucleo::temposDasMarcas({500, 5000}, r), (std::vector<double>{5.0, 10.0}));
}

// The cut starts at sample 200, which is 2.0 s. So 1.0 s is dropped, 2.0 and 3.5 become 0.0 and
// 1.5, and 50.0 is held at the cut's length of 8.0 s. Infinities are dropped rather than clamped.
TEST(TrechoDoGuia, CiclosDaNotaSemNaoFinitosNemAnterioresAoTrecho) {
    nucleo::Historico h(12);
    segmento(h, 1000, 100.0);
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, 200, 1000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(nucleo::temposDosCiclos({1.0, 2.0, 3.5, nan, inf, -inf, 50.0}, 0, r),
              (std::vector<double>{0.0, 1.5, 8.0}));
}

// The cut has 20 samples and each call copies up to 8, so the calls take 8, 8 and 4, and the third
// reports the end.
TEST(TrechoDoGuia, CopiaEmPedacosPeloMapaSoOsLigados) {
    nucleo::Historico h(12);
    segmento(h, 50, 1000.0, {1, 0, 1, 1});
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, 10, 30);
    nucleo::EntradaGuia e;
    e.canais[1] = {9, 9};  // sobra de antes: some
    e.taxa = 1000.0;
    nucleo::CopiaDoGuia copia;
    // The map is indexed by catalogue channel and gives the device channel. Entry 1 is 2, so
    // sample 11 reads 2 × 10 + 1 = 21.
    nucleo::comecarCopiaDoGuia(copia, h, r, {0, 2, 1, 3}, std::move(e), nucleo::guiaBateria);
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &h, 8), nucleo::PassoDaCopia::continua);
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &h, 8), nucleo::PassoDaCopia::continua);
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &h, 8), nucleo::PassoDaCopia::acabou);
    EXPECT_FALSE(copia.ativa);
    const nucleo::EntradaGuia& f = copia.entrada;
    EXPECT_EQ(f.taxa, 1000.0);
    ASSERT_EQ(f.canais[0].size(), 20u);
    EXPECT_EQ(f.canais[0][0], 0);  // amostra 10 do canal 0
    ASSERT_EQ(f.canais[1].size(), 20u);
    EXPECT_EQ(f.canais[1][1], 21);     // o canal 1 do catálogo vem do canal 2 do aparelho
    EXPECT_EQ(f.canais[1][19], 29);
    EXPECT_TRUE(f.canais[2].empty());  // do canal 1 do aparelho, desligado
    EXPECT_EQ(f.canais[3].size(), 20u);
}

// The history is passed again on every call and must be the one the copy began with. A loss ends
// the copy, so it has to be started again before continuing.
TEST(TrechoDoGuia, CopiaSePerdeComOutroHistoricoOuOAnelPassandoPorCima) {
    nucleo::Historico h(8);
    segmento(h, 200, 1000.0);
    const nucleo::RecorteDoGuia r = nucleo::recortarTrecho(h, 0, 200);
    nucleo::CopiaDoGuia copia;
    nucleo::comecarCopiaDoGuia(copia, h, r, {0, 1, 2, 3}, {}, 0);
    const nucleo::Historico outro(8);
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &outro, 10), nucleo::PassoDaCopia::perdida);
    EXPECT_FALSE(copia.ativa);
    nucleo::comecarCopiaDoGuia(copia, h, r, {0, 1, 2, 3}, {}, 0);
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &h, 10), nucleo::PassoDaCopia::continua);
    // The total reaches 450 samples, so those before 194 are gone, while the copy had only got to
    // sample 10.
    segmento(h, 250, 1000.0);  // o anel de 256 descarta o que faltava copiar
    EXPECT_EQ(nucleo::continuarCopiaDoGuia(copia, &h, 10), nucleo::PassoDaCopia::perdida);
    // The 10 samples already copied are discarded too, so a lost copy leaves no partial channel.
    EXPECT_TRUE(copia.entrada.canais[0].empty());
}

// The duration becomes a sample count through the segment's rate: 0.01 s × 1000 = 10 samples. A
// longer request shrinks to what the segment holds.
TEST(TrechoDoGuia, MediaDoFimDoSegmentoMaisNovo) {
    nucleo::Historico h(12);
    segmento(h, 100, 1000.0);
    double media = 0.0;
    ASSERT_TRUE(nucleo::mediaDoFim(h, 2, 0.01, media));  // as últimas 10: 20..29
    EXPECT_DOUBLE_EQ(media, 24.5);
    ASSERT_TRUE(nucleo::mediaDoFim(h, 0, 5.0, media));  // mais curto que o pedido: as 100
    EXPECT_DOUBLE_EQ(media, 4.5);
    ASSERT_TRUE(nucleo::mediaDoFim(h, 0, 0.1, media, 10));  // de 10 em 10: sempre a fase 0
    EXPECT_DOUBLE_EQ(media, 0.0);
    // The older segment has channel 1 on, but the newest has it off, so the result is false: the
    // search does not go back to earlier segments.
    segmento(h, 10, 1000.0, {1, 0, 1, 1});
    EXPECT_FALSE(nucleo::mediaDoFim(h, 1, 0.3, media));
    EXPECT_FALSE(nucleo::mediaDoFim(nucleo::Historico(8), 0, 0.3, media));
}

}  // namespace
