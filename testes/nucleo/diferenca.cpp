#include "nucleo/diferenca.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <locale>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/perfil.h"

using nucleo::Escala;
using nucleo::MedidasDiferenca;

namespace {

using Codigos = std::vector<std::uint8_t>;

const Escala escala001{0.01, -1.27};  // zero no código 127

nucleo::Perfil perfilCom(int a, int b) {
    nucleo::Perfil p;
    p.diferenca.a = a;
    p.diferenca.b = b;
    return p;
}

}  // namespace

TEST(MedirDiferenca, MesmaEscalaECorrecao) {
    const Codigos a(50, 200), b(50, 100);
    MedidasDiferenca m = nucleo::medirDiferenca(a, b, escala001, escala001, 0.0);
    EXPECT_TRUE(m.valida);
    EXPECT_NEAR(m.minimo, 1.0, 1e-12);
    EXPECT_NEAR(m.maximo, 1.0, 1e-12);
    EXPECT_NEAR(m.media, 1.0, 1e-12);
    m = nucleo::medirDiferenca(a, b, escala001, escala001, 0.3);
    EXPECT_NEAR(m.minimo, 0.7, 1e-12);
    EXPECT_NEAR(m.media, 0.7, 1e-12);
}

TEST(MedirDiferenca, EscalasDiferentesESeriesDesiguais) {
    // A a 0,02 V/código com zero em 100, B a 0,05 V/código com zero em 20 e invertido.
    const Escala ea{0.02, -2.0};
    const Escala eb{-0.05, 1.0};
    const Codigos a = {150, 100, 200, 125, 0, 0, 255, 255, 9, 9};  // 1, 0, 2, 0,5 V ...
    const Codigos b = {20, 40, 0, 30, 20, 20, 20, 20};             // 0, -1, 1, -0,5 V ...
    const MedidasDiferenca m = nucleo::medirDiferenca(a, b, ea, eb, 0.0);
    // Só os 8 primeiros pares: 1, 1, 1, 1, -2, -2, 3,1, 3,1.
    EXPECT_TRUE(m.valida);
    EXPECT_NEAR(m.minimo, -2.0, 1e-12);
    EXPECT_NEAR(m.maximo, 3.1, 1e-12);
    EXPECT_NEAR(m.media, (4 * 1.0 - 4.0 + 6.2) / 8, 1e-12);

    const MedidasDiferenca vazia = nucleo::medirDiferenca(a, {}, ea, eb, 0.5);
    EXPECT_FALSE(vazia.valida);
    EXPECT_EQ(vazia.minimo, 0.0);
    EXPECT_EQ(vazia.maximo, 0.0);
    EXPECT_EQ(vazia.media, 0.0);
}

TEST(ChaveZeroDiferenca, FormatoECorrecaoSoEnquantoValer) {
    // Sob um locale de vírgula decimal a chave continua com ponto.
    const std::locale anterior = std::locale::global(std::locale::classic());
    try {
        std::locale::global(std::locale("pt_BR.UTF-8"));
    } catch (const std::runtime_error&) {
    }
    nucleo::Perfil p = perfilCom(0, 1);
    nucleo::AjustesAquisicao ajustes;
    EXPECT_EQ(nucleo::chaveZeroDiferenca(p, ajustes), "1 7 127 0 10 0;2 7 127 0 10 0;");
    p.canais[1].ponta = 0.1;
    p.canais[1].inverter = true;
    ajustes.canais[1].acoplamento = 1;
    EXPECT_EQ(nucleo::chaveZeroDiferenca(p, ajustes), "1 7 127 0 10 0;2 7 127 1 0.1 1;");
    p.canais[0].ponta = 1234567;
    EXPECT_EQ(nucleo::chaveZeroDiferenca(p, ajustes), "1 7 127 0 1.23457e+06 0;2 7 127 1 0.1 1;");
    std::locale::global(anterior);

    // A correção vale enquanto a chave bate; mudar o zero de B a desliga.
    p.diferenca.correcao_v = 0.3;
    p.diferenca.zerada_em = nucleo::chaveZeroDiferenca(p, ajustes);
    EXPECT_EQ(nucleo::correcaoDiferenca(p, ajustes), 0.3);
    const Codigos a(10, 200), b(10, 100);
    const double c = nucleo::correcaoDiferenca(p, ajustes);
    EXPECT_NEAR(nucleo::medirDiferenca(a, b, escala001, escala001, c).media, 0.7, 1e-12);
    ajustes.canais[1].zero = 120;
    EXPECT_EQ(nucleo::correcaoDiferenca(p, ajustes), 0.0);
    EXPECT_NEAR(nucleo::medirDiferenca(a, b, escala001, escala001, nucleo::correcaoDiferenca(p, ajustes)).media,
                1.0, 1e-12);

    // Chave guardada vazia: nunca há correção, mesmo com valor guardado.
    p.diferenca.zerada_em.clear();
    EXPECT_EQ(nucleo::correcaoDiferenca(p, ajustes), 0.0);

    // Canal fora de 0..3: sem chave e sem correção.
    nucleo::Perfil ruim = perfilCom(0, 7);
    ruim.diferenca.correcao_v = 1.0;
    EXPECT_EQ(nucleo::chaveZeroDiferenca(ruim, ajustes), "");
    EXPECT_EQ(nucleo::correcaoDiferenca(ruim, ajustes), 0.0);
}

