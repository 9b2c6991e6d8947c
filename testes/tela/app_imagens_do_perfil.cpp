// A imagem nova de um perfil pela App: a tela capturada, o Guardar e as texturas soltas.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "testes/tela/app_teste.h"
#include "testes/tela/historico_sintetico.h"
#include "veiculos/galeria.h"
#include "veiculos/imagens_do_perfil.h"

namespace {

namespace fs = std::filesystem;
using tela::App;

// The order of the fields matters: app, raiz and the two paths are initialised from pasta, and on
// destruction the app goes before the folder it works in.
struct AppComImagens {
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};
    fs::path raiz = nucleo::pastaImagens(pasta.raiz / "Dados");
    fs::path provisoria = raiz / "tela provisoria.png";
    fs::path previa = raiz / "tela previa.png";

    // A captura da tela chega como a entrada a entrega: o PNG gravado e o aviso.
    void capturar(bool ok) {
        // The request comes first because it is what makes capturaDeTelaSalva treat the PNG as a
        // profile image. With ok false no file is written, only the failure is reported.
        app.pedirImagemDaTela("Uso geral", false);
        if (ok) PastaDoApp::gravar(provisoria, "png da tela");
        app.capturaDeTelaSalva(ok);
    }
};

TEST(AppImagensDoPerfil, TelaCapturadaVaiAoDialogoEGuardarCopiaEApagaAPrevia) {
    AppComImagens a;
    // A selected annotation would appear highlighted in the captured picture; the request has to
    // clear it, hence the -1 below.
    a.app.anotacaoSelecionada = 2;
    a.app.pedirImagemDaTela("Uso geral", false);
    EXPECT_TRUE(a.app.capturarTelaParaImagem);
    EXPECT_TRUE(a.app.capturaParaImagemPendente);
    EXPECT_EQ(a.app.anotacaoSelecionada, -1);

    // Cleared beforehand so that the check after the capture can tell whether this path set it
    // again.
    a.app.recarregarArquivos = false;
    a.capturar(true);
    EXPECT_FALSE(a.app.capturaParaImagemPendente);
    EXPECT_FALSE(a.app.recarregarArquivos);  // não é uma captura de tela comum
    ASSERT_TRUE(a.app.imagemNova.aberto);
    EXPECT_EQ(a.app.imagemNova.perfil, "Uso geral");
    EXPECT_EQ(a.app.imagemNova.caminho, a.previa);
    EXPECT_TRUE(a.app.imagemNova.temporario);
    // The PNG now lives under the preview name, and the provisional name is free for another
    // capture.
    EXPECT_FALSE(fs::exists(a.provisoria));

    a.app.imagemNova.titulo = "Marcha lenta";
    // The counter must advance by exactly one for one saved image, so it is read just before
    // saving.
    const int geracao = a.app.geracaoDasImagens;
    EXPECT_TRUE(a.app.guardarImagemNova());
    const fs::path pasta = nucleo::pastaImagensDoPerfil(a.pasta.raiz / "Dados", "Uso geral");
    EXPECT_EQ(PastaDoApp::ler(pasta / "0001.png"), "png da tela");
    // The first image of a profile gets number 0001, and a text file with the same number holds
    // its type and title.
    EXPECT_EQ(PastaDoApp::ler(pasta / "0001.txt"), "tipo=correto\ntitulo=Marcha lenta\n---\n");
    EXPECT_FALSE(fs::exists(a.previa));
    EXPECT_FALSE(a.app.imagemNova.aberto);
    EXPECT_EQ(a.app.geracaoDasImagens, geracao + 1);
    EXPECT_EQ(a.app.textoMensagem, "Imagem guardada no perfil Uso geral (Sinal correto)");
}

// One request serves both destinations, but the reference is prepared only after the screen has
// been captured. The flag tambemComoReferencia carries the request until then and is cleared once
// used.
TEST(AppImagensDoPerfil, AsDuasPreparamAReferenciaDepoisDaTelaEAbremODialogo) {
    sintetico::AppSintetico t{1};
    // The window is 4 ms with half before the reference point: 40 samples at 10000 per second, so
    // the view at 25050 spans 25030 to 25070, well inside the 50000 recorded.
    t.janela(0.004, 0.5);
    sintetico::trecho(t.h(), 10000.0, 50000, 100);
    t.app.disparador.atualizar(t.h(), t.app.disparoAtual(), 0);
    t.app.seguindo = false;
    t.app.amostraDaVista = 25050;
    t.app.vistaPosicionada = true;
    t.app.vistaNoDisparo = true;

    t.app.pedirImagemDaTela("Uso geral", true);
    EXPECT_FALSE(t.app.capturaASalvar);  // nada antes da tela sair
    PastaDoApp::gravar(nucleo::pastaImagens(t.pasta.raiz / "Dados") / "tela provisoria.png", "png");
    t.app.capturaDeTelaSalva(true);
    EXPECT_TRUE(t.app.capturaASalvar);
    EXPECT_FALSE(t.app.tambemComoReferencia);
    EXPECT_TRUE(t.app.imagemNova.aberto);
}

