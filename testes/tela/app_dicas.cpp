// A App com as dicas, as novidades e a janela "Sobre o Ondaris": o que abre no início,
// as dicas do perfil aplicado e o que os botões guardam, pedem e copiam.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <string>

#include "nucleo/fabricante_do_programa.h"
#include "configuracoes/sobre.h"
#include "configuracoes/textos.h"
#include "plataforma/area_transferencia.h"
#include "tela/app.h"
#include "testes/configuracoes/clique_no_item.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/janela_de_teste.h"

namespace {

// Um início interativo que não procura atualizações; `gravar` lê e grava a pasta de dados.
tela::OpcoesDeInicio inicio(const PastaDoApp& pasta, bool gravar) {
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.interativo = true;
    o.persistir = gravar;
    o.enderecoAtualizacao = "file://" + (pasta.raiz / "sem-servidor").string() + "/";
    return o;
}

// "painel.txt" na pasta de dados, antes da App.
void painel(const PastaDoApp& pasta, const std::string& texto) {
    PastaDoApp::gravar(pasta.raiz / "Dados" / "painel.txt", texto);
}

std::string painelGravado(const PastaDoApp& pasta) { return PastaDoApp::ler(pasta.raiz / "Dados" / "painel.txt"); }

// ImGui sem janela enquanto vive; um quadro chama só as janelas de ajuda da App.
struct QuadroDeAjuda {
    QuadroDeAjuda() { criarImGuiSemJanela(ImVec2(1366.0f, 768.0f)); }
    ~QuadroDeAjuda() { ImGui::DestroyContext(); }
    // Static because it needs only the current ImGui context, so a test whose context comes from a
    // real window can call it without creating this struct.
    static void quadro(tela::App& app) {
        ImGui::NewFrame();
        app.janelaSobre();
        app.janelaNovidades();
        app.janelaDica();
        ImGui::Render();
    }
};

// The tests of this group call the decision methods directly and look at the fields they change.
// No frame is drawn, so they need no ImGui context.
TEST(DicasAoAbrir, SoNoInicioInterativoEmRodizio) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = inicio(pasta, false);
    o.interativo = false;
    tela::App app(o, {nullptr, nullptr});
    EXPECT_FALSE(app.janelaDicaAberta);  // não interativo
    EXPECT_FALSE(app.janelaNovidadesAberta);
    app.opcoes.interativo = true;
    struct Caso {
        int proxima, mostrada, guardada;
    };
    // The position wraps at 19 tips: 18 is the last one and leaves 0 stored, and 40 gives 40 - 2 *
    // 19 = 2 and leaves 3.
    for (const Caso c : {Caso{18, 18, 0}, Caso{40, 2, 3}, Caso{0, 0, 1}}) {
        app.janelaDicaAberta = false;
        app.dica_proxima = c.proxima;
        app.dicaAoAbrir();
        EXPECT_TRUE(app.janelaDicaAberta);
        EXPECT_EQ(app.dicaMostrada, c.mostrada);
        EXPECT_EQ(app.dica_proxima, c.guardada);
    }
    app.janelaDicaAberta = false;
    app.janelaNovidadesAberta = true;  // a dica cede à janela de novidades
    app.dicaAoAbrir();
    EXPECT_FALSE(app.janelaDicaAberta);
    app.janelaNovidadesAberta = false;
    app.pref_dicas_ao_abrir = false;
    app.dicaAoAbrir();
    EXPECT_FALSE(app.janelaDicaAberta);
}

TEST(DicasAoAbrir, NovidadesPelaUltimaVersaoVista) {
    PastaDoApp pasta;
    tela::App app(inicio(pasta, false), {nullptr, nullptr});
    struct Caso {
        bool lido;
        std::string vista;
        bool abre, boasVindas;
        std::string desde;
    };
    // Without a panel file it is a first use, so the welcome opens. With one, the current version
    // or a newer one opens nothing, and an older one opens the news since it. A panel with no
    // recorded version counts as coming from 1.25.0.
    const Caso casos[] = {
        {false, "", true, true, ""},       {true, "1.25.1", false, false, ""},
        {true, "1.24.0", true, false, "1.24.0"}, {true, "9.0.0", false, false, ""},
        {true, "", true, false, "1.25.0"},
    };
    for (const Caso& c : casos) {
        // The same App serves all the cases, so what the previous one opened or filled in has to
        // be cleared first.
        app.janelaNovidadesAberta = false;
        app.boasVindas = false;
        app.novidadesDesde.clear();
        app.painelLido = c.lido;
        app.novidades_vista = c.vista;
        app.novidadesAoAbrir();
        EXPECT_EQ(app.janelaNovidadesAberta, c.abre) << c.vista;
        EXPECT_EQ(app.boasVindas, c.boasVindas) << c.vista;
        EXPECT_EQ(app.novidadesDesde, c.desde) << c.vista;
    }
}

