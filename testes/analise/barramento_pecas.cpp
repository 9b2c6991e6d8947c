#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_bits_can.h"
#include "analise/medidas/barramento_linha.h"
#include "analise/medidas/barramento_somas.h"
#include "analise/medidas/barramento_taxa.h"
#include "analise/medidas/barramento_uart.h"
#include "testes/analise/barramento_sinal.h"

using nucleo::LinhaDigital;

namespace {

std::vector<std::uint8_t> codigosComEspalhamento(int baixo, int alto) {
    std::vector<std::uint8_t> v;
    for (int i = 0; i < 100; ++i) v.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? baixo : alto));
    return v;
}

TEST(PercentilDoHistograma, MenorCodigoQuePassaDoAlvo) {
    nucleo::HistogramaCodigos h{};
    h[10] = 5;
    h[20] = 5;
    struct Caso {
        double fracao;
        int codigo;
    };
    // Alvo floor(10 x fracao): 0,5 dá 5, e o código 10 acumula só 5 (não passa).
    for (const Caso c : {Caso{0.0, 10}, {0.49, 10}, {0.5, 20}, {0.99, 20}, {1.0, 255}}) {
        SCOPED_TRACE(c.fracao);
        EXPECT_EQ(nucleo::percentilDoHistograma(h, 10, c.fracao), c.codigo);
    }
}

TEST(LinhaDosCodigos, EspalhamentoAbaixoDe8EhLinhaPlanaELimiaresTruncam) {
    EXPECT_FALSE(nucleo::linhaDosCodigos(codigosComEspalhamento(100, 107), 0.005, 0.995));
    const auto linha = nucleo::linhaDosCodigos(codigosComEspalhamento(100, 108), 0.005, 0.995);
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->segmentos(), 100u);
    // d = 13 entre 10 e 23: limiares 10 + 5 e 10 + 7; um 17 levanta, um 15 derruba, 16 não mexe.
    const auto x =
        nucleo::linhaDosCodigos(std::vector<std::uint8_t>{10, 23, 10, 23, 16, 15, 16, 17, 10, 23}, 0.0, 0.99);
    ASSERT_TRUE(x);
    EXPECT_EQ(x->transicoes, (std::vector<std::uint64_t>{0, 1, 2, 3, 5, 7, 8, 9}));
}

