// Construção e destruição da App com os serviços dos outros assuntos.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testes/tela/app_teste.h"
#include "veiculos/anotacao.h"
#include "veiculos/imagens_do_perfil.h"

namespace {

using tela::App;

// The value -1 stands for "nothing chosen" in the selected failure, the bus channel, the guide and
// the requested settings tab, so zero stays free as a real index or time.
TEST(AppServicos, ComecaVazioComAsDezFalhasVisiveis) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    for (bool visivel : app.tiposDeFalhaVisiveis) EXPECT_TRUE(visivel);
    EXPECT_EQ(app.buscador.janela, 0.0);
    EXPECT_EQ(app.falhaSelecionada, -1.0);
    EXPECT_FALSE(app.vigia);
    EXPECT_TRUE(app.tendencias.empty());
    EXPECT_EQ(app.canalDoBarramento, -1);
    EXPECT_TRUE(app.barramento.mensagens.empty());
    EXPECT_EQ(app.sessaoGuia.guia, -1);
    EXPECT_EQ(app.sessaoGuia.resultadoGuia.nota, 2);
    EXPECT_FALSE(app.sessaoGuia.emAndamento);
    EXPECT_FALSE(app.tarefaGuia.pendente());
    EXPECT_FALSE(app.gravador);
    EXPECT_FALSE(app.gravacaoAberta);
    EXPECT_FALSE(app.referencia);
    EXPECT_FALSE(app.mascara);
    EXPECT_EQ(app.conferenciaMascara.geracaoContada, -1);
    EXPECT_FALSE(app.imagemNova.aberto);
    EXPECT_TRUE(app.imagensEmCache.empty());
    // ASSERT rather than EXPECT, because the next lines dereference the pointer.
    ASSERT_TRUE(app.atualizador);
    EXPECT_EQ(app.atualizador->estadoAtual().estado, 0);  // não interativo: sem consulta
    // The file name is glued straight onto the base address, so a base has to bring its own
    // trailing slash.
    EXPECT_EQ(app.atualizador->endereco("versao.json"), std::string(tela::kEnderecoAtualizacao) + "versao.json");
    EXPECT_EQ(app.abaConfigPedida, -1);
}

// A reference that cannot be opened does not stop the App from being built: its panel group still
// opens, the reference stays null and the reason goes to the message.
TEST(AppServicos, AbreAReferenciaDaLinhaDeComando) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.referenciaParaAbrir = pasta.raiz / "nao_existe.vtl";
    App app(o, {nullptr, nullptr});
    EXPECT_TRUE(app.gruposAbertos[tela::grupoReferencia]);
    EXPECT_FALSE(app.referencia);
    // rfind with position 0 is a "starts with" test; the rest of the message is left free because
    // it carries the reason. The whole text is printed on failure.
    EXPECT_EQ(app.textoMensagem.rfind("Não abriu a referência: ", 0), 0u) << app.textoMensagem;
}

TEST(AppServicos, MigraAsImagensAntigasSoComPersistencia) {
    PastaDoApp pasta;
    const std::filesystem::path raiz = nucleo::pastaImagens(pasta.raiz / "Dados");
    PastaDoApp::gravar(raiz / "Bico_exemplo.png", "png");
    PastaDoApp::gravar(raiz / "Bico_exemplo_notas.txt", "Notas do bico");
    // The upper-case extension must be recognised too; the migrated copy gets a lower-case one.
    PastaDoApp::gravar(raiz / "Bico_referencia.PNG", "png2");
    // Nothing comes before "_exemplo", so there is no profile to file this picture under, and it
    // must stay where it is.
    PastaDoApp::gravar(raiz / "_exemplo.png", "sem perfil");
    {
        // With the default options the constructor must leave the old files alone. The inner scope
        // destroys this App before the second one is built on the same folder.
        App semGravar(pasta.opcoes(), {nullptr, nullptr});
        EXPECT_TRUE(std::filesystem::exists(raiz / "Bico_exemplo.png"));
    }
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.persistir = true;
    o.temporizado = false;
    App app(o, {nullptr, nullptr});
    // Two, not four: the notes file travels with its picture and is not counted, and the picture
    // without a profile is skipped.
    EXPECT_EQ(app.textoMensagem, "2 imagens passaram para a nova coleção de imagens dos perfis, como Sinal correto");
    EXPECT_FALSE(app.mensagemDeErro);
    const std::filesystem::path bico = nucleo::pastaImagensDoPerfil(pasta.raiz / "Dados", "Bico");
    EXPECT_EQ(PastaDoApp::ler(bico / "0001.png"), "png");
    // The metadata is key=value lines, then "---", then the free notes. The old suffix decides the
    // title: "_exemplo" becomes "Exemplo" and "_referencia" becomes "Sinal bom". Without a notes
    // file, the text simply ends after the separator.
    EXPECT_EQ(PastaDoApp::ler(bico / "0001.txt"), "tipo=correto\ntitulo=Exemplo\n---\nNotas do bico");
    EXPECT_EQ(PastaDoApp::ler(bico / "0002.png"), "png2");
    EXPECT_EQ(PastaDoApp::ler(bico / "0002.txt"), "tipo=correto\ntitulo=Sinal bom\n---\n");
    EXPECT_FALSE(std::filesystem::exists(raiz / "Bico_exemplo.png"));
    EXPECT_FALSE(std::filesystem::exists(raiz / "Bico_exemplo_notas.txt"));
    EXPECT_TRUE(std::filesystem::exists(raiz / "_exemplo.png"));
}

