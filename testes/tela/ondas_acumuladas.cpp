// Ondas acumuladas: as grades de densidade, a janela de N disparos e os tons do desenho.
#include "tela/osciloscopio/ondas_acumuladas.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "testes/tela/historico_sintetico.h"

using tela::OndasAcumuladas;

namespace {

constexpr double kTaxa = 1000.0;
constexpr double kSemPrazo = 1e9;

// Onda quadrada de período 100 (sobe em 50 + 100 k) e um disparo em cada subida.
struct Sinal {
    nucleo::Historico h{16};
    std::deque<std::uint64_t> disparos;

    explicit Sinal(std::uint64_t n = 5000) {
        sintetico::trecho(h, kTaxa, n, 100);
        for (std::uint64_t p = 50; p < n; p += 100) disparos.push_back(p);
    }
};

const tela::ChaveDasOndas kJanela{-0.02, 0.05, {}};  // 70 amostras em 700 colunas

// Cada contador é o número de ondas guardadas que cobrem aquela célula.
void conferirSoma(const OndasAcumuladas& a) {
    for (std::size_t c = 0; c < a.densidade.size(); ++c) {
        std::vector<std::uint16_t> soma(tela::kCelulasAcumuladas, 0);
        for (const tela::OndaAcumulada& o : a.ondas) {
            for (std::size_t i = 0; i < o.colunas[c].size(); ++i) {
                for (int j = o.colunas[c][i].menor; j <= o.colunas[c][i].maior; ++j) ++soma[i * 256 + j];
            }
        }
        if (a.densidade[c].empty()) {
            EXPECT_TRUE(a.ondas.empty());
            continue;
        }
        ASSERT_EQ(a.densidade[c], soma) << "canal " << c;
    }
}

std::vector<std::uint64_t> disparosGuardados(const OndasAcumuladas& a) {
    std::vector<std::uint64_t> v;
    for (const tela::OndaAcumulada& o : a.ondas) v.push_back(o.disparo);
    return v;
}

TEST(OndasAcumuladas, GuardaAsNUltimasAteAVistaEAGradeESempreASoma) {
    Sinal s;
    OndasAcumuladas a;
    a.atualizar(s.h, s.disparos, 3050, kJanela, 20, kSemPrazo);
    ASSERT_EQ(a.ondas.size(), 20u);
    EXPECT_EQ(a.ondas.front().disparo, 1150u);
    EXPECT_EQ(a.ondas.back().disparo, 3050u);
    EXPECT_DOUBLE_EQ(a.instanteDaVista, 3.05);
    EXPECT_NEAR(a.duracao(), 1.9, 1e-12);
    conferirSoma(a);

    // A vista volta a um disparo mais antigo: saem as de depois, entram as de antes.
    a.atualizar(s.h, s.disparos, 2050, kJanela, 20, kSemPrazo);
    ASSERT_EQ(a.ondas.size(), 20u);
    EXPECT_EQ(a.ondas.front().disparo, 150u);
    EXPECT_EQ(a.ondas.back().disparo, 2050u);
    conferirSoma(a);

    // A vista anda para a frente e o total cai para 5: as mais antigas saem.
    a.atualizar(s.h, s.disparos, 2550, kJanela, 5, kSemPrazo);
    EXPECT_EQ(disparosGuardados(a), (std::vector<std::uint64_t>{2150, 2250, 2350, 2450, 2550}));
    conferirSoma(a);

    // "Limpar": só os disparos da vista em diante.
    a.desde = 2550;
    a.atualizar(s.h, s.disparos, 2650, kJanela, 5, kSemPrazo);
    EXPECT_EQ(disparosGuardados(a), (std::vector<std::uint64_t>{2550, 2650}));
    conferirSoma(a);
    // Uma vista antes do limite o ignora.
    a.atualizar(s.h, s.disparos, 2050, kJanela, 5, kSemPrazo);
    EXPECT_EQ(a.ondas.size(), 5u);
    conferirSoma(a);
}

TEST(OndasAcumuladas, OutraJanelaOutroDisparoOuOutraAquisicaoRecomecam) {
    Sinal s;
    OndasAcumuladas a;
    a.atualizar(s.h, s.disparos, 3050, kJanela, 20, kSemPrazo);
    ASSERT_EQ(a.ondas.size(), 20u);
    tela::ChaveDasOndas outra = kJanela;
    outra.disparo.nivel = 0.5;
    a.atualizar(s.h, s.disparos, 3050, outra, 3, kSemPrazo);
    EXPECT_EQ(disparosGuardados(a), (std::vector<std::uint64_t>{2850, 2950, 3050}));
    conferirSoma(a);

    // Um trecho com outro V/div depois: as ondas dele não se misturam com as de antes.
    s.h.novoTrecho(kTaxa, 5.0, 1, sintetico::ajustesCh1(7));
    sintetico::acrescentar(s.h, 1000, 100);
    s.disparos.push_back(5050);
    s.disparos.push_back(5150);
    a.atualizar(s.h, s.disparos, 5150, outra, 3, kSemPrazo);
    EXPECT_EQ(disparosGuardados(a), (std::vector<std::uint64_t>{5050, 5150}));
    EXPECT_EQ(a.trecho.ajustes.canais[0].vdiv, 7);
    conferirSoma(a);

    a.limpar();
    EXPECT_TRUE(a.ondas.empty());
    EXPECT_TRUE(a.densidade[0].empty());
    EXPECT_EQ(a.fim, 0.0);
}

TEST(OndasAcumuladas, AOndaMaisNovaEsperaChegarInteira) {
    Sinal s(3000);
    OndasAcumuladas a;
    a.atualizar(s.h, s.disparos, 2950, kJanela, 5, kSemPrazo);  // 2950 precisa até 3000: já está
    EXPECT_EQ(a.ondas.back().disparo, 2950u);
    // Um trecho novo da mesma aquisição, e nele um disparo cuja janela vai até 3100.
    s.h.novoTrecho(kTaxa, 3.0, 1, sintetico::ajustesCh1());
    sintetico::acrescentar(s.h, 70, 100);
    s.disparos.push_back(3050);
    a.atualizar(s.h, s.disparos, 3050, kJanela, 5, kSemPrazo);
    EXPECT_EQ(a.ondas.size(), 4u);
    EXPECT_EQ(a.ondas.back().disparo, 2950u);
    sintetico::acrescentar(s.h, 30, 100);
    a.atualizar(s.h, s.disparos, 3050, kJanela, 5, kSemPrazo);
    EXPECT_EQ(a.ondas.size(), 5u);
    EXPECT_EQ(a.ondas.back().disparo, 3050u);
    conferirSoma(a);
}

TEST(OndasAcumuladas, ColunasDaOnda) {
    Sinal s;
    OndasAcumuladas a;
    const nucleo::TrechoHist& t = s.h.trechos().back();
    const auto coluna = [](const tela::OndaAcumulada& o, int i) {
        const tela::FaixaDaColuna f = o.colunas[0][static_cast<std::size_t>(i)];
        return std::make_pair(int{f.menor}, int{f.maior});
    };
    // 70 amostras em 700 colunas: cada ponta da coluna interpolada entre as amostras vizinhas;
    // a subida de 50 para 200 fica entre as amostras 49 e 50.
    a.inicio = -0.02;
    a.fim = 0.05;
    const tela::OndaAcumulada o = a.extrairOnda(s.h, t, 50);
    ASSERT_EQ(o.colunas[0].size(), 700u);
    EXPECT_TRUE(o.colunas[1].empty());  // canal desligado no trecho
    EXPECT_EQ(coluna(o, 0), std::make_pair(50, 50));
    EXPECT_EQ(coluna(o, 190), std::make_pair(50, 65));
    EXPECT_EQ(coluna(o, 199), std::make_pair(185, 200));
    EXPECT_EQ(coluna(o, 300), std::make_pair(200, 200));

    // Uma amostra por coluna: as colunas vizinhas se tocam na subida e na descida.
    a.inicio = -0.2;
    a.fim = 0.5;
    const tela::OndaAcumulada passo = a.extrairOnda(s.h, t, 450);
    EXPECT_EQ(coluna(passo, 199), std::make_pair(50, 50));
    EXPECT_EQ(coluna(passo, 200), std::make_pair(50, 200));
    EXPECT_EQ(coluna(passo, 201), std::make_pair(200, 200));
    EXPECT_EQ(coluna(passo, 250), std::make_pair(50, 200));

    // Janela de 7 s (10 amostras por coluna) maior que o guardado: as colunas de antes da
    // primeira amostra e de depois da última ficam vazias.
    a.inicio = -2.0;
    a.fim = 5.0;
    const tela::OndaAcumulada larga = a.extrairOnda(s.h, t, 50);
    EXPECT_TRUE(larga.colunas[0][194].vazia());
    EXPECT_EQ(coluna(larga, 195), std::make_pair(50, 50));
    EXPECT_EQ(coluna(larga, 200), std::make_pair(50, 200));
    EXPECT_FALSE(larga.colunas[0][694].vazia());
    EXPECT_TRUE(larga.colunas[0][695].vazia());
}

TEST(OndasAcumuladas, TonsPelaContagem) {
    EXPECT_EQ(tela::tonsDasContagens(0), std::vector<std::uint8_t>{0});
    EXPECT_EQ(tela::tonsDasContagens(1), (std::vector<std::uint8_t>{0, 1}));
    const std::vector<std::uint8_t> cem = tela::tonsDasContagens(100);
    ASSERT_EQ(cem.size(), 101u);
    EXPECT_EQ(cem[1], 1);
    EXPECT_EQ(cem[10], 3);
    EXPECT_EQ(cem[100], 5);
    EXPECT_EQ(tela::tonsDasContagens(5000).size(), 2001u);

    // Corridas de tom igual numa coluna: códigos 10..19 cobertos por 100, 20..29 por 10.
    std::vector<std::uint16_t> grade(tela::kCelulasAcumuladas, 0);
    for (int j = 10; j < 20; ++j) grade[3 * 256 + j] = 100;
    for (int j = 20; j < 30; ++j) grade[3 * 256 + j] = 10;
    grade[699 * 256 + 255] = 1;
    std::vector<tela::TomDaColuna> tons;
    tela::tonsDaGrade(grade, cem, tons);
    ASSERT_EQ(tons.size(), 3u);
    EXPECT_EQ(tons[0].coluna, 3);
    EXPECT_EQ(tons[0].de, 10);
    EXPECT_EQ(tons[0].ate, 20);
    EXPECT_EQ(tons[0].tom, 5);
    EXPECT_EQ(tons[1].de, 20);
    EXPECT_EQ(tons[1].ate, 30);
    EXPECT_EQ(tons[1].tom, 3);
    EXPECT_EQ(tons[2].coluna, 699);
    EXPECT_EQ(tons[2].de, 255);
    EXPECT_EQ(tons[2].ate, 256);
    EXPECT_EQ(tons[2].tom, 1);
}

}  // namespace
