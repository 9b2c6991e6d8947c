#include "nucleo/historico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

using nucleo::AjustesAquisicao;
using nucleo::Historico;
using nucleo::MinMaxCodigo;

namespace {

void esperarMinMax(const MinMaxCodigo& obtido, const MinMaxCodigo& esperado) {
    EXPECT_EQ(obtido.minimo, esperado.minimo);
    EXPECT_EQ(obtido.maximo, esperado.maximo);
}

// Histórico sob teste e a cópia de tudo que foi acrescentado, para conferir.
struct Espelho {
    Historico h;
    std::vector<std::uint8_t> tudo[Historico::canais];
    std::mt19937 gerador{12345};

    explicit Espelho(unsigned bits) : h(bits) {}

    void trecho(double taxa = 1000.0, double instante = 0.0, int motivo = 0) {
        h.novoTrecho(taxa, instante, motivo, AjustesAquisicao{});
    }

    // Acrescenta n amostras; a função dá o código da amostra absoluta i do canal c.
    template <class F>
    void acrescentar(std::uint64_t n, F codigo) {
        std::vector<std::uint8_t> blocos[Historico::canais];
        const std::uint64_t base = h.fim();
        for (int c = 0; c < Historico::canais; ++c) {
            for (std::uint64_t k = 0; k < n; ++k) blocos[c].push_back(codigo(c, base + k));
            tudo[c].insert(tudo[c].end(), blocos[c].begin(), blocos[c].end());
        }
        h.acrescentar({blocos[0].data(), blocos[1].data(), blocos[2].data(), blocos[3].data()}, n);
    }

    void acrescentarAleatorio(std::uint64_t n) {
        std::uniform_int_distribution<int> d(0, 255);
        acrescentar(n, [&](int, std::uint64_t) { return static_cast<std::uint8_t>(d(gerador)); });
    }

    // Só os canais da máscara levam códigos (1..255); os outros vão como ponteiro nulo.
    void acrescentarLigados(std::uint64_t n, int ligados) {
        std::uniform_int_distribution<int> d(1, 255);
        std::vector<std::uint8_t> blocos[Historico::canais];
        std::array<const std::uint8_t*, Historico::canais> ponteiros{};
        for (int c = 0; c < Historico::canais; ++c) {
            const bool ligado = (ligados >> c) & 1;
            for (std::uint64_t k = 0; k < n; ++k) blocos[c].push_back(ligado ? static_cast<std::uint8_t>(d(gerador)) : 0);
            tudo[c].insert(tudo[c].end(), blocos[c].begin(), blocos[c].end());
            if (ligado) ponteiros[static_cast<std::size_t>(c)] = blocos[c].data();
        }
        h.acrescentar(ponteiros, n);
    }

    void conferirMinMax(std::uint64_t passo, std::uint64_t largura) const {
        for (std::uint64_t de = h.primeiro() / 2; de < h.fim() + 10; de += passo)
            for (int c = 0; c < Historico::canais; ++c)
                esperarMinMax(h.minMax(c, de, de + largura), minMaxEsperado(c, de, de + largura));
    }

    // n janelas sorteadas, até `margem` amostras fora do guardado de cada lado, canal a canal.
    void conferirJanelasSorteadas(int n, std::uint64_t margem) {
        std::uniform_int_distribution<std::uint64_t> d(h.primeiro() - margem, h.fim() + margem);
        for (int k = 0; k < n; ++k) {
            std::uint64_t de = d(gerador), ate = d(gerador);
            if (de > ate) std::swap(de, ate);
            const int c = k % 4;
            const MinMaxCodigo obtido = h.minMax(c, de, ate), esperado = minMaxEsperado(c, de, ate);
            ASSERT_EQ(obtido.minimo, esperado.minimo) << c << " [" << de << ", " << ate << ")";
            ASSERT_EQ(obtido.maximo, esperado.maximo) << c << " [" << de << ", " << ate << ")";
        }
    }

    MinMaxCodigo minMaxEsperado(int c, std::uint64_t de, std::uint64_t ate) const {
        MinMaxCodigo mm;
        for (std::uint64_t i = std::max(de, h.primeiro()); i < std::min(ate, h.fim()); ++i) {
            mm.minimo = std::min(mm.minimo, tudo[c][i]);
            mm.maximo = std::max(mm.maximo, tudo[c][i]);
        }
        return mm;
    }