// Neither dropped file is ever written to disk, so these outcomes depend on the chosen profile and
// on the extension, not on the contents.
TEST(AppServicos, ImagemSoltaSoComPerfilEImagem) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    app.pedirArquivoDeImagem = true;
    app.imagemSolta(pasta.raiz / "a.png");
    // The pending request for a file is cleared even when the drop is turned down for lack of a
    // profile.
    EXPECT_FALSE(app.pedirArquivoDeImagem);
    EXPECT_FALSE(app.imagemNova.aberto);  // nenhum perfil escolhido
    app.perfilDaImagem = "Bico";
    app.imagemSolta(pasta.raiz / "a.gif");
    EXPECT_EQ(app.textoMensagem, "Use uma imagem PNG, JPG ou BMP");
    EXPECT_FALSE(app.imagemNova.aberto);
    // The extension is compared without regard to case.
    app.imagemSolta(pasta.raiz / "a.JPEG");
    EXPECT_TRUE(app.imagemNova.aberto);
    EXPECT_EQ(app.imagemNova.perfil, "Bico");
    EXPECT_EQ(app.imagemNova.caminho, pasta.raiz / "a.JPEG");
    // A dropped file belongs to the user, so it must not be marked temporary: the destructor
    // deletes a provisional picture, as the next test shows.
    EXPECT_FALSE(app.imagemNova.temporario);
}

// O destrutor solta as texturas, apaga a tela provisória e grava a anotação pendente
// antes de desmontar o resto.
TEST(AppServicos, DestrutorSoltaTexturasEGravaOPendente) {
    PastaDoApp pasta;
    // The list and the texture addresses live outside the inner scope because the App's destructor
    // still uses them through the callback.
    std::vector<tela::Textura> soltas;
    int texturas[4] = {};
    const std::filesystem::path provisoria = pasta.raiz / "tela previa.png";
    const std::filesystem::path captura = pasta.raiz / "Capturas" / "a.vtl";
    PastaDoApp::gravar(provisoria, "png");
    {
        App app(pasta.opcoes(), {nullptr, nullptr});
        app.liberarTextura = [&](tela::Textura t) { soltas.push_back(t); };
        tela::ListaImagensPerfil lista;
        // Only the first of the two items gets a texture; the empty one must not reach the
        // callback.
        lista.itens.resize(2);
        lista.itens[0].textura = &texturas[0];
        app.imagensEmCache["Bico"] = lista;
        app.bancoDeImagens.itens.resize(1);
        app.bancoDeImagens.itens[0].imagem.textura = &texturas[1];
        app.imagemNova = {true, nucleo::correto, "", "Bico", provisoria, true, "", &texturas[2], 1, 1};
        nucleo::ArquivoSalvo arquivo;
        arquivo.caminho = captura;
        arquivo.anotacao.anotacao = "Falha na partida";
        app.arquivosDaPasta.push_back(arquivo);
        // The selection points at the entry by its path, and the changed flag marks its annotation
        // as pending. Together they give the destructor something to save.
        app.arquivoSelecionado = captura;
        app.anotacaoAlterada = true;
    }
    // The order counts here: profile cache, then image bank, then the picture being added, each
    // released once.
    EXPECT_EQ(soltas, (std::vector<tela::Textura>{&texturas[0], &texturas[1], &texturas[2]}));
    EXPECT_FALSE(std::filesystem::exists(provisoria));
    EXPECT_EQ(nucleo::lerAnotacao(captura).anotacao, "Falha na partida");
}

TEST(AppServicos, AnotacaoQueNaoGravaAvisa) {
    PastaDoApp pasta;
    App app(pasta.opcoes(), {nullptr, nullptr});
    // A regular file where a folder is needed makes the save fail whatever the user's permissions
    // are, which a read-only folder would not do for root.
    PastaDoApp::gravar(pasta.raiz / "bloqueio", "um arquivo no lugar da pasta");
    nucleo::ArquivoSalvo arquivo;
    arquivo.caminho = pasta.raiz / "bloqueio" / "a.vtl";
    arquivo.anotacao.anotacao = "x";
    app.arquivosDaPasta.push_back(arquivo);
    app.arquivoSelecionado = arquivo.caminho;
    app.anotacaoAlterada = true;
    app.salvarAnotacaoAberta();
    // The pending flag drops even though the save failed, so the error message is what tells the
    // user.
    EXPECT_FALSE(app.anotacaoAlterada);
    EXPECT_EQ(app.textoMensagem.rfind("A anotação NÃO foi salva: ", 0), 0u) << app.textoMensagem;
    EXPECT_TRUE(app.mensagemDeErro);
}

}  // namespace
