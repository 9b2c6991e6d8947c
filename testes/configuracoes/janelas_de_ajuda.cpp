// As janelas de dica, de novidades e "Sobre o Ondaris" num quadro sem janela do sistema.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <string>
#include <vector>

#include "configuracoes/tela_dica.h"
#include "configuracoes/tela_novidades.h"
#include "configuracoes/tela_sobre.h"
#include "configuracoes/textos.h"
#include "testes/configuracoes/clique_no_item.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Exercises the tip, news and about windows on a fixed 1280 × 720 offscreen display, checking
// placement, titles, button requests and closing. Each test wraps one complete ImGui frame in a
// lambda and hands it to the click and key helpers, which redraw through it. Variables outside the
// lambda carry the open flags and the position from one frame to the next. Where a returned
// request matters, the lambda copies it only when it asks for something, so an empty result from
// another frame cannot erase it.
const ImVec2 kTela(1280.0f, 720.0f);

// Um contexto sem janela do sistema, com a janela de ajuda desenhada em cada quadro.
class JanelasDeAjuda : public testing::Test {
protected:
    JanelasDeAjuda() { criarImGuiSemJanela(kTela); }
    ~JanelasDeAjuda() override { ImGui::DestroyContext(); }

    // The body runs between `NewFrame` and `Render`, so it may submit windows but must not start
    // or finish a frame itself.
    template <class Corpo>
    static void quadro(Corpo&& corpo) {
        ImGui::NewFrame();
        corpo();
        ImGui::Render();
    }
};

// Keeps what the tip window reads and changes across frames: the position wraps, and the flags
// follow the controls. `ultimo` is replaced on every draw, so it describes only the latest frame.
struct EstadoDaDica {
    std::string perfil;
    int mostrada = 0;
    bool aberta = true;
    bool aoAbrir = true;
    tela::PedidoDaDica ultimo;

    void desenhar() {
        ultimo = tela::desenharJanelaDica(tela::dicas(), tela::dicasPara(perfil), perfil, mostrada, aberta, aoAbrir,
                                          nullptr, nullptr);
    }
};

TEST_F(JanelasDeAjuda, DicaNoCantoComLarguraFixaETitulos) {
    EstadoDaDica d;
    d.mostrada = 2;
    quadro([&] { d.desenhar(); });
    // ImGui fits a window to content measured in an earlier frame, so position and size are
    // checked after a second one.
    quadro([&] { d.desenhar(); });
    const ImGuiWindow* w = ImGui::FindWindowByName("###dica");
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->Name, "Dica de medição###dica");
    EXPECT_FLOAT_EQ(w->Size.x, 600.0f);
    // The right edge must be at 1280 − 24 = 1256 and the bottom edge at 720 − 100 = 620.
    EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x, kTela.x - 24.0f);
    EXPECT_FLOAT_EQ(w->Pos.y + w->Size.y, kTela.y - 100.0f);
    EXPECT_LE(w->Size.y, 0.8f * kTela.y);

    ImGui::DestroyContext();  // o título fica o da janela que aparece
    // The fixture destructor destroys whichever context is current, so each manual destroy has to
    // be followed by a new context.
    criarImGuiSemJanela(kTela);
    d.perfil = "Bobina tipo A (12 V para 0 V)";
    quadro([&] { d.desenhar(); });
    EXPECT_STREQ(ImGui::FindWindowByName("###dica")->Name, "Dica para o perfil Bobina tipo A (12 V para 0 V)###dica");
    EXPECT_EQ(d.mostrada, 0);  // 2 numa lista de 2 dá a volta
}

TEST_F(JanelasDeAjuda, DicaDaAVoltaNosDoisSentidos) {
    // Wrapping must also hold for negative positions, where the C++ remainder would be negative.
    // For example, −40 + 3 × 19 = 17. An empty list gives 0 instead of dividing by zero.
    EXPECT_EQ(tela::posicaoNaLista(-1, 19), 18);
    EXPECT_EQ(tela::posicaoNaLista(19, 19), 0);
    EXPECT_EQ(tela::posicaoNaLista(-40, 19), 17);
    EXPECT_EQ(tela::posicaoNaLista(5, 0), 0);

    // With no profile set the window walks the full list, so one step back from position 0 lands
    // on 18.
    EstadoDaDica d;
    const auto desenhar = [&] { quadro([&] { d.desenhar(); }); };
    desenhar();
    ASSERT_TRUE(clicarNoItem("###dica", "< Anterior", desenhar));
    EXPECT_EQ(d.mostrada, 18);  // da primeira para a última
    ASSERT_TRUE(clicarNoItem("###dica", "Próxima >", desenhar));
    EXPECT_EQ(d.mostrada, 0);
    EXPECT_TRUE(d.aberta);
}