TEST(DicasAoAbrir, DicasDoPerfilUmaVezPorNome) {
    PastaDoApp pasta;
    tela::App app(inicio(pasta, false), {nullptr, nullptr});
    // A new App with no panel file opens the welcome window, which would hold back every profile
    // tip below.
    app.janelaNovidadesAberta = false;
    app.dicasDoPerfil("Uso geral");
    EXPECT_FALSE(app.janelaDicaAberta);
    // A profile without tips of its own is not recorded as seen.
    EXPECT_TRUE(app.perfisComDicaVista.empty());
    app.dicasDoPerfil("Bobina de ignição");
    EXPECT_TRUE(app.janelaDicaAberta);
    EXPECT_EQ(app.perfilDaDica, "Bobina de ignição");
    EXPECT_EQ(app.dicaMostrada, 0);
    app.janelaDicaAberta = false;
    app.dicasDoPerfil("Bobina de ignição");
    EXPECT_FALSE(app.janelaDicaAberta);
    app.pref_dicas_perfil = false;
    // This name has not shown its tips yet, so the window stays closed because of the preference
    // and not because of the once-per-name rule.
    app.dicasDoPerfil("Bico injetor");
    EXPECT_FALSE(app.janelaDicaAberta);
    app.pref_dicas_perfil = true;
    app.janelaNovidadesAberta = true;  // nunca por cima das novidades
    app.dicasDoPerfil("Bico injetor");
    EXPECT_FALSE(app.janelaDicaAberta);
}

TEST(JanelaDeNovidades, BoasVindasNaPrimeiraVezEFecharGuardaAVersao) {
    PastaDoApp pasta;
    {
        // Declared before the App, so the App is destroyed first and the ImGui context after it.
        // The inner block ends both, and the second half then behaves like a new start of the
        // program.
        QuadroDeAjuda imgui;
        tela::App app(inicio(pasta, true), {nullptr, nullptr});
        ASSERT_TRUE(app.janelaNovidadesAberta);
        EXPECT_TRUE(app.boasVindas);
        EXPECT_FALSE(app.janelaDicaAberta);  // a dica cede às boas-vindas
        // ImGui knows a window only after it has been drawn once, so a frame has to run before the
        // search by name.
        QuadroDeAjuda::quadro(app);
        // ImGui takes the identity from "###" onwards, so the visible title can change between
        // welcome and news while the window stays the same one.
        EXPECT_STREQ(ImGui::FindWindowByName("###novidades")->Name, "Bem-vindo ao Ondaris###novidades");
        ASSERT_TRUE(clicarNoItem("###novidades", "Fechar", [&] { QuadroDeAjuda::quadro(app); }));
        EXPECT_FALSE(app.janelaNovidadesAberta);
        EXPECT_FALSE(app.boasVindas);
        EXPECT_EQ(app.novidades_vista, "1.25.1");
        // Read while the App is still alive, so the write came from closing the window and not
        // from shutdown. The line breaks on both sides make the search match the whole line.
        EXPECT_NE(painelGravado(pasta).find("\nnovidades_vista=1.25.1\n"), std::string::npos);  // gravado já
    }
    // Atualizado de 1.24.0: só as novidades depois dela.
    painel(pasta, "novidades_vista=1.24.0\n");
    QuadroDeAjuda imgui;
    tela::App app(inicio(pasta, true), {nullptr, nullptr});
    ASSERT_TRUE(app.janelaNovidadesAberta);
    EXPECT_FALSE(app.boasVindas);
    EXPECT_EQ(app.novidadesDesde, "1.24.0");
    QuadroDeAjuda::quadro(app);
    EXPECT_STREQ(ImGui::FindWindowByName("###novidades")->Name, "Novidades do Ondaris###novidades");
    ASSERT_TRUE(clicarNoItem("###novidades", "Ver todas as versões", [&] { QuadroDeAjuda::quadro(app); }));
    // An empty starting version means no lower limit, so the list goes back to showing every
    // version.
    EXPECT_TRUE(app.novidadesDesde.empty());
    ASSERT_TRUE(clicarNoItem("###novidades", "Manual de uso", [&] { QuadroDeAjuda::quadro(app); }));
    // The button only leaves a request in the App; the test checks the request and opens no
    // manual.
    EXPECT_TRUE(app.pedidos.abrirManual);
    EXPECT_TRUE(app.secaoDoManual.empty());  // o começo do manual
}

