// O que a aba de preferências calcula sem desenhar: os itens mostrados dos combos, os
// avisos das cores dos canais e a nota do modo rápido.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "configuracoes/preferencias.h"

namespace {

using tela::Cor;

constexpr Cor rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

// As cores padrão dos canais no tema escuro.
constexpr std::array<Cor, 4> kPadrao{rgb(0x6F, 0xB3, 0xF2), rgb(0xF3, 0xBD, 0x4E), rgb(0x4F, 0xD0, 0xB5),
                                     rgb(0xE9, 0x86, 0xBD)};

TEST(PreferenciasCombos, ItemAMenosDeUmCentesimoSenaoNormal) {
    struct Caso {
        float valor;
        const char* espessura;
        const char* mini;
    };
    const Caso casos[] = {
        {1.0f, "Fina", "Normal"},      {1.5f, "Normal", "1,5 vez"},      {1.7f, "Normal", "Normal"},
        {2.005f, "Grossa", "2 vezes"}, {3.0f, "Muito grossa", "Normal"}, {1.745f, "Normal", "1,75 vez"},
        {2.5f, "Normal", "2,5 vezes"}, {0.0f, "Normal", "Normal"},
    };
    for (const Caso& c : casos) {
        EXPECT_STREQ(tela::kEspessuras[tela::itemMostrado(tela::kEspessuras, c.valor)].texto, c.espessura) << c.valor;
        EXPECT_STREQ(tela::kTamanhosMini[tela::itemMostrado(tela::kTamanhosMini, c.valor)].texto, c.mini) << c.valor;
    }
}

TEST(PreferenciasCombos, TextosDoModoRapido) {
    EXPECT_EQ(tela::textoDasFotos(0), "O máximo do aparelho");
    EXPECT_EQ(tela::textoDasFotos(7), "7 por segundo");  // um valor lido que não é item
    EXPECT_EQ(tela::textoDasFotos(100), "100 por segundo");
    const std::pair<int, const char*> segundos[] = {{10, "10 s"},  {59, "59 s"},   {60, "1 min"},
                                                    {90, "1 min"}, {300, "5 min"}, {3600, "60 min"}};
    for (const auto& [n, texto] : segundos) EXPECT_EQ(tela::textoDosSegundos(n), texto) << n;
}

TEST(PreferenciasCores, UmAvisoPorCanalEscuraAntesDeParecida) {
    struct Caso {
        std::array<Cor, 4> cores;
        std::array<const char*, 4> avisos;
    };
    std::array<Cor, 4> escura = kPadrao;
    escura[0] = rgb(0x20, 0x20, 0x20);
    std::array<Cor, 4> par = kPadrao;
    par[1] = kPadrao[0];  // CH2 na cor padrão do CH1: as duas linhas avisam
    std::array<Cor, 4> escuraEParecida = kPadrao;
    escuraEParecida[2] = rgb(0x20, 0x20, 0x20);
    escuraEParecida[3] = rgb(0x22, 0x20, 0x20);  // parecida com a do CH3, mas escura vem primeiro
    std::array<Cor, 4> trio = kPadrao;
    trio[2] = kPadrao[0];
    trio[3] = kPadrao[0];  // o primeiro canal parecido é o que aparece
    const Caso casos[] = {
        {kPadrao, {"", "", "", ""}},
        {escura, {"Escura: some no fundo escuro.", "", "", ""}},
        {par, {"Parecida com a do CH2.", "Parecida com a do CH1.", "", ""}},
        {escuraEParecida, {"", "", "Escura: some no fundo escuro.", "Escura: some no fundo escuro."}},
        {trio, {"Parecida com a do CH3.", "", "Parecida com a do CH1.", "Parecida com a do CH1."}},
    };
    for (std::size_t k = 0; k < std::size(casos); ++k) {
        for (int n = 0; n < 4; ++n) {
            EXPECT_EQ(tela::avisoDaCorDoCanal(n, casos[k].cores), casos[k].avisos[static_cast<std::size_t>(n)])
                << "caso " << k << ", CH" << n + 1;
        }
    }
}

TEST(PreferenciasCores, LimitesDaEscuraEDaParecida) {
    // Luminância 0,28 não é escura; um pouco abaixo é.
    const float l = 0.28f;
    EXPECT_FALSE(tela::corEscura({l, l, l, 1.0f}));
    EXPECT_TRUE(tela::corEscura({l - 0.002f, l - 0.002f, l - 0.002f, 1.0f}));
    // Soma das diferenças abaixo de 0,3 é parecida; 0,3 ou mais não.
    std::array<Cor, 4> perto = kPadrao;
    perto[1] = {kPadrao[0].r + 0.29f, kPadrao[0].g, kPadrao[0].b, 1.0f};
    EXPECT_EQ(tela::avisoDaCorDoCanal(1, perto), "Parecida com a do CH1.");
    perto[1].r = kPadrao[0].r - 0.31f;
    EXPECT_EQ(tela::avisoDaCorDoCanal(1, perto), "");
}

TEST(PreferenciasCanais, UmCanalSempreFicaBom) {
    // Com CH1, CH2 e CH3 marcados, só a caixa do CH4 fica desligada; desmarcado o CH1, ela volta.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(tela::caixaDeDefeitoDesligada(0b0111, n), n == 3) << n;
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(tela::caixaDeDefeitoDesligada(0b0110, n)) << n;
    for (int n = 0; n < 4; ++n) EXPECT_FALSE(tela::caixaDeDefeitoDesligada(0, n)) << n;
}

TEST(PreferenciasCores, RgbDaCorArredondaOsBytes) {
    EXPECT_EQ(tela::rgbDaCor(rgb(0x12, 0x34, 0x56)), 0x123456);
    EXPECT_EQ(tela::rgbDaCor({1.2f, -0.1f, 0.5f, 0.3f}), 0xFF0080);
}

TEST(PreferenciasModoRapido, NotaEAvisoDoPlano) {
    tela::PlanoModoRapido plano;
    plano.amostrasPorFoto = 12800;
    plano.fotosPorSegundo = 103.4;
    plano.segundosQueCabem = 42.6;
    plano.necessariaMB = 271.2;
    plano.memoriaMB = 6318.0;
    const tela::NotaDoModoRapido uma = tela::notaDoModoRapido(0.00001, 0, plano);
    EXPECT_EQ(uma.nota,
              "Com 10 µs na tela e 1 canal: fotos de 12800 amostras por canal, 103 por segundo. O histórico usa 271 MB "
              "de memória (o limite é 6318 MB, 1/4 da memória do computador). A memória cresce sozinha ao ligar o "
              "modo rápido e nunca apaga o que já está guardado.");
    EXPECT_EQ(uma.aviso, "");
    plano.falta = true;
    const tela::NotaDoModoRapido duas = tela::notaDoModoRapido(0.002, 2, plano);
    EXPECT_EQ(duas.nota.substr(0, 33), "Com 2 ms na tela e 2 canais: foto");
    EXPECT_EQ(duas.aviso,
              "Com esses ajustes, a memória guarda só cerca de 43 s de fotos. Diminua as fotos por segundo ou o tempo "
              "na tela do modo rápido.");
}

}  // namespace
