// As abas de preferências, atenuações e transdutores na App: a cor de cada linha do
// gráfico nas duas paletas, uma gravação do painel.txt por quadro que mudou, o "Voltar ao
// padrão" no arquivo e as tabelas das pontas gravadas (também na primeira rodada) e
// oferecidas no seletor da ponta.
#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "configuracoes/item_regua.h"
#include "configuracoes/tela_config.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil.h"
#include "nucleo/tabelas_ponta.h"
#include "tela/osciloscopio/tema.h"
#include "tela/seletor_ponta.h"
#include "testes/tela/itens_por_id.h"
#include "testes/tela/quadro_sem_janela.h"

namespace {

namespace ip = item_por_id;
using tela::App;

// Colours as bytes, to compare exactly with the hexadecimal values of the themes. Alpha stays a
// fraction and is compared with a tolerance.
struct Rgba {
    int r, g, b;
    float a;
};

Rgba bytes(const tela::Cor& c) {
    // Rounds instead of truncating, because a byte divided by 255 and multiplied back may land
    // just below the whole number.
    const auto b = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), c.a};
}

TEST(CorRegua, CadaItemNasDuasPaletasComESemCorDoUsuario) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.perfil.disparo_canal = 2;  // o nível do disparo na cor do CH3
    // The channel colours are set through a free function, outside the App, so the test fixes them
    // first. With -1 in each channel the colours come from the theme.
    tela::aplicarCoresDosCanais({-1, -1, -1, -1});
    struct Caso {
        int item;
        bool etiqueta;
        Rgba escura;
        Rgba clara;
    };
    // Item 4 appears twice because its line is translucent, at 0.75, and its label opaque. Item 5
    // is the one whose alpha also changes with the theme, 0.35 on dark and 0.4 on light.
    const Caso casos[] = {
        {0, false, {0xE8, 0xEB, 0xED, 1.0f}, {0x1D, 0x25, 0x2B, 1.0f}},
        {1, true, {0xC3, 0xCC, 0xD4, 1.0f}, {0x3D, 0x48, 0x52, 1.0f}},
        {2, false, {0xE8, 0xEB, 0xED, 1.0f}, {0x1D, 0x25, 0x2B, 1.0f}},
        {3, false, {0xF3, 0xBD, 0x4E, 1.0f}, {0xB0, 0x6F, 0x00, 1.0f}},
        {4, false, {0x4F, 0xD0, 0xB5, 0.75f}, {0x0D, 0x8A, 0x73, 0.75f}},
        {4, true, {0x4F, 0xD0, 0xB5, 1.0f}, {0x0D, 0x8A, 0x73, 1.0f}},
        {5, false, {0xFF, 0xFF, 0xFF, 0.35f}, {0x00, 0x00, 0x00, 0.4f}},
        {6, true, {0x6F, 0xB3, 0xF2, 1.0f}, {0x1F, 0x6F, 0xC2, 1.0f}},
        {7, false, {0xF3, 0xBD, 0x4E, 1.0f}, {0xB0, 0x6F, 0x00, 1.0f}},
        {8, false, {0x6F, 0xB3, 0xF2, 1.0f}, {0x1F, 0x6F, 0xC2, 1.0f}},
        {9, false, {0xC9, 0xA2, 0xF2, 1.0f}, {0x7D, 0x4F, 0xC0, 1.0f}},
    };
    const auto confere = [](const Rgba& obtida, const Rgba& esperada, const std::string& onde) {
        EXPECT_EQ(obtida.r, esperada.r) << onde;
        EXPECT_EQ(obtida.g, esperada.g) << onde;
        EXPECT_EQ(obtida.b, esperada.b) << onde;
        EXPECT_NEAR(obtida.a, esperada.a, 1e-6) << onde;
    };
    for (const Caso& c : casos) {
        const std::string onde = "item " + std::to_string(c.item) + (c.etiqueta ? " etiqueta" : " linha");
        for (const bool claro : {false, true}) {
            tela::trocarTema(claro);
            // Needed in each round, since the previous one left a user colour in this item.
            app.pref_cor_regua_.fill(-1);
            confere(bytes(app.corRegua(c.item, c.etiqueta)), claro ? c.clara : c.escura, onde + " do tema");
            // #FF0000 do usuário: como está no escuro, #BD0000 no claro; etiqueta opaca, linha com
            // pelo menos 0,6 de alfa.
            app.pref_cor_regua_[static_cast<std::size_t>(c.item)] = 0xFF0000;
            // For the line of item 4 this keeps 0.75; for item 5 it raises 0.35 to 0.6. Using the
            // dark value for both themes works because the 0.4 of the light one is also under the
            // minimum.
            const float alfa = c.etiqueta ? 1.0f : std::max(0.6f, c.escura.a);
            confere(bytes(app.corRegua(c.item, c.etiqueta)), {claro ? 0xBD : 0xFF, 0, 0, alfa}, onde + " do usuário");
        }
    }
    // The theme is shared by the whole program, so the dark one is put back for the tests that
    // follow.
    tela::trocarTema(false);
}

