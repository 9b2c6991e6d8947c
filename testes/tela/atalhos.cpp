/*
 * Feeds invented key presses to the oscilloscope's shortcut handling and checks the resulting
 * state, with no window or real keyboard. The tests of App pass a keyboard state to tratarAtalhos
 * and then look at the fields it should have changed or left alone. The window that lists the
 * shortcuts is covered in two ways: a small table written here checks grouping and key matching,
 * and the real table is drawn for a few frames so that its glyphs can be counted. That count reads
 * ImGui's draw data, so it only makes sense after Render.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include <imgui_internal.h>

#include "tela/osciloscopio/atalhos.h"
#include "tela/osciloscopio/tema.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/app_sinal_teste.h"

namespace {

using tela::App;
using tela::EstadoDoTeclado;

// Um teclado falso com as teclas apertadas neste quadro.
EstadoDoTeclado teclado(std::set<std::string> teclas, bool ctrl = false, bool shift = false, bool digitando = false) {
    EstadoDoTeclado t;
    t.ctrl = ctrl;
    t.shift = shift;
    t.digitando = digitando;
    // The set is captured by value because the state is used after this function returns. The
    // second argument is ignored: a listed key reads as pressed however often it is asked about.
    t.apertada = [teclas](const char* nome, bool) { return teclas.count(nome) > 0; };
    return t;
}

// The folder is declared before the App because the App is built from its options, and members are
// destroyed in reverse, so the App goes first. The null pointers stand where the drawing test
// passes its two fonts; these tests draw nothing.
struct Atalhos : testing::Test {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
};

TEST_F(Atalhos, DesligadosAoDigitarEComConfirmacaoPendente) {
    const bool reguas = app.reguasDeTempo;
    app.tratarAtalhos(teclado({"R"}, false, false, true));
    EXPECT_EQ(app.reguasDeTempo, reguas);
    app.pedirConfirmacao("Apagar?", "", "Apagar", [] {});
    app.tratarAtalhos(teclado({"R"}));
    EXPECT_EQ(app.reguasDeTempo, reguas);
    // Cleared before the recordings window opens, so that window is the only thing left that can
    // block R. The last call, with nothing blocking, proves that R does work here.
    app.confirmacao.reset();
    app.janelaGravacoesAberta = true;
    app.tratarAtalhos(teclado({"R"}));
    EXPECT_EQ(app.reguasDeTempo, reguas);
    app.janelaGravacoesAberta = false;
    app.tratarAtalhos(teclado({"R"}));
    EXPECT_NE(app.reguasDeTempo, reguas);
}

TEST_F(Atalhos, ComCtrlSoOsTresDoCtrl) {
    app.rodando = false;
    app.tratarAtalhos(teclado({"O", "M", "Space"}, true));
    EXPECT_TRUE(app.pedidos.escolherCaptura);
    EXPECT_FALSE(app.rodando);
    EXPECT_FALSE(app.acumuladoLigado);
    // Reset by hand so that the last check shows only what O does without Ctrl.
    app.pedidos.escolherCaptura = false;
    app.tratarAtalhos(teclado({"O"}));
    EXPECT_FALSE(app.pedidos.escolherCaptura);
}

TEST_F(Atalhos, DisparoTelasEReguas) {
    // Starts at 2 because M must wrap round to 0 there instead of going on to 3.
    app.perfil.disparo_modo = 2;
    app.tratarAtalhos(teclado({"M"}));
    EXPECT_EQ(app.perfil.disparo_modo, 0);

    app.telaAtual = tela::kTelaVeiculos;
    app.tratarAtalhos(teclado({"G"}));
    EXPECT_EQ(app.telaAtual, tela::kTelaRoda);
    // The second G goes to the oscilloscope, not back to the vehicles screen the test started
    // from.
    app.tratarAtalhos(teclado({"G"}));
    EXPECT_EQ(app.telaAtual, tela::kTelaOsciloscopio);

    app.reguasDeTempo = false;
    // The window is 0.1 s wide and the rulers land at 30 % and 60 % of it: -0.01 + 0.03 = 0.02 and
    // -0.01 + 0.06 = 0.05. A start other than zero exposes a calculation that forgets the offset.
    app.inicioDaJanela = -0.01;
    app.fimDaJanela = 0.09;
    app.tratarAtalhos(teclado({"R"}));
    EXPECT_TRUE(app.reguasDeTempo);
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReguas]);
    EXPECT_NEAR(app.reguaT1, 0.02, 1e-12);
    EXPECT_NEAR(app.reguaT2, 0.05, 1e-12);
    app.reguaT1 = 0.001;
    app.tratarAtalhos(teclado({"R"}));
    EXPECT_FALSE(app.reguasDeTempo);
    EXPECT_DOUBLE_EQ(app.reguaT1, 0.001);  // escondidas, ficam onde estavam

    app.janelaAtalhos = false;
    app.tratarAtalhos(teclado({"F1"}));
    EXPECT_TRUE(app.janelaAtalhos);
    app.menu_telas = false;
    app.tratarAtalhos(teclado({"C", "Tab"}));
    EXPECT_TRUE(app.menu_telas);
    EXPECT_FALSE(app.mostrarPaineis);
}

TEST_F(Atalhos, CanalComDefeitoNaoLigaMasDesliga) {
    // Bit 2 of the mask is the channel at index 2, which answers to key 3 and is called CH3 in the
    // message. The mark blocks only switching on; a channel already on can still be switched off.
    app.pref_canais_defeito = 1u << 2;
    app.perfil.canais[2].ligado = false;
    app.tratarAtalhos(teclado({"3"}));
    EXPECT_FALSE(app.perfil.canais[2].ligado);
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_EQ(app.textoMensagem, "CH3 está marcado com defeito. Para usar, desmarque em Configurações > Preferências");
    app.perfil.canais[2].ligado = true;
    app.tratarAtalhos(teclado({"3"}));
    EXPECT_FALSE(app.perfil.canais[2].ligado);
    app.perfil.canais[1].ligado = false;
    app.tratarAtalhos(teclado({"2"}));
    EXPECT_TRUE(app.perfil.canais[1].ligado);
}

TEST_F(Atalhos, ComArquivoAbertoAlgarismosEHomeNaoAgem) {
    app.abrirCaptura(sinal::gravar(sinal::captura(2000, {true, false, false, false}), pasta.raiz / "a.vtl"));
    // Without an open file the checks below would prove nothing, so the test stops here.
    ASSERT_TRUE(app.historicoDoArquivo);
    app.seguindo = false;
    app.tratarAtalhos(teclado({"2", "Home"}));
    EXPECT_FALSE(app.perfil.canais[1].ligado);
    EXPECT_FALSE(app.seguindo);
    // N still adds a mark, so an open file disables only some of the keys.
    app.tratarAtalhos(teclado({"N"}));
    EXPECT_EQ(app.textoMensagem, "Marca 1");
}

// A janela lista a mesma tabela que o teclado lê: seis seções, os textos na ordem.
TEST(JanelaDeAtalhos, SecoesDaTabela) {
    // S appears with and without Ctrl, and the two measurement rows are split by a file row, so
    // grouping cannot rely on neighbouring rows.
    tela::Atalho tabela[] = {
        {tela::SecaoDoAtalho::medicao, "S", "Single", tela::Modificador::qualquer, false, {{{"S", 0}}}, nullptr},
        {tela::SecaoDoAtalho::arquivos, "Ctrl+S", "Salvar", tela::Modificador::ctrl, false, {{{"S", 0}}}, nullptr},
        {tela::SecaoDoAtalho::medicao,
         "1 a 4",
         "Canal",
         tela::Modificador::qualquer,
         false,
         {{{"1", 1}, {"2", 2}}},
         nullptr},
    };
    const auto secoes = tela::secoesDeAtalhos(tabela);
    EXPECT_STREQ(secoes[0].titulo, "Medição");
    // This section has its title although no row of the table belongs to it: the index follows the
    // section, not the rows present.
    EXPECT_STREQ(secoes[3].titulo, "Telas (a mesma tecla volta ao osciloscópio)");
    ASSERT_EQ(secoes[0].linhas.size(), 2u);
    EXPECT_STREQ(secoes[0].linhas[1].first, "1 a 4");
    ASSERT_EQ(secoes[5].linhas.size(), 1u);

    const auto apertadas = tela::teclasApertadas(tabela, teclado({"2", "S"}));
    ASSERT_EQ(apertadas.size(), 2u);
    // Matches come in table order and carry the row index; key 2 also brings the argument paired
    // with it.
    EXPECT_EQ(apertadas[0].atalho, 0u);
    EXPECT_EQ(apertadas[1].atalho, 2u);
    EXPECT_EQ(apertadas[1].argumento, 2);
    // With Ctrl down only the Ctrl row answers: "qualquer" does not extend to Ctrl.
    const auto comCtrl = tela::teclasApertadas(tabela, teclado({"S"}, true));
    ASSERT_EQ(comCtrl.size(), 1u);
    EXPECT_EQ(comCtrl[0].atalho, 1u);
}

// Os glifos que o ImGui emitiu para uma janela: quatro vértices com coordenada de textura
// fora do pixel branco cada um (um glifo que cairia fora do corte não é emitido). As
// linhas com textura ficam desligadas, para só os glifos usarem o atlas.
std::size_t glifosDesenhados(const char* janela) {
    const ImVec2 branco = ImGui::GetIO().Fonts->TexUvWhitePixel;
    std::size_t vertices = 0;
    for (int l = 0; l < ImGui::GetDrawData()->CmdListsCount; ++l) {
        const ImDrawList* lista = ImGui::GetDrawData()->CmdLists[l];
        if (lista->_OwnerName == nullptr || std::strcmp(lista->_OwnerName, janela) != 0) continue;
        for (const ImDrawVert& v : lista->VtxBuffer) vertices += v.uv.x != branco.x || v.uv.y != branco.y;
    }
    return vertices / 4;
}

// Counts the characters expected to produce a glyph. Spaces draw nothing, and UTF-8 continuation
// bytes (10xxxxxx) belong to a character already counted: "ção" has five bytes and gives 3.
std::size_t caracteresVisiveis(const char* texto) {
    std::size_t n = 0;
    for (const char* c = texto; *c; ++c) n += *c != ' ' && (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    return n;
}

// Com a fonte do programa, nenhum texto da janela "Atalhos" fica cortado na sua coluna:
// cada caractere chega à tela ("Nova aquisição: apaga o histórico e começa do zero" é
// mais largo que os 300 x S da coluna das ações).
TEST(JanelaDeAtalhos, NenhumTextoCortado) {
    plataforma::FontesDaInterface fontes;
    criarImGuiSemJanela(ImVec2(1280.0f, 720.0f), &fontes);
    // GTEST_SKIP leaves the function at once, so the context has to be destroyed before it.
    if (plataforma::arquivoDaFonte(false).empty()) {
        ImGui::DestroyContext();
        GTEST_SKIP() << "sem a fonte DejaVu";
    }
    {
        // The inner block ends the App's life before the ImGui context is destroyed.
        PastaDoApp pasta;
        App app{pasta.opcoes(), {fontes.regular, fontes.negrito}};
        app.janelaAtalhos = true;
        std::size_t esperados = caracteresVisiveis("Atalhos");
        for (int quadro = 0; quadro < 3; ++quadro) {  // o tamanho automático assenta no segundo
            ImGui::NewFrame();
            tela::aplicarEstilo();
            ImGui::GetStyle().AntiAliasedLinesUseTex = false;
            app.janelaDeAtalhos();
            ImGui::Render();
        }
        // Adds section titles and both columns to the window title counted above. A character
        // clipped away emits no vertices, so the drawn total would fall below this sum.
        for (const tela::SecaoDeAtalhos& secao : tela::secoesDeAtalhos(tela::tabelaDeAtalhos())) {
            esperados += caracteresVisiveis(secao.titulo);
            for (const auto& [tecla, acao] : secao.linhas) esperados += caracteresVisiveis(tecla) + caracteresVisiveis(acao);
        }
        EXPECT_EQ(glifosDesenhados("Atalhos"), esperados);
        const ImGuiWindow* w = ImGui::FindWindowByName("Atalhos");
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->Size.x, 1280.0f);  // cabe na tela menor
        EXPECT_LE(w->Size.y, 720.0f);
    }
    ImGui::DestroyContext();
}

}  // namespace
