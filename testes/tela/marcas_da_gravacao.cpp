// Marcas das gravações longas: espelhadas durante a gravação, as falhas do vigia e as do
// trecho carregado de uma gravação aberta.
#include <gtest/gtest.h>

#include "tela/gravacao/marcas_da_gravacao.h"
#include "testes/tela/historico_sintetico.h"

namespace {

using tela::Marca;
using tela::MarcaDaGravacao;

// Um gravador que já tomou as amostras [100, 1100) a 1000 amostras/s.
struct GravadorComParte {
    PastaDoApp pasta;
    nucleo::Historico h{16};
    nucleo::Perfil perfil;
    tela::Gravador g{pasta.raiz / "g", tela::ConfigGravacao{}};

    GravadorComParte() {
        sintetico::disparoNoCh1(perfil, 1);
        h.novoTrecho(1000.0, 0.0, 0, sintetico::ajustesCh1());
        sintetico::acrescentar(h, 100, 10);
        g.alimentar(h, perfil);
        sintetico::acrescentar(h, 1000, 10);
        g.alimentar(h, perfil);
    }
};

TEST(MarcasDaGravacao, EspelhoDasMarcasAoVivo) {
    GravadorComParte b;
    std::vector<MarcaDaGravacao> daGravacao = {{50, 0.0, "antiga"}, {600, 0.5, "apagada"}, {700, 0.6, "velho"}};
    std::vector<Marca> aoVivo = {{20, "antes da gravação"}, {700, "novo"}, {900, "nova"}, {5000, "futuro"}};
    // A amostra 50 já saiu do histórico (que guarda de 60 em diante): fica.
    EXPECT_TRUE(tela::mesclarMarcas(daGravacao, aoVivo, 60, b.g));
    ASSERT_EQ(daGravacao.size(), 3u);
    EXPECT_EQ(daGravacao[0].texto, "antiga");
    EXPECT_EQ(daGravacao[1].texto, "novo");
    EXPECT_EQ(daGravacao[2].amostra, 900u);
    EXPECT_DOUBLE_EQ(daGravacao[2].tempo, 0.8);
    EXPECT_FALSE(tela::mesclarMarcas(daGravacao, aoVivo, 60, b.g));  // nada mudou

    const std::vector<nucleo::MarcaAnotacao> nota = tela::marcasParaANota({{900, 0.8, "b"}, {700, 0.6, "a"}});
    ASSERT_EQ(nota.size(), 2u);
    EXPECT_EQ(nota[0].texto, "a");
    EXPECT_DOUBLE_EQ(nota[1].tempo, 0.8);
}

TEST(MarcasDaGravacao, FalhasDoVigiaEspacadasESemPassarDe89) {
    GravadorComParte b;
    std::vector<Marca> marcas = {{300, "x"}, {1000, "y"}};
    EXPECT_TRUE(tela::marcarFalha(marcas, b.h, 500, "pulso faltando"));
    ASSERT_EQ(marcas.size(), 3u);
    EXPECT_EQ(marcas[1].texto, "FALHA: pulso faltando");  // no lugar, em ordem de amostra
    EXPECT_FALSE(tela::marcarFalha(marcas, b.h, 1099, "perto"));  // menos de 2 s da anterior
    EXPECT_FALSE(tela::marcarFalha(marcas, b.h, 999999, "fora do histórico"));

    nucleo::Historico longo(16);
    longo.novoTrecho(10.0, 0.0, 0, sintetico::ajustesCh1());
    sintetico::acrescentar(longo, 100, 10);
    std::vector<Marca> lentas = {{10, "x"}};
    EXPECT_TRUE(tela::marcarFalha(lentas, longo, 50, "a"));
    EXPECT_FALSE(tela::marcarFalha(lentas, longo, 69, "b"));  // 1,9 s depois
    EXPECT_TRUE(tela::marcarFalha(lentas, longo, 70, "c"));   // 2 s depois
    EXPECT_FALSE(tela::marcarFalha(lentas, longo, 10, "d"));  // já há marca nesta amostra
    EXPECT_TRUE(tela::marcaDeFalha("FALHA: a"));
    EXPECT_FALSE(tela::marcaDeFalha("FALH"));
    EXPECT_FALSE(tela::marcaDeFalha("falha: a"));

    std::vector<Marca> cheia;
    for (std::uint64_t i = 0; i < 89; ++i) cheia.push_back({i, "m"});
    EXPECT_FALSE(tela::marcarFalha(cheia, b.h, 900, "não cabe"));
    cheia.pop_back();
    EXPECT_TRUE(tela::marcarFalha(cheia, b.h, 900, "cabe"));
}

// Um trecho carregado com duas partes: [0, 1) s nas amostras 0..999 e [2, 3) s em 1000..1999.
tela::JanelaGravacao trechoComVao() {
    tela::JanelaGravacao j;
    j.segmentos = {{0, 1000, 10.0, 1000.0}, {1000, 1000, 12.0, 1000.0}};
    return j;
}

TEST(MarcasDaGravacao, MarcasDoTrechoCarregadoIdaEVolta) {
    const tela::JanelaGravacao j = trechoComVao();
    const std::vector<nucleo::MarcaAnotacao> daGravacao = {
        {1.0, "antes"}, {2.0, "antes também"}, {10.5, "primeira"}, {11.5, "no vão"}, {12.25, "segunda"}, {20.0, "depois"}};
    std::uint64_t anteriores = 0;
    const std::vector<Marca> doTrecho = tela::marcasNoTrecho(j, daGravacao, anteriores);
    EXPECT_EQ(anteriores, 2u);
    ASSERT_EQ(doTrecho.size(), 2u);
    EXPECT_EQ(doTrecho[0].amostra, 500u);
    EXPECT_EQ(doTrecho[1].amostra, 1250u);

    // Uma marca nova no trecho, outra apagada: as de fora ficam onde estavam.
    std::vector<nucleo::MarcaAnotacao> todas = daGravacao;
    tela::devolverMarcasDoTrecho(todas, j, {{1250, "segunda"}, {1999, "nova"}});
    ASSERT_EQ(todas.size(), 6u);
    EXPECT_EQ(todas[2].texto, "no vão");
    EXPECT_EQ(todas[3].texto, "segunda");
    EXPECT_DOUBLE_EQ(todas[4].tempo, 12.999);
    EXPECT_EQ(todas[5].texto, "depois");
}

TEST(MarcasDaGravacao, MarcaVizinhaPulaAsQuaseIguais) {
    const std::vector<nucleo::MarcaAnotacao> m = {{1.0, "a"}, {2.0, "b"}, {2.00005, "c"}, {3.0, "d"}};
    EXPECT_EQ(tela::tempoDaMarcaVizinha(m, 2.0, +1), 3.0);  // "c" está a menos de 0,0001 s
    EXPECT_EQ(tela::tempoDaMarcaVizinha(m, 2.00005, -1), 1.0);
    EXPECT_EQ(tela::tempoDaMarcaVizinha(m, 1.5, -1), 1.0);
    EXPECT_FALSE(tela::tempoDaMarcaVizinha(m, 3.0, +1));
    EXPECT_FALSE(tela::tempoDaMarcaVizinha(m, 1.0, -1));
}

}  // namespace