    // Tudo o que o histórico diz guardar confere com o que entrou.
    void conferirGuardado() const {
        std::vector<std::uint8_t> v;
        for (int c = 0; c < Historico::canais; ++c) {
            h.copiarCanal(c, 0, h.fim() + 100, v);
            ASSERT_EQ(v.size(), h.fim() - h.primeiro());
            ASSERT_TRUE(std::equal(v.begin(), v.end(), tudo[c].begin() + static_cast<long>(h.primeiro())))
                << "canal " << c;
        }
    }
};

TEST(Historico, NovoComecaVazio) {
    Historico h(12);
    EXPECT_EQ(h.capacidade(), 4096u);
    EXPECT_EQ(h.mascara(), 4095u);
    EXPECT_EQ(h.primeiro(), 0u);
    EXPECT_EQ(h.fim(), 0u);
    EXPECT_TRUE(h.trechos().empty());
    EXPECT_EQ(h.limiteTrechos(), 6000u);
    esperarMinMax(h.minMax(0, 0, 100), MinMaxCodigo{});
}

TEST(Historico, SemTrechoNadaEntra) {
    Historico h(12);
    const std::uint8_t codigos[4] = {1, 2, 3, 4};
    h.acrescentar({codigos, codigos, codigos, codigos}, 4);
    EXPECT_EQ(h.fim(), 0u);
}

TEST(Historico, AnelDaVoltaDescartandoBlocosInteiros) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(5000);
    EXPECT_EQ(e.h.primeiro(), 1024u);  // 5120 - 4096
    EXPECT_EQ(e.h.fim(), 5000u);
    e.conferirGuardado();
    // Muitas voltas em pedaços de tamanhos variados.
    for (std::uint64_t n : {1u, 255u, 256u, 257u, 4095u, 4096u, 9000u, 3u}) {
        e.acrescentarAleatorio(n);
        EXPECT_LE(e.h.fim() - e.h.primeiro(), e.h.capacidade());
        EXPECT_EQ(e.h.primeiro() % 256, 0u);
        e.conferirGuardado();
    }
}

TEST(Historico, CanalNuloGravaZeros) {
    Historico h(12);
    h.novoTrecho(1000.0, 0.0, 0, AjustesAquisicao{});
    const std::vector<std::uint8_t> a(300, 77);
    h.acrescentar({a.data(), nullptr, a.data(), nullptr}, 300);
    std::vector<std::uint8_t> v;
    h.copiarCanal(1, 0, 300, v);
    EXPECT_EQ(v, std::vector<std::uint8_t>(300, 0));
    esperarMinMax(h.minMax(1, 0, 300), {0, 0});
    esperarMinMax(h.minMax(2, 0, 300), {77, 77});
}

// Canais que nunca tiveram códigos não são escritos; ligados e desligados no meio de um
// bloco, com o anel dando a volta e aumentando, as respostas são as dos zeros gravados.
TEST(Historico, CanaisDesligadosLigadosNoMeioDoBloco) {
    Espelho e(12);
    e.trecho();
    e.acrescentarLigados(300, 0b0001);
    e.acrescentarLigados(1000, 0b0101);  // CH3 liga no meio do segundo bloco
    e.conferirGuardado();
    e.conferirMinMax(97, 300);
    e.acrescentarLigados(5000, 0b0100);  // CH1 desliga com o anel dando a volta
    e.conferirGuardado();
    e.conferirMinMax(89, 700);
    ASSERT_TRUE(e.h.aumentar(13));
    e.acrescentarLigados(3333, 0b1000);
    e.conferirGuardado();
    e.conferirMinMax(131, 900);
    for (int c = 0; c < Historico::canais; ++c) EXPECT_NE(e.h.anel(c), nullptr);
    EXPECT_EQ(e.h.anel(1)[e.h.fim() & e.h.mascara()], 0);
}

TEST(Historico, ResumoDoBlocoReaproveitadoComecaDeNovo) {
    // O anel dá a volta: o bloco reescrito não pode guardar o resumo antigo.
    Espelho e(12);
    e.trecho();
    e.acrescentar(4096, [](int, std::uint64_t) { return std::uint8_t{200}; });
    e.acrescentar(250, [](int, std::uint64_t) { return std::uint8_t{20}; });
    e.acrescentar(300, [](int, std::uint64_t i) { return static_cast<std::uint8_t>(10 + i % 7); });
    // 4346..4645: 6 amostras, um bloco inteiro (4352..4607) e 38 amostras.
    esperarMinMax(e.h.minMax(0, 4352, 4608), {10, 16});
    esperarMinMax(e.h.minMax(0, 4096, 4608), {10, 20});
    esperarMinMax(e.h.minMax(0, 4608, 4646), e.minMaxEsperado(0, 4608, 4646));
    e.conferirGuardado();
}