TEST_F(JanelasDeAjuda, DicaPedeOManualAsTodasEAPreferencia) {
    EstadoDaDica d;
    d.perfil = "Bobina tipo A (12 V para 0 V)";  // a primeira dele é "Nunca a ponta na bobina conectada"
    tela::PedidoDaDica visto;
    const auto desenhar = [&] {
        quadro([&] {
            d.desenhar();
            // A later frame would overwrite `ultimo`, so the request is saved in the frame where
            // it appears.
            if (!d.ultimo.manual.empty() || d.ultimo.todasAsDicas || d.ultimo.mudouDicaAoAbrir) visto = d.ultimo;
        });
    };
    desenhar();
    ASSERT_TRUE(clicarNoItem("###dica", "Ver no manual", desenhar));
    EXPECT_EQ(visto.manual, "seguranca");
    // Reset between clicks so that an earlier request cannot satisfy the next check.
    visto = {};
    ASSERT_TRUE(clicarNoItem("###dica", "Todas as dicas", desenhar));
    EXPECT_TRUE(visto.todasAsDicas);
    visto = {};
    ASSERT_TRUE(clicarNoItem("###dica", "Mostrar uma dica ao abrir o programa", desenhar));
    EXPECT_TRUE(visto.mudouDicaAoAbrir);
    // The flag started as true, so one click on the checkbox must leave it false as well as report
    // the change.
    EXPECT_FALSE(d.aoAbrir);
    ASSERT_TRUE(clicarNoItem("###dica", "Fechar", desenhar));
    EXPECT_FALSE(d.aberta);
}

TEST_F(JanelasDeAjuda, DicaFechaComEscapeSoComFocoELimpaSemLista) {
    EstadoDaDica d;
    const auto desenhar = [&] { quadro([&] { d.desenhar(); }); };
    desenhar();
    quadroComTecla(ImGuiKey_Escape, desenhar);
    EXPECT_FALSE(d.aberta);

    EstadoDaDica semFoco;
    const auto comOutra = [&] {
        quadro([&] {
            semFoco.desenhar();
            // The other window takes the focus on every frame, so the tip window is not the
            // focused one when Escape arrives and must stay open.
            ImGui::SetNextWindowFocus();
            ImGui::Begin("outra");
            ImGui::End();
        });
    };
    comOutra();
    quadroComTecla(ImGuiKey_Escape, comOutra);
    EXPECT_TRUE(semFoco.aberta);

    EstadoDaDica semDicas;
    semDicas.perfil = "Uso geral";
    // This profile has no tips to show, so a single frame is enough to turn the open flag off.
    quadro([&] { semDicas.desenhar(); });
    EXPECT_FALSE(semDicas.aberta);
}

TEST_F(JanelasDeAjuda, NovidadesTitulosTamanhoEBotoes) {
    // Each case pairs the inputs of the news window with the title, height and button they must
    // produce.
    struct Caso {
        bool boasVindas;
        const char* desde;
        const char* titulo;
        float altura;
        const char* botao;  // o que leva a todas as versões; nulo quando não há
    };
    const Caso casos[] = {
        {true, "", "Bem-vindo ao Ondaris###novidades", 420.0f, "Ver as novidades das versões"},
        {false, "1.24.0", "Novidades do Ondaris###novidades", 0.85f * kTela.y, "Ver todas as versões"},
        {false, "", "Novidades do Ondaris###novidades", 0.85f * kTela.y, nullptr},
    };
    for (const Caso& c : casos) {
        // Title and size are checked for a window that is just appearing, so no case may inherit
        // window state from the one before.
        ImGui::DestroyContext();  // cada caso aparece de novo
        criarImGuiSemJanela(kTela);
        bool aberta = true;
        tela::PedidoDasNovidades visto;
        const auto desenhar = [&] {
            quadro([&] {
                const tela::PedidoDasNovidades p = tela::desenharJanelaNovidades(c.boasVindas, c.desde, aberta, nullptr,
                                                                                 nullptr);
                if (p.todasAsVersoes || p.abrirManual) visto = p;
            });
        };
        desenhar();
        desenhar();
        const ImGuiWindow* w = ImGui::FindWindowByName("###novidades");
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->Name, c.titulo);
        EXPECT_FLOAT_EQ(w->Size.x, 760.0f);
        EXPECT_FLOAT_EQ(w->Size.y, c.altura);
        EXPECT_FLOAT_EQ(w->Pos.x + w->Size.x / 2.0f, kTela.x / 2.0f);
        // With a null label the click must fail, which shows that the button is absent: with
        // neither a welcome nor a starting version, nothing leads to the full list.
        if (c.botao) {
            ASSERT_TRUE(clicarNoItem("###novidades", c.botao, desenhar)) << c.botao;
            EXPECT_TRUE(visto.todasAsVersoes);
        } else {
            EXPECT_FALSE(clicarNoItem("###novidades", "Ver todas as versões", desenhar));
        }
        visto = {};
        ASSERT_TRUE(clicarNoItem("###novidades", "Manual de uso", desenhar));
        EXPECT_TRUE(visto.abrirManual);
        // The earlier clicks leave the window open, so it is Escape that closes it in each case.
        quadroComTecla(ImGuiKey_Escape, desenhar);
        EXPECT_FALSE(aberta);
    }
}

