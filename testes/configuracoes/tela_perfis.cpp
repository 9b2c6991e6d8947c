// A aba "Perfis" e o editor num ImGui sem janela, pelos identificadores: a primeira
// seleção, a troca pendente com as três saídas, os botões mostrados e desligados, e os
// campos do editor que convertem e prendem valores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuracoes/perfis.h"
#include "configuracoes/tela_perfis.h"
#include "testes/configuracoes/aba_sem_janela.h"
#include "testes/configuracoes/clique_no_item.h"

namespace {

namespace ip = item_por_id;
using nucleo::Perfil;

Perfil chamado(std::string nome, std::string categoria) {
    Perfil p;
    p.nome = std::move(nome);
    p.categoria = std::move(categoria);
    return p;
}

// Larga o bastante para a tabela dos canais inteira ficar à vista: um item cortado não
// recebe texto.
const ImVec2 kJanela(2400.0f, 2000.0f);

// Uma aba sobre listas do teste; as ações anotam o que foi pedido, e editar faz o que a
// App faz.
class AbaDosPerfis : public testing::Test {
protected:
    AbaDosPerfis() {
        criarImGuiSemJanela(kJanela);
        for (int k = 0; k < ImGuiKey_COUNT; ++k) ImGui::GetIO().KeyMap[k] = k;
    }
    ~AbaDosPerfis() override { ImGui::DestroyContext(); }

    void quadro() {
        quadroNaJanela(kJanela, ImVec2(-100.0f, -100.0f), false, [this] {
            tela::desenharTelaPerfis({prontos, meus, originais, emVigor}, edicao, acoes, nullptr,
                                     ImVec2(kJanela.x - 100.0f, kJanela.y - 100.0f));
        });
    }
    void clicar(ImGuiID item) {
        ip::ativar(item);
        quadro();
        quadro();
    }
    void digitarEm(ImGuiID campo, const char* texto) {
        ip::digitarEm(campo, texto, [this] { quadro(); });
    }
    static ImGuiID botao(const char* rotulo) { return ip::id("editor", {}, rotulo); }
    static ImGuiID daLista(int escopo, const char* rotulo) { return ip::id("lista", {escopo}, rotulo); }
    static ImGuiID doCanal(int n, const char* rotulo) { return ip::id("editorCorpo", {"canais", n}, rotulo); }

    std::vector<Perfil> originais{chamado("Uso geral", "Geral"), chamado("Bico", "Atuadores"),
                                  chamado("Lambda", "Sensores")};
    std::vector<Perfil> prontos = originais;
    std::vector<Perfil> meus{chamado("Meu", "")};
    std::string emVigor = "Bico";
    int indice = -1;
    int pendente = -1;
    Perfil emEdicao;
    std::string busca;
    tela::EdicaoDosPerfis edicao{indice, pendente, emEdicao, busca};
    std::vector<std::string> pedidos;
    bool salvarDa = true;
    tela::AcoesDosPerfis acoes{
        [this](int i) {
            pedidos.push_back("editar " + std::to_string(i));
            indice = i;
            emEdicao = tela::perfilPorIndice(prontos, meus, i);
            pendente = -1;
        },
        [this] {
            pedidos.push_back("salvar");
            return salvarDa;
        },
        [this] { pedidos.push_back("usar"); },
        [this] { pedidos.push_back("novo"); },
        [this] { pedidos.push_back("voltar"); },
        [this] { pedidos.push_back("apagar"); },
        [this] { tela::desenharEditorDePerfil(emEdicao, indice < 3, tela::PartesDoEditor{0, [] {}, nullptr, nullptr}); }};
};

TEST_F(AbaDosPerfis, PrimeiraVisitaEditaOPerfilEmVigor) {
    quadro();
    EXPECT_EQ(pedidos, (std::vector<std::string>{"editar 1"}));
    EXPECT_EQ(emEdicao.nome, "Bico");
    quadro();
    EXPECT_EQ(pedidos.size(), 1u);  // só enquanto o índice está fora da lista
}

TEST_F(AbaDosPerfis, CliqueComMudancasDeixaATrocaPendente) {
    quadro();
    clicar(daLista(2, "Lambda"));
    EXPECT_EQ(indice, 2);  // sem mudanças, troca na hora
    emEdicao.aviso = "mudei";
    quadro();
    clicar(daLista(1000, "Meu"));
    EXPECT_EQ(indice, 2);
    EXPECT_EQ(pendente, 3);
    EXPECT_EQ(emEdicao.aviso, "mudei");

    clicar(ip::id("editorCorpo", {}, "Continuar editando"));
    EXPECT_EQ(pendente, -1);
    EXPECT_EQ(emEdicao.aviso, "mudei");

    clicar(daLista(0, "Uso geral"));
    ASSERT_EQ(pendente, 0);
    salvarDa = false;  // um nome recusado: a edição e a troca ficam
    clicar(ip::id("editorCorpo", {}, "Salvar e continuar"));
    EXPECT_EQ(pedidos.back(), "salvar");
    EXPECT_EQ(pendente, 0);
    EXPECT_EQ(indice, 2);

    clicar(ip::id("editorCorpo", {}, "Descartar as mudanças"));
    EXPECT_EQ(indice, 0);
    EXPECT_EQ(pendente, -1);
    EXPECT_EQ(emEdicao.nome, "Uso geral");
    EXPECT_TRUE(emEdicao.aviso.empty());
}

TEST_F(AbaDosPerfis, BotoesPeloTipoDePerfilEPelasMudancas) {
    quadro();
    clicar(botao("Voltar ao original"));  // pronto igual ao original: não aparece
    clicar(botao("Apagar"));              // pronto: não aparece
    EXPECT_EQ(pedidos, (std::vector<std::string>{"editar 1"}));
    clicar(botao("Usar agora"));
    EXPECT_EQ(pedidos.back(), "usar");

    emEdicao.aviso = "mudei";
    quadro();
    pedidos.clear();
    salvarDa = false;
    clicar(botao("Salvar e usar agora"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"salvar"}));  // não salvou: não usa
    salvarDa = true;
    clicar(botao("Salvar e usar agora"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"salvar", "salvar", "usar"}));
    clicar(botao("Desfazer mudanças"));
    EXPECT_TRUE(emEdicao.aviso.empty());

    prontos[1].aviso = "guardado";  // um pronto mudado
    emEdicao = prontos[1];
    quadro();
    pedidos.clear();
    clicar(botao("Voltar ao original"));
    clicar(botao("Novo a partir deste"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"voltar", "novo"}));

    clicar(daLista(1000, "Meu"));
    pedidos.clear();
    clicar(botao("Voltar ao original"));
    clicar(botao("Apagar"));
    EXPECT_EQ(pedidos, (std::vector<std::string>{"apagar"}));
}

