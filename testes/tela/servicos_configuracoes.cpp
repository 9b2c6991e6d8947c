// Atualizador, tabela das linhas coloridas e abas das configurações.
#include <gtest/gtest.h>

#include <imgui.h>

#include <chrono>
#include <string>
#include <thread>

#include "configuracoes/atualizador.h"
#include "configuracoes/item_regua.h"
#include "configuracoes/tela_config.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

using tela::Atualizador;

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

TEST(Atualizador, CampoJsonEPartesDaVersao) {
    EXPECT_EQ(tela::campoJson(R"({"versao" : "1.26.0", "tamanho":123})", "versao"), "1.26.0");
    EXPECT_EQ(tela::campoJson("{\"versao\":\n  \"2.0\"}", "versao"), "2.0");
    EXPECT_EQ(tela::campoJson(R"({"tamanho": 123 , "x":1})", "tamanho"), "123 ");
    EXPECT_EQ(tela::campoJson(R"({"a":"x\"y"})", "a"), "x\\");
    EXPECT_EQ(tela::campoJson(R"({"a":"sem fim)", "a"), "");
    EXPECT_EQ(tela::campoJson(R"({"b":1})", "a"), "");
    using P = std::array<std::int32_t, 3>;
    EXPECT_EQ(tela::partesDaVersao("1.25.1"), (P{1, 25, 1}));
    EXPECT_EQ(tela::partesDaVersao("2.0"), (P{2, 0, 0}));
    EXPECT_EQ(tela::partesDaVersao(" 1.25.10"), (P{1, 25, 10}));
    EXPECT_EQ(tela::partesDaVersao("v1.2.3"), (P{0, 0, 0}));
    EXPECT_EQ(tela::partesDaVersao("1.x.3"), (P{1, 0, 0}));
}

// Um servidor de atualizações numa pasta: "file://" + pasta + "/".
class AtualizadorLocal : public testing::Test {
protected:
    std::string base() const { return "file://" + pasta.raiz.string() + "/"; }
    void versao(const std::string& json) { PastaDoApp::gravar(pasta.raiz / "versao.json", json); }
    static std::string json(const std::string& v, const std::string& sha = std::string(64, 'a'),
                            const std::string& instalador = "Ondaris-1.26.0.run") {
        return "{\"versao\": \"" + v + "\", \"instalador\": \"" + instalador + "\", \"sha256\": \"" + sha +
               "\", \"tamanho\": 4096}";
    }
    static tela::EstadoAtualizacao esperar(const Atualizador& a) {
        for (int i = 0; i < 500; ++i) {
            const tela::EstadoAtualizacao e = a.estadoAtual();
            if (e.estado != 1) return e;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return a.estadoAtual();
    }
    PastaDoApp pasta;
};

TEST_F(AtualizadorLocal, ComparaAsVersoesETrazAsNovidades) {
    struct Caso {
        const char* remota;
        int estado;
    };
    for (const Caso c : {Caso{"1.25.1", 2}, Caso{"1.25.0", 2}, Caso{"1.25.2", 3}, Caso{"1.26", 3}}) {
        versao(json(c.remota));
        PastaDoApp::gravar(pasta.raiz / "novidades.md", "## 1.26.0 (01/01/2027)\n- Novo\n");
        Atualizador a(base());
        EXPECT_EQ(a.estadoAtual().estado, 0);
        a.consultar("1.25.1", false);
        const tela::EstadoAtualizacao e = esperar(a);
        EXPECT_EQ(e.estado, c.estado) << c.remota << " " << e.erro;
        EXPECT_EQ(e.versaoRemota, c.remota);
        if (c.estado == 3) {
            EXPECT_EQ(e.total, 4096u);
            for (int i = 0; i < 500 && a.estadoAtual().novidades.empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            EXPECT_EQ(a.estadoAtual().novidades, "## 1.26.0 (01/01/2027)\n- Novo\n");
            a.consultar("1.25.1", true);  // só marca para mostrar
            EXPECT_EQ(a.estadoAtual().estado, 3);
            EXPECT_TRUE(a.estadoAtual().mostrar);
        }
    }
}

TEST_F(AtualizadorLocal, RespostasQueFalham) {
    const std::string incompleta = "a resposta do servidor de atualizações veio incompleta";
    struct Caso {
        std::string json;
        std::string erro;
    };
    const Caso casos[] = {
        {json("1.26.0", std::string(63, 'a')), incompleta},
        {json("1.26.0", std::string(65, 'a')), incompleta},
        {json("1.26.0", std::string(64, 'a'), "pasta/instalador"), incompleta},
        {json("1.26.0", std::string(64, 'a'), "c:instalador"), incompleta},
        {json(""), incompleta},
        {std::string(65'536, ' '), "cancelado"},
    };
    for (const Caso& c : casos) {
        versao(c.json);
        Atualizador a(base());
        a.consultar("1.25.1", false);
        const tela::EstadoAtualizacao e = esperar(a);
        EXPECT_EQ(e.estado, 6);
        EXPECT_EQ(e.erro, c.erro) << c.json.substr(0, 80);
        a.descartar();
        EXPECT_EQ(a.estadoAtual().estado, 0);
        EXPECT_TRUE(a.estadoAtual().erro.empty());
    }
    std::filesystem::remove(pasta.raiz / "versao.json");
    Atualizador semArquivo(base());
    semArquivo.consultar("1.25.1", false);
    EXPECT_EQ(esperar(semArquivo).erro, "o servidor respondeu 404");
    Atualizador rede("https://atualizacao.ondaris.invalid/");
    rede.consultar("1.25.1", false);
    EXPECT_EQ(esperar(rede).erro, "sem acesso à internet");
}

TEST_F(AtualizadorLocal, DestruirEsperaAThreadDaConsulta) {
    // Um "versao.json" grande: a consulta ainda lê quando o atualizador é destruído;
    // o destrutor pede para cancelar e espera a thread (sem ela, std::thread abortaria).
    versao(std::string(60'000, ' ') + json("1.26.0"));
    for (int i = 0; i < 20; ++i) {
        Atualizador a(base());
        a.consultar("1.25.1", true);
    }
    Atualizador semConsulta(base());
    EXPECT_EQ(semConsulta.estadoAtual().estado, 0);
}

// Opções de um início interativo sem gravar nada, sem procurar atualizações.
tela::OpcoesDeInicio interativo(const PastaDoApp& pasta) {
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.enderecoAtualizacao = "file://" + (pasta.raiz / "sem-servidor").string() + "/";
    return o;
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