TEST_F(JanelasDeAjuda, SobreFechaComEscapeMesmoSemFoco) {
    const std::vector<tela::LinhaDoSobre> linhas(8, {"Versão", "1.25.1"});
    bool aberta = true;
    const auto comOutra = [&] {
        quadro([&] {
            tela::desenharJanelaSobre(linhas, aberta, nullptr);
            // Focus goes to the other window as in the tip test, but here the opposite is
            // expected: Escape closes this window even when it is unfocused.
            ImGui::SetNextWindowFocus();
            ImGui::Begin("outra");
            ImGui::End();
        });
    };
    // A first frame without the key shows that losing focus does not close the window by itself.
    comOutra();
    EXPECT_TRUE(aberta);
    quadroComTecla(ImGuiKey_Escape, comOutra);
    EXPECT_FALSE(aberta);
}

TEST_F(JanelasDeAjuda, SobreBotoesPedemCopiaEPasta) {
    // The rows are identical filler, since this test looks only at the buttons.
    const std::vector<tela::LinhaDoSobre> linhas(8, {"Versão", "1.25.1"});
    bool aberta = true;
    tela::PedidoDoSobre visto;
    const auto desenhar = [&] {
        quadro([&] {
            const tela::PedidoDoSobre p = tela::desenharJanelaSobre(linhas, aberta, nullptr);
            if (p.copiarInformacoes || p.abrirPastaDoPrograma) visto = p;
        });
    };
    desenhar();
    // This title has no `###` part, so the whole title serves as the window identity.
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Copiar informações", desenhar));
    EXPECT_TRUE(visto.copiarInformacoes);
    visto = {};
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Abrir a pasta do programa", desenhar));
    EXPECT_TRUE(visto.abrirPastaDoPrograma);
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Fechar", desenhar));
    EXPECT_FALSE(aberta);
}

// Recomputes the outline independently for a size of 100 and compares selected points. The margin
// is 4 and the drawable side 92, which puts the left edge at 15.04, the right edge at 84.96 and
// the middle at 50.
TEST(Logo, TracoDoLogo) {
    const float s = 100.0f, d = 4.0f, f = 92.0f;
    const float esquerda = d + 0.12f * f, direita = d + 0.88f * f, w = direita - esquerda;
    // Screen y grows downwards, so the bottom (70.24) is numerically larger than the peak (22.4).
    const float meio = d + 0.5f * f, fundo = d + 0.72f * f, pico = d + 0.2f * f;
    // Points 0 to 4 form the straight steps up to the peak, 5 to 28 the 24 samples of the decay,
    // and 29 the end on the middle line.
    const std::array<ImVec2, 30> t = tela::tracoDoLogo(s);
    // The tolerance absorbs float rounding between the two ways of computing a point.
    const auto perto = [](ImVec2 a, float x, float y) { return std::fabs(a.x - x) < 1e-3f && std::fabs(a.y - y) < 1e-3f; };
    EXPECT_TRUE(perto(t[0], esquerda, meio));
    EXPECT_TRUE(perto(t[1], esquerda + 0.22f * w, meio));
    EXPECT_TRUE(perto(t[2], esquerda + 0.22f * w, fundo));
    EXPECT_TRUE(perto(t[3], esquerda + 0.52f * w, fundo));
    EXPECT_TRUE(perto(t[4], esquerda + 0.52f * w, pico));
    // Sample k of the decay sits at 0.55 + 0.25·k/24 of the width, with its height above the
    // middle scaled by exp(−4.5·k/24). For k = 1 that is 50 − 0.829 × 27.6, about 27.1.
    EXPECT_TRUE(perto(t[5], esquerda + (0.55f + 0.25f / 24.0f) * w, meio - std::exp(-4.5f / 24.0f) * (meio - pico)));
    // At k = 24 the curve is still about 0.3 above the middle, so the last point closes a small
    // remaining step.
    EXPECT_TRUE(perto(t[28], esquerda + 0.8f * w, meio - std::exp(-4.5f) * (meio - pico)));
    EXPECT_TRUE(perto(t[29], direita, meio));
    // Only the first and last samples have exact values checked; this loop covers those between by
    // requiring y to grow strictly from the peak onwards.
    for (std::size_t i = 5; i < 29; ++i) EXPECT_GT(t[i].y, t[i - 1].y) << i;  // volta ao meio, descendo na tela
}

}  // namespace
