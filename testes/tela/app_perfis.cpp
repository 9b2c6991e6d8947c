// A aba "Perfis" na App, com a persistência ligada: o que cada ação escreve e apaga em
// "perfis", "prontos" e "imagens", as recusas que não escrevem nada, as falhas que não
// perdem o perfil guardado e o que volta depois de recomeçar o programa.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <memory>

#include "configuracoes/perfis.h"
#include "nucleo/perfis_prontos.h"
#include "tela/arquivo_de_perfil.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"
#include "testes/tela/itens_por_id.h"

namespace {

namespace fs = std::filesystem;
using tela::App;

// Each test runs on a real folder with persistence on. Most follow one path: put files in place,
// reopen the App so it reads them, act through its methods, then look at the memory, the message
// and the disk. Reopening once more shows what survives.
class AppDosPerfis : public testing::Test {
protected:
    AppDosPerfis() { abrir(); }

    // Fecha a App (a saída grava as configurações) e abre outra sobre a mesma pasta.
    void abrir() {
        // The old App has to end before the new one is built. Assigning the new pointer alone
        // would build the second App first, and it would read the folder before the first had
        // written its settings on the way out.
        app.reset();
        tela::OpcoesDeInicio o = pasta.opcoes();
        o.persistir = true;
        app = std::make_unique<App>(o, std::pair<ImFont*, ImFont*>{nullptr, nullptr});
    }
    fs::path dados() const { return pasta.opcoes().pastaDeDados; }
    // File name and profile name are given apart because several cases need them to disagree. The
    // App reads the folder when it is built, so a file written here counts only after the next
    // abrir().
    void gravarPerfil(const std::string& arquivo, const std::string& nome) const {
        PastaDoApp::gravar(dados() / "perfis" / arquivo, "perfil=" + nome + "\n");
    }
    // A name that is not found gives the size of the list, which is no valid index.
    int indiceDoPronto(const std::string& nome) const {
        const auto& l = app->perfisProntos;
        return static_cast<int>(std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.nome == nome; }) -
                                l.begin());
    }
    // Ready-made and user profiles share one range of indices, with the user's after the
    // ready-made ones. With 20 ready-made profiles, the first of the user would be 20.
    int indiceDoUsuario(const std::string& nome) const {
        const auto& l = app->perfisDoUsuario;
        return static_cast<int>(app->perfisProntos.size()) +
               static_cast<int>(std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.nome == nome; }) -
                                l.begin());
    }
    std::vector<std::string> nomesDoUsuario() const {
        std::vector<std::string> nomes;
        for (const nucleo::Perfil& p : app->perfisDoUsuario) nomes.push_back(p.nome);
        return nomes;
    }
    // The "!" in front marks an error, so a single comparison checks both the text and
    // mensagemDeErro.
    std::string mensagem() const { return (app->mensagemDeErro ? "!" : "") + app->textoMensagem; }

    // Must stay ahead of app: members are destroyed in reverse order, and the App still writes
    // into this folder when it ends.
    PastaDoApp pasta;
    std::unique_ptr<App> app;
};

TEST_F(AppDosPerfis, ProntoSalvoFicaGuardadoEVoltaAoOriginal) {
    // Lido depois do "Uso_geral.txt", um arquivo antigo passaria por cima do que for salvo.
    PastaDoApp::gravar(dados() / "prontos" / "velho.txt", "perfil=Uso geral\naviso=antigo\n");
    abrir();
    const int i = indiceDoPronto("Uso geral");
    app->editarPerfil(i);
    app->perfilEmEdicao.canais[0].nome = "Bateria";
    ASSERT_TRUE(app->salvarPerfilEditado());
    EXPECT_EQ(mensagem(), "Perfil salvo: Uso geral");
    const fs::path arquivo = dados() / "prontos" / "Uso_geral.txt";
    EXPECT_TRUE(fs::exists(arquivo));
    EXPECT_FALSE(tela::perfisIguais(app->perfisProntos[i], app->perfisOriginais[i]));

    EXPECT_FALSE(fs::exists(dados() / "prontos" / "velho.txt"));
    abrir();
    EXPECT_EQ(app->perfisProntos[i].canais[0].nome, "Bateria");
    // The originals come from the built-in table, so the file in "prontos" changes only the
    // working copy and there is still something to go back to.
    EXPECT_EQ(app->perfisOriginais[i], nucleo::perfisProntos()[static_cast<std::size_t>(i)]);
    app->editarPerfil(i);
    app->voltarPerfilAoOriginal(i + 1);  // outro índice: nada muda
    EXPECT_TRUE(fs::exists(arquivo));
    // Going back to the original deletes the saved file instead of writing the original into it.
    app->voltarPerfilAoOriginal(i);
    EXPECT_FALSE(fs::exists(arquivo));
    EXPECT_TRUE(tela::perfisIguais(app->perfisProntos[i], app->perfisOriginais[i]));
    EXPECT_EQ(mensagem(), "Perfil salvo: Uso geral");
}

