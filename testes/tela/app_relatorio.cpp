// A App com o relatório: as entradas que o diálogo oferece, a tarefa e o que ela deu.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "plataforma/relogio.h"
#include "testes/configuracoes/clique_no_item.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

namespace fs = std::filesystem;

// Uma App com a ficha "CG" mostrada e os arquivos dados na pasta dela.
struct AppComFicha {
    PastaDoApp pasta;
    fs::path ficha;
    std::unique_ptr<tela::App> app;

    // The vehicle record goes to disk before the App is built. A later test indexes veiculos[0]
    // without loading the list itself, so the App must find the record while it is being
    // constructed.
    explicit AppComFicha(bool temporizado = true) {
        tela::OpcoesDeInicio o = pasta.opcoes();
        o.temporizado = temporizado;
        ficha = o.pastaDeCapturas / "Veiculos" / "CG";
        PastaDoApp::gravar(ficha / "veiculo.txt", "nome=CG\n");
        app = std::make_unique<tela::App>(o, std::pair<ImFont*, ImFont*>{nullptr, nullptr});
        app->pastaMostrada = ficha;
    }
    // Replaces the App's list but leaves files from an earlier call on disk. Each file holds the
    // single byte "x", which a later test looks for inside the report.
    void arquivos(const std::vector<std::pair<std::string, bool>>& nomes) {
        app->arquivosDaPasta.clear();
        for (const auto& [nome, simulado] : nomes) {
            PastaDoApp::gravar(ficha / nome, "x");
            nucleo::ArquivoSalvo a;
            a.caminho = ficha / nome;
            a.titulo = nome;
            a.simulado = simulado;
            app->arquivosDaPasta.push_back(a);
        }
    }
    // Espera a tarefa terminar e deixa o quadro colher o resultado.
    void colher() {
        // At most 2000 sleeps of 5 ms, about 10 s in all, so a stuck task fails the assertion
        // instead of hanging. That assertion leaves only this helper, not the calling test.
        for (int i = 0; i < 2000 && !app->tarefaRelatorio.pronta(); ++i) plataforma::dormirMs(5);
        ASSERT_TRUE(app->tarefaRelatorio.pronta());
        // This call collects the result without an ImGui frame open, so callers must arrive with
        // entradasDoRelatorio already empty.
        app->janelaRelatorio();
        EXPECT_FALSE(app->tarefaRelatorio.pendente());
    }
    std::vector<fs::path> relatorios() const {
        std::vector<fs::path> r;
        for (const auto& e : fs::directory_iterator(ficha))
            if (e.path().extension() == ".html") r.push_back(e.path().filename());
        // Directory order is unspecified. Sorting also puts "X.html" before "X_2.html", because
        // '.' sorts before '_', so back() is the newer of two reports from the same second.
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST(AppRelatorio, EntradasSemTabelasENadaParaOferecer) {
    AppComFicha f;
    f.arquivos({{"a.vtl", false}, {"b.csv", false}, {"SIMULACAO_c.png", true}});
    f.app->prepararRelatorio();
    // Three files give two entries because the .csv is not offered. The second half confirms it: a
    // .csv alone leaves the list empty and produces an error message.
    ASSERT_EQ(f.app->entradasDoRelatorio.size(), 2u);
    EXPECT_TRUE(f.app->entradasDoRelatorio[0].marcada);
    EXPECT_FALSE(f.app->entradasDoRelatorio[1].marcada);
    EXPECT_TRUE(f.app->atalhosDesligados()) << "diálogo aberto desliga os atalhos";

    f.app->entradasDoRelatorio.clear();
    f.arquivos({{"b.csv", false}});
    f.app->prepararRelatorio();
    EXPECT_TRUE(f.app->entradasDoRelatorio.empty());
    EXPECT_EQ(f.app->textoMensagem, "Não há captura nem imagem para o relatório");
    EXPECT_TRUE(f.app->mensagemDeErro);
}

TEST(AppRelatorio, PeloDialogoGravaAnunciaENaoAbreNaExecucaoTemporizada) {
    AppComFicha f;
    f.arquivos({{"tela.png", false}});
    f.app->prepararRelatorio();
    criarImGuiSemJanela(ImVec2(1280.0f, 720.0f));
    const bool clicou = clicarNoItem("Criar relatório", "Criar e abrir", [&] {
        ImGui::NewFrame();
        f.app->janelaRelatorio();
        ImGui::Render();
    });
    // Destroyed before the assertion, since a failing ASSERT returns from the test and would leave
    // the context alive.
    ImGui::DestroyContext();
    ASSERT_TRUE(clicou);
    EXPECT_TRUE(f.app->entradasDoRelatorio.empty());
    f.colher();
    const std::vector<fs::path> r = f.relatorios();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(std::regex_match(r[0].string(), std::regex("Relatorio_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.html")));
    EXPECT_EQ(f.app->textoMensagem, "Relatório salvo na pasta do veículo: " + r[0].string());
    EXPECT_FALSE(f.app->mensagemDeErro);
    // The fixture's default is a timed run, which saves the report but asks for nothing to be
    // opened. The next test passes false and expects the path here.
    EXPECT_TRUE(f.app->abrirNoWindows.empty());
    // "eA==" is the base64 form of the byte "x", so the page carries the image itself rather than
    // a link to the file.
    EXPECT_NE(PastaDoApp::ler(f.ficha / r[0]).find("src=\"data:image/png;base64,eA==\""), std::string::npos);
}

TEST(AppRelatorio, DoisNoMesmoSegundoGanhamNomesDiferentesEAbrem) {
    AppComFicha f(false);
    plataforma::RelogioFalso relogio;
    relogio.parede = 1.7e9;
    // The frozen wall clock puts both reports in the same second, which forces the name collision.
    plataforma::usarRelogioFalso(&relogio);
    f.arquivos({{"a.png", false}});
    for (int i = 0; i < 2; ++i) {
        f.app->prepararRelatorio();
        f.app->criarRelatorio();
        f.app->entradasDoRelatorio.clear();
        f.colher();
        EXPECT_EQ(f.app->abrirNoWindows, f.ficha / f.relatorios().back()) << i;
    }
    plataforma::usarRelogioFalso(nullptr);
    const std::vector<fs::path> r = f.relatorios();
    ASSERT_EQ(r.size(), 2u);
    // The suffix "_2.html" is 7 characters long. Cutting it off and adding ".html" must give the
    // first report's name.
    EXPECT_EQ(r[1].string().substr(r[1].string().size() - 7), "_2.html");
    EXPECT_EQ(r[0].string(), r[1].string().substr(0, r[1].string().size() - 7) + ".html");
}

TEST(AppRelatorio, SemFichaOuSemGravarAvisaComoErro) {
    AppComFicha f;
    f.arquivos({{"a.png", false}});
    f.app->prepararRelatorio();
    // No known vehicle has this folder, so the call fails at once and starts no task.
    f.app->pastaMostrada = f.ficha.parent_path() / "Outra";
    f.app->criarRelatorio();
    EXPECT_EQ(f.app->textoMensagem, "O veículo não foi encontrado");
    EXPECT_TRUE(f.app->mensagemDeErro);
    EXPECT_FALSE(f.app->tarefaRelatorio.pendente());

    // A pasta da ficha virou um arquivo: nada gravado, o motivo na mensagem.
    f.app->pastaMostrada = f.ficha;
    PastaDoApp::gravar(f.pasta.raiz / "arquivo", "x");
    // Both paths must change together: the vehicle is then found and the failure comes from the
    // write inside the task, reported only once the result is collected.
    f.app->veiculos[0].pasta = f.pasta.raiz / "arquivo";
    f.app->pastaMostrada = f.app->veiculos[0].pasta;
    f.app->criarRelatorio();
    f.app->entradasDoRelatorio.clear();
    f.colher();
    EXPECT_EQ(f.app->textoMensagem.rfind("O relatório NÃO foi criado: não foi possível gravar o arquivo", 0), 0u)
        << f.app->textoMensagem;
    EXPECT_TRUE(f.app->mensagemDeErro);
    EXPECT_TRUE(f.app->abrirNoWindows.empty());
}

TEST(AppRelatorio, UmaTarefaDeCadaVezEOFimDaAppEspera) {
    AppComFicha f;
    f.arquivos({{"a.png", false}});
    f.app->prepararRelatorio();
    f.app->criarRelatorio();
    ASSERT_TRUE(f.app->tarefaRelatorio.pendente());
    f.app->criarRelatorio();  // pendente: nada, e nada espera
    // Destroys the App while the task may still be running. Exactly one report afterwards shows
    // that the destructor waited for it and that the second call started nothing.
    f.app.reset();
    EXPECT_EQ(f.relatorios().size(), 1u);
}

}  // namespace