TEST(FaixaAutomaticaDiferenca, PassosMargensEHistorese) {
    MedidasDiferenca m{true, -0.2, 3.1, 1.0};
    nucleo::FaixaDiferenca f = nucleo::faixaAutomaticaDiferenca(m, 0.01, {0.0, 0.0});
    EXPECT_DOUBLE_EQ(f.first, -1.0);
    EXPECT_DOUBLE_EQ(f.second, 4.0);
    f = nucleo::faixaAutomaticaDiferenca(m, 0.01, {-1.0, 4.0});
    EXPECT_EQ(f, nucleo::FaixaDiferenca(-1.0, 4.0));
    f = nucleo::faixaAutomaticaDiferenca(m, 0.01, {-10.0, 10.0});  // mais que o dobro do necessário
    EXPECT_EQ(f, nucleo::FaixaDiferenca(-1.0, 4.0));
    f = nucleo::faixaAutomaticaDiferenca(m, 0.01, {-1.0, 3.0});  // os dados saíram dela
    EXPECT_EQ(f, nucleo::FaixaDiferenca(-1.0, 4.0));

    // Dados entre 0 e 0,05 V: a faixa inclui 0 com margem dupla embaixo.
    f = nucleo::faixaAutomaticaDiferenca(MedidasDiferenca{true, 0.0, 0.05, 0.02}, 0.001, {0.0, 0.0});
    EXPECT_NEAR(f.first, -0.005, 1e-15);
    EXPECT_NEAR(f.second, 0.06, 1e-15);

    // Sinal plano: o vão mínimo é de 8 códigos do canal mais grosso.
    f = nucleo::faixaAutomaticaDiferenca(MedidasDiferenca{true, 0.0, 0.0, 0.0}, -0.1, {0.0, 0.0});
    EXPECT_NEAR(f.first, -0.08, 1e-12);
    EXPECT_NEAR(f.second, 0.08, 1e-12);

    // Medida inválida devolve a faixa atual.
    EXPECT_EQ(nucleo::faixaAutomaticaDiferenca(MedidasDiferenca{}, 0.01, {-3.0, 7.0}), nucleo::FaixaDiferenca(-3.0, 7.0));
}

TEST(ParDiferenca, VemDoPerfilERotulo) {
    nucleo::Perfil p = perfilCom(2, 0);
    p.canais[2].ponta = 20.0;
    p.canais[0].inverter = true;
    const nucleo::ParDiferenca par(p);
    EXPECT_EQ(par.a, 2);
    EXPECT_EQ(par.b, 0);
    EXPECT_EQ(par.pontaA, 20.0);
    EXPECT_EQ(par.pontaB, 10.0);
    EXPECT_FALSE(par.inverterA);
    EXPECT_TRUE(par.inverterB);
    EXPECT_EQ(nucleo::rotuloDiferenca(p), "CH3 - CH1");
    EXPECT_EQ(nucleo::rotuloDiferenca(perfilCom(0, 1)), "CH1 - CH2");
}
