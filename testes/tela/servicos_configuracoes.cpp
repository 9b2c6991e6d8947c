// Tabela das linhas coloridas, dicas e novidades, abas das configurações.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "configuracoes/atualizador.h"
#include "configuracoes/item_regua.h"
#include "configuracoes/tela_config.h"
#include "configuracoes/textos.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

TEST(ItemRegua, DezLinhasComAsChavesDoPainel) {
    const char* chaves[] = {"tempo", "angulo", "tensao", "limite", "disparo",
                            "instante", "escala_graus", "cilindros", "marcas_graus", "marcas"};
    const bool verticais[] = {true, true, false, false, false, true, true, true, true, true};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tela::itemRegua(i).chave, chaves[i]) << i;
        EXPECT_EQ(tela::itemRegua(i).vertical, verticais[i]) << i;
        EXPECT_FALSE(tela::itemRegua(i).rotulo.empty());
    }
    EXPECT_EQ(tela::itemRegua(0).rotulo, "Réguas de tempo (T1 e T2)");
    EXPECT_EQ(tela::itemRegua(9).rotulo, "Marcas (tecla N)");
    EXPECT_EQ(&tela::itemRegua(-1), &tela::itemRegua(0));
    EXPECT_EQ(&tela::itemRegua(10), &tela::itemRegua(0));
}

TEST(Dicas, SecoesComentariosEItens) {
    const std::vector<tela::Secao> s = tela::lerSecoes(
        "# Título\n<!-- uma linha -->\nantes\n## 1.25.1 (19/12/2026)\r\n<!--\nvárias\n-->depois\n"
        "### Sub\n- item\n - recuado\n#### quatro\n\n## semespaco\n");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].versao, "1.25.1");
    EXPECT_EQ(s[0].titulo, "1.25.1 (19/12/2026)");
    ASSERT_EQ(s[0].itens.size(), 4u);
    EXPECT_EQ(s[0].itens[0].tipo, 1);
    EXPECT_EQ(s[0].itens[0].texto, "Sub");
    EXPECT_EQ(s[0].itens[1].tipo, 2);
    EXPECT_EQ(s[0].itens[1].texto, "item");
    EXPECT_EQ(s[0].itens[2].tipo, 0);
    EXPECT_EQ(s[0].itens[2].texto, " - recuado");
    EXPECT_EQ(s[0].itens[3].texto, "#### quatro");
    EXPECT_EQ(s[1].versao, "semespaco");
}

TEST(Dicas, DezenoveDicasEAsDeCadaPerfil) {
    const std::vector<tela::Dica>& d = tela::dicas();
    ASSERT_EQ(d.size(), 19u);
    EXPECT_EQ(d[0].titulo, "Uma garra só");
    EXPECT_EQ(d[0].manual, "terra");
    EXPECT_TRUE(d[0].perfis.empty());
    EXPECT_EQ(d[2].perfis, (std::vector<std::string>{"atenuador", "cdi", "diesel", "primário"}));
    EXPECT_EQ(d[12].itens.size(), 1u);  // "perfis:" e "manual:" não viram texto
    EXPECT_EQ(tela::dicasPara("").size(), 19u);
    EXPECT_EQ(tela::dicasPara("Bobina de ignição"), (std::vector<int>{1, 11}));
    EXPECT_EQ(tela::dicasPara("Bico injetor"), (std::vector<int>{11, 12}));
    EXPECT_TRUE(tela::dicasPara("Uso geral").empty());
    EXPECT_EQ(tela::novidades().front().versao, "1.25.1");
}

// Opções de um início interativo sem gravar nada, sem procurar atualizações.
tela::OpcoesDeInicio interativo(const PastaDoApp& pasta) {
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.enderecoAtualizacao = "file://" + (pasta.raiz / "sem-servidor").string() + "/";
    return o;
}

TEST(DicasAoAbrir, SoNoInicioInterativoEmRodizio) {
    PastaDoApp pasta;
    tela::App app(interativo(pasta), {nullptr, nullptr});
    EXPECT_FALSE(app.janelaDicaAberta);  // não interativo
    EXPECT_FALSE(app.janelaNovidadesAberta);
    app.opcoes.interativo = true;
    struct Caso {
        int proxima, mostrada, guardada;
    };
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
}

TEST(DicasAoAbrir, NovidadesPelaUltimaVersaoVista) {
    PastaDoApp pasta;
    tela::App app(interativo(pasta), {nullptr, nullptr});
    app.opcoes.interativo = true;
    struct Caso {
        bool lido;
        std::string vista;
        bool abre, boasVindas;
        std::string desde;
    };
    const Caso casos[] = {
        {false, "", true, true, ""},       {true, "1.25.1", false, false, ""},
        {true, "1.24.0", true, false, "1.24.0"}, {true, "9.0.0", false, false, ""},
        {true, "", true, false, "1.25.0"},
    };
    for (const Caso& c : casos) {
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
    tela::App app(interativo(pasta), {nullptr, nullptr});
    app.opcoes.interativo = true;
    app.dicasDoPerfil("Uso geral");
    EXPECT_FALSE(app.janelaDicaAberta);
    EXPECT_TRUE(app.perfisComDicaVista.empty());
    app.dicasDoPerfil("Bobina de ignição");
    EXPECT_TRUE(app.janelaDicaAberta);
    EXPECT_EQ(app.perfilDaDica, "Bobina de ignição");
    EXPECT_EQ(app.dicaMostrada, 0);
    app.janelaDicaAberta = false;
    app.dicasDoPerfil("Bobina de ignição");
    EXPECT_FALSE(app.janelaDicaAberta);
    app.pref_dicas_perfil = false;
    app.dicasDoPerfil("Bico injetor");
    EXPECT_FALSE(app.janelaDicaAberta);
}

TEST(ProcurarAtualizacoes, MensagemSoQuandoOUsuarioPede) {
    PastaDoApp pasta;
    tela::App app(interativo(pasta), {nullptr, nullptr});
    ASSERT_TRUE(app.atualizador);
    app.procurarAtualizacoes(false);
    EXPECT_TRUE(app.textoMensagem.empty());
    app.procurarAtualizacoes(true);
    EXPECT_EQ(app.textoMensagem, "Procurando atualizações...");
    EXPECT_FALSE(app.mensagemDeErro);
    app.atualizador.reset();
    app.textoMensagem.clear();
    app.procurarAtualizacoes(true);
    EXPECT_TRUE(app.textoMensagem.empty());
}

TEST(TelaConfig, NoPrimeiroQuadroEscolheAAbaDaLinhaDeComando) {
    criarImGuiSemJanela(ImVec2(1200.0f, 800.0f));
    {
        PastaDoApp pasta;
        tela::OpcoesDeInicio o = interativo(pasta);
        o.abaConfig = 1;
        tela::App app(o, {nullptr, nullptr});
        app.abasConfig = {};
        auto quadro = [&] {
            ImGui::NewFrame();
            ImGui::Begin("tela");
            app.telaConfig(ImVec2(800.0f, 600.0f));
            ImGui::End();
            ImGui::Render();
        };
        quadro();
        quadro();
        EXPECT_EQ(app.abasConfig.mostrada, 1);
        EXPECT_FALSE(app.abasConfig.primeiroQuadro);
        app.abaConfigPedida = 2;
        quadro();
        quadro();
        EXPECT_EQ(app.abasConfig.mostrada, 2);
        EXPECT_EQ(app.abaConfigPedida, -1);
    }
    ImGui::DestroyContext();
}

}  // namespace
