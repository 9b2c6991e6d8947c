#include "nucleo/filtro_tela.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/escala.h"
#include "nucleo/historico.h"

using nucleo::CacheFiltro;
using nucleo::Historico;
using nucleo::PontoFiltro;

namespace {

using Codigos = std::vector<std::uint8_t>;
constexpr double semLimite = 1e9;  // orçamento que nunca acaba

nucleo::AjustesAquisicao ajustesCom(std::initializer_list<int> ligados) {
    nucleo::AjustesAquisicao a;
    for (int c : ligados) a.canais[static_cast<std::size_t>(c)].ligado = 1;
    return a;
}

void acrescentar(Historico& h, const Codigos& c0, const Codigos& c1 = {}) {
    h.acrescentar({c0.data(), c1.empty() ? nullptr : c1.data(), nullptr, nullptr}, c0.size());
}

// Senoide com ruído fixo: o filtro tem o que alisar.
Codigos sinal(std::size_t n, std::uint32_t semente = 7) {
    Codigos c(n);
    for (std::size_t i = 0; i < n; ++i) {
        semente = semente * 1664525u + 1013904223u;
        const double v = 128 + 60 * std::sin(static_cast<double>(i) * 0.0013) + static_cast<int>(semente >> 27) - 16;
        c[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
    }
    return c;
}

// Referência direta: duas médias de janela 2n + 1 que encolhem nas pontas.
std::vector<double> filtroDireto(const std::vector<double>& x, int n) {
    auto media = [n](const std::vector<double>& e) {
        std::vector<double> s(e.size());
        for (std::size_t k = 0; k < e.size(); ++k) {
            const std::size_t de = k > static_cast<std::size_t>(n) ? k - n : 0;
            const std::size_t ate = std::min(e.size(), k + n + 1);
            double soma = 0;
            for (std::size_t i = de; i < ate; ++i) soma += e[i];
            s[k] = soma / static_cast<double>(ate - de);
        }
        return s;
    };
    return media(media(x));
}

std::vector<double> emDouble(const Codigos& c) { return std::vector<double>(c.begin(), c.end()); }

std::size_t totalDeBlocos(const CacheFiltro& cache) {
    std::size_t t = 0;
    for (const auto& e : cache.entradas) t += e.blocos.size();
    return t;
}

}  // namespace

TEST(FiltroTela, ComprimentoCorteAutomaticoEBits) {
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(1000, 1e6), 159);
    EXPECT_NEAR(nucleo::duracaoDoFiltro(1000, 1e6), 637e-6, 1e-15);
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(1e6, 1e6), 0);
    EXPECT_EQ(nucleo::bitsGanhosNoFiltro(1e6, 1e6), 0.0);
    EXPECT_EQ(nucleo::duracaoDoFiltro(1e6, 1e6), 0.0);
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(0, 1e6), 0);
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(-1, 1e6), 0);
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(1000, 0), 0);  // taxa 0 daria -1
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(1e-300, 1e6), 1 << 28);
    EXPECT_EQ(nucleo::meiaLarguraDoFiltro(1000, 10000), 1);
    EXPECT_NEAR(nucleo::bitsGanhosNoFiltro(1000, 10000), 1.046, 5e-4);

    EXPECT_EQ(nucleo::corteAutomatico(1.0), 1000.0);
    EXPECT_EQ(nucleo::corteAutomatico(10.0), 100.0);
    EXPECT_EQ(nucleo::corteAutomatico(1e-3), 1e6);
    EXPECT_EQ(nucleo::corteAutomatico(1e-4), 0.0);
    EXPECT_EQ(nucleo::corteAutomatico(0.0), 0.0);
    EXPECT_EQ(nucleo::corteAutomatico(-2.0), 0.0);
    EXPECT_EQ(nucleo::corteAutomatico(1000.0), 100.0);  // 0,384 Hz: o corte mais forte
    // O filtro do canal: -1 segue a janela, outro negativo é sem filtro, o resto vale como está.
    EXPECT_EQ(nucleo::corteEmVigor(-1.0, 1.0), 1000.0);
    EXPECT_EQ(nucleo::corteEmVigor(-2.0, 1.0), 0.0);
    EXPECT_EQ(nucleo::corteEmVigor(5000.0, 1.0), 5000.0);
    EXPECT_EQ(nucleo::corteEmVigor(0.0, 1.0), 0.0);

    ASSERT_EQ(nucleo::opcoesFiltro.size(), 9u);
    EXPECT_EQ(nucleo::opcoesFiltro[0].corte, 0.0);
    EXPECT_EQ(std::string(nucleo::opcoesFiltro[0].rotulo), "Sem filtro");
    EXPECT_EQ(nucleo::opcoesFiltro[1].corte, -1.0);
    EXPECT_EQ(std::string(nucleo::opcoesFiltro[1].rotulo), "Filtro automático");
    EXPECT_EQ(std::string(nucleo::opcoesFiltro[3].rotulo), "Filtro levíssimo: 100 kHz");
    EXPECT_EQ(nucleo::opcoesFiltro[8].corte, 100.0);
    EXPECT_EQ(std::string(nucleo::opcoesFiltro[8].rotulo), "Filtro máximo: 100 Hz");
}