TEST_F(AppDosPerfis, FalhaAoGravarNaoMudaNada) {
    const int i = indiceDoPronto("Uso geral");
    fs::create_directories(dados() / "prontos" / "Uso_geral.txt.tmp");  // o temporário não se cria
    app->editarPerfil(i);
    app->perfilEmEdicao.aviso = "não vai";
    EXPECT_FALSE(app->salvarPerfilEditado());
    // Only the beginning is compared, since the rest of the message gives the cause of the
    // failure.
    EXPECT_EQ(mensagem().rfind("!O perfil NÃO foi salvo: ", 0), 0u) << mensagem();
    EXPECT_TRUE(app->perfisProntos[i].aviso.empty());
    EXPECT_EQ(app->perfilEmEdicao.aviso, "não vai");  // a edição fica para tentar de novo
}

TEST_F(AppDosPerfis, CopiasComNumeroSemTomarONomeSeguroDeOutro) {
    // Spaces become underscores in a file name, so this name and "Uso geral (cópia)" would both
    // use "Uso_geral_(cópia).txt". The first copy must therefore skip to the number 2.
    gravarPerfil("x.txt", "Uso geral_(cópia)");
    PastaDoApp::gravar(dados() / "imagens" / "Uso_geral" / "0001.png", "png");
    abrir();
    const int i = indiceDoPronto("Uso geral");
    app->editarPerfil(i);
    app->perfilEmEdicao.aviso = "não salvo";
    app->novoPerfilAPartirDoEditado();
    EXPECT_EQ(mensagem(), "Novo perfil: Uso geral (cópia) 2. Mude o nome e os ajustes e salve");
    EXPECT_EQ(app->perfilEmEdicao.aviso, "não salvo");  // a cópia leva as mudanças da tela
    EXPECT_TRUE(app->perfisProntos[i].aviso.empty());
    EXPECT_EQ(app->indicePerfilEmEdicao, indiceDoUsuario("Uso geral (cópia) 2"));
    EXPECT_TRUE(fs::exists(dados() / "imagens" / "Uso_geral_(cópia)_2" / "0001.png"));
    EXPECT_TRUE(fs::exists(dados() / "imagens" / "Uso_geral" / "0001.png"));

    // The copy became the profile under edit, so the ready-made one has to be chosen again. The
    // plain name is still blocked and 2 is now taken, which gives 3.
    app->editarPerfil(i);
    app->novoPerfilAPartirDoEditado();
    EXPECT_EQ(nomesDoUsuario(),
              (std::vector<std::string>{"Uso geral_(cópia)", "Uso geral (cópia) 2", "Uso geral (cópia) 3"}));
    EXPECT_EQ(PastaDoApp::ler(dados() / "perfis" / "x.txt"), "perfil=Uso geral_(cópia)\n");
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(dados() / "perfis" / "Uso_geral_(cópia)_3.txt", lido));
    EXPECT_EQ(lido.nome, "Uso geral (cópia) 3");

    abrir();
    EXPECT_EQ(nomesDoUsuario().size(), 3u);  // a saída não grava nenhum duas vezes
    // Three files for three profiles: x.txt is still used under its odd name. Saving that profile
    // again under its safe name would leave a fourth file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dados() / "perfis"), fs::directory_iterator()), 3);
}

