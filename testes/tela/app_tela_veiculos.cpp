// O estado da tela dos veículos na App: a releitura, o veículo em uso, o clique e a
// mudança de um arquivo e a anotação que não grava.
#include <gtest/gtest.h>

#include "testes/tela/app_sinal_teste.h"
#include "testes/tela/itens_por_id.h"
#include "testes/tela/quadro_sem_janela.h"
#include "veiculos/tela_veiculos.h"

namespace {

namespace fs = std::filesystem;
using tela::App;

// Each member is built from the one above it, so the order matters. The App is created inside each
// test and not here, because the tests first write files or change options that it must find when
// it starts. A folder counts as a vehicle because it has a veiculo.txt.
struct TelaDosVeiculos : testing::Test {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    fs::path bros = o.pastaDeCapturas / "Veiculos" / "Bros";

    TelaDosVeiculos() { PastaDoApp::gravar(bros / "veiculo.txt", "nome=Bros\ntipo=moto\n"); }
};

TEST_F(TelaDosVeiculos, ReleituraComResumosEOQueSumiu) {
    PastaDoApp::gravar(bros / "2024-05-10_14-30-05_Bateria_na_partida.vtl", "x");
    PastaDoApp::gravar(bros / "2024-05-10_14-30-05_Bateria_na_partida.vtl.txt", "teste=Bateria na partida\n");
    PastaDoApp::gravar(bros / "Foto do painel.PNG", "x");
    PastaDoApp::gravar(bros / "2023-01-01_10-00-00_Uso_geral.csv", "x");
    App app(o, {nullptr, nullptr});
    app.veiculoEmUso = bros;
    app.mostrarVeiculo(bros);
    EXPECT_EQ(app.vistaVeiculos, 1);
    EXPECT_TRUE(app.recarregarArquivos);
    app.recarregarVeiculos();
    EXPECT_FALSE(app.recarregarArquivos);
    // There is one summary per vehicle and one more at the end for the captures without a vehicle.
    // Four files were written, but the .vtl.txt is the note of the capture and is not counted. The
    // date comes from the file name, newest first.
    EXPECT_EQ(app.resumosDasPastas, (std::vector<std::string>{"3 arquivos, último em 10/05/2024", "nenhum arquivo"}));
    ASSERT_EQ(app.arquivosDaPasta.size(), 3u);
    EXPECT_EQ(app.arquivosDaPasta[0].anotacao.teste, "Bateria na partida");
    // The photo has no date in its name and goes after the dated files. The extension is accepted
    // in capitals.
    EXPECT_EQ(app.arquivosDaPasta[2].caminho.filename(), "Foto do painel.PNG");
    EXPECT_NE(app.linhaDeEstado().find("; motos 1 em uso Bros arquivos 3 aberto "), std::string::npos);

    // An empty path asks for the captures without a vehicle, which is view 2; view 1 is one
    // vehicle and view 0 is the list.
    app.mostrarVeiculo({});
    app.recarregarVeiculos();
    EXPECT_EQ(app.vistaVeiculos, 2);
    EXPECT_TRUE(app.arquivosDaPasta.empty());

    // A pasta apagada por fora: a ficha volta à lista e o veículo em uso sai, sem mensagem.
    app.mostrarVeiculo(bros);
    fs::remove_all(bros);
    app.textoMensagem.clear();
    app.recarregarVeiculos();
    EXPECT_EQ(app.vistaVeiculos, 0);
    EXPECT_TRUE(app.veiculoEmUso.empty());
    EXPECT_TRUE(app.veiculos.empty());
    EXPECT_EQ(app.resumosDasPastas, (std::vector<std::string>{"nenhum arquivo"}));
    EXPECT_TRUE(app.arquivosDaPasta.empty());
    EXPECT_EQ(app.textoMensagem, "");
}

TEST_F(TelaDosVeiculos, UsarGravaNaHora) {
    // Must be set before the App is built, since the options are handed over in the constructor.
    o.persistir = true;
    App app(o, {nullptr, nullptr});
    app.usarVeiculo(bros);
    EXPECT_EQ(app.textoMensagem, "Veículo em uso: Bros");
    // The line breaks in the search make it match the whole line. When no vehicle is in use the
    // key stays in the file with an empty value, which the last check relies on.
    EXPECT_NE(PastaDoApp::ler(o.pastaDeDados / "painel.txt").find("\nmoto=Bros\n"), std::string::npos);
    app.usarVeiculo({});
    EXPECT_EQ(app.textoMensagem, "Nenhum veículo em uso");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_NE(PastaDoApp::ler(o.pastaDeDados / "painel.txt").find("\nmoto=\n"), std::string::npos);
}

TEST_F(TelaDosVeiculos, PedidosDaFicha) {
    App app(o, {nullptr, nullptr});
    app.mostrarVeiculo(bros);
    app.recarregarVeiculos();
    // Each call uses a fresh set of requests with a single one filled in, so the effect of one
    // never depends on what the previous one asked for.
    const auto atender = [&](auto preencher) {
        tela::PedidosDosVeiculos p;
        preencher(p);
        app.atenderVeiculos(p);
    };
    atender([](tela::PedidosDosVeiculos& p) { p.abrirPasta = true; });
    EXPECT_EQ(app.abrirNoWindows, bros);
    atender([&](tela::PedidosDosVeiculos& p) { p.usar = bros; });
    EXPECT_EQ(app.veiculoEmUso, bros);
    // An empty path is a request in its own right: stop using any vehicle.
    atender([](tela::PedidosDosVeiculos& p) { p.usar = fs::path(); });
    EXPECT_TRUE(app.veiculoEmUso.empty());
    EXPECT_EQ(app.textoMensagem, "Nenhum veículo em uso");
    atender([](tela::PedidosDosVeiculos& p) { p.editarFicha = true; });
    ASSERT_TRUE(app.veiculoEmEdicao);
    EXPECT_EQ(app.veiculoEmEdicao->pasta, bros);  // uma cópia: "Ficha do veículo"
    atender([](tela::PedidosDosVeiculos& p) { p.novoVeiculo = true; });
    // The empty folder is what tells a new vehicle apart from the edit of an existing one.
    EXPECT_TRUE(app.veiculoEmEdicao->pasta.empty());
    app.recarregarArquivos = false;
    atender([](tela::PedidosDosVeiculos& p) { p.voltarALista = true; });
    EXPECT_EQ(app.vistaVeiculos, 0);
    EXPECT_TRUE(app.recarregarArquivos);
}

TEST_F(TelaDosVeiculos, CliqueEscolheAbreOuRecusa) {
    const fs::path captura = sinal::gravar(sinal::captura(2000, {true, false, false, false}), bros / "a.vtl");
    PastaDoApp::gravar(bros / "b.png", "x");
    App app(o, {nullptr, nullptr});
    app.mostrarVeiculo(bros);
    app.recarregarVeiculos();
    ASSERT_EQ(app.arquivosDaPasta.size(), 2u);
    // Neither name has a date, so the test finds out which position the capture took. With two
    // files, the other one is 1 - vtl.
    const std::size_t vtl = app.arquivosDaPasta[0].caminho == captura ? 0 : 1;

    app.sessaoGuia.emAndamento = true;
    // The refusal comes before the selection: a capture that cannot be opened during the guided
    // test is not left marked either.
    app.clicarNoArquivo(vtl);
    EXPECT_EQ(app.textoMensagem, "Há um teste guiado gravando. Termine-o antes de abrir uma captura");
    EXPECT_TRUE(app.mensagemDeErro);
    EXPECT_TRUE(app.arquivoSelecionado.empty());
    EXPECT_FALSE(app.historicoDoArquivo);

    app.clicarNoArquivo(1 - vtl);  // a imagem se escolhe mesmo assim, sem abrir nada
    EXPECT_EQ(app.arquivoSelecionado, bros / "b.png");
    EXPECT_FALSE(app.historicoDoArquivo);
    // A second click on the selected file clears the selection.
    app.clicarNoArquivo(1 - vtl);
    EXPECT_TRUE(app.arquivoSelecionado.empty());

    app.sessaoGuia.emAndamento = false;
    app.clicarNoArquivo(vtl);
    EXPECT_EQ(app.arquivoSelecionado, captura);
    EXPECT_TRUE(app.historicoDoArquivo);
    EXPECT_EQ(app.caminhoDoArquivo, captura);
}

TEST_F(TelaDosVeiculos, CapturaAbertaMudaComANota) {
    const fs::path captura = sinal::gravar(sinal::captura(2000, {true, false, false, false}), bros / "a.vtl");
    PastaDoApp::gravar(bros / "a.vtl.txt", "anotacao=na oficina\n");
    // A note without its capture already sits in the destination. The name a.vtl counts as taken
    // because of it; otherwise the move would overwrite this note or attach it to the wrong
    // capture.
    PastaDoApp::gravar(o.pastaDeCapturas / "a.vtl.txt", "solta");
    App app(o, {nullptr, nullptr});
    app.mostrarVeiculo(bros);
    app.recarregarVeiculos();
    app.clicarNoArquivo(0);
    ASSERT_EQ(app.caminhoDoArquivo, captura);
    app.recarregarArquivos = false;
    app.moverArquivo(captura, o.pastaDeCapturas);
    EXPECT_EQ(app.textoMensagem, "Arquivo levado para: Sem veículo");
    // The open capture follows the move: its path and displayed name change, and its note goes
    // along under the new name, while the loose note stays intact.
    EXPECT_EQ(app.caminhoDoArquivo, o.pastaDeCapturas / "a_2.vtl");
    EXPECT_EQ(app.nomeDoArquivo, "a_2.vtl");
    EXPECT_EQ(PastaDoApp::ler(o.pastaDeCapturas / "a_2.vtl.txt"), "anotacao=na oficina\n");
    EXPECT_EQ(PastaDoApp::ler(o.pastaDeCapturas / "a.vtl.txt"), "solta");
    EXPECT_TRUE(app.arquivoSelecionado.empty());
    EXPECT_TRUE(app.recarregarArquivos);

    app.moverArquivo(o.pastaDeCapturas / "a_2.vtl", bros);
    EXPECT_EQ(app.textoMensagem, "Arquivo levado para: Bros");
    EXPECT_EQ(app.caminhoDoArquivo, bros / "a_2.vtl");  // o nome que ele tem agora
    // The source does not exist, so the move fails and the user gets one general message, marked
    // as an error.
    app.moverArquivo(bros / "sumiu.vtl", o.pastaDeCapturas);
    EXPECT_EQ(app.textoMensagem, "Não mudou: o arquivo pode estar aberto em outro programa");
    EXPECT_TRUE(app.mensagemDeErro);
}

TEST_F(TelaDosVeiculos, AnotacaoQueNaoGravaSobreviveANavegacao) {
    PastaDoApp::gravar(bros / "a.png", "x");
    // A directory with the temporary file's name blocks the write, which makes saving fail in a
    // predictable way without touching permissions.
    fs::create_directories(bros / "a.png.txt.tmp");  // o temporário da nota não se cria
    App app(o, {nullptr, nullptr});
    app.mostrarVeiculo(bros);
    app.recarregarVeiculos();
    app.clicarNoArquivo(0);
    // The text is edited in the loaded list and the flag marks it as pending, as the screen's
    // fields would do.
    app.arquivosDaPasta[0].anotacao.anotacao = "bateria fraca";
    app.anotacaoAlterada = true;
    app.salvarAnotacaoAberta();
    EXPECT_FALSE(app.anotacaoAlterada);  // o quadro não tenta de novo a cada vez
    EXPECT_EQ(app.textoMensagem.rfind("A anotação NÃO foi salva: ", 0), 0u) << app.textoMensagem;

    app.vistaVeiculos = 0;  // "< Todos os veículos", e de volta
    app.recarregarVeiculos();
    EXPECT_TRUE(app.arquivosDaPasta.empty());
    app.mostrarVeiculo(bros);
    app.recarregarVeiculos();
    ASSERT_EQ(app.arquivosDaPasta.size(), 1u);
    // The list was rebuilt from disk, where no note exists, so the text can only come from the
    // notes kept in anotacoesPorSalvar after the failure.
    EXPECT_EQ(app.arquivosDaPasta[0].anotacao.anotacao, "bateria fraca");
    EXPECT_FALSE(fs::exists(bros / "a.png.txt"));

    fs::remove(bros / "a.png.txt.tmp");
    // The file must be selected again before saving, since the navigation dropped the selection.
    // If it were still selected, this click would clear it.
    app.clicarNoArquivo(0);
    app.arquivosDaPasta[0].anotacao.km = "23500";
    app.anotacaoAlterada = true;
    app.textoMensagem.clear();
    app.salvarAnotacaoAberta();
    EXPECT_EQ(app.textoMensagem, "");
    EXPECT_EQ(nucleo::lerAnotacao(bros / "a.png").anotacao, "bateria fraca");
    // Only km was typed this time, but the text recovered from the failed attempt is written
    // together with it.
    EXPECT_EQ(nucleo::lerAnotacao(bros / "a.png").km, "23500");
    // Once the write succeeds, the note leaves the pending list, so an old version cannot come
    // back at a later reload.
    EXPECT_TRUE(app.anotacoesPorSalvar.empty());

    // Tudo apagado: a nota some.
    app.arquivosDaPasta[0].anotacao = nucleo::Anotacao{};
    app.anotacaoAlterada = true;
    app.salvarAnotacaoAberta();
    EXPECT_FALSE(fs::exists(bros / "a.png.txt"));
}

}  // namespace