// Cada opção da tabela aplicada a um degrau a 1 MSa/s: o degrau se espalha por 4n + 1 amostras.
TEST(FiltroTela, CadaOpcaoNumDegrau) {
    Historico h(20);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    Codigos c(400000, 50);
    std::fill(c.begin() + 200000, c.end(), 250);
    acrescentar(h, c);
    for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
        const double corte = o.corte < 0 ? nucleo::corteAutomatico(0.01) : o.corte;
        const int n = nucleo::meiaLarguraDoFiltro(corte, 1e6);
        std::vector<float> f;
        nucleo::copiarFiltrado(h, h.trechos().back(), 0, n, 199000 - 2 * n, 201000 + 2 * n, f);
        ASSERT_EQ(f.size(), 2000u + 4 * n) << o.rotulo;
        const std::size_t degrau = 1000 + 2 * n;  // índice do primeiro 250 em f
        EXPECT_FLOAT_EQ(f[degrau - 2 * n - 1], 50.0f) << o.rotulo;
        EXPECT_FLOAT_EQ(f[degrau + 2 * n], 250.0f) << o.rotulo;
        if (n > 0) {
            EXPECT_GT(f[degrau - 2 * n], 50.0f) << o.rotulo;
            EXPECT_LT(f[degrau + 2 * n - 1], 250.0f) << o.rotulo;
            EXPECT_NEAR(f[degrau] + f[degrau - 1], 300.0f, 1e-3) << o.rotulo;  // simétrico
        } else {
            EXPECT_EQ(f[degrau - 1], 50.0f) << o.rotulo;
        }
    }
}

TEST(FiltroTela, CopiarFiltradoLeMargensESeLimitaAoTrecho) {
    Historico h(16);
    h.novoTrecho(1000.0, 0.0, 0, ajustesCom({0}));
    acrescentar(h, Codigos{10, 20, 30, 40, 50});
    std::vector<float> f;
    nucleo::copiarFiltrado(h, h.trechos().back(), 0, 1, 0, 5, f);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_FLOAT_EQ(f[0], 17.5f);  // média de 15 e 20; 15 = média dos dois primeiros
    EXPECT_FLOAT_EQ(f[2], 30.0f);
    EXPECT_FLOAT_EQ(f[4], 42.5f);

    // Segundo trecho: o filtro não lê o primeiro, e um pedaço do meio lê as margens.
    const Codigos c = sinal(3000);
    h.novoTrecho(1000.0, 1.0, 1, ajustesCom({0}));
    acrescentar(h, c);
    const nucleo::TrechoHist& t = h.trechos().back();
    const std::vector<double> ref = filtroDireto(emDouble(c), 7);
    nucleo::copiarFiltrado(h, t, 0, 7, 0, 100, f);  // começa antes do trecho
    ASSERT_EQ(f.size(), 95u);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], ref[i], 1e-3);
    nucleo::copiarFiltrado(h, t, 0, 7, 5 + 1000, 5 + 1200, f);
    ASSERT_EQ(f.size(), 200u);
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], ref[1000 + i], 1e-3);
    nucleo::copiarFiltrado(h, t, 0, 7, 5 + 2990, 1u << 30, f);  // fim além do trecho
    ASSERT_EQ(f.size(), 10u);
    EXPECT_NEAR(f[9], ref[2999], 1e-3);

    // Sem filtro: os próprios códigos.
    nucleo::copiarFiltrado(h, t, 0, 0, 5 + 10, 5 + 13, f);
    EXPECT_EQ(f, (std::vector<float>{float(c[10]), float(c[11]), float(c[12])}));
    nucleo::copiarFiltrado(h, t, 4, 7, 5, 100, f);
    EXPECT_TRUE(f.empty());
}

