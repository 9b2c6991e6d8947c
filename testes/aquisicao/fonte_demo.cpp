#include "aquisicao/fonte_demo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using aquisicao::Canais;
using aquisicao::Demo;
using aquisicao::ResultadoLeitura;
using nucleo::AjustesAquisicao;

namespace {

// Demonstração com relógio em milissegundos inteiros (segundos exatos).
struct DemoComRelogio {
    long long ms = 0;
    Demo demo{[this] { return static_cast<double>(ms) / 1000.0; }};
    Canais canais;

    ResultadoLeitura ler() { return demo.ler(canais); }
};

AjustesAquisicao canal0(int baseTempo, int modoRapido = 0) {
    AjustesAquisicao a;
    a.canais[0].ligado = 1;
    a.baseTempo = baseTempo;
    a.modoRapido = modoRapido;
    return a;
}

// Modo bloco disparado na borda de descida dos dentes da roda fônica (CH2: 4,9 V
// caindo a 0,2 V, uns 420 dentes por segundo); a 2 V/div o dente fica 7 códigos abaixo.
constexpr int nivelDoDente = 131;

AjustesAquisicao blocoNoDente(int baseTempo = 16, int pre = 50) {
    AjustesAquisicao a = canal0(baseTempo, 1);
    a.canais[1].ligado = 1;
    a.canais[1].vdiv = 9;
    a.fonteDisparo = 1;
    a.nivelDisparo = nivelDoDente;
    a.bordaDescida = 1;
    a.preDisparo = pre;
    return a;
}

bool aplicar(Demo& d, const AjustesAquisicao& a, double& taxa) {
    std::string erro;
    const bool ok = d.aplicar(a, taxa, erro);
    EXPECT_TRUE(ok) << erro;
    return ok;
}

}  // namespace

TEST(FonteDemo, TaxaPelaBaseDeTempoModoECanais) {
    struct Caso {
        int baseTempo, modoRapido, ligados;
        double taxa;
    };
    const Caso casos[] = {
        {21, 0, 1, 12500.0},   // 20 ms/div, rolagem: 250 amostras por divisão
        {16, 0, 1, 500000.0},  // 500 us/div
        {0, 1, 1, 1e9},        // 2 ns/div, bloco, um canal
        {0, 1, 2, 5e8},
        {0, 1, 3, 2.5e8},
        {0, 1, 4, 2.5e8},
        {16, 1, 1, 500000.0},
        {10, 1, 1, 62.5e6},  // 5 us/div: divisor floor(2,5) = 2
        {13, 1, 1, 5e6},     // 50 us/div: 250 por divisão
        {99, 0, 1, 0.25},    // passo fora da faixa fica no último (1000 s/div)
    };
    for (const Caso& c : casos) {
        Demo d;
        AjustesAquisicao a = canal0(c.baseTempo, c.modoRapido);
        for (int k = 0; k < c.ligados; ++k) a.canais[static_cast<std::size_t>(k)].ligado = 1;
        double taxa = 0.0;
        aplicar(d, a, taxa);
        EXPECT_DOUBLE_EQ(taxa, c.taxa) << "base " << c.baseTempo << " modo " << c.modoRapido << " canais " << c.ligados;
    }
}

TEST(FonteDemo, SemCanalLigadoRecusaENadaMuda) {
    DemoComRelogio d;
    double taxa = 0.0;
    aplicar(d.demo, canal0(21), taxa);
    std::string erro;
    double outra = -1.0;
    EXPECT_FALSE(d.demo.aplicar(AjustesAquisicao{}, outra, erro));
    EXPECT_EQ(erro, "Ligue pelo menos um canal");
    EXPECT_EQ(outra, -1.0);
    EXPECT_EQ(d.demo.taxaAtual(), 12500.0);
    d.ms = 100;
    EXPECT_EQ(d.ler().amostras, 1250);  // segue nos ajustes de antes
}

TEST(FonteDemo, RolagemEntregaEmTempoRealEAlcancaAtraso) {
    DemoComRelogio d;
    double taxa = 0.0;
    aplicar(d.demo, canal0(21), taxa);
    EXPECT_EQ(d.ler().status, aquisicao::leituraVazia);
    long long total = 0;
    for (d.ms = 1; d.ms <= 1000; ++d.ms) {
        const ResultadoLeitura r = d.ler();
        if (r.status == aquisicao::leituraContinua) {
            total += r.amostras;
            for (const auto& v : d.canais) ASSERT_GE(v.size(), static_cast<std::size_t>(r.amostras));
        } else {
            ASSERT_EQ(r.status, aquisicao::leituraVazia);
        }
    }
    EXPECT_EQ(total, 12500);

    // A 2 ns/div cada leitura para em 65.536 e o resto vem nas seguintes.
    aplicar(d.demo, canal0(0), taxa);
    d.ms += 1;
    EXPECT_EQ(d.ler().amostras, Demo::maximoPorLeitura);
    EXPECT_EQ(d.ler().amostras, Demo::maximoPorLeitura);
}