namespace {

using QuadrosDosVeiculos = QuadrosDaApp;

// A tela relê ao aparecer e não relê com um campo em edição.
TEST_F(QuadrosDosVeiculos, ReleAoAparecerEEsperaOCampo) {
    const fs::path raiz = app.opcoes.pastaDeCapturas / "Veiculos";
    PastaDoApp::gravar(raiz / "Bros" / "veiculo.txt", "nome=Bros\n");
    app.telaAtual = tela::kTelaVeiculos;
    // Entering the screen is what causes the reload; no request was made here.
    quadro();
    ASSERT_EQ(app.veiculos.size(), 1u);
    EXPECT_EQ(app.resumosDasPastas, (std::vector<std::string>{"nenhum arquivo", "nenhum arquivo"}));

    PastaDoApp::gravar(raiz / "CG" / "veiculo.txt", "nome=CG\n");
    quadro();
    EXPECT_EQ(app.veiculos.size(), 1u);  // nada relê por quadro
    app.telaAtual = tela::kTelaOsciloscopio;
    // The frame on another screen is needed: the reload depends on the screen having been left,
    // and without this frame the change back would go unnoticed.
    quadro();
    app.telaAtual = tela::kTelaVeiculos;
    quadro();
    EXPECT_EQ(app.veiculos.size(), 2u);

    // Com a busca em edição, o pedido de releitura espera o campo ser solto.
    item_por_id::ativar(item_por_id::id("motos", {}, "##busca"));
    quadro();
    // Confirms that the field really is being edited; without this the next check could pass for
    // the wrong reason.
    ASSERT_TRUE(ImGui::IsAnyItemActive());
    PastaDoApp::gravar(raiz / "Onix" / "veiculo.txt", "nome=Onix\n");
    app.recarregarArquivos = true;
    quadro();
    // The third vehicle is already on disk and the reload was requested, but the list does not
    // change while the field is active.
    EXPECT_EQ(app.veiculos.size(), 2u);
    item_por_id::soltar();
    quadro();
    EXPECT_EQ(app.veiculos.size(), 3u);
    // The request survived the frames in which it had to wait, and is cleared only when the reload
    // happens.
    EXPECT_FALSE(app.recarregarArquivos);
}

}  // namespace