// A com 0,5 V/div, ponta x10, zero 127; B com 0,1 V/div, ponta x1, zero 100, invertido.
TEST(FiltroTela, DiferencaComEscalasDiferentes) {
    nucleo::AjustesAquisicao aj = ajustesCom({0, 1});
    aj.canais[1].vdiv = 5;
    aj.canais[1].zero = 100;
    Historico h(16);
    h.novoTrecho(1e4, 0.0, 0, aj);
    Codigos a(2000), b(2000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<std::uint8_t>(i < 1000 ? 150 : 180);
        b[i] = static_cast<std::uint8_t>(i < 1000 ? 90 : 140);
    }
    acrescentar(h, a, b);
    nucleo::ParDiferenca par;
    par.a = 0;
    par.b = 1;
    par.pontaA = 10;
    par.pontaB = 1;
    par.inverterB = true;
    const nucleo::Escala ea = nucleo::escalaEmVolts(7, 127, 10, false);
    const nucleo::Escala eb = nucleo::escalaEmVolts(5, 100, 1, true);

    std::vector<float> d;
    nucleo::copiarDiferenca(h, h.trechos().back(), par, 0, 0, 2000, d);
    ASSERT_EQ(d.size(), 2000u);
    EXPECT_NEAR(d[10], ea.valor(150) - eb.valor(90), 1e-4);
    EXPECT_NEAR(d[1500], ea.valor(180) - eb.valor(140), 1e-4);

    // Filtrado: longe do degrau o valor não muda, no degrau fica entre os dois.
    nucleo::copiarDiferenca(h, h.trechos().back(), par, 20, 0, 2000, d);
    ASSERT_EQ(d.size(), 2000u);
    EXPECT_NEAR(d[10], ea.valor(150) - eb.valor(90), 1e-4);
    EXPECT_NEAR(d[1999], ea.valor(180) - eb.valor(140), 1e-4);
    EXPECT_GT(d[1000], std::min(d[10], d[1999]));
    EXPECT_LT(d[1000], std::max(d[10], d[1999]));

    par.b = 9;
    nucleo::copiarDiferenca(h, h.trechos().back(), par, 0, 0, 2000, d);
    EXPECT_TRUE(d.empty());
}

