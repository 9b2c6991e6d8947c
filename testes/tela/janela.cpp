/*
 * Checks the platform layer against a real window: frame capture to PNG, size limits, full screen,
 * timer, clipboard, fonts and error output. Tests that need a window build a JanelaDeTeste and go
 * through CRIAR_JANELA_OU_PULAR, which skips them without a display and fails them if creation
 * fails. Captures are taken in the second callback of quadro, between drawing and presenting. The
 * font tests create a bare ImGui context instead, so they need no display, and must destroy it
 * themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "plataforma/area_transferencia.h"
#include "plataforma/caixa_mensagem.h"
#include "plataforma/imagem.h"
#include "plataforma/relogio.h"
#include "tela/capturas_de_tela.h"
#include "testes/tela/janela_de_teste.h"
#include "testes/tela/pastas_temporaria.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
    int r, g, b;
};

// Rows are packed from the top, four bytes per pixel, and the fourth byte is dropped. With a width
// of 1200, (2, 1) starts at byte (1200 + 2) * 4 = 4808. There is no bounds check, so x and y must
// lie inside the image.
Pixel pixel(const plataforma::ImagemRgba& img, int x, int y) {
    const std::size_t i = (std::size_t(y) * img.largura + x) * 4;
    return {img.bytes[i], img.bytes[i + 1], img.bytes[i + 2]};
}

}  // namespace

TEST(Janela, QuadroComTextoViraPngDoTamanhoDaTela) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j, 1200, 700);
    PastaTemporaria pasta;
    // Nothing here creates "nova" or "funda", so the save has to make the missing folders itself.
    const fs::path arquivo = pasta.raiz / "nova" / "funda" / "tela.png";
    bool gravou = false;
    for (int i = 0; i < 3; ++i)
        j.quadro(
            [] {
                ImGui::SetNextWindowPos(ImVec2(0, 0));
                ImGui::SetNextWindowSize(ImVec2(400, 200));
                ImGui::Begin("Medidas");
                ImGui::TextUnformatted("Ação: 12,5 µs ≈ 3°  • → ±");
                ImGui::End();
            },
            [&] {
                // The read must happen before apresentar: after the buffers are swapped, the back
                // buffer is no longer guaranteed to hold this frame.
                if (i == 2) gravou = tela::salvarTelaPng(arquivo);
            });
    ASSERT_TRUE(gravou);

    plataforma::ImagemRgba lida;
    std::string erro;
    ASSERT_TRUE(plataforma::lerImagem(arquivo, 8192, lida, erro)) << erro;
    int w = 0, h = 0;
    j.janela.tamanhoEmPixels(w, h);
    EXPECT_EQ(lida.largura, w);
    EXPECT_EQ(lida.altura, h);
    EXPECT_EQ(w, 1200);
    EXPECT_EQ(h, 700);
    // Fundo na cor de limpeza (0,082; 0,094; 0,106) -> (21, 24, 27), também embaixo (linhas não invertidas).
    for (const auto& [x, y] : {std::pair{w - 2, h - 2}, std::pair{w - 2, 1}, std::pair{5, h - 3}}) {
        // The tolerance of 1 absorbs rounding: 0.082 * 255 is 20.91 and 0.106 * 255 is 27.03.
        const Pixel p = pixel(lida, x, y);
        EXPECT_NEAR(p.r, 21, 1) << x << "," << y;
        EXPECT_NEAR(p.g, 24, 1);
        EXPECT_NEAR(p.b, 27, 1);
    }
    // A janela do ImGui ocupa o canto de cima: lá o fundo não aparece.
    EXPECT_NE(pixel(lida, 200, 100).r, 21);
}

TEST(Janela, TamanhoMinimoETelaCheia) {
    JanelaDeTeste j;
    // Both sides are below the 1000 x 640 minimum that JanelaDeTeste passes on, so both are raised
    // to it.
    CRIAR_JANELA_OU_PULAR(j, 640, 480);
    int w = 0, h = 0;
    j.janela.tamanhoEmPixels(w, h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 640);
    EXPECT_FALSE(j.janela.telaCheia());
    EXPECT_FALSE(j.janela.minimizada());
    EXPECT_FALSE(j.janela.oculta());
    // No events are processed between the toggle and the check, so telaCheia must reflect the call
    // at once.
    j.janela.alternarTelaCheia();
    EXPECT_TRUE(j.janela.telaCheia());
    j.janela.alternarTelaCheia();
    EXPECT_FALSE(j.janela.telaCheia());
}

// Um tamanho maior que a tela, que não caberia no contexto OpenGL, fica no tamanho da tela:
// a janela abre, menor que o pedido e não menor que o mínimo.
TEST(Janela, TamanhoMaiorQueATelaFicaNaTela) {
    // The pairs exceed the limit on both sides, on height alone and on width alone. In the second,
    // min(1600, 16384) also keeps the width from growing past the request.
    for (const auto& [largura, altura] : {std::pair{30000, 30000}, std::pair{1600, 99999999}, std::pair{65536, 700}}) {
        JanelaDeTeste j;
        CRIAR_JANELA_OU_PULAR(j, largura, altura);
        int w = 0, h = 0;
        j.janela.tamanhoEmPixels(w, h);
        EXPECT_LE(w, std::min(largura, 16384)) << largura << "x" << altura;
        EXPECT_LT(h, 16384) << largura << "x" << altura;
        EXPECT_GE(w, 1000);
        EXPECT_GE(h, 640);
    }
}

TEST(Janela, CapturaSemQuadroOuNumLugarImpossivelFalha) {
    PastaTemporaria pasta;
    // Sem janela não há o que ler.
    EXPECT_FALSE(tela::salvarTelaPng(pasta.raiz / "a.png"));

    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    // "arquivo" is a regular file, so no folder can exist under that path and the save has to
    // report failure.
    gravarTexto(pasta.raiz / "arquivo", "x");
    // Starts as true so that a callback that did not run would fail the test too.
    bool gravou = true;
    j.quadro({}, [&] { gravou = tela::salvarTelaPng(pasta.raiz / "arquivo" / "dentro.png"); });
    EXPECT_FALSE(gravou);
    EXPECT_FALSE(fs::exists(pasta.raiz / "arquivo" / "dentro.png"));
}

TEST(Janela, TemporizadorChegaPelaFilaDeEventos) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    int tiques = 0;
    ASSERT_TRUE(j.janela.iniciarTemporizador(10, [&] { ++tiques; }));
    // Ticks are delivered while events are processed, so the loop keeps pumping them. It ends at
    // the second tick or after 2000 passes, which bounds the wait if the timer is dead.
    for (int i = 0; i < 2000 && tiques < 2; ++i) {
        j.janela.processarEventos();
        plataforma::dormirMs(1);
    }
    EXPECT_GE(tiques, 2);
    j.janela.pararTemporizador();
    const int parados = tiques;
    // At a 10 ms interval, 50 ms would leave room for several more ticks; none may arrive after
    // the stop, not even one already queued.
    plataforma::dormirMs(50);
    j.janela.processarEventos();
    EXPECT_EQ(tiques, parados);
}

TEST(Janela, FontesTemOsCaracteresDosTextos) {
    if (plataforma::arquivoDaFonte(false).empty()) GTEST_SKIP() << "DejaVu Sans não instalada";
    ImGuiContext* c = ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const plataforma::FontesDaInterface f = plataforma::carregarFontes(atlas, 16.0f);
    ASSERT_NE(f.regular, nullptr);
    ASSERT_NE(f.negrito, nullptr);
    EXPECT_NE(f.regular, f.negrito);
    // Glyphs can be looked up once the atlas is built. The lookup without fallback returns null
    // for a missing character instead of the replacement glyph, which would hide the gap.
    ASSERT_TRUE(atlas.Build());
    for (const ImFont* fonte : {f.regular, f.negrito})
        for (const ImWchar c : {u'ç', u'ã', u'Ê', u'µ', u'°', u'≈', u'•', u'→', u'↑', u'−', u'≤', u'Ω', u'…', u'—'})
            EXPECT_NE(fonte->FindGlyphNoFallback(c), nullptr) << int(c);
    ImGui::DestroyContext(c);
}

TEST(Janela, SemArquivoDeFonteFicaAPadrao) {
    ImGuiContext* c = ImGui::CreateContext();
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_EQ(plataforma::carregarFonte(atlas, "/nao/existe/DejaVuSans.ttf", 16.0f), nullptr);
    // A failed load must add nothing: ImGui puts its own default font into an atlas that is still
    // empty when built.
    EXPECT_EQ(atlas.Fonts.Size, 0);
    ImGui::DestroyContext(c);
}

TEST(Janela, AreaDeTransferencia) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    ASSERT_TRUE(plataforma::copiarTexto("Medida: 12,5 µs ≈ ação"));
    EXPECT_EQ(plataforma::textoCopiado(), "Medida: 12,5 µs ≈ ação");
}

TEST(Janela, ErroSemNinguemVaiSoParaASaidaDeErros) {
    testing::internal::CaptureStderr();
    plataforma::mostrarErro("Ondaris", "Não foi possível iniciar o OpenGL 3.", true);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ondaris: Não foi possível iniciar o OpenGL 3.\n");
}
