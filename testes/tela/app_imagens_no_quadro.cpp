// A imagem nova de um perfil nos quadros inteiros da App, sem janela.
#include <gtest/gtest.h>

#include <imgui.h>

#include "testes/tela/app_teste.h"
#include "testes/tela/itens_por_id.h"
#include "testes/tela/quadro_sem_janela.h"
#include "veiculos/imagens_do_perfil.h"

namespace {

namespace fs = std::filesystem;
using ImagensNoQuadro = QuadrosDaApp;

// The picture must not show a dialog over the signal. A waiting reference would normally open its
// name dialog, so the frame that hands over the capture path has to hold it back, even with the
// capture request still being served.
TEST_F(ImagensNoQuadro, ATelaPedidaSaiNoQuadroSeguinteSemODialogoDaReferencia) {
    app.capturaASalvar = std::make_shared<nucleo::Captura>();  // uma referência à espera do nome
    app.pedirImagemDaTela("Uso geral", true);
    quadro();
    EXPECT_FALSE(app.capturarTelaParaImagem);
    EXPECT_EQ(app.capturaDeTelaPedida, nucleo::pastaImagens(pasta.raiz / "Dados") / "tela provisoria.png");
    EXPECT_FALSE(ImGui::IsPopupOpen("Salvar como referência", ImGuiPopupFlags_AnyPopupId));
    EXPECT_EQ(item_por_id::janela("Salvar como referência"), nullptr);
}

TEST_F(ImagensNoQuadro, GuardarNoDialogoCopiaParaOPerfil) {
    const fs::path foto = pasta.raiz / "foto.jpg";
    PastaDoApp::gravar(foto, "jpeg");
    app.perfilDaImagem = "Bico injetor";
    app.imagemSolta(foto);
    // The dialog opens in this frame and has its window checked; the second frame lets the title
    // field take the keyboard.
    quadro();
    ASSERT_NE(item_por_id::janela("##guardarimagem"), nullptr);
    quadro();
    // An active ImGui text field edits its own buffer and could write it back over the title
    // assigned next, so it is released first.
    item_por_id::soltar();  // o título, que pegou o teclado ao abrir
    app.imagemNova.titulo = "Marcha lenta";
    // The activation only takes effect when the next frame submits the button.
    item_por_id::ativar(item_por_id::id("##guardarimagem", {}, "Guardar"));
    quadro();
    EXPECT_FALSE(app.imagemNova.aberto);
    const fs::path pastaDoPerfil = nucleo::pastaImagensDoPerfil(pasta.raiz / "Dados", "Bico injetor");
    // The copy keeps the extension of the chosen file, and the original stays because it is not a
    // temporary capture.
    EXPECT_EQ(PastaDoApp::ler(pastaDoPerfil / "0001.jpg"), "jpeg");
    EXPECT_EQ(PastaDoApp::ler(pastaDoPerfil / "0001.txt"), "tipo=correto\ntitulo=Marcha lenta\n---\n");
    EXPECT_TRUE(fs::exists(foto));
    EXPECT_EQ(app.textoMensagem, "Imagem guardada no perfil Bico injetor (Sinal correto)");
}

TEST_F(ImagensNoQuadro, SalvarEstaTelaPerguntaSeTambemVaiParaAsImagens) {
    // The button exists only while its group is open, and a frame must draw it before it can be
    // found and activated.
    app.gruposAbertos[tela::grupoReferencia] = true;
    quadro();
    item_por_id::ativar(item_por_id::id("painel", {}, "Salvar esta tela"));
    quadro();
    ASSERT_TRUE(app.confirmacao);
    EXPECT_EQ(app.confirmacao->pergunta, "Salvar esta tela");
    EXPECT_EQ(app.confirmacao->detalhe,
              "O sinal e os ajustes da tela serão salvos como sinal de referência. Quer guardar a mesma tela também "
              "nas imagens do perfil " + app.perfil.nome + "?");
    EXPECT_EQ(app.confirmacao->botao1, "Sim, as duas");
    EXPECT_EQ(app.confirmacao->botao2, "Só a referência");
    // Sem sinal na tela nada é preparado como referência, e então não se pede a imagem.
    app.confirmacao->acao1();
    // Choosing both with an empty history must leave nothing pending, neither the reference nor
    // the image.
    EXPECT_FALSE(app.capturaASalvar);
    EXPECT_FALSE(app.capturaParaImagemPendente);
}

}  // namespace