TEST(JanelaDaDica, ProximaDoRodizioNoInicioEOManualNaSecao) {
    PastaDoApp pasta;
    // The recorded version is the current one, which keeps the news closed and lets the startup
    // tip appear.
    painel(pasta, "novidades_vista=1.25.1\ndica_proxima=18\n");
    QuadroDeAjuda imgui;
    tela::App app(inicio(pasta, true), {nullptr, nullptr});
    ASSERT_TRUE(app.janelaDicaAberta);
    EXPECT_EQ(app.dicaMostrada, 18);
    EXPECT_EQ(tela::dicas()[18].titulo, "Mais espaço para as ondas");
    // The rotation has already moved on by the time the tip is shown: 18 was the last, so the next
    // start begins again at 0.
    EXPECT_EQ(app.dica_proxima, 0);
    QuadroDeAjuda::quadro(app);
    EXPECT_STREQ(ImGui::FindWindowByName("###dica")->Name, "Dica de medição###dica");

    const auto quadro = [&] { QuadroDeAjuda::quadro(app); };
    ASSERT_TRUE(clicarNoItem("###dica", "Próxima >", quadro));
    ASSERT_TRUE(clicarNoItem("###dica", "Próxima >", quadro));  // a volta: a segunda dica
    EXPECT_EQ(app.dicaMostrada, 1);
    ASSERT_TRUE(clicarNoItem("###dica", "Ver no manual", quadro));
    EXPECT_EQ(app.secaoDoManual, "seguranca");
    EXPECT_TRUE(app.pedidos.abrirManual);

    // The box starts ticked, so one click turns the preference off.
    ASSERT_TRUE(clicarNoItem("###dica", "Mostrar uma dica ao abrir o programa", quadro));
    EXPECT_FALSE(app.pref_dicas_ao_abrir);
    const std::string gravado = painelGravado(pasta);
    EXPECT_NE(gravado.find("\npref_dicas_ao_abrir=0\n"), std::string::npos);  // gravado já
    // Two clicks on "Próxima >" moved the tip on screen to 1, but the stored position is still 0:
    // browsing does not use up the rotation between starts.
    EXPECT_NE(gravado.find("\ndica_proxima=0\n"), std::string::npos);
}

