/*
 * Exercises bringing one channel's settings from another profile into the current one, together
 * with what must follow the copy: the trigger level, the values kept in the channel's unit, the
 * analysis and the message. Most cases build plain profiles and call the tela functions, which
 * change the destination in place. A later case goes through App, where copy, conversion and
 * message happen in one call. The final case covers the short texts of the filter selector.
 */
#include "tela/osciloscopio/ajustes_de_outro_perfil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "nucleo/tipo_analise.h"
#include "tela/gravacao/mascara.h"
#include "tela/osciloscopio/escolha_de_perfil.h"
#include "tela/seletor_filtro.h"
#include "testes/tela/app_teste.h"

namespace {

// Turns all channels off first, so only the listed ones are on whatever the defaults are. Indices
// start at 0 and names at 1: index 3 is named "Sinal 4".
nucleo::Perfil perfilCom(std::initializer_list<int> ligados) {
    nucleo::Perfil p;
    p.nome = "Fonte";
    for (auto& c : p.canais) c.ligado = false;
    for (const int c : ligados) {
        p.canais[static_cast<std::size_t>(c)].ligado = true;
        p.canais[static_cast<std::size_t>(c)].nome = "Sinal " + std::to_string(c + 1);
    }
    return p;
}

TEST(AjustesDeOutroPerfil, ListasDoPopup) {
    EXPECT_TRUE(tela::canaisLigadosDoPerfil(perfilCom({})).empty());
    // The result follows the channel order, not the order in which they were turned on.
    EXPECT_EQ(tela::canaisLigadosDoPerfil(perfilCom({3, 1})), (std::vector<int>{1, 3}));
    std::vector<nucleo::Perfil> prontos(5);
    prontos[0].categoria = "Sensores";
    prontos[2].categoria = "Redes";
    prontos[3].categoria = "Sensores";
    // Profiles without a category are skipped, and a repeated category keeps the place of its
    // first appearance.
    EXPECT_EQ(tela::categoriasEmOrdem(prontos), (std::vector<std::string>{"Sensores", "Redes"}));
}

TEST(AjustesDeOutroPerfil, CopiaOCanalELiga) {
    nucleo::Perfil atual = perfilCom({0});
    // The trigger is on the destination channel, which is still off at this point.
    atual.disparo_canal = 1;
    atual.disparo_nivel_v = 2.5;
    nucleo::Perfil fonte = perfilCom({2});
    fonte.nome = "Sensor de rotação";
    nucleo::CanalPerfil& f = fonte.canais[2];
    f.volt_div = 9;
    f.zero = 60;
    f.ponta = 1.0;
    f.inverter = true;
    f.esperado_min_v = -1.0;
    f.esperado_max_v = 5.0;
    f.tolerancia_pct = 10.0;
    f.filtro_hz = 5000.0;
    f.pinca = true;
    f.unidade = "bar";
    f.volts_por_unidade = 0.5;
    f.volts_no_zero = 0.25;
    f.demo = 3;
    f.acoplamento = 1;

    const tela::AjustesTrazidos r = tela::trazerAjustesDoCanal(atual, 1, fonte, 2);
    // antes holds the destination as it was before the copy.
    EXPECT_FALSE(r.antes.ligado);
    nucleo::CanalPerfil esperado = f;
    // The whole channel is compared, including the name and the on state, so a field left out of
    // the copy would show up here. The destination comes on because the source was on.
    EXPECT_EQ(atual.canais[1], esperado);
    EXPECT_EQ(atual.canais[0].nome, "Sinal 1");
    EXPECT_DOUBLE_EQ(atual.disparo_nivel_v, 2.5);  // canal desligado antes: o nível fica
    EXPECT_EQ(r.mensagem, "CH2 com os ajustes de Sensor de rotação");
    // The source has no analysis, so the current profile gains none.
    EXPECT_EQ(atual.analise.tipo, 0);
}

// The level is kept as a converter code, not as volts: code 150 on the old scale has to be code
// 150 on the new one, so the trigger stays at the same height on the screen while its value in
// volts changes.
TEST(AjustesDeOutroPerfil, NivelDoDisparoGuardaOCodigo) {
    nucleo::Perfil atual = perfilCom({0});
    atual.disparo_canal = 0;
    atual.canais[0].ponta = 10.0;  // 0,5 V/div x10: 5 V/div
    atual.canais[0].volt_div = 7;
    atual.canais[0].zero = 127;
    const double codigo = 150.0;
    atual.disparo_nivel_v = atual.canais[0].escala().valor(codigo);
    nucleo::Perfil fonte = perfilCom({0});
    fonte.canais[0].ponta = 1.0;
    fonte.canais[0].volt_div = 8;
    fonte.canais[0].zero = 100;
    tela::trazerAjustesDoCanal(atual, 0, fonte, 0);
    EXPECT_NEAR(atual.canais[0].escala().codigo(atual.disparo_nivel_v), codigo, 1e-9);

    // Fora da faixa nova: 10 % para dentro.
    atual = perfilCom({0});
    atual.disparo_canal = 0;
    atual.canais[0].zero = 0;
    // Code -40 lies below the range 0 to 255 and cannot be kept. The level goes a tenth of the way
    // up the new range, code 25.5 on a linear scale.
    atual.disparo_nivel_v = atual.canais[0].escala().valor(-40.0);
    tela::trazerAjustesDoCanal(atual, 0, fonte, 0);
    const nucleo::Escala e = fonte.canais[0].escala();
    EXPECT_NEAR(atual.disparo_nivel_v, e.valor(0) + 0.1 * (e.valor(255) - e.valor(0)), 1e-9);
}

TEST(AjustesDeOutroPerfil, AnaliseDeUmCanalVemJunto) {
    struct Caso {
        int tipo;
        int canalDaAnalise;
        int escolhido;
        bool vem;
    };
    // The analysis comes along only when it uses a single channel and that channel is the one
    // chosen. Lambda on channel 1 stays behind when channel 2 is brought, and analyses such as two
    // traces or CAN stay behind even when the channel matches.
    const Caso casos[] = {
        {nucleo::analiseLambda, 1, 1, true},     {nucleo::analiseLambda, 1, 2, false},
        {nucleo::analiseDuasTrilhas, 1, 1, false}, {nucleo::analiseCan, 1, 1, false},
        {nucleo::analiseFasesDoGerador, 1, 1, false}, {nucleo::analiseResolver, 1, 1, false},
        {nucleo::analiseDetonacao, 1, 1, true},  {nucleo::analiseNenhuma, 1, 1, false},
    };
    for (const Caso& c : casos) {
        nucleo::Perfil atual = perfilCom({0});
        nucleo::Perfil fonte = perfilCom({1, 2});
        fonte.nome = "Sonda";
        fonte.analise.tipo = c.tipo;
        fonte.analise.a = c.canalDaAnalise;
        fonte.analise.b = 2;
        fonte.analise.motor = {6, {1, 5, 3, 6, 2, 4}, {}};
        fonte.analise.sinc = 2;
        fonte.analise.vale = true;
        const tela::AjustesTrazidos r = tela::trazerAjustesDoCanal(atual, 3, fonte, c.escolhido);
        EXPECT_EQ(atual.analise.tipo != 0, c.vem) << c.tipo;
        if (!c.vem) continue;
        // The analysis channel becomes the destination, 3, instead of the source's 1. The
        // remaining fields arrive unchanged, b included.
        EXPECT_EQ(atual.analise.a, 3);
        EXPECT_EQ(atual.analise.b, 2);
        EXPECT_EQ(atual.analise.motor.cilindros, 6);
        EXPECT_EQ(atual.analise.sinc, 2);
        EXPECT_TRUE(atual.analise.vale);
        if (c.tipo == nucleo::analiseLambda) {
            EXPECT_EQ(r.mensagem, "CH4 com os ajustes de Sonda, com a análise Sonda lambda");
        }
    }
    // Um perfil que já tem análise fica com a dele.
    nucleo::Perfil atual = perfilCom({0});
    atual.analise.tipo = nucleo::analisePwm;
    nucleo::Perfil fonte = perfilCom({1});
    fonte.analise.tipo = nucleo::analiseLambda;
    fonte.analise.a = 1;
    tela::trazerAjustesDoCanal(atual, 0, fonte, 1);
    EXPECT_EQ(atual.analise.tipo, nucleo::analisePwm);
}

TEST(AjustesDeOutroPerfil, ValoresNaUnidadeSoComPontaInversaoOuTransdutor) {
    nucleo::CanalPerfil antes;
    antes.ponta = 10.0;
    double v1 = 5.0, v2 = -2.0, limite = 3.0, outro = 7.0;
    // Each entry pairs a pointer with the channel its value belongs to. The conversion writes
    // through the pointers, and only for the channel it is given, so outro, on channel 1, must
    // never change here.
    const std::array<tela::ValorNaUnidade, 4> valores{{{&v1, 0}, {&v2, 0}, {&limite, 0}, {&outro, 1}}};

    nucleo::CanalPerfil agora = antes;
    // Volts per division and zero move the trace on the screen but not the value in the unit, so
    // nothing is converted and the result is false.
    agora.volt_div = 2;
    agora.zero = 30;
    EXPECT_FALSE(tela::converterValoresNaUnidade(0, antes, agora, valores));
    EXPECT_DOUBLE_EQ(v1, 5.0);

    // From x10 to x1 the same input reads ten times less: 5.0 becomes 0.5 and -2.0 becomes -0.2.
    agora.ponta = 1.0;
    EXPECT_TRUE(tela::converterValoresNaUnidade(0, antes, agora, valores));
    EXPECT_NEAR(v1, 0.5, 1e-12);
    EXPECT_NEAR(v2, -0.2, 1e-12);
    EXPECT_NEAR(limite, 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(outro, 7.0);

    nucleo::CanalPerfil invertido = agora;
    invertido.inverter = true;
    tela::converterValoresNaUnidade(0, agora, invertido, valores);
    EXPECT_NEAR(v1, -0.5, 1e-9);  // o mesmo código lido com a escala invertida em volta do zero

    nucleo::CanalPerfil transdutor = agora;
    transdutor.unidade = "bar";
    transdutor.volts_por_unidade = 0.5;
    transdutor.volts_no_zero = 0.5;
    double x = 1.5;
    const std::array<tela::ValorNaUnidade, 1> so{{{&x, 2}}};
    tela::converterValoresNaUnidade(2, agora, transdutor, so);
    // Here x starts as 1.5 V. With 0.5 V at zero and 0.5 V per bar it becomes 2 bar.
    EXPECT_NEAR(x, (1.5 - 0.5) / 0.5, 1e-12);
}

TEST(AjustesDeOutroPerfil, AppConverteReguasELimite) {
    PastaDoApp pasta;
    tela::App app{pasta.opcoes(), {nullptr, nullptr}};
    nucleo::CanalPerfil& c = app.perfil.canais[1];
    c.ponta = 10.0;
    // A copy, taken before the probe factor changes: c is a reference into the profile, and the
    // conversion needs both the old and the new channel.
    const nucleo::CanalPerfil antes = c;
    app.canalDaRegua = 1;
    app.reguaV1 = 10.0;
    app.reguaV2 = -5.0;
    app.canalDoLimite = 0;
    app.nivelDoLimite = 4.0;
    c.ponta = 1.0;
    app.converterValoresDoCanal(1, antes);
    // The factor drops from 10 to 1, so 10 becomes 1 and -5 becomes -0.5.
    EXPECT_NEAR(app.reguaV1, 1.0, 1e-12);
    EXPECT_NEAR(app.reguaV2, -0.5, 1e-12);
    EXPECT_DOUBLE_EQ(app.nivelDoLimite, 4.0);  // de outro canal

    // The ready profile is found by its name, so renaming it requires a change here and in the
    // message below.
    const auto calibracao = std::find_if(app.perfisProntos.begin(), app.perfisProntos.end(),
                                         [](const nucleo::Perfil& p) { return p.nome == "Saída de calibração (ponta x1)"; });
    ASSERT_NE(calibracao, app.perfisProntos.end());
    const int origem = tela::canaisLigadosDoPerfil(*calibracao).front();
    app.canalDoLimite = 0;
    app.perfil.canais[0] = calibracao->canais[static_cast<std::size_t>(origem)];
    // The current channel equals the source except for a probe factor ten times larger. Bringing
    // the settings therefore divides the limit by ten, from 4.0 to 0.4, and the limit now counts
    // because it is on channel 0.
    app.perfil.canais[0].ponta = 10.0 * calibracao->canais[static_cast<std::size_t>(origem)].ponta;
    app.trazerAjustesDoCanal(0, *calibracao, origem);
    EXPECT_EQ(app.textoMensagem, "CH1 com os ajustes de Saída de calibração (ponta x1)");
    EXPECT_DOUBLE_EQ(app.perfil.canais[0].ponta, calibracao->canais[static_cast<std::size_t>(origem)].ponta);
    EXPECT_NEAR(app.nivelDoLimite, 0.4, 1e-12);
}

TEST(SeletorFiltro, TextosCurtosEPrevia) {
    // The indices depend on the order of opcoesFiltro, so an entry inserted before them changes
    // these expectations.
    EXPECT_EQ(tela::textoCurtoDoFiltro(nucleo::opcoesFiltro[0]), "Sem filtro");
    EXPECT_EQ(tela::textoCurtoDoFiltro(nucleo::opcoesFiltro[1]), "Filtro automático");
    EXPECT_EQ(tela::textoCurtoDoFiltro(nucleo::opcoesFiltro[6]), "médio: 5 kHz");
    EXPECT_EQ(tela::previaDoFiltro(1000.0), "forte: 1 kHz");
    // A negative cutoff stands for the automatic filter, while 300 gives the text for no filter.
    EXPECT_EQ(tela::previaDoFiltro(-1.0), "Filtro automático");
    EXPECT_EQ(tela::previaDoFiltro(300.0), "Sem filtro");
}

}  // namespace