TEST_F(AppDosPerfis, RenomearLevaArquivoEImagens) {
    gravarPerfil("Meu.txt", "Meu");
    PastaDoApp::gravar(dados() / "imagens" / "Meu" / "0001.png", "png");
    PastaDoApp::gravar(dados() / "imagens" / "Meu" / "0001.txt", "tipo=correto\ntitulo=bom\n---\n");
    abrir();
    app->editarPerfil(indiceDoUsuario("Meu"));
    // Kept for comparison: moving the image folder must raise this counter.
    const std::int32_t geracao = app->geracaoDasImagens;
    // The spaces around the name are trimmed on saving, before the file and folder names are
    // derived from it.
    app->perfilEmEdicao.nome = "  Meu novo ";
    ASSERT_TRUE(app->salvarPerfilEditado());
    EXPECT_EQ(mensagem(), "Perfil salvo: Meu novo");
    EXPECT_EQ(app->perfilEmEdicao.nome, "Meu novo");
    EXPECT_FALSE(fs::exists(dados() / "perfis" / "Meu.txt"));
    EXPECT_TRUE(fs::exists(dados() / "perfis" / "Meu_novo.txt"));
    EXPECT_TRUE(fs::exists(dados() / "imagens" / "Meu_novo" / "0001.png"));
    EXPECT_FALSE(fs::exists(dados() / "imagens" / "Meu"));
    EXPECT_GT(app->geracaoDasImagens, geracao);
    // The map from profile name to file has to follow the rename, with no entry left for the old
    // name.
    EXPECT_EQ(app->arquivosDosPerfis.count("Meu"), 0u);
    EXPECT_EQ(app->arquivosDosPerfis.at("Meu novo"), dados() / "perfis" / "Meu_novo.txt");
    abrir();
    EXPECT_EQ(nomesDoUsuario(), (std::vector<std::string>{"Meu novo"}));
}

// Both names lead to Meu_perfil.txt. The check for a taken name must not count the profile against
// itself, and the removal of the old file must not delete the one just written.
TEST_F(AppDosPerfis, NomeDeMesmoNomeSeguroFicaNoMesmoArquivo) {
    gravarPerfil("Meu_perfil.txt", "Meu perfil");
    abrir();
    app->editarPerfil(indiceDoUsuario("Meu perfil"));
    app->perfilEmEdicao.nome = "Meu_perfil";
    ASSERT_TRUE(app->salvarPerfilEditado()) << mensagem();
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(dados() / "perfis" / "Meu_perfil.txt", lido));
    EXPECT_EQ(lido.nome, "Meu_perfil");
    EXPECT_EQ(std::distance(fs::directory_iterator(dados() / "perfis"), fs::directory_iterator()), 1);
}

TEST_F(AppDosPerfis, NomesRecusadosEFalhaDoArquivoNovoGuardamOAntigo) {
    gravarPerfil("Meu.txt", "Meu");
    gravarPerfil("Outro.txt", "Outro perfil");
    abrir();
    const std::string antes = PastaDoApp::ler(dados() / "perfis" / "Meu.txt");
    struct Caso {
        const char* nome;
        const char* mensagem;
        const char* fica;  // o nome no campo depois da recusa
    };
    // The first name is empty once trimmed. The second differs from "Outro perfil" but has the
    // same safe name. The third, once trimmed, equals a ready-made profile, so user names are
    // checked against both lists.
    const Caso casos[] = {{"   ", "!O perfil precisa de um nome", ""},
                          {"Outro_perfil", "!Já existe um perfil com esse nome", "Outro_perfil"},
                          {" Uso geral", "!Já existe um perfil com esse nome", "Uso geral"}};
    for (const Caso& c : casos) {
        // Choosing the profile again restores the stored copy and discards the name refused in the
        // previous round.
        app->editarPerfil(indiceDoUsuario("Meu"));
        app->perfilEmEdicao.nome = c.nome;
        EXPECT_FALSE(app->salvarPerfilEditado()) << c.nome;
        EXPECT_EQ(mensagem(), c.mensagem);
        EXPECT_EQ(app->perfilEmEdicao.nome, c.fica);
    }
    // "Meu" is still under edit, and its new file cannot be written because a folder holds the
    // temporary name. The old file may go only after the new one is in place, otherwise this
    // failure would lose the profile.
    fs::create_directories(dados() / "perfis" / "Alvo.txt.tmp");
    app->perfilEmEdicao.nome = "Alvo";
    EXPECT_FALSE(app->salvarPerfilEditado());
    EXPECT_EQ(mensagem().rfind("!O perfil NÃO foi salvo: ", 0), 0u) << mensagem();
    EXPECT_EQ(PastaDoApp::ler(dados() / "perfis" / "Meu.txt"), antes);
    EXPECT_EQ(nomesDoUsuario(), (std::vector<std::string>{"Meu", "Outro perfil"}));
    EXPECT_FALSE(fs::exists(dados() / "perfis" / "Alvo.txt"));
    EXPECT_FALSE(fs::exists(dados() / "perfis" / "Uso_geral.txt"));
}