TEST(Historico, MinMaxComPontaIsoladaNasBordasDosBlocos) {
    Espelho e(12);
    e.trecho();
    e.acrescentar(4096 + 2000, [](int c, std::uint64_t i) {
        if (i == 4096 + 255) return std::uint8_t{250};  // última do bloco
        if (i == 4096 + 256) return std::uint8_t{3};    // primeira do seguinte
        if (i == 4096 + 1023 && c == 2) return std::uint8_t{0};
        return static_cast<std::uint8_t>(100 + c);
    });
    const std::uint64_t b = 4096;
    struct Caso {
        std::uint64_t de, ate;
        MinMaxCodigo esperado;
    };
    const Caso casos[] = {
        {b, b + 256, {100, 250}},     {b + 256, b + 512, {3, 100}}, {b, b + 255, {100, 100}},
        {b + 1, b + 256, {100, 250}}, {b + 255, b + 257, {3, 250}}, {b + 257, b + 1024, {100, 100}},
        {b, b + 2000, {3, 250}},      {b + 10, b + 20, {100, 100}}, {b + 255, b + 256, {250, 250}},
        {b + 256, b + 256, {255, 0}}, {0, b + 255, {100, 100}},     {b + 300, b + 100, {255, 0}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "[" << k.de << ", " << k.ate << ")");
        esperarMinMax(e.h.minMax(0, k.de, k.ate), k.esperado);
    }
    esperarMinMax(e.h.minMax(2, b + 1000, b + 1030), {0, 102});
    esperarMinMax(e.h.minMax(2, b, b + 1023), {3, 250});
}

TEST(Historico, MinMaxEmTrechosSorteadosConfereComVarredura) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(3000);
    e.acrescentar(7001, [&](int, std::uint64_t i) {  // quase constante, com pontas raras
        return static_cast<std::uint8_t>(i % 997 == 0 ? 255 : i % 613 == 0 ? 1 : 128);
    });
    e.conferirJanelasSorteadas(3000, 300);
}

// Plano em 128 com um pico e um vale só, acrescentado em pedaços sorteados (códigos soltos,
// grupos e blocos pela metade): em qualquer janela, o menor e o maior dizem exatamente se o
// vale e o pico estão dentro. As posições caem nas bordas dos grupos, dos blocos e do anel.
TEST(Historico, MinMaxDeUmPicoEUmValeEmQualquerJanela) {
    struct Caso {
        std::uint64_t pico, vale;
        bool aumentar;
    };
    const Caso casos[] = {{8191, 8192, false},      {6144 + 63, 6144 + 64, false}, {6144 + 255, 6144 + 256, true},
                          {7000, 8192 + 511, false}, {6001, 6191, true},            {6146, 6145, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "pico " << k.pico << " vale " << k.vale);
        Espelho e(12);
        e.trecho();
        std::uniform_int_distribution<std::uint64_t> pedaco(1, 700);
        const auto codigo = [&](int, std::uint64_t i) {
            return static_cast<std::uint8_t>(i == k.pico ? 250 : i == k.vale ? 3 : 128);
        };
        while (e.h.fim() < 8192 + 1000) {
            if (k.aumentar && e.h.fim() >= 4600 && e.h.capacidade() == 4096) {
                ASSERT_TRUE(e.h.aumentar(13));
            }
            e.acrescentar(pedaco(e.gerador), codigo);
        }
        e.conferirJanelasSorteadas(4000, 100);
    }
}

TEST(Historico, CopiarCanalRecortaAoGuardado) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(6000);  // guarda 2048..5999, passando pela volta do anel
    std::vector<std::uint8_t> v{1, 2, 3};
    e.h.copiarCanal(1, 0, 2048, v);
    EXPECT_TRUE(v.empty());
    e.h.copiarCanal(1, 4000, 4200, v);
    EXPECT_TRUE(std::equal(v.begin(), v.end(), e.tudo[1].begin() + 4000));
    EXPECT_EQ(v.size(), 200u);
    e.h.copiarCanal(3, 1000, 2100, v);
    ASSERT_EQ(v.size(), 52u);
    EXPECT_TRUE(std::equal(v.begin(), v.end(), e.tudo[3].begin() + 2048));
    e.h.copiarCanal(3, 6000, 7000, v);
    EXPECT_TRUE(v.empty());
    e.h.copiarCanal(4, 2048, 3000, v);  // canal inexistente
    EXPECT_TRUE(v.empty());
    esperarMinMax(e.h.minMax(-1, 2048, 3000), MinMaxCodigo{});
}

