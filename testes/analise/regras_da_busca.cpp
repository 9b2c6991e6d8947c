/*
 * Checks the small rules between a pulse search and the screen that shows it: which channel to
 * search, which limits to propose, which faults to list and what text to print. Hand-made
 * profiles, results and stretches go straight into the functions under test, so no signal is
 * analysed here. Several tests change one object and call again, so the order of their statements
 * matters.
 */
#include "analise/medidas/regras_da_busca.h"

#include <gtest/gtest.h>

#include <vector>

using nucleo::Falha;

namespace {

constexpr nucleo::TiposDeFalha todos = {true, true, true, true, true, true, true, true, true, true};

nucleo::Perfil perfilCom(std::array<bool, 4> ligados, int busca, int disparo) {
    nucleo::Perfil p;
    for (std::size_t c = 0; c < 4; ++c) p.canais[c].ligado = ligados[c];
    p.busca.canal = busca;
    p.disparo_canal = disparo;
    return p;
}

TEST(RegrasDaBusca, CanalDaBusca) {
    struct Caso {
        std::array<bool, 4> ligados;
        int busca, disparo, esperado;
    };
    // The rows fix an order of choice: the chosen channel if on, then the trigger channel if on,
    // then the first one on, then the trigger channel even though it is off. In the last row
    // trigger 3 is off, so the answer falls to channel 0.
    const Caso casos[] = {
        {{true, true, false, false}, 1, 0, 1},    // o escolhido, ligado
        {{true, false, true, false}, 1, 2, 2},    // escolhido desligado: o do disparo
        {{false, false, true, true}, -1, 0, 2},   // disparo desligado: o primeiro ligado
        {{false, false, false, false}, 3, 1, 1},  // nenhum ligado: o do disparo
        {{true, false, false, false}, 7, 3, 0},   // fora da faixa
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tela::canalDaBusca(perfilCom(c.ligados, c.busca, c.disparo)), c.esperado) << c.busca;
}

TEST(RegrasDaBusca, ArredondarLimiteComDoisAlgarismos) {
    // 0.00325 fixes that a half goes up, and 0.0999 that rounding may carry into the next power of
    // ten.
    const std::pair<double, double> casos[] = {
        {0.0032, 0.0032}, {0.00324, 0.0032}, {0.00325, 0.0033}, {1.0, 1.0}, {987.0, 990.0}, {0.0999, 0.1}};
    for (const auto& [x, esperado] : casos) EXPECT_NEAR(tela::arredondarLimite(x), esperado, esperado * 1e-9) << x;
}

TEST(RegrasDaBusca, PorLimitesPreencheUmaVezSo) {
    nucleo::ResultadoBusca roda;
    roda.larguraTipica = 46e-6;
    roda.intervaloTipico = 1e-3;
    roda.dentesDaRoda = 60;
    roda.falhaDaRoda = 2;
    // A fresh search has no limits, so the call fills them around the typical 46 µs pulse: 32 to
    // 64 µs. Two missing teeth make a normal gap of 3 ms, which stays under the 3.6 ms limit.
    nucleo::BuscaPerfil b;
    tela::passarParaLimites(b, roda);
    EXPECT_TRUE(b.manual);
    EXPECT_NEAR(b.pulso_min_s, 32e-6, 1e-12);
    EXPECT_NEAR(b.pulso_max_s, 64e-6, 1e-12);
    EXPECT_NEAR(b.intervalo_max_s, 3.6e-3, 1e-12);  // 1 ms x (2 + 1,6)
    EXPECT_EQ(b.intervalo_min_s, 0.0);

    // Na segunda vez os limites do usuário ficam.
    b.manual = false;
    b.pulso_max_s = 0.5;
    tela::passarParaLimites(b, roda);
    EXPECT_EQ(b.pulso_max_s, 0.5);
    EXPECT_NEAR(b.intervalo_max_s, 3.6e-3, 1e-12);

    // Fora de uma roda, 1,6 intervalos; uma tensão já posta também conta como limite.
    nucleo::ResultadoBusca comum = roda;
    // falhaDaRoda stays 2 in this copy, so the 1.6 ms also shows that the gap is ignored when
    // there are no teeth.
    comum.dentesDaRoda = 0;
    nucleo::BuscaPerfil c;
    tela::passarParaLimites(c, comum);
    EXPECT_NEAR(c.intervalo_max_s, 1.6e-3, 1e-12);
    nucleo::BuscaPerfil d;
    d.tensao_min_v = 1.0;
    tela::passarParaLimites(d, comum);
    EXPECT_EQ(d.pulso_min_s, 0.0);
    EXPECT_TRUE(d.manual);
}

TEST(RegrasDaBusca, FalhasGuardadasContadasEFiltradas) {
    nucleo::ResultadoBusca r;
    r.falhas = {{.tipo = 0, .tempo = 0.5}, {.tipo = 2, .tempo = 1.5}, {.tipo = 0, .tempo = 2.0},
                {.tipo = 3, .tempo = 3.0}, {.tipo = 2, .tempo = 4.0}};
    nucleo::TrechoHist t;
    t.primeiro = 1000;
    t.fim = 6000;
    t.taxa = 1000.0;
    // A amostra 2000 é a mais velha guardada: a falha de 0,5 s já não existe.
    const double primeiro = tela::primeiroTempoGuardado(t, 2000);
    EXPECT_DOUBLE_EQ(primeiro, 1.0);
    EXPECT_DOUBLE_EQ(tela::primeiroTempoGuardado(t, 10), 0.0);

    nucleo::TiposDeFalha visiveis = todos;
    visiveis[2] = false;
    // Age is applied before counting and visibility after it: of the five faults, the one at 0.5 s
    // leaves the total, while the two of type 2 stay in it and are missing from the list alone.
    const tela::FalhasDaTela f = tela::falhasDaTela(r, visiveis, primeiro);
    EXPECT_EQ(f.total, 4);
    EXPECT_EQ(f.contagens[0], 1);
    EXPECT_EQ(f.contagens[2], 2);  // escondido, mas contado
    ASSERT_EQ(f.lista.size(), 2u);
    EXPECT_EQ(f.lista[0]->tempo, 2.0);
    EXPECT_EQ(f.lista[1]->tempo, 3.0);

    // Todos desligados: nada listado, contagens iguais.
    const tela::FalhasDaTela nenhum = tela::falhasDaTela(r, nucleo::TiposDeFalha{}, primeiro);
    EXPECT_TRUE(nenhum.lista.empty());
    EXPECT_EQ(nenhum.total, 4);

    // As marcas da linha do tempo só no trecho do resultado.
    nucleo::FeitoDaBusca feito;
    feito.pronto = true;
    // The result is tied to its stretch by the first sample number. When t.primeiro becomes 999
    // below, the times would count from another start, so no marks come back.
    feito.trecho = 1000;
    feito.resultado = r;
    EXPECT_EQ(tela::momentosDasFalhas(feito, visiveis, &t, 2000), (std::vector<double>{2.0, 3.0}));
    t.primeiro = 999;
    EXPECT_TRUE(tela::momentosDasFalhas(feito, visiveis, &t, 2000).empty());
}

TEST(RegrasDaBusca, VizinhaEEscolhida) {
    const std::vector<Falha> falhas = {{.tempo = 1.0}, {.tempo = 2.0}, {.tempo = 2.0}, {.tempo = 3.0}};
    std::vector<const Falha*> lista;
    for (const Falha& f : falhas) lista.push_back(&f);
    EXPECT_EQ(tela::falhaVizinha(lista, 1.0, 1), &falhas[1]);
    // Moving on from 2.0 skips both faults at that time, so repeated steps can't get stuck between
    // equals.
    EXPECT_EQ(tela::falhaVizinha(lista, 2.0, 1), &falhas[3]);
    EXPECT_EQ(tela::falhaVizinha(lista, 2.0, -1), &falhas[0]);
    EXPECT_EQ(tela::falhaVizinha(lista, 3.0, 1), nullptr);   // nada depois: nada acontece
    EXPECT_EQ(tela::falhaVizinha(lista, 1.0, -1), nullptr);
    EXPECT_EQ(tela::falhaVizinha(lista, 1.0 - 5e-10, 1), &falhas[1]);  // dentro da folga é a mesma
    EXPECT_EQ(tela::linhaEscolhida(lista, 2.0), 2);  // a última com o tempo
    EXPECT_EQ(tela::linhaEscolhida(lista, -1.0), -1);
    EXPECT_EQ(tela::linhaEscolhida(lista, 2.5), -1);
}

TEST(RegrasDaBusca, TextosDoResultado) {
    EXPECT_EQ(tela::textoDaContagem(1, false), "1 ponto para conferir");
    EXPECT_EQ(tela::textoDaContagem(20000, true), "Mais de 20000 pontos para conferir");
    EXPECT_EQ(tela::tempoDaLinha(12.3456), "12,346 s");
    EXPECT_EQ(tela::tempoDaLinha(-0.0001), "0,000 s");

    nucleo::ResultadoBusca r;
    r.pulsos = 1;
    r.larguraTipica = 46e-6;
    EXPECT_EQ(tela::resumoDosPulsos(r, 12.04), "1 pulso em 12 s. O mais comum: 46,0 µs.");
    r.pulsos = 8352;
    r.intervaloTipico = 2.28e-3;
    EXPECT_EQ(tela::resumoDosPulsos(r, 19.96), "8352 pulsos em 20 s. O mais comum: 46,0 µs, a cada 2,28 ms.");
    EXPECT_EQ(tela::resumoDosPulsos(r, 0.04), "8352 pulsos em 0 s. O mais comum: 46,0 µs, a cada 2,28 ms.");

    nucleo::BuscaPerfil automatico;
    // Out of 100 pulses, 40 faults are accepted and 41 are too many; with a 60-tooth wheel even 90
    // pass.
    r.pulsos = 100;
    EXPECT_FALSE(tela::falhasDemais(automatico, r, 40));
    EXPECT_TRUE(tela::falhasDemais(automatico, r, 41));
    r.dentesDaRoda = 60;
    EXPECT_FALSE(tela::falhasDemais(automatico, r, 90));
    EXPECT_STREQ(tela::textoSemFalha(automatico, r).titulo, "Nada fora do comum");
    r.pulsos = 4;
    EXPECT_TRUE(tela::textoSemFalha(automatico, r).alerta);
    nucleo::BuscaPerfil limites;
    // Manual mode with no limit has nothing to compare against, so the note asks for one; a single
    // interval limit is enough to change the text.
    limites.manual = true;
    EXPECT_STREQ(tela::textoSemFalha(limites, r).nota, "Preencha pelo menos um limite.");
    limites.intervalo_max_s = 0.01;
    EXPECT_STREQ(tela::textoSemFalha(limites, r).titulo, "Tudo dentro dos limites");
    EXPECT_STREQ(tela::textoSemFalha(limites, r).nota, "Isso vale só para este canal, no tempo gravado.");
}

}  // namespace
