// As regras das atenuações e dos transdutores: a troca de tipo, os valores aceitos, os
// textos das linhas do programa e a calibração por dois pontos.
#include <gtest/gtest.h>

#include <limits>

#include "configuracoes/pontas.h"

namespace {

// Checks the arithmetic and acceptance rules for probe attenuations and transducers. One `fator`
// field serves both attenuation types: for voltage it is the number shown, and for current it is
// 1000 divided by the mV/A shown. Values are therefore judged by the factor they would produce as
// well as by the number typed. Transducers follow the same principle, since two measured points
// are accepted only when they give a usable line. The two constants here supply the non-finite
// inputs.
constexpr double kInfinito = std::numeric_limits<double>::infinity();
constexpr double kNaoNumero = std::numeric_limits<double>::quiet_NaN();

TEST(Atenuacoes, TrocaDeTipoGuardaONumeroMostrado) {
    tela::Atenuacao a{100.0, false, "minha", true};
    ASSERT_TRUE(tela::trocarTipo(a, true));
    EXPECT_TRUE(a.corrente);
    // The number shown stays at 100 while the factor becomes 1000 / 100 = 10; switching back
    // restores 100.
    EXPECT_DOUBLE_EQ(a.fator, 10.0);
    EXPECT_DOUBLE_EQ(tela::valorMostrado(a), 100.0);
    ASSERT_TRUE(tela::trocarTipo(a, false));
    EXPECT_DOUBLE_EQ(a.fator, 100.0);
    // Um fator minúsculo de tensão daria uma pinça de fator infinito: a troca não acontece.
    tela::Atenuacao minuscula{1e-306, false, "x", true};
    // 1000 / 1e-306 would be 1e309, above the largest double. The refused switch must leave both
    // type and factor untouched.
    EXPECT_FALSE(tela::trocarTipo(minuscula, true));
    EXPECT_FALSE(minuscula.corrente);
    EXPECT_DOUBLE_EQ(minuscula.fator, 1e-306);
}

TEST(Atenuacoes, ValoresAceitosNosDoisTipos) {
    struct Caso {
        double valor;
        bool tensao;
        bool corrente;
    };
    // The upper limit lies between 10 and 20 million for both types. Only 1e-306 separates them:
    // it is a valid voltage factor but overflows when converted for current.
    const Caso casos[] = {
        {0.0, false, false},          {-5.0, false, false},      {1e-9, true, true},         {10'000'000.0, true, true},
        {20'000'000.0, false, false}, {kInfinito, false, false}, {kNaoNumero, false, false}, {1e-306, true, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(tela::valorAceito(c.valor, false), c.tensao) << c.valor;
        EXPECT_EQ(tela::valorAceito(c.valor, true), c.corrente) << c.valor;
        // The starting factor of 7 is a marker: if a refused value were written anyway, it would
        // no longer be there.
        tela::Atenuacao a{7.0, true, "p", true};
        EXPECT_EQ(tela::gravarValor(a, c.valor), c.corrente) << c.valor;
        if (!c.corrente) {
            EXPECT_DOUBLE_EQ(a.fator, 7.0) << c.valor;
        }
    }
}

TEST(Atenuacoes, NovaEntradaETextos) {
    const tela::Atenuacao pinca = tela::atenuacaoNova({" pinça ", true, 250.0});
    EXPECT_EQ(pinca.rotulo, " pinça ");  // o nome como foi digitado
    EXPECT_TRUE(pinca.corrente && pinca.doUsuario);
    // 1000 / 250 mV/A = 4.
    EXPECT_DOUBLE_EQ(pinca.fator, 4.0);
    EXPECT_EQ(tela::textoDoValor(pinca), "250 mV/A");
    EXPECT_EQ(tela::textoDoValor({10'000.0, false, "", false}), "x10000");
    EXPECT_EQ(tela::textoDoValor({10.0, true, "", false}), "100 mV/A");
    // Text uses a decimal comma, whatever the C++ literal looks like.
    EXPECT_EQ(tela::textoDoValor({1.5, false, "", false}), "x1,5");
    EXPECT_STREQ(tela::textoDoTipo(false), "Tensão (fator)");
    EXPECT_STREQ(tela::textoDoTipo(true), "Corrente (mV/A)");
    EXPECT_FALSE(tela::temTexto(" \t "));
    EXPECT_TRUE(tela::temTexto("  a"));
    EXPECT_EQ(tela::detalheDaRemocao("HT25 \"oficina\"", "atenuações"),
              "\"HT25 \"oficina\"\" sai da lista de atenuações.");
}

TEST(Atenuacoes, AcrescentarSoComNomeEValorAceito) {
    struct Caso {
        const char* nome;
        bool corrente;
        double valor;
        bool pode;
    };
    // Name and value must both pass. The name needs one non-blank character, so " x" is accepted
    // with its leading space. The value is judged by the chosen type.
    const Caso casos[] = {
        {"HT", false, 10'000.0, true},     {"  ", false, 10'000.0, false}, {"HT", false, 0.0, false},
        {"HT", true, 20'000'000.0, false}, {" x", true, 100.0, true},      {"", true, 100.0, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(tela::podeAcrescentar(tela::NovaAtenuacao{c.nome, c.corrente, c.valor}), c.pode) << c.nome << c.valor;
    }
}

TEST(Transdutores, CalibracaoPorDoisPontos) {
    tela::NovoTransdutor novo;  // 0,5 V = 0 e 4,5 V = 10
    const std::optional<tela::Calibracao> c = tela::calibrar(novo);
    ASSERT_TRUE(c.has_value());
    // The slope is (4.5 − 0.5) / (10 − 0) = 0.4 V per unit, and extending the line to zero units
    // gives 0.5 V.
    EXPECT_DOUBLE_EQ(c->voltsPorUnidade, 0.4);
    EXPECT_DOUBLE_EQ(c->voltsNoZero, 0.5);
    EXPECT_EQ(tela::textoDaCalibracao(*c, "bar"), "= 0,4 V por bar e 0,5 V no zero");

    struct Caso {
        double voltsA, unidadesA, voltsB, unidadesB;
    };
    // Finite inputs can still fail: 1e-320 / 1e300 underflows to zero, and 1e308 − (−1e308)
    // overflows to infinity.
    const Caso recusados[] = {
        {0.5, 3.0, 4.5, 3.0},          // unidades iguais
        {2.0, 0.0, 2.0, 10.0},         // volts iguais
        {0.5, 0.0, kInfinito, 10.0},   // um volt infinito
        {0.0, 0.0, 1e-320, 1e300},     // volts por unidade que dão 0
        {-1e308, 0.0, 1e308, 1e-300},  // volts por unidade infinitos
        {0.5, kNaoNumero, 4.5, 10.0},
    };
    for (const Caso& r : recusados) {
        tela::NovoTransdutor n;
        // With a name filled in, only the calibration can be the reason for the refusal below.
        n.transdutor.nome = "MAP";
        n.voltsA = r.voltsA;
        n.unidadesA = r.unidadesA;
        n.voltsB = r.voltsB;
        n.unidadesB = r.unidadesB;
        EXPECT_FALSE(tela::calibrar(n).has_value())
            << r.voltsA << " " << r.unidadesA << " " << r.voltsB << " " << r.unidadesB;
        EXPECT_FALSE(tela::podeAcrescentar(n));
    }
    // The default points already calibrate, so the missing name alone blocks this one.
    EXPECT_FALSE(tela::podeAcrescentar(novo));  // sem nome
    novo.transdutor.nome = "MAP";
    EXPECT_TRUE(tela::podeAcrescentar(novo));
}

}  // namespace
