// O mapa de canais do teste com um arquivo aberto e a prontidão dos canais para a medição.
#include <gtest/gtest.h>

#include <string>

#include "guia/mapa_do_guia.h"
#include "guia/prontidao_do_guia.h"

namespace {

// Channel 0 is required and channel 1 is optional (the true flag); the readiness cases below
// depend on that difference. Channels 2 and 3 belong to no point.
nucleo::Guia guiaDeDoisPontos(int tipo = nucleo::guiaSensorHall) {
    nucleo::Guia g;
    g.tipo = tipo;
    g.pontos = {{0, "sinal", false}, {1, "alimentação", true}};
    return g;
}

TEST(MapaDoGuia, InversoDosSinaisDaDemonstracao) {
    // If entry i holds s, the inverse holds i at position s. For {2, 0, 1, 3}, position 2 gets 0,
    // position 0 gets 1 and position 1 gets 2, which gives {1, 2, 0, 3}.
    EXPECT_EQ(nucleo::mapaDosSinais({0, 1, 2, 3}), nucleo::kMapaIdentidade);
    // O canal 0 do aparelho mostra o sinal 2, e assim por diante.
    EXPECT_EQ(nucleo::mapaDosSinais({2, 0, 1, 3}), (nucleo::MapaCanais{1, 2, 0, 3}));
}

TEST(MapaDoGuia, ArquivoFicaComAIdentidadeSoQuandoElaPontuaMais) {
    const nucleo::Guia g = guiaDeDoisPontos();
    // Sends point 0 to channel 2 and point 1 to channel 3. A required point whose channel is on
    // scores 10 and an optional one scores 1, so one required channel outweighs the optional one.
    const nucleo::MapaCanais trocado{2, 3, 0, 1};
    struct Caso {
        std::array<bool, 4> ligados;
        nucleo::MapaCanais esperado;
    };
    const Caso casos[] = {
        {{true, false, false, false}, nucleo::kMapaIdentidade},  // 10 contra 0
        {{false, false, true, false}, trocado},                   // 0 contra 10
        {{true, false, false, true}, nucleo::kMapaIdentidade},    // 10 contra 1
        {{false, true, true, false}, trocado},                    // 1 contra 10
        {{true, true, true, true}, trocado},                      // empate: o do perfil
        {{false, false, false, false}, trocado},
    };
    for (const Caso& c : casos) EXPECT_EQ(nucleo::mapaParaOArquivo(g, trocado, c.ligados), c.esperado);
    // With the identity as the profile's own map, both candidates are the same and the channels
    // that are on cannot change the answer.
    EXPECT_EQ(nucleo::mapaParaOArquivo(g, nucleo::kMapaIdentidade, {true, true, false, false}), nucleo::kMapaIdentidade);
}

TEST(ProntidaoDoGuia, AcoplamentoPontaEInversaoContamVdivEZeroNao) {
    const nucleo::Guia g = guiaDeDoisPontos();
    nucleo::Perfil teste;
    teste.canais[0].ligado = true;
    teste.canais[0].ponta = 10.0;
    // The probe factor of channel 1 keeps its default, which has to differ from 1.0 for the
    // "opcional ligado diferente" case to be a real mismatch.
    teste.canais[1].ligado = true;
    struct Caso {
        const char* nome;
        void (*mudar)(nucleo::Perfil&);
        bool pronto;
    };
    // Settings of an optional channel are compared only while it is on, and channel 3 is ignored
    // because no point uses it. The inversion case also changes volt_div, to show that a tolerated
    // difference does not hide one that counts.
    const Caso casos[] = {
        {"igual", [](nucleo::Perfil&) {}, true},
        {"vdiv e zero", [](nucleo::Perfil& p) { p.canais[0].volt_div = 2; p.canais[0].zero = 30; }, true},
        {"acoplamento", [](nucleo::Perfil& p) { p.canais[0].acoplamento = 1; }, false},
        {"ponta", [](nucleo::Perfil& p) { p.canais[0].ponta = 1.0; }, false},
        {"inversão com vdiv", [](nucleo::Perfil& p) { p.canais[0].inverter = true; p.canais[0].volt_div = 1; }, false},
        {"obrigatório desligado", [](nucleo::Perfil& p) { p.canais[0].ligado = false; }, false},
        {"opcional desligado", [](nucleo::Perfil& p) { p.canais[1].ligado = false; p.canais[1].ponta = 1.0; }, true},
        {"opcional ligado diferente", [](nucleo::Perfil& p) { p.canais[1].ponta = 1.0; }, false},
        {"canal de fora diferente", [](nucleo::Perfil& p) { p.canais[3].ligado = true; p.canais[3].ponta = 1.0; }, true},
    };
    for (const Caso& c : casos) {
        // A fresh copy for each case keeps one change from leaking into the next.
        nucleo::Perfil agora = teste;
        c.mudar(agora);
        EXPECT_EQ(nucleo::canaisProntos(g, agora, &teste, false), c.pronto) << c.nome;
    }
    // Identical settings are not enough: a true last argument, or a null test profile, gives not
    // ready.
    EXPECT_FALSE(nucleo::canaisProntos(g, teste, &teste, true));
    EXPECT_FALSE(nucleo::canaisProntos(g, teste, nullptr, false));
}

TEST(ProntidaoDoGuia, BombaPedeABaseDeTempoDoTeste) {
    const nucleo::Guia g = guiaDeDoisPontos(nucleo::guiaBombaDeCombustivel);
    nucleo::Perfil teste;
    teste.canais[0].ligado = true;
    teste.time_div = 19;
    nucleo::Perfil agora = teste;
    // The test asks for index 19. One step below is refused and one step above is accepted, so the
    // comparison has a direction and is not plain equality.
    agora.time_div = 18;
    EXPECT_FALSE(nucleo::canaisProntos(g, agora, &teste, false));
    agora.time_div = 20;
    EXPECT_TRUE(nucleo::canaisProntos(g, agora, &teste, false));
    // The Hall guide accepts index 15, four below the test's, because the time base does not count
    // for it.
    agora.time_div = 15;
    EXPECT_TRUE(nucleo::canaisProntos(guiaDeDoisPontos(), agora, &teste, false));
}

}  // namespace