// Os níveis saem dos percentis exatos do histograma inteiro, também onde um código em cada 16
// engana (período de 16, picos raros, dois níveis com degraus) e em tamanhos sem vetores
// inteiros no fim.
TEST(LinhaDosCodigos, NiveisDoHistogramaInteiroEmSinaisSorteados) {
    std::mt19937 g(35);
    const std::vector<std::function<std::uint8_t(std::size_t)>> sinais = {
        [&](std::size_t) { return static_cast<std::uint8_t>(g()); },
        [&](std::size_t i) { return static_cast<std::uint8_t>(i % 16 == 0 ? 220 : 20 + g() % 3); },
        [&](std::size_t i) { return static_cast<std::uint8_t>((i / 700) % 2 ? 200 + g() % 9 : 30 + g() % 9); },
        [&](std::size_t) { return static_cast<std::uint8_t>(g() % 1000 == 0 ? 255 : g() % 50 < 3 ? 0 : 128); },
        [&](std::size_t i) { return static_cast<std::uint8_t>(i * 7 % 251); },
    };
    for (std::size_t s = 0; s < sinais.size(); ++s)
        for (const std::size_t n : {1000u, 1024u, 4097u, 65'551u}) {
            std::vector<std::uint8_t> v(n);
            for (std::size_t i = 0; i < n; ++i) v[i] = sinais[s](i);
            for (const auto& [fb, fa] : {std::pair{0.02, 0.98}, std::pair{0.005, 0.995}, std::pair{0.0, 1.0}}) {
                const nucleo::HistogramaCodigos h = nucleo::histogramaDosCodigos(v);
                const int baixo = nucleo::percentilDoHistograma(h, n, fb);
                const int alto = nucleo::percentilDoHistograma(h, n, fa);
                const auto linha = nucleo::linhaDosCodigos(v, fb, fa);
                SCOPED_TRACE(testing::Message() << "sinal " << s << ", " << n << " códigos, " << fb);
                ASSERT_EQ(linha.has_value(), alto - baixo >= 8);
                if (!linha) continue;
                const int d = alto - baixo;
                const nucleo::LinhaDigital esperada(v, baixo + 4 * d / 10, baixo + 6 * d / 10);
                EXPECT_EQ(linha->transicoes, esperada.transicoes);
                EXPECT_EQ(linha->nivelInicial, esperada.nivelInicial);
            }
        }
}

TEST(LinhaDigital, HistereseEntreOsLimiares) {
    // Limiares 100 e 150: igual ao alto levanta, igual ao baixo derruba, o meio não mexe.
    const std::vector<std::uint8_t> c{0, 120, 149, 150, 120, 101, 100, 140, 149, 200, 101};
    const LinhaDigital l(c, 100, 150);
    EXPECT_FALSE(l.nivelInicial);
    EXPECT_EQ(l.transicoes, (std::vector<std::uint64_t>{0, 3, 6, 9}));
    EXPECT_EQ(l.total, c.size());
    // O primeiro código acima de (100 + 150) / 2 = 125 começa alto.
    EXPECT_TRUE(LinhaDigital(std::vector<std::uint8_t>{126, 101}, 100, 150).nivelInicial);
    EXPECT_FALSE(LinhaDigital(std::vector<std::uint8_t>{125, 200}, 100, 150).nivelInicial);
}

TEST(LinhaDigital, TransicoesIguaisEmBlocosLongos) {
    // A busca por blocos não pode pular uma borda perto da emenda de dois blocos.
    for (const std::size_t borda : {1u, 62u, 63u, 64u, 65u, 127u, 128u, 1000u}) {
        SCOPED_TRACE(borda);
        std::vector<std::uint8_t> c(1100, 200);
        for (std::size_t i = borda; i < c.size(); ++i) c[i] = 0;
        c[1099] = 200;
        const LinhaDigital l(c, 100, 150);
        EXPECT_EQ(l.transicoes, (std::vector<std::uint64_t>{0, borda, 1099}));
    }
}

TEST(LinhaDigital, NivelEmProximaDescidaEDuracoes) {
    // Segmentos: alto [0,10), baixo [10,25), alto [25,30), baixo [30,40).
    std::vector<std::uint8_t> c(40, 200);
    for (int i = 10; i < 25; ++i) c[static_cast<std::size_t>(i)] = 0;
    for (int i = 30; i < 40; ++i) c[static_cast<std::size_t>(i)] = 0;
    const LinhaDigital l(c, 100, 150);
    ASSERT_EQ(l.transicoes, (std::vector<std::uint64_t>{0, 10, 25, 30}));
    EXPECT_TRUE(l.nivelEm(-5.0));
    EXPECT_TRUE(l.nivelEm(9.99));
    EXPECT_FALSE(l.nivelEm(10.0));
    EXPECT_TRUE(l.nivelEm(29.5));
    EXPECT_FALSE(l.nivelEm(1e30));
    EXPECT_EQ(l.proximaDescida(-3.0), 1u);
    EXPECT_EQ(l.proximaDescida(10.0), 1u);
    EXPECT_EQ(l.proximaDescida(10.2), 3u);  // ceil(10,2) = 11: a borda de 25 sobe, vale a de 30
    EXPECT_EQ(l.proximaDescida(31.0), 4u);  // nenhuma
    EXPECT_EQ(l.duracao(3), 10u);
    EXPECT_EQ(nucleo::duracoesInternas(l), (std::vector<double>{15.0, 5.0}));
}

// Corridas de 1 a 5 bits de porBit amostras (sem arredondar para amostras inteiras).
std::vector<double> corridasDe(double porBit, int n) {
    std::vector<double> d;
    for (int i = 0; i < n; ++i) d.push_back(porBit * (1 + i % 5));
    return d;
}

std::vector<double> corridasDeAte(int n) {
    std::vector<double> d;
    for (int i = 1; i <= n; ++i) d.push_back(i);
    return d;
}

TEST(TaxaDeBitsPadrao, EscolhaNaTabelaEMedida) {
    std::vector<double> longas;
    std::vector<double> umEDoisBits;
    for (int i = 0; i < 40; ++i) {
        longas.push_back(300.0 * (7 + i % 4));
        umEDoisBits.push_back(2.0 * (1 + i % 2));
    }
    struct Caso {
        const char* nome;
        bool serial;
        std::vector<double> duracoes;
        double taxa;
        double esperado;
        bool poucas;
    };
    const Caso casos[] = {
        // A 10 MS/s, múltiplos de 20 amostras servem a 500 k e a 1 M: fica a primeira da tabela.
        {"500k antes de 1M", false, corridasDe(20.0, 40), 10e6, 500000.0, false},
        {"498k fica 498k", false, corridasDe(10e6 / 498000.0, 40), 10e6, 498000.0, false},
        {"menos de 10 corridas curtas", false, corridasDe(20.0, 9), 10e6, 0.0, false},
        // A 2 MS/s um sinal de 1 Mbit/s (corridas de 1 e 2 bits) tem 2 amostras por bit e
        // nenhuma taxa mais lenta serve.
        {"poucas amostras por bit", false, umEDoisBits, 2e6, 0.0, true},
        {"nenhuma taxa chega a 0,8", false, corridasDeAte(4000), 1e8, 0.0, false},
        // Corridas de 7 a 10 bits só dão nota: sem corrida de 1 a 6 bits a taxa é a da tabela.
        {"33333,3 literal", false, longas, 1e7, 33333.3, false},
        {"19200", true, corridasDe(1e6 / 19200.0, 40), 1e6, 19200.0, false},
        {"10400", true, corridasDe(1e6 / 10400.0, 40), 1e6, 10400.0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bool poucas = !c.poucas;
        const double r = c.serial ? nucleo::taxaDeBitsSerial(c.duracoes, c.taxa, &poucas)
                                  : nucleo::taxaDeBitsCan(c.duracoes, c.taxa, &poucas);
        EXPECT_NEAR(r, c.esperado, 1e-6 * c.esperado);
        EXPECT_EQ(poucas, c.poucas);
    }
    // Sem o ponteiro do aviso também funciona.
    EXPECT_EQ(nucleo::taxaDeBitsCan(corridasDe(20.0, 40), 10e6), 500000.0);
}

TEST(TaxaDeBitsPadrao, SoAsCorridasDe1a6BitsEntramNaMedida) {
    // 30 corridas de 1 bit a 500 k (20 amostras) mais 10 longas de 7 bits com outra
    // duração: as longas não entram na conta da taxa.
    std::vector<double> d(30, 20.0);
    for (int i = 0; i < 10; ++i) d.push_back(141.0);
    EXPECT_DOUBLE_EQ(nucleo::taxaDeBitsCan(d, 10e6), 500000.0);
}

TEST(LerByteUart, ByteBreakParadaErradaEFimDoTrecho) {
    constexpr double b = 10.0;
    const auto ler = [&](const teste::Sinal& s, double de) {
        const LinhaDigital l(s.codigos, 100, 150);
        return nucleo::lerByteUart(l, de, b, 14.0);
    };
    teste::Sinal bom(b);
    bom.alto(3).byteUart(0xA7).alto(5);
    nucleo::ByteUart r = ler(bom, 0.0);
    EXPECT_TRUE(r.achou);
    EXPECT_TRUE(r.paradaOk);
    EXPECT_EQ(r.valor, 0xA7);
    EXPECT_EQ(r.inicio, 30u);
    EXPECT_EQ(r.fim, 130u);

    teste::Sinal parada(b);
    parada.alto(3).byteUart(0x3C, false).alto(5);
    r = ler(parada, 0.0);
    EXPECT_TRUE(r.achou);
    EXPECT_FALSE(r.paradaOk);
    EXPECT_EQ(r.valor, 0x3C);

    teste::Sinal quebra(b);
    quebra.alto(3).baixo(9.7).alto(5);
    r = ler(quebra, 0.0);
    EXPECT_FALSE(r.achou);
    EXPECT_FALSE(r.fimDosDados);

    // A borda só é procurada até a janela (14 bits depois da posição).
    teste::Sinal longe(b);
    longe.alto(15).byteUart(0x11).alto(5);
    EXPECT_FALSE(ler(longe, 0.0).achou);
    EXPECT_TRUE(ler(longe, 20.0).achou);

    teste::Sinal cortado(b);
    cortado.alto(3).byteUart(0x11).alto(5);
    cortado.codigos.resize(120);
    r = ler(cortado, 0.0);
    EXPECT_FALSE(r.achou);
    EXPECT_TRUE(r.fimDosDados);

    teste::Sinal parado(b);
    parado.alto(5);
    r = ler(parado, 0.0);  // nenhuma borda e a janela passa do fim
    EXPECT_FALSE(r.achou);
    EXPECT_TRUE(r.fimDosDados);
}

TEST(LeitorDeBits, EnchimentoEFim) {
    struct Caso {
        const char* nome;
        std::vector<std::uint8_t> bits;
        int n;
        nucleo::ResultadoBits resultado;
        std::uint32_t valor;
        std::size_t posicao;
    };
    using R = nucleo::ResultadoBits;
    const Caso casos[] = {
        {"bit de enchimento pulado", {0, 0, 0, 0, 0, 1, 1, 0}, 7, R::Lido, 0b0000010, 8},
        {"sexto bit igual", {1, 1, 1, 1, 1, 1, 0}, 6, R::ErroDeEnchimento, 0, 5},
        {"cinco iguais no fim", {0, 0, 0, 0, 0}, 5, R::SemMaisBits, 0, 5},
        {"o bit de enchimento abre uma corrida", {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, 9, R::Lido, 0b111110000, 11},
        {"sem bits", {}, 1, R::SemMaisBits, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nucleo::LeitorDeBits leitor(c.bits, 0);
        std::vector<std::uint8_t> lidos;
        std::uint32_t v = 0;
        EXPECT_EQ(leitor.ler(c.n, v, lidos), c.resultado);
        if (c.resultado == R::Lido) {
            EXPECT_EQ(v, c.valor);
        }
        EXPECT_EQ(leitor.posicao(), c.posicao);
    }
}

TEST(Conferencias, CrcCanIdProtegidoSomaLinEHex) {
    EXPECT_EQ(nucleo::crcCan({}), 0u);
    std::vector<std::uint8_t> texto;
    for (const char c : std::string("123456789")) teste::acrescentarBits(texto, static_cast<unsigned char>(c), 8);
    EXPECT_EQ(nucleo::crcCan(texto), 0x059Eu);  // valor de conferência do CRC-15 do CAN

    EXPECT_EQ(nucleo::idProtegidoLin(0x10), 0x50);
    EXPECT_EQ(nucleo::idProtegidoLin(0x21), 0x61);
    EXPECT_EQ(nucleo::idProtegidoLin(0x32), 0x32);
    EXPECT_EQ(nucleo::idProtegidoLin(0x3C), 0x3C);
    EXPECT_EQ(nucleo::idProtegidoLin(0x3D), 0x7D);
    // Soma com vai-um: 0x4A + 0x55 + 0x93 + 0xE5 = 0x20F passa de 255 duas vezes.
    const std::vector<std::uint8_t> dados{0x55, 0x93, 0xE5};
    EXPECT_EQ(nucleo::somaLin(0x4A, dados, true), 0xE6);
    EXPECT_EQ(nucleo::somaLin(0x4A, dados, false), 0x31);
    EXPECT_EQ(nucleo::somaLin(0x4A, {}, false), 0xFF);

    EXPECT_EQ(nucleo::hex2(0x0A), "0A");
    EXPECT_EQ(nucleo::hexIdCan(0x10C, false), "10C");
    EXPECT_EQ(nucleo::hexIdCan(0x7, false), "007");
    EXPECT_EQ(nucleo::hexIdCan(0x18DAF110, true), "18DAF110");
    EXPECT_EQ(nucleo::hexIdCan(0x7, true), "00000007");
}

}  // namespace