TEST(CacheFiltro, BlocosIguaisAoFiltroDiretoEPontos) {
    Historico h(20);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    const Codigos c = sinal(300000);
    acrescentar(h, c);
    CacheFiltro cache;
    cache.prepararCanal(h, 0, 1000, semLimite);
    ASSERT_EQ(cache.entradas.size(), 1u);
    const auto& e = cache.entradas[0];
    EXPECT_EQ(e.trecho, 0u);
    EXPECT_EQ(e.inicio, 0u);
    EXPECT_EQ(e.blocos.size(), (300000u - 2 * 159) / 64);  // só até 2n antes do fim
    EXPECT_EQ(cache.fimHistorico, 300000u);

    std::vector<float> f;
    nucleo::copiarFiltrado(h, h.trechos().back(), 0, 159, 0, 300000, f);
    for (std::size_t k : {std::size_t{0}, std::size_t{1000}, e.blocos.size() - 1}) {
        const auto [mn, mx] = std::minmax_element(f.begin() + 64 * k, f.begin() + 64 * (k + 1));
        EXPECT_EQ(e.blocos[k].first, *mn) << k;
        EXPECT_EQ(e.blocos[k].second, *mx) << k;
    }

    // Baldes de 256 pelo cache e de 64 filtrados na hora dão o mesmo desenho.
    std::vector<PontoFiltro> grandes, pequenos;
    cache.pontos(h, h.trechos().back(), 0, 1000, 290000, 256, grandes);
    cache.pontos(h, h.trechos().back(), 0, 1024, 290000, 64, pequenos);
    ASSERT_EQ(grandes.size(), (290000u - 768) / 256 + 1);
    EXPECT_EQ(grandes[0].inicio, 768u);
    for (std::size_t i = 1; i + 1 < grandes.size(); ++i) {
        float mn = 1e9f, mx = -1e9f;
        for (std::size_t j = 4 * (i - 1); j < 4 * i; ++j) {
            mn = std::min(mn, pequenos[j].minimo);
            mx = std::max(mx, pequenos[j].maximo);
        }
        ASSERT_EQ(grandes[i].inicio, 1024 + 256 * (i - 1));
        EXPECT_EQ(grandes[i].minimo, mn) << i;
        EXPECT_EQ(grandes[i].maximo, mx) << i;
    }
    // O rabo depois do último bloco vem filtrado na hora.
    cache.pontos(h, h.trechos().back(), 0, 299000, 300000, 128, grandes);
    EXPECT_EQ(grandes.back().inicio, 299904u);
}

// Os grupos de 8 e 64 blocos só encurtam o caminho: baldes de qualquer tamanho dão os
// mesmos pontos que juntar bloco a bloco.
TEST(CacheFiltro, GruposDaoOsMesmosPontosQueBlocoABloco) {
    Historico h(20);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    acrescentar(h, sinal(1000000));
    CacheFiltro cache;
    cache.prepararCanal(h, 0, 1000, semLimite);
    ASSERT_EQ(cache.entradas[0].grupos[0].size(), cache.entradas[0].blocos.size() / 8);
    ASSERT_EQ(cache.entradas[0].grupos[1].size(), cache.entradas[0].blocos.size() / 64);
    CacheFiltro blocoABloco = cache;
    for (auto& nivel : blocoABloco.entradas[0].grupos) nivel.clear();
    std::vector<PontoFiltro> a, b;
    for (const std::uint64_t balde : {100u, 512u, 700u, 4096u, 4097u, 50000u, 333333u, 2000000u}) {
        for (const std::uint64_t de : {0u, 12345u}) {
            cache.pontos(h, h.trechos().back(), 0, de, 999000, balde, a);
            blocoABloco.pontos(h, h.trechos().back(), 0, de, 999000, balde, b);
            ASSERT_EQ(a.size(), b.size()) << balde;
            ASSERT_FALSE(a.empty());
            for (std::size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].inicio, b[i].inicio) << balde << ' ' << i;
                EXPECT_EQ(a[i].minimo, b[i].minimo) << balde << ' ' << i;
                EXPECT_EQ(a[i].maximo, b[i].maximo) << balde << ' ' << i;
            }
        }
    }
}

TEST(CacheFiltro, CanalDesligadoSemFiltroOuSemTempo) {
    Historico h(18);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({1}));
    acrescentar(h, sinal(100000));
    h.novoTrecho(1e6, 0.1, 1, ajustesCom({0}));
    acrescentar(h, sinal(100000));
    CacheFiltro cache;
    cache.prepararCanal(h, 0, 1000, semLimite);
    ASSERT_EQ(cache.entradas.size(), 1u);  // só o trecho em que CH1 está ligado
    EXPECT_EQ(cache.entradas[0].trecho, 100000u);

    CacheFiltro semFiltro;
    semFiltro.prepararCanal(h, 0, 0, semLimite);
    EXPECT_TRUE(semFiltro.entradas.empty());
    EXPECT_EQ(semFiltro.fimHistorico, 200000u);

    CacheFiltro semTempo;
    semTempo.prepararCanal(h, 0, 1000, 0);
    EXPECT_EQ(totalDeBlocos(semTempo), 0u);
}