// Em pedaços, pela volta do anel, o mesmo que a cópia de uma vez; o que não está
// guardado não acrescenta nada.
TEST(Historico, AcrescentarCanalEmPedacosPelaVoltaDoAnel) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(6000);  // guarda 2048..5999; o anel dá a volta em 4096
    std::vector<std::uint8_t> v{9};
    for (std::uint64_t de = 3000; de < 5000; de += 700) {
        e.h.acrescentarCanal(2, de, std::min<std::uint64_t>(de + 700, 5000), v);
    }
    ASSERT_EQ(v.size(), 2001u);
    EXPECT_EQ(v[0], 9);
    EXPECT_TRUE(std::equal(v.begin() + 1, v.end(), e.tudo[2].begin() + 3000));
    e.h.acrescentarCanal(2, 0, 2000, v);
    e.h.acrescentarCanal(2, 6000, 9000, v);
    e.h.acrescentarCanal(5, 3000, 3100, v);
    EXPECT_EQ(v.size(), 2001u);
}

TEST(Historico, TrechosSemAmostrasEntreSiFicamUm) {
    Historico h(12);
    h.novoTrecho(1000.0, 1.0, 0, AjustesAquisicao{});
    AjustesAquisicao outros;
    outros.baseTempo = 20;
    h.novoTrecho(2000.0, 2.0, 1, outros);
    ASSERT_EQ(h.trechos().size(), 1u);
    EXPECT_EQ(h.trechos().back().taxa, 2000.0);
    EXPECT_EQ(h.trechos().back().motivo, 1);
    EXPECT_EQ(h.trechos().back().ajustes, outros);
}

TEST(Historico, LimiteDeTrechosLevaAsAmostrasDoMaisVelho) {
    Espelho e(12);
    e.h.definirLimiteTrechos(3);
    for (int t = 0; t < 4; ++t) {
        e.trecho(1000.0, t, t == 0 ? 0 : 1);
        e.acrescentarAleatorio(100);
        EXPECT_LE(e.h.trechos().size(), 3u);
    }
    ASSERT_EQ(e.h.trechos().size(), 3u);
    EXPECT_EQ(e.h.trechos().front().primeiro, 100u);
    EXPECT_EQ(e.h.primeiro(), 100u);
    EXPECT_EQ(e.h.trechoDe(99), nullptr);
    e.conferirGuardado();
    // Limite zero ainda deixa o trecho em que se escreve.
    e.h.definirLimiteTrechos(0);
    e.acrescentarAleatorio(10);
    ASSERT_EQ(e.h.trechos().size(), 1u);
    EXPECT_EQ(e.h.primeiro(), 300u);
    EXPECT_EQ(e.h.trechos().back().fim, 410u);
}

TEST(Historico, TrechoDeUmIndice) {
    Espelho e(12);
    for (int t = 0; t < 5; ++t) {
        e.trecho(1000.0 * (t + 1));
        e.acrescentarAleatorio(1000);
    }
    // Guarda 1024..4999; os trechos começam em 0, 1000, ..., 4000.
    EXPECT_EQ(e.h.trechoDe(1023), nullptr);
    ASSERT_NE(e.h.trechoDe(1024), nullptr);
    EXPECT_EQ(e.h.trechoDe(1024)->primeiro, 1000u);
    EXPECT_EQ(e.h.trechoDe(1999)->primeiro, 1000u);
    EXPECT_EQ(e.h.trechoDe(2000)->primeiro, 2000u);
    EXPECT_EQ(e.h.trechoDe(4999)->primeiro, 4000u);
    EXPECT_EQ(e.h.trechoDe(5000), &e.h.trechos().back());
    EXPECT_EQ(e.h.trechoDe(5001), nullptr);
    EXPECT_EQ(e.h.trechoDe(3500)->taxa, 4000.0);
    EXPECT_EQ(e.h.trechos().front().primeiro, 1000u);  // o trecho 0..999 saiu
    Historico vazio(12);
    EXPECT_EQ(vazio.trechoDe(0), nullptr);
}

TEST(Historico, TempoDoTrecho) {
    nucleo::TrechoHist t;
    t.primeiro = 1000;
    t.taxa = 500.0;
    t.instante = 10.0;
    EXPECT_DOUBLE_EQ(t.tempoAbsoluto(2000), 12.0);
    EXPECT_DOUBLE_EQ(t.tempoRelativo(750), -0.5);
}