TEST(JanelaDaDica, PerfilAplicadoMostraAsDeleUmaVez) {
    PastaDoApp pasta;
    // Both reasons for a window to open at startup are turned off, so the tip that appears later
    // can only come from applying the profile.
    painel(pasta, "novidades_vista=1.25.1\npref_dicas_ao_abrir=0\n");
    QuadroDeAjuda imgui;
    tela::App app(inicio(pasta, true), {nullptr, nullptr});
    ASSERT_FALSE(app.janelaDicaAberta);
    const auto bobina = std::find_if(app.perfisProntos.begin(), app.perfisProntos.end(),
                                     [](const nucleo::Perfil& p) { return p.nome == "Bobina tipo A (12 V para 0 V)"; });
    // Has to stop the test here, because the iterator is dereferenced below.
    ASSERT_NE(bobina, app.perfisProntos.end());
    app.aplicarPerfil(*bobina, true);
    ASSERT_TRUE(app.janelaDicaAberta);
    EXPECT_EQ(app.perfilDaDica, "Bobina tipo A (12 V para 0 V)");
    EXPECT_EQ(tela::dicasPara(app.perfilDaDica).size(), 2u);  // "1 de 2"
    QuadroDeAjuda::quadro(app);
    EXPECT_STREQ(ImGui::FindWindowByName("###dica")->Name, "Dica para o perfil Bobina tipo A (12 V para 0 V)###dica");

    const auto quadro = [&] { QuadroDeAjuda::quadro(app); };
    // Leaves the profile's own tips and goes to the general list, starting from its first entry.
    ASSERT_TRUE(clicarNoItem("###dica", "Todas as dicas", quadro));
    EXPECT_TRUE(app.perfilDaDica.empty());
    EXPECT_EQ(app.dicaMostrada, 0);
    quadroComTecla(ImGuiKey_Escape, quadro);
    EXPECT_FALSE(app.janelaDicaAberta);

    app.aplicarPerfil(*bobina, true);  // de novo no mesmo perfil: nada
    EXPECT_FALSE(app.janelaDicaAberta);
}

TEST(JanelaSobre, AbrirAPastaDoProgramaEFecharComEscape) {
    PastaDoApp pasta;
    QuadroDeAjuda imgui;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    app.janelaSobreAberta = true;
    const auto quadro = [&] { QuadroDeAjuda::quadro(app); };
    quadro();
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Abrir a pasta do programa", quadro));
    // The click only records the folder in this field, which is what the test can observe.
    EXPECT_EQ(app.abrirNoWindows, pasta.raiz);
    quadroComTecla(ImGuiKey_Escape, quadro);
    EXPECT_FALSE(app.janelaSobreAberta);
}

// A área de transferência do sistema precisa da janela de verdade (SDL). Os quadros da
// App rodam no contexto dela sem passar pela janela, para o mouse ser o do teste.
TEST(JanelaSobre, CopiaAsInformacoesEOContato) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    ImGuiIO& io = ImGui::GetIO();
    // The window's own frame start is not used here, so the display size and frame time it would
    // supply are set by hand.
    io.DisplaySize = ImVec2(1366.0f, 768.0f);
    io.DeltaTime = 1.0f / 60.0f;
    unsigned char* pixels = nullptr;
    int largura = 0, altura = 0;
    // NewFrame requires a built font atlas, and asking for its pixels builds it; the returned
    // values are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &largura, &altura);
    PastaDoApp pasta;
    tela::App app(pasta.opcoes(), {nullptr, nullptr});
    app.janelaSobreAberta = true;
    // Makes the device line of the copied text describe the simulated signal, which is checked
    // below.
    app.sinalSimulado = true;
    const auto quadro = [&] { QuadroDeAjuda::quadro(app); };
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Copiar informações", quadro));
    const std::string copiado = plataforma::textoCopiado();
    EXPECT_TRUE(copiado.starts_with("Ondaris 1.25.1\nVersão: 1.25.1\nCompilado em: ")) << copiado;
    EXPECT_NE(copiado.find("\nAparelho: Demonstração: sinais simulados, sem o aparelho\n"), std::string::npos);
    EXPECT_TRUE(copiado.ends_with("\nPasta das capturas: " + (pasta.raiz / "Capturas").string() + "\n"));
    // Counts the line ends, so adding or removing a line of information changes this number.
    EXPECT_EQ(std::count(copiado.begin(), copiado.end(), '\n'), 9);
    EXPECT_EQ(copiado.find(nucleo::kNomeDoFabricante), std::string::npos);  // sem as linhas do fabricante
    EXPECT_EQ(app.textoMensagem, "Informações copiadas: cole no e-mail ao pedir ajuda");
    // ImGui hides what follows "##" but keeps it in the item's identity, so the label has to be
    // given in full. The last argument names the inner area that holds the button.
    ASSERT_TRUE(clicarNoItem("Sobre o Ondaris", "Copiar##email", quadro, "##infoSobre"));
    EXPECT_EQ(plataforma::textoCopiado(), nucleo::kContatoDoFabricante);
    EXPECT_EQ(app.textoMensagem, "E-mail copiado");
    EXPECT_FALSE(app.mensagemDeErro);
}

}  // namespace