// Uma App que lê e grava a pasta de dados, na tela de configurações, num ImGui sem janela
// alto o bastante para a aba inteira.
class AbasDaApp : public testing::Test {
protected:
    AbasDaApp() { ImGui::GetIO().DisplaySize = ImVec2(1600.0f, 3200.0f); }
    // The path is global and points into the folder of this test. Left in place, it would let a
    // later test write there.
    ~AbasDaApp() override { tela::arquivoTransdutores().clear(); }

    // Files that the App should find must be written before this call, because it reads them while
    // being built. The two frames let the requested tab open and settle before a test looks for
    // its items.
    App& abrir(int aba, bool persistir = true) {
        tela::OpcoesDeInicio o = pasta.opcoes();
        o.persistir = persistir;
        app = std::make_unique<App>(o, std::pair<ImFont*, ImFont*>{nullptr, nullptr});
        app->telaAtual = tela::kTelaConfiguracoes;
        app->abaConfigPedida = aba;
        quadro();
        quadro();
        return *app;
    }
    void quadro() { quadroDaApp(*app); }
    // O item ativado pelo teclado fica preso até o quadro seguinte, como um botão solto.
    void clicar(ImGuiID item) {
        ip::ativar(item);
        quadro();
        quadro();
    }
    // Typing spreads over several frames, so the helper receives the function that draws one.
    void digitar(ImGuiID campo, const char* texto) {
        ip::digitarEm(campo, texto, [this] { quadro(); });
    }
    // The items of the list exist only while the combo is open, so the first click has to finish
    // before the second looks for its target.
    void escolher(ImGuiID combo, const char* item) {
        clicar(combo);
        clicar(ip::itemDoCombo(item));
    }
    // A confirmação pedida, aceita.
    void confirmar() {
        ASSERT_TRUE(app->confirmacao.has_value());
        // The action is copied out because reset() destroys the confirmation that owns it.
        // Resetting first also keeps alive any new question that the action might ask.
        const std::function<void()> acao = app->confirmacao->acao1;
        app->confirmacao.reset();
        acao();
    }
    std::filesystem::path dados() const { return pasta.opcoes().pastaDeDados; }
    std::string ler(const char* nome) const { return PastaDoApp::ler(dados() / nome); }
    bool existe(const char* nome) const { return std::filesystem::exists(dados() / nome); }