TEST(CacheFiltro, InvalidacaoDoCanal) {
    Historico h(18);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    acrescentar(h, sinal(100000));
    CacheFiltro cache;
    cache.prepararCanal(h, 0, 1000, semLimite);
    const std::size_t blocos1k = totalDeBlocos(cache);
    ASSERT_GT(blocos1k, 0u);

    // Mesmo corte e histórico que só cresceu: o cache continua e é estendido.
    acrescentar(h, sinal(10000, 3));
    cache.prepararCanal(h, 0, 1000, 0);
    EXPECT_EQ(totalDeBlocos(cache), blocos1k);
    cache.prepararCanal(h, 0, 1000, semLimite);
    EXPECT_EQ(totalDeBlocos(cache), (110000u - 318) / 64);

    // Outro corte: recomeça do zero.
    cache.prepararCanal(h, 0, 100, 0);
    EXPECT_EQ(totalDeBlocos(cache), 0u);
    EXPECT_EQ(cache.corte, 100.0);

    // Outro histórico, com fim menor: recomeça.
    cache.prepararCanal(h, 0, 1000, semLimite);
    Historico menor(16);
    menor.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    acrescentar(menor, sinal(5000));
    cache.prepararCanal(menor, 0, 1000, 0);
    EXPECT_EQ(totalDeBlocos(cache), 0u);

    // Histórico limpo: os trechos somem e as entradas com eles.
    cache.prepararCanal(h, 0, 1000, semLimite);
    h.limpar();
    cache.prepararCanal(h, 0, 1000, semLimite);
    EXPECT_TRUE(cache.entradas.empty());
}

TEST(CacheFiltro, InvalidacaoDaDiferenca) {
    Historico h(18);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0, 1}));
    acrescentar(h, sinal(100000), sinal(100000, 99));
    nucleo::ParDiferenca par;
    par.a = 0;
    par.b = 1;
    CacheFiltro cache;
    cache.prepararDiferenca(h, par, 0, semLimite);  // sem filtro a diferença também vai ao cache
    EXPECT_TRUE(cache.diferenca);
    EXPECT_EQ(totalDeBlocos(cache), 100000u / 64);
    cache.prepararDiferenca(h, par, 0, 0);
    EXPECT_EQ(totalDeBlocos(cache), 100000u / 64);

    for (int mudanca = 0; mudanca < 3; ++mudanca) {
        nucleo::ParDiferenca outro = par;
        if (mudanca == 0) outro.pontaB = 1.0;
        if (mudanca == 1) outro.inverterA = true;
        if (mudanca == 2) outro.b = 2;
        cache.prepararDiferenca(h, par, 0, semLimite);
        cache.prepararDiferenca(h, outro, 0, 0);
        EXPECT_EQ(totalDeBlocos(cache), 0u) << mudanca;
        EXPECT_EQ(cache.par, outro);
    }

    // Os blocos da diferença estão em volts.
    cache.prepararDiferenca(h, par, 0, semLimite);
    std::vector<float> d;
    nucleo::copiarDiferenca(h, h.trechos().back(), par, 0, 0, 64, d);
    const auto [mn, mx] = std::minmax_element(d.begin(), d.end());
    EXPECT_EQ(cache.entradas[0].blocos[0].first, *mn);
    EXPECT_EQ(cache.entradas[0].blocos[0].second, *mx);

    // Passar a servir um canal comum esvazia o cache da diferença.
    cache.prepararCanal(h, 0, 1000, 0);
    EXPECT_FALSE(cache.diferenca);
    EXPECT_EQ(totalDeBlocos(cache), 0u);
}