TEST(FonteDemo, ReaplicarRecomecaAContagemMasNaoOVeiculo) {
    DemoComRelogio d;
    double taxa = 0.0;
    aplicar(d.demo, canal0(21), taxa);
    d.ms = 400;
    EXPECT_EQ(d.ler().amostras, 5000);
    const double simulado = d.demo.simulador().tempo;
    EXPECT_NEAR(simulado, 0.4, 1e-9);
    aplicar(d.demo, canal0(21), taxa);
    EXPECT_EQ(d.ler().status, aquisicao::leituraVazia);
    EXPECT_EQ(d.demo.simulador().tempo, simulado);
    d.ms = 500;
    EXPECT_NEAR(d.ler().amostras, 1250, 1);
    EXPECT_NEAR(d.demo.simulador().tempo, 0.5, 1e-4);
}

TEST(FonteDemo, EtapaForaDeZeroACincoViraCinco) {
    Demo d;
    for (const auto& [dada, guardada] : {std::pair{3, 3}, {0, 0}, {5, 5}, {7, 5}, {-1, 5}}) {
        d.definirEtapa(dada);
        EXPECT_EQ(d.simulador().etapa, guardada) << dada;
    }
}

TEST(FonteDemo, ConversaoLimitaVdivECodigosERoteiaPeloMapa) {
    // Índice de V/div 15 converte como 11: mesma sequência de códigos.
    DemoComRelogio a, b;
    double taxa = 0.0;
    AjustesAquisicao ajA = canal0(21), ajB = canal0(21);
    ajA.canais[0].vdiv = 15;
    ajB.canais[0].vdiv = 11;
    aplicar(a.demo, ajA, taxa);
    aplicar(b.demo, ajB, taxa);
    a.ms = b.ms = 200;
    ASSERT_EQ(a.ler().amostras, 2500);
    ASSERT_EQ(b.ler().amostras, 2500);
    EXPECT_EQ(a.canais[0], b.canais[0]);

    // Zero muito acima ou abaixo: tudo 255 ou 0.
    DemoComRelogio c;
    AjustesAquisicao aj = canal0(21);
    aj.canais[0].zero = 1000;
    aj.canais[1].zero = -1000;
    aplicar(c.demo, aj, taxa);
    c.ms = 200;
    ASSERT_EQ(c.ler().amostras, 2500);
    for (std::uint8_t x : c.canais[0]) ASSERT_EQ(x, 255);
    for (std::uint8_t x : c.canais[1]) ASSERT_EQ(x, 0);

    // Mapa 0: os quatro canais mostram a saída 0 (o seno), só o ruído muda.
    DemoComRelogio m;
    aj = canal0(21);
    aj.mapaDemo = 0;
    aplicar(m.demo, aj, taxa);
    m.ms = 200;
    ASSERT_EQ(m.ler().amostras, 2500);
    int menor = 255, maior = 0;
    for (std::size_t i = 0; i < 2500; ++i) {
        menor = std::min<int>(menor, m.canais[0][i]);
        maior = std::max<int>(maior, m.canais[0][i]);
        for (std::size_t c2 = 1; c2 < 4; ++c2) ASSERT_LE(std::abs(m.canais[c2][i] - m.canais[0][i]), 2) << i;
    }
    EXPECT_GT(maior - menor, 30);  // 3 V de amplitude a 0,157 V por código
}

// O cruzamento do nível na amostra k do canal do disparo (descida).
::testing::AssertionResult cruzamentoEm(const std::vector<std::uint8_t>& v, std::size_t k) {
    if (v[k - 1] > nivelDoDente && v[k] <= nivelDoDente) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "códigos " << int(v[k - 1]) << " e " << int(v[k]) << " em " << k;
}