    // The order of the members matters: semJanela is built from relogio, and pasta must outlast
    // app, which may still write to it when it ends.
    plataforma::RelogioFalso relogio{50'000, 0.0};
    PastaDoApp pasta;
    std::unique_ptr<App> app;
    ImGuiERelogioDeTeste semJanela{relogio};
};

TEST_F(AbasDaApp, CliqueNumaCaixaGravaOPainelUmaVez) {
    abrir(tela::kAbaPreferencias);
    // Opening may already have written the file. Removing it turns its mere existence into the
    // sign of a new write, a trick repeated in the tests below.
    std::filesystem::remove(dados() / "painel.txt");
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_FALSE(existe("painel.txt"));  // sem mudança, sem gravação
    clicar(ip::id("preferenciasCorpo", {}, "Marcar cada amostra quando a tela estiver muito ampliada"));
    EXPECT_FALSE(app->pref_pontos);
    EXPECT_EQ(nucleo::lerChaves(ler("painel.txt")).at("pref_pontos"), "0");
    std::filesystem::remove(dados() / "painel.txt");
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_FALSE(existe("painel.txt"));
}

// Arrastar o controle deslizante muda o valor a cada quadro, e o painel.txt só é gravado
// ao soltar: uma vez.
TEST_F(AbasDaApp, ArrastoDaIntensidadeGravaAoSoltar) {
    abrir(tela::kAbaPreferencias);
    const ImGuiID deslizante = ip::id("preferenciasCorpo", {}, "Intensidade da onda original");
    ImGuiIO& io = ImGui::GetIO();
    float y = 100.0f;
    // The position of the slider is not known, so the pointer goes down 4 pixels per frame until
    // ImGui reports the item under it, giving up at 900.
    for (io.MousePos = ImVec2(100.0f, y); y < 900.0f && ImGui::GetCurrentContext()->HoveredId != deslizante;
         y += 4.0f) {
        io.MousePos.y = y;
        quadro();
    }
    ASSERT_EQ(ImGui::GetCurrentContext()->HoveredId, deslizante);
    std::filesystem::remove(dados() / "painel.txt");
    io.MouseDown[0] = true;
    // Starts at a value outside the slider's range, so the first of the seven positions also
    // counts as a change.
    float anterior = -1.0f;
    for (float x = 100.0f; x <= 280.0f; x += 30.0f) {
        io.MousePos.x = x;
        quadro();
        EXPECT_NE(app->pref_intensidade, anterior) << x;  // vale na hora
        anterior = app->pref_intensidade;
    }
    // The button is still down: seven changes of value and no write so far.
    EXPECT_FALSE(existe("painel.txt"));
    io.MouseDown[0] = false;
    quadro();
    const float solto = std::stof(nucleo::lerChaves(ler("painel.txt")).at("pref_intensidade"));
    EXPECT_FLOAT_EQ(solto, app->pref_intensidade);
    EXPECT_GT(solto, 0.28f);
    std::filesystem::remove(dados() / "painel.txt");
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_FALSE(existe("painel.txt"));
}

TEST_F(AbasDaApp, UmaPreferenciaQueNaoENumeroNaoGravaSempre) {
    abrir(tela::kAbaPreferencias);
    // NaN differs even from itself. A comparison of the numbers would see a change in every frame
    // and write the file without end.
    app->pref_intensidade = std::numeric_limits<float>::quiet_NaN();
    app->pref_original = false;  // sem o controle deslizante, nada mais toca no valor
    // This frame may write once, for the change to NaN itself. Only the writes after it are at
    // fault, so the file is removed next.
    quadro();
    std::filesystem::remove(dados() / "painel.txt");
    for (int i = 0; i < 3; ++i) quadro();
    EXPECT_FALSE(existe("painel.txt"));
}

TEST_F(AbasDaApp, VoltarAoPadraoNoArquivoDeixaAsCincoMantidas) {
    PastaDoApp::gravar(dados() / "painel.txt",
                       "pref_grafico_claro=1\npref_cor_regua_tempo=FF0000\npref_cor_ch2=123456\nanot_cor=80112233\n"
                       "pref_espessura=2.000000\npref_fotos_s=50\npref_valores=0\npref_canais_defeito=5\n"
                       "menu_telas=1\nvigia_som=0\nvigia_salvar=0\nmascara_som=0\n");
    abrir(tela::kAbaPreferencias);
    clicar(ip::id("preferencias", {}, "Voltar ao padrão"));
    const nucleo::Chaves c = nucleo::lerChaves(ler("painel.txt"));
    EXPECT_EQ(c.at("pref_grafico_claro"), "0");
    // An empty colour means that the user chose none, and the theme's applies again.
    EXPECT_EQ(c.at("pref_cor_regua_tempo"), "");
    EXPECT_EQ(c.at("pref_cor_ch2"), "");
    EXPECT_EQ(c.at("anot_cor"), "FF4F4DFF");
    EXPECT_EQ(c.at("pref_espessura"), "1.500000");
    EXPECT_EQ(c.at("pref_fotos_s"), "0");
    EXPECT_EQ(c.at("pref_valores"), "1");
    // From here on come the five that the button leaves alone, still with the values read from the
    // file.
    EXPECT_EQ(c.at("pref_canais_defeito"), "5");
    EXPECT_EQ(c.at("menu_telas"), "1");
    EXPECT_EQ(c.at("vigia_som"), "0");
    EXPECT_EQ(c.at("vigia_salvar"), "0");
    EXPECT_EQ(c.at("mascara_som"), "0");
}

// O seletor da ponta de um canal num quadro solto: o combo aberto escolhe o item do rótulo
// no escopo dado; devolve o canal depois da escolha.
nucleo::CanalPerfil escolherNoSeletor(int escopo, const std::string& rotulo) {
    nucleo::CanalPerfil canal;
    const auto quadro = [&] {
        ImGui::NewFrame();
        ImGui::Begin("seletor");
        tela::seletorPonta(canal, 300.0f);
        ImGui::End();
        ImGui::Render();
    };
    quadro();
    ip::ativar(ip::id("seletor", {}, "##ponta"));
    quadro();
    // "##Combo_00" is the name ImGui gives to the popup window of a first-level combo. The list is
    // a window apart from "seletor", so its items are looked up there.
    ip::ativar(ip::id("##Combo_00", {escopo}, rotulo));
    quadro();
    return canal;
}

TEST_F(AbasDaApp, AtenuacaoAcrescentadaTrocadaERemovida) {
    abrir(tela::kAbaAtenuacoes);
    app->formulariosDasPontas.atenuacao.nome = "Sonda da oficina";
    app->formulariosDasPontas.atenuacao.valor = 50.0;
    clicar(ip::id("atenuacoes", {}, "Acrescentar"));
    EXPECT_EQ(ler("atenuacoes.txt"), "tensao;50;Sonda da oficina\n");
    // The new probe goes to the end of the list. Its index identifies both the row in the table
    // and the item in the selector.
    const int linha = static_cast<int>(tela::listaAtenuacoes().size()) - 1;
    EXPECT_DOUBLE_EQ(escolherNoSeletor(linha, "Sonda da oficina").ponta, 50.0);

    // Changing the type rewrites the line at once and keeps the value: 50 goes from voltage to
    // current.
    escolher(ip::id("atenuacoes", {"pontas", linha}, "##tipo"), "Corrente (mV/A)");
    EXPECT_EQ(ler("atenuacoes.txt"), "corrente;50;Sonda da oficina\n");
    // Valores recusados e um nome em branco deixam o arquivo como estava.
    for (const char* recusado : {"0", "1e999", "20000000"})
        digitar(ip::id("atenuacoes", {"pontas", linha}, "##valor"), recusado);
    digitar(ip::id("atenuacoes", {"pontas", linha}, "##nome"), "   ");
    // One comparison covers all four entries: zero, a number too large for a double, 20000000 and
    // the blank name each leave the last accepted line in the file.
    EXPECT_EQ(ler("atenuacoes.txt"), "corrente;50;Sonda da oficina\n");

    clicar(ip::id("atenuacoes", {"pontas", linha}, "Remover"));
    ASSERT_TRUE(app->confirmacao.has_value());
    EXPECT_EQ(app->confirmacao->pergunta, "Remover a atenuação");
    EXPECT_EQ(app->confirmacao->detalhe, "\"Sonda da oficina\" sai da lista de atenuações.");
    EXPECT_EQ(app->confirmacao->botao1, "Remover");
    confirmar();
    EXPECT_EQ(ler("atenuacoes.txt"), "");
}

TEST_F(AbasDaApp, TransdutorNaPrimeiraRodadaGravadoEOferecido) {
    ASSERT_FALSE(existe("transdutores.txt"));
    abrir(tela::kAbaTransdutores);
    // The path has to be remembered even though the file does not exist yet, otherwise the first
    // transducer would have nowhere to be saved.
    EXPECT_EQ(tela::arquivoTransdutores(), dados() / "transdutores.txt");
    app->formulariosDasPontas.transdutor.transdutor.nome = "Combustível";
    clicar(ip::id("transdutores", {}, "Acrescentar transdutor"));
    EXPECT_EQ(ler("transdutores.txt"), "bar;0.4;0.5;1;Combustível\n");
    // Transducers use identifiers from 5000 up in the selector, apart from the attenuations, which
    // use their index in the list.
    EXPECT_EQ(escolherNoSeletor(5000, "Transdutor: Combustível (bar)").unidade, "bar");

    // 1e999 overflows a double, and a zero in the other field is refused too, so the line written
    // before stays.
    digitar(ip::id("transdutores", {"listaTransd", 0}, "##v0"), "1e999");
    digitar(ip::id("transdutores", {"listaTransd", 0}, "##vpu"), "0");
    EXPECT_EQ(ler("transdutores.txt"), "bar;0.4;0.5;1;Combustível\n");
    clicar(ip::id("transdutores", {"listaTransd", 0}, "Remover"));
    confirmar();
    EXPECT_EQ(ler("transdutores.txt"), "");
    EXPECT_TRUE(tela::listaTransdutores().empty());
}

TEST_F(AbasDaApp, FalhaAoGravarAsAtenuacoesAparece) {
    std::filesystem::create_directories(dados() / "atenuacoes.txt");  // uma pasta no lugar: falha também como root
    abrir(tela::kAbaAtenuacoes);
    app->formulariosDasPontas.atenuacao.nome = "Sonda";
    clicar(ip::id("atenuacoes", {}, "Acrescentar"));
    EXPECT_TRUE(app->mensagemDeErro);
    EXPECT_EQ(app->textoMensagem, "Não consegui salvar as atenuações");
    EXPECT_EQ(tela::listaAtenuacoes().back().rotulo, "Sonda");  // a lista guarda a mudança
}

TEST_F(AbasDaApp, SemPersistenciaSoNaMemoria) {
    // The paths of both tables are global. Reading a missing file plants one on purpose, and an
    // App without persistence must not write to it.
    tela::lerAtenuacoes(dados() / "nenhum.txt");
    tela::lerTransdutores(dados() / "nenhum.txt");  // um caminho conhecido de outra execução
    abrir(tela::kAbaTransdutores, false);
    app->formulariosDasPontas.transdutor.transdutor.nome = "Vácuo";
    clicar(ip::id("transdutores", {}, "Acrescentar transdutor"));
    ASSERT_EQ(tela::listaTransdutores().size(), 1u);
    EXPECT_FALSE(existe("nenhum.txt"));
    EXPECT_FALSE(existe("transdutores.txt"));
    // The list outlives the App, so the transducer is removed here to keep it out of other tests.
    tela::listaTransdutores().clear();
}

}  // namespace