TEST(Historico, RecomecarContinuaORelogio) {
    Espelho e(12);
    e.trecho(500.0, 50.0, 0);
    e.acrescentarAleatorio(1000);
    AjustesAquisicao ajustes;
    ajustes.canais[2].ligado = 1;
    e.h.novoTrecho(1000.0, 100.0, 1, ajustes);
    e.acrescentar(2000, [](int, std::uint64_t) { return std::uint8_t{9}; });
    e.h.recomecar();
    ASSERT_EQ(e.h.trechos().size(), 1u);
    const nucleo::TrechoHist& t = e.h.trechos().front();
    EXPECT_EQ(t.primeiro, 3000u);
    EXPECT_EQ(t.fim, 3000u);
    EXPECT_DOUBLE_EQ(t.instante, 102.0);
    EXPECT_EQ(t.motivo, 0);
    EXPECT_EQ(t.taxa, 1000.0);
    EXPECT_EQ(t.ajustes, ajustes);
    EXPECT_EQ(e.h.primeiro(), 3000u);
    EXPECT_EQ(e.h.fim(), 3000u);
    esperarMinMax(e.h.minMax(0, 0, 3000), MinMaxCodigo{});
    // Continua do mesmo índice; o bloco em andamento não traz códigos antigos.
    e.acrescentar(100, [](int, std::uint64_t) { return std::uint8_t{50}; });
    esperarMinMax(e.h.minMax(0, 0, 4000), {50, 50});
    e.conferirGuardado();
}

TEST(Historico, LimparEsqueceTudoSemVoltarOIndice) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(700);
    e.h.limpar();
    EXPECT_EQ(e.h.primeiro(), 700u);
    EXPECT_EQ(e.h.fim(), 700u);
    EXPECT_TRUE(e.h.trechos().empty());
    e.h.recomecar();  // sem trechos é o mesmo que limpar
    EXPECT_TRUE(e.h.trechos().empty());
    e.acrescentarAleatorio(10);  // sem trecho: descartado
    EXPECT_EQ(e.h.fim(), 700u);
}

TEST(Historico, AumentarComTrechosEAnelDandoAVolta) {
    Espelho e(12);
    e.trecho(1000.0, 0.0, 0);
    e.acrescentarAleatorio(3000);
    e.trecho(2000.0, 5.0, 1);
    e.acrescentarAleatorio(2777);  // guarda 1792..5776, o limite entre trechos no meio
    const auto trechosAntes = e.h.trechos();
    ASSERT_EQ(e.h.primeiro(), 1792u);
    ASSERT_TRUE(e.h.aumentar(13));
    EXPECT_EQ(e.h.capacidade(), 8192u);
    EXPECT_EQ(e.h.primeiro(), 1792u);
    EXPECT_EQ(e.h.fim(), 5777u);
    ASSERT_EQ(e.h.trechos().size(), trechosAntes.size());
    EXPECT_EQ(e.h.trechos().front().fim, 3000u);
    e.conferirGuardado();
    for (std::uint64_t de = 1700; de < 5800; de += 97)
        for (int c = 0; c < 4; ++c) esperarMinMax(e.h.minMax(c, de, de + 900), e.minMaxEsperado(c, de, de + 900));
    // Segue acrescentando no bloco que estava pela metade e descartando na capacidade nova.
    e.acrescentarAleatorio(5300);
    EXPECT_EQ(e.h.primeiro(), 3072u);  // 11264 - 8192
    ASSERT_EQ(e.h.trechos().size(), 1u);
    EXPECT_EQ(e.h.trechos().front().primeiro, 3000u);
    e.conferirGuardado();
    for (std::uint64_t de = 2700; de < 10800; de += 131)
        for (int c = 0; c < 4; ++c) esperarMinMax(e.h.minMax(c, de, de + 700), e.minMaxEsperado(c, de, de + 700));
}

TEST(Historico, AumentarSemPrecisarOuSemMemoria) {
    Espelho e(13);
    e.trecho();
    e.acrescentarAleatorio(9000);
    EXPECT_TRUE(e.h.aumentar(12));
    EXPECT_TRUE(e.h.aumentar(13));
    EXPECT_EQ(e.h.capacidade(), 8192u);
    EXPECT_FALSE(e.h.aumentar(Historico::bitsMaximos + 1));
    EXPECT_EQ(e.h.capacidade(), 8192u);
    e.conferirGuardado();
    e.acrescentarAleatorio(3000);
    e.conferirGuardado();
}

}  // namespace

namespace {

// Tocar as páginas no meio do uso não muda nada do que o histórico guarda nem dos resumos.
TEST(Historico, TocarPaginasGuardaOQueHavia) {
    Espelho e(12);
    e.trecho();
    e.acrescentarAleatorio(5000);
    e.h.tocarPaginas();
    e.conferirGuardado();
    e.conferirMinMax(97, 700);
    e.acrescentarAleatorio(3000);
    e.conferirGuardado();
}

}  // namespace