TEST(FonteDemo, BlocoDisparadoPoeOCruzamentoNoPreDisparo) {
    struct Caso {
        int baseTempo, pre, amostras, k, fotos;
    };
    const Caso casos[] = {
        {16, 50, 4096, 2048, 0}, {16, 0, 4096, 1, 0}, {13, 0, 4096, 1, 0}, {13, 50, 4096, 2048, 0},
        {13, 25, 4096, 1024, 0},
        {13, 50, 100, 256, 0},  // menos de 512 amostras: o bloco tem 512
        // Com limite de blocos por segundo a busca fica para trás e salta para perto de agora.
        {16, 50, 4096, 2048, 10}, {16, 50, 4096, 2048, 5}, {16, 50, 4096, 2048, 2}, {13, 25, 4096, 1024, 5},
    };
    for (const Caso& c : casos) {
        DemoComRelogio d;
        double taxa = 0.0;
        AjustesAquisicao a = blocoNoDente(c.baseTempo, c.pre);
        a.amostras = c.amostras;
        a.fotosPorSegundo = c.fotos;
        aplicar(d.demo, a, taxa);
        int blocos = 0;
        for (d.ms = 1; d.ms <= 12000 && blocos < 20; ++d.ms) {
            const ResultadoLeitura r = d.ler();
            if (r.status != aquisicao::leituraBloco) continue;
            ++blocos;
            const std::size_t n = static_cast<std::size_t>(std::max(c.amostras, 512));
            ASSERT_EQ(static_cast<std::size_t>(r.amostras), n);
            ASSERT_EQ(d.canais[1].size(), n);
            EXPECT_TRUE(cruzamentoEm(d.canais[1], static_cast<std::size_t>(c.k)))
                << "base " << c.baseTempo << " pré " << c.pre << " limite " << c.fotos << " bloco " << blocos;
        }
        EXPECT_EQ(blocos, 20) << c.baseTempo << " " << c.pre << " " << c.fotos;
    }
}

TEST(FonteDemo, BlocoEnormeSaiEmVariasLeiturasComTrabalhoLimitado) {
    // Os ajustes mais pesados: o maior bloco (o de um anel), sem limite de blocos por
    // segundo, na taxa mais alta; o relógio anda 50 ms por leitura, como um laço ocupado.
    DemoComRelogio d;
    double taxa = 0.0;
    AjustesAquisicao a = blocoNoDente(0, 50);
    a.amostras = 2147483647;
    a.fotosPorSegundo = 2147483647;
    aplicar(d.demo, a, taxa);
    ASSERT_EQ(taxa, 5e8);
    const std::size_t n = static_cast<std::size_t>(nucleo::amostrasPorAnel);
    int leituras = 0;
    for (d.ms = 50; leituras < 200; d.ms += 50) {
        const ResultadoLeitura r = d.ler();
        ++leituras;
        ASSERT_LE(d.demo.passosDaUltimaLeitura(), Demo::passosPorLeitura) << "leitura " << leituras;
        if (r.status == aquisicao::leituraVazia) continue;
        ASSERT_EQ(r.status, aquisicao::leituraBloco);
        ASSERT_EQ(static_cast<std::size_t>(r.amostras), n);
        EXPECT_TRUE(cruzamentoEm(d.canais[1], n / 2));
        break;
    }
    // Refazer até o começo e sintetizar o bloco custa bem mais que uma leitura.
    EXPECT_GT(leituras, 10);
    EXPECT_LT(leituras, 200);
}

// Blocos entregues em `segundos` de relógio, uma leitura por milissegundo.
int contarBlocos(const AjustesAquisicao& a, int segundos) {
    DemoComRelogio d;
    double taxa = 0.0;
    aplicar(d.demo, a, taxa);
    int blocos = 0;
    for (d.ms = 1; d.ms <= 1000LL * segundos; ++d.ms) {
        const ResultadoLeitura r = d.ler();
        EXPECT_NE(r.status, aquisicao::leituraContinua);
        if (r.status == aquisicao::leituraBloco) ++blocos;
    }
    return blocos;
}

TEST(FonteDemo, AutoSemDisparoDaUmBlocoACadaDecimoENormalNenhum) {
    AjustesAquisicao a = blocoNoDente();
    a.bordaDescida = 0;
    a.nivelDisparo = 300;  // nenhum código chega lá
    const int autoBlocos = contarBlocos(a, 2);
    EXPECT_GE(autoBlocos, 17);
    EXPECT_LE(autoBlocos, 20);
    a.disparoNormal = 1;
    EXPECT_EQ(contarBlocos(a, 2), 0);
}

TEST(FonteDemo, LimiteDeBlocosPorSegundo) {
    // Uns 420 dentes por segundo: o limite é que segura.
    AjustesAquisicao a = blocoNoDente();
    a.amostras = 512;
    const int livres = contarBlocos(a, 1);
    EXPECT_GE(livres, 100);
    EXPECT_LE(livres, 115);
    a.fotosPorSegundo = 10;
    const int limitados = contarBlocos(a, 1);
    EXPECT_GE(limitados, 9);
    EXPECT_LE(limitados, 10);
}