// The two names differ but share the safe name "Bico_(cópia)", so the second lives in a numbered
// file. Saving it with its name unchanged must neither be refused as a duplicate nor overwrite the
// first profile's file.
TEST_F(AppDosPerfis, PerfilDeArquivoNumeradoSeSalvaNoProprioArquivo) {
    gravarPerfil("Bico_(cópia).txt", "Bico_(cópia)");
    gravarPerfil("Bico_(cópia)_2.txt", "Bico (cópia)");
    abrir();
    app->editarPerfil(indiceDoUsuario("Bico (cópia)"));
    app->perfilEmEdicao.aviso = "meu";
    ASSERT_TRUE(app->salvarPerfilEditado()) << mensagem();
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(dados() / "perfis" / "Bico_(cópia)_2.txt", lido));
    EXPECT_EQ(lido.aviso, "meu");
    EXPECT_EQ(PastaDoApp::ler(dados() / "perfis" / "Bico_(cópia).txt"), "perfil=Bico_(cópia)\n");
}

TEST_F(AppDosPerfis, ApagarLevaArquivoEImagensDeVez) {
    gravarPerfil("Meu.txt", "Meu");
    gravarPerfil("Meu_copiado_a_mao.txt", "Meu");  // lido depois: fica de fora, mas voltaria
    PastaDoApp::gravar(dados() / "imagens" / "Meu" / "0001.png", "png");
    abrir();
    const int i = indiceDoUsuario("Meu");
    // The number of ready-made profiles is also the index where the user's profiles begin.
    const int prontos = static_cast<int>(app->perfisProntos.size());
    app->editarPerfil(0);
    app->apagarPerfilEditado(i, prontos);  // a edição mudou de perfil: nada sai
    EXPECT_EQ(nomesDoUsuario().size(), 1u);
    app->editarPerfil(i);
    app->apagarPerfilEditado(i, prontos);
    EXPECT_EQ(mensagem(), "Perfil apagado: Meu");
    EXPECT_TRUE(app->perfisDoUsuario.empty());
    // The index of the deleted profile no longer exists, so the edit moves to the first profile.
    EXPECT_EQ(app->indicePerfilEmEdicao, 0);
    EXPECT_FALSE(fs::exists(dados() / "perfis" / "Meu.txt"));
    EXPECT_FALSE(fs::exists(dados() / "perfis" / "Meu_copiado_a_mao.txt"));
    EXPECT_FALSE(fs::exists(dados() / "imagens" / "Meu"));
    abrir();
    EXPECT_TRUE(app->perfisDoUsuario.empty());
}

TEST_F(AppDosPerfis, SemPersistenciaSoNaMemoria) {
    app->opcoes.persistir = false;
    app->editarPerfil(indiceDoPronto("Uso geral"));
    app->novoPerfilAPartirDoEditado();
    // The new copy is the one under edit, so this renames it and leaves "Uso geral" alone.
    app->perfilEmEdicao.nome = "Renomeado";
    EXPECT_TRUE(app->salvarPerfilEditado());
    EXPECT_EQ(nomesDoUsuario(), (std::vector<std::string>{"Renomeado"}));
    EXPECT_FALSE(fs::exists(dados() / "perfis"));
}

TEST_F(AppDosPerfis, PrimeiraVisitaEUsarAgora) {
    criarImGuiSemJanela(ImVec2(2400.0f, 1400.0f));
    {
        // Without this preference off, "Usar agora" could stop at a question instead of going
        // straight to the oscilloscope.
        app->pref_confirmar_perfil = false;
        app->telaAtual = tela::kTelaConfiguracoes;
        const auto quadro = [this] {
            ImGui::NewFrame();
            ImGui::Begin("tela");
            app->telaConfigPerfis(ImVec2(2300.0f, 1300.0f));
            ImGui::End();
            ImGui::Render();
        };
        // The first drawing has to pick a profile by itself, as no call to editarPerfil came
        // before.
        quadro();
        EXPECT_EQ(app->indicePerfilEmEdicao, indiceDoPronto("Uso geral"));
        EXPECT_EQ(app->perfilEmEdicao.nome, "Uso geral");

        const int lambda = indiceDoPronto("Sonda lambda (zircônia)");
        ASSERT_LT(lambda, static_cast<int>(app->perfisProntos.size()));
        item_por_id::ativar(item_por_id::id("lista", {lambda}, "Sonda lambda (zircônia)"));
        // An item activated by id answers in the next frame and is released in the one after,
        // hence two frames for each click.
        quadro();
        quadro();
        EXPECT_EQ(app->indicePerfilEmEdicao, lambda);
        item_por_id::ativar(item_por_id::id("editor", {}, "Usar agora"));
        quadro();
        quadro();
        EXPECT_EQ(app->telaAtual, tela::kTelaOsciloscopio);
        EXPECT_EQ(app->perfil.nome, "Sonda lambda (zircônia)");
    }
    ImGui::DestroyContext();
}

}  // namespace