// Besides removing the preview, cancelling must not leave an empty profile folder behind, so the
// folder itself is checked.
TEST(AppImagensDoPerfil, CancelarNaoDeixaArquivo) {
    AppComImagens a;
    a.capturar(true);
    a.app.descartarImagemNova();
    EXPECT_FALSE(fs::exists(a.previa));
    EXPECT_FALSE(fs::exists(nucleo::pastaImagensDoPerfil(a.pasta.raiz / "Dados", "Uso geral")));
}

// A failed capture can leave a partial PNG. The failure path removes it, opens no dialog and drops
// the pending reference, which would otherwise be carried over to a later capture.
TEST(AppImagensDoPerfil, CapturaQueFalhaAvisaETiraAReferenciaPedida) {
    AppComImagens a;
    PastaDoApp::gravar(a.provisoria, "meia imagem");
    a.app.pedirImagemDaTela("Uso geral", true);
    a.app.capturaDeTelaSalva(false);
    EXPECT_FALSE(a.app.tambemComoReferencia);
    EXPECT_FALSE(a.app.imagemNova.aberto);
    EXPECT_FALSE(fs::exists(a.provisoria));
    EXPECT_EQ(a.app.textoMensagem, "Falha ao gravar a tela");
    EXPECT_TRUE(a.app.mensagemDeErro);
    // A captura seguinte, sem pedido de imagem, volta a ser uma captura comum.
    a.app.capturaDeTelaSalva(false);
    // The different message shows that the first failure also ended the image request.
    EXPECT_EQ(a.app.textoMensagem, "Falha ao salvar a imagem");
}

TEST(AppImagensDoPerfil, GuardarQueFalhaMantemATelaCapturadaMasNaoUmArquivoEscolhido) {
    AppComImagens a;
    // One byte above the limit: 30 x 1024 x 1024 = 31457280.
    const std::string grande(31457281, 'x');
    a.capturar(true);
    // The preview is replaced after the dialog opens, so the size is refused at saving and not at
    // capture.
    PastaDoApp::gravar(a.previa, grande);
    a.app.imagemNova.titulo = "Digitado";
    EXPECT_FALSE(a.app.guardarImagemNova());
    EXPECT_TRUE(a.app.imagemNova.aberto);
    EXPECT_EQ(a.app.imagemNova.motivo, "Imagem grande demais (mais de 30 MB)");
    EXPECT_EQ(a.app.imagemNova.titulo, "Digitado");
    EXPECT_TRUE(fs::exists(a.previa));
    a.app.descartarImagemNova();

    const fs::path escolhido = a.pasta.raiz / "foto.png";
    PastaDoApp::gravar(escolhido, grande);
    a.app.perfilDaImagem = "Uso geral";
    a.app.imagemSolta(escolhido);
    // True here means that the dialog may close, not that the image was stored. A chosen file
    // still exists on disk and can be picked again, while a captured screen exists only as the
    // preview, so that failure returns false and keeps the dialog.
    EXPECT_TRUE(a.app.guardarImagemNova());
    EXPECT_FALSE(a.app.imagemNova.aberto);
    EXPECT_EQ(a.app.textoMensagem, "Imagem grande demais (mais de 30 MB)");
    EXPECT_EQ(fs::file_size(escolhido), grande.size());
}

// The new image has the default type, correto, which the filter on nota would hide. Saving
// therefore resets the filter to -1 and moves the gallery to the last image.
TEST(AppImagensDoPerfil, GuardarComAGaleriaDoPerfilAbertaVaiParaAUltima) {
    AppComImagens a;
    a.app.abrirGaleria("Uso geral", 0);
    a.app.galeria.filtroTipo = nucleo::nota;
    a.capturar(true);
    ASSERT_TRUE(a.app.guardarImagemNova());
    EXPECT_EQ(a.app.galeria.atual, tela::kUltimaDaGaleria);
    EXPECT_EQ(a.app.galeria.filtroTipo, -1);
}

// Textures dropped from the cache wait in texturasSoltas, because the draw commands of the current
// frame may still refer to them. Only liberarTexturasSoltas hands them to liberarTextura.
TEST(AppImagensDoPerfil, TexturasDoCacheSoSaemDepoisDoQuadro) {
    AppComImagens a;
    std::vector<tela::Textura> liberadas;
    a.app.liberarTextura = [&](tela::Textura t) { liberadas.push_back(t); };
    std::array<int, 4> texturas{};
    const std::array<std::string, 5> perfis{"A", "B", "C", "D", "E"};
    for (std::size_t k = 0; k < perfis.size(); ++k) {
        // The reference is used before the next request, since the fifth profile empties the cache
        // of the four lists before it.
        tela::ListaImagensPerfil& l = a.app.listaImagensDoPerfil(perfis[k]);
        // Addresses of distinct ints act as texture handles. Only the first four lists get one, so
        // exactly four must be released while the fifth list stays cached.
        if (k < texturas.size()) l.itens.push_back(tela::ImagemComPrevia{{}, "0001", 0, "", "", false, &texturas[k]});
    }
    EXPECT_EQ(a.app.imagensEmCache.size(), 1u);
    EXPECT_TRUE(liberadas.empty());
    a.app.liberarTexturasSoltas();
    EXPECT_EQ(liberadas.size(), 4u);
    EXPECT_TRUE(a.app.texturasSoltas.empty());
}

}  // namespace