TEST_F(AbaDosPerfis, CamposDoEditorConvertemEPrendem) {
    quadro();
    nucleo::CanalPerfil& c = emEdicao.canais[0];
    c.ligado = true;
    quadro();
    digitarEm(doCanal(0, "##de"), "-0,5");
    EXPECT_DOUBLE_EQ(c.esperado_min_v, -0.5);
    digitarEm(doCanal(0, "##ate"), "200000");
    EXPECT_DOUBLE_EQ(c.esperado_max_v, 100000.0);
    ip::ativar(doCanal(0, "##de"));
    quadro();
    quadroComTecla(ImGuiKey_Backspace, [this] { quadro(); });
    ip::soltar();
    quadro();
    EXPECT_DOUBLE_EQ(c.esperado_min_v, -0.5);  // esvaziado, o valor fica

    c.esperado_max_v = 5.0;
    quadro();
    digitarEm(doCanal(0, "##tol"), "5000");
    EXPECT_DOUBLE_EQ(c.tolerancia_pct, 1000.0);
    digitarEm(doCanal(0, "##tol"), "-3");
    EXPECT_DOUBLE_EQ(c.tolerancia_pct, 0.0);

    // Um filtro fora da tabela sai pelo combo.
    c.filtro_hz = 300.0;
    quadro();
    ip::ativar(doCanal(0, "##filtro"));
    quadro();
    ip::ativar(ip::itemDoCombo("médio: 5 kHz###Filtro médio: 5 kHz"));
    quadro();
    EXPECT_DOUBLE_EQ(c.filtro_hz, 5000.0);

    digitarEm(ip::id("editorCorpo", {"disparo"}, "##janela"), "0");
    EXPECT_DOUBLE_EQ(emEdicao.janela_s, 0.00002);
}

TEST_F(AbaDosPerfis, NomeSoNosPerfisDoUsuarioECanaisDaAnalise) {
    quadro();
    digitarEm(ip::id("editorCorpo", {}, "##nome"), "Outro nome");
    EXPECT_EQ(emEdicao.nome, "Bico");

    emEdicao.analise.tipo = 8;  // rede CAN: dois canais
    emEdicao.analise.b = 0;
    quadro();
    ip::ativar(ip::id("editorCorpo", {1}, "##canal"));
    quadro();
    ip::ativar(ip::itemDoCombo("CH4"));
    quadro();
    EXPECT_EQ(emEdicao.analise.b, 3);
    emEdicao.analise.tipo = 5;  // sonda lambda: um canal, e o segundo fica como estava
    quadro();
    ip::ativar(ip::id("editorCorpo", {1}, "##canal"));
    quadro();
    EXPECT_FALSE(ip::ativo(ip::id("editorCorpo", {1}, "##canal")));
    EXPECT_EQ(emEdicao.analise.b, 3);

    emEdicao = prontos[1];
    quadro();
    clicar(daLista(1000, "Meu"));
    digitarEm(ip::id("editorCorpo", {}, "##nome"), "Outro nome");
    EXPECT_EQ(emEdicao.nome, "Outro nome");
}

}  // namespace