TEST(CacheFiltro, TrechoCurtoERabo) {
    // 100 amostras com n = 60: nenhum bloco, mas os pontos saem filtrados na hora.
    Historico h(16);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    const Codigos c = sinal(100);
    acrescentar(h, c);
    const double corte = 1e6 * 0.3195 / 121.0;
    ASSERT_EQ(nucleo::meiaLarguraDoFiltro(corte, 1e6), 60);
    CacheFiltro cache;
    cache.prepararCanal(h, 0, corte, semLimite);
    EXPECT_EQ(totalDeBlocos(cache), 0u);
    std::vector<PontoFiltro> p;
    cache.pontos(h, h.trechos().back(), 0, 0, 100, 128, p);
    ASSERT_EQ(p.size(), 1u);
    const std::vector<double> ref = filtroDireto(emDouble(c), 60);
    EXPECT_NEAR(p[0].minimo, *std::min_element(ref.begin(), ref.end()), 1e-3);
    EXPECT_NEAR(p[0].maximo, *std::max_element(ref.begin(), ref.end()), 1e-3);
    cache.pontos(h, h.trechos().back(), 0, 0, 100, 0, p);
    EXPECT_TRUE(p.empty());

    // Muitas amostras novas ainda fora do cache: o rabo fica para depois.
    Historico g(20);
    g.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    acrescentar(g, sinal(100000));
    CacheFiltro outro;
    outro.prepararCanal(g, 0, 1000, semLimite);
    const std::uint64_t coberto = outro.entradas[0].inicio + 64 * outro.entradas[0].blocos.size();
    acrescentar(g, sinal(200000, 5));
    outro.pontos(g, g.trechos().back(), 0, 0, 300000, 256, p);
    ASSERT_FALSE(p.empty());
    EXPECT_LT(p.back().inicio, coberto);
    // Sem entrada para o trecho: nada.
    CacheFiltro vazio;
    vazio.pontos(g, g.trechos().back(), 0, 0, 300000, 256, p);
    EXPECT_TRUE(p.empty());
}

TEST(CacheFiltro, BlocosAntigosAparadosERecomeco) {
    Historico h(20);
    h.novoTrecho(1e6, 0.0, 0, ajustesCom({0}));
    acrescentar(h, sinal(1u << 20));
    CacheFiltro cache;
    cache.prepararCanal(h, 0, 1000, semLimite);
    const std::size_t antes = cache.entradas[0].blocos.size();

    // 300.000 amostras saem do anel: mais de 4096 blocos mortos, mais de um quarto.
    acrescentar(h, sinal(300000, 11));
    const std::uint64_t guardado = h.primeiro();
    ASSERT_GT(guardado, 4096u * 64);
    cache.prepararCanal(h, 0, 1000, 0);
    const auto& e = cache.entradas[0];
    // Aparados em grupos inteiros de 64 blocos, que seguem alinhados ao primeiro bloco.
    const std::uint64_t mortos = guardado / 64 / 64 * 64;
    EXPECT_EQ(e.inicio, 64 * mortos);
    EXPECT_EQ(e.blocos.size(), antes - mortos);
    EXPECT_EQ(e.grupos[0].size(), e.blocos.size() / 8);
    EXPECT_EQ(e.grupos[1].size(), e.blocos.size() / 64);

    // Os blocos que ficaram continuam valendo para os índices deles (longe da ponta,
    // onde o filtro ainda tem as margens).
    const std::uint64_t k = (guardado - e.inicio) / 64 + 10;
    std::vector<float> f;
    nucleo::copiarFiltrado(h, h.trechos().back(), 0, 159, e.inicio + 64 * k, e.inicio + 64 * k + 64, f);
    ASSERT_EQ(f.size(), 64u);
    const auto [mn, mx] = std::minmax_element(f.begin(), f.end());
    EXPECT_EQ(e.blocos[k].first, *mn);
    EXPECT_EQ(e.blocos[k].second, *mx);

    // Tudo o que estava no cache saiu do anel: a entrada recomeça no primeiro guardado.
    acrescentar(h, sinal(1u << 20, 13));
    cache.prepararCanal(h, 0, 1000, 0);
    EXPECT_EQ(cache.entradas[0].inicio, h.primeiro());
    EXPECT_TRUE(cache.entradas[0].blocos.empty());
}
