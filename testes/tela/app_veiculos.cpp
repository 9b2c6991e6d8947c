/*
 * Exercises vehicle folders on disk, first through the nucleo functions on bare directories and
 * then through a whole tela::App built over a prepared tree. The application tests write their
 * files before constructing App, because the list, the vehicle in use and the start message are
 * settled by the constructor. Two tests start App twice over one tree, to see what a later start
 * makes of the files already there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "testes/tela/app_teste.h"
#include "veiculos/imagens_do_perfil.h"
#include "veiculos/veiculo.h"

namespace {

TEST(Veiculos, RaizAntigaMotosGanhaONovoNome) {
    PastaDoApp pasta;
    EXPECT_EQ(nucleo::pastaDosVeiculos(pasta.raiz), pasta.raiz / "Veiculos");
    EXPECT_FALSE(std::filesystem::exists(pasta.raiz / "Veiculos"));  // não cria
    PastaDoApp::gravar(pasta.raiz / "Motos" / "CG" / "moto.txt", "nome=CG\n");
    // Asking for the path has a side effect here: with only Motos present, the call turns it into
    // Veiculos, contents included.
    EXPECT_EQ(nucleo::pastaDosVeiculos(pasta.raiz), pasta.raiz / "Veiculos");
    EXPECT_TRUE(std::filesystem::exists(pasta.raiz / "Veiculos" / "CG" / "moto.txt"));
    EXPECT_FALSE(std::filesystem::exists(pasta.raiz / "Motos"));
    std::filesystem::create_directories(pasta.raiz / "Motos");  // as duas: fica a nova
    EXPECT_EQ(nucleo::pastaDosVeiculos(pasta.raiz), pasta.raiz / "Veiculos");
    // With both roots present, the old one is left in place.
    EXPECT_TRUE(std::filesystem::exists(pasta.raiz / "Motos"));
}

TEST(Veiculos, FichasLidasEmOrdemDeNome) {
    PastaDoApp pasta;
    const std::filesystem::path raiz = pasta.raiz / "Veiculos";
    EXPECT_TRUE(nucleo::lerVeiculos(raiz).empty());
    // The doubled backslash puts a backslash and the letter n in the file, not a line break. That
    // keeps the value on one line, and the reader turns the pair into a real line break.
    PastaDoApp::gravar(raiz / "b" / "veiculo.txt",
                       "defeito=falha na partida\\nmarcha lenta\nkm=23500\nnome=bros\ntipo=moto\n");
    // When both files exist in a folder, veiculo.txt wins; moto.txt is still read where it is
    // alone, as in folder a.
    PastaDoApp::gravar(raiz / "b" / "moto.txt", "nome=ignorado\n");
    PastaDoApp::gravar(raiz / "a" / "moto.txt", "nome=Civic\ntipo=carro\n");
    // A folder with no file inside still counts as a vehicle: its name comes from the folder, with
    // underscores turned into spaces, and its type is 0.
    std::filesystem::create_directories(raiz / "Moto_do_Joao");
    // A loose file in the root is not a vehicle, which is why three are expected below.
    PastaDoApp::gravar(raiz / "solto.txt", "nome=arquivo\n");
    const std::vector<nucleo::Veiculo> v = nucleo::lerVeiculos(raiz);
    ASSERT_EQ(v.size(), 3u);
    // Folder a holds Civic and folder b holds bros, so bros coming first shows that the name
    // decides the order, not the folder.
    EXPECT_EQ(v[0].nome, "bros");  // "b" < "c" < "m" com as maiúsculas A-Z baixadas
    EXPECT_EQ(v[0].tipo, 1);
    EXPECT_EQ(v[0].km, "23500");
    EXPECT_EQ(v[0].defeito, "falha na partida\nmarcha lenta");
    EXPECT_EQ(v[0].pasta, raiz / "b");
    EXPECT_EQ(v[1].nome, "Civic");
    EXPECT_EQ(v[1].tipo, 2);
    EXPECT_EQ(v[2].nome, "Moto do Joao");
    EXPECT_EQ(v[2].tipo, 0);
}

TEST(Veiculos, VeiculoEmUsoAoConstruir) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    PastaDoApp::gravar(o.pastaDeCapturas / "Veiculos" / "Bros" / "veiculo.txt", "nome=Bros\n");
    tela::App app(o, {nullptr, nullptr});
    ASSERT_EQ(app.veiculos.size(), 1u);
    // The result points at the list's own element, not at a copy; an unknown or empty path gives
    // null.
    EXPECT_EQ(app.veiculoDaPasta(o.pastaDeCapturas / "Veiculos" / "Bros"), &app.veiculos[0]);
    EXPECT_EQ(app.veiculoDaPasta(o.pastaDeCapturas / "Veiculos" / "Outro"), nullptr);
    EXPECT_EQ(app.veiculoDaPasta({}), nullptr);
    EXPECT_EQ(app.pastaParaSalvar(), o.pastaDeCapturas);
    app.veiculoEmUso = app.veiculos[0].pasta;
    EXPECT_EQ(app.pastaParaSalvar(), app.veiculos[0].pasta);
}

TEST(Veiculos, AvisoDaCapturaDeTela) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    PastaDoApp::gravar(o.pastaDeCapturas / "Veiculos" / "Bros" / "veiculo.txt", "nome=Bros da oficina\n");
    tela::App app(o, {nullptr, nullptr});
    // Cleared first, so that finding it true below proves that the successful save set it.
    app.recarregarArquivos = false;
    app.capturaDeTelaPedida = o.pastaDeCapturas / "Veiculos" / "Bros" / "tela.png";
    app.capturaDeTelaSalva(true);
    EXPECT_EQ(app.textoMensagem, "Salvo em Bros da oficina: tela.png");
    EXPECT_TRUE(app.recarregarArquivos);
    // Outside the vehicle folders the message has no vehicle name to show, only the file name.
    app.capturaDeTelaPedida = pasta.raiz / "fora.png";
    app.capturaDeTelaSalva(true);
    EXPECT_EQ(app.textoMensagem, "Salvo: fora.png");
    EXPECT_FALSE(app.mensagemDeErro);
    app.capturaDeTelaSalva(false);
    EXPECT_EQ(app.textoMensagem, "Falha ao salvar a imagem");
    EXPECT_TRUE(app.mensagemDeErro);
}

// Como "--dados D --segundos 3": execução temporizada que lê e grava as configurações.
tela::OpcoesDeInicio comDados(const PastaDoApp& pasta) {
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.persistir = true;
    return o;
}

TEST(Veiculos, InicioComARaizAntigaEOVeiculoEmUso) {
    PastaDoApp pasta;
    const tela::OpcoesDeInicio o = comDados(pasta);
    PastaDoApp::gravar(o.pastaDeCapturas / "Motos" / "CG" / "moto.txt", "nome=CG da oficina\ntipo=moto\n");
    std::filesystem::create_directories(o.pastaDeCapturas / "Motos" / "Moto_do_Joao");
    // The key stores the folder name, CG, not the displayed name, CG da oficina. It is resolved
    // against the renamed root, so the rename has to happen before the vehicle in use is looked
    // up.
    PastaDoApp::gravar(o.pastaDeDados / "painel.txt", "moto=CG\n");
    tela::App app(o, {nullptr, nullptr});
    EXPECT_FALSE(std::filesystem::exists(o.pastaDeCapturas / "Motos"));
    EXPECT_TRUE(std::filesystem::exists(o.pastaDeCapturas / "Veiculos" / "CG" / "moto.txt"));
    ASSERT_EQ(app.veiculos.size(), 2u);
    EXPECT_EQ(app.veiculos[1].nome, "Moto do Joao");
    EXPECT_EQ(app.veiculoEmUso, o.pastaDeCapturas / "Veiculos" / "CG");
    EXPECT_EQ(app.textoMensagem, "Veículo em uso: CG da oficina");
    EXPECT_FALSE(app.mensagemDeErro);
    EXPECT_NE(app.linhaDeEstado().find("; motos 2 em uso CG arquivos "), std::string::npos);

    // Uma chave "moto" que não é de nenhum veículo fica vazia, sem mensagem.
    PastaDoApp::gravar(o.pastaDeDados / "painel.txt", "moto=../Capturas\n");
    tela::App outro(o, {nullptr, nullptr});
    EXPECT_TRUE(outro.veiculoEmUso.empty());
    EXPECT_EQ(outro.textoMensagem, "");
}

// Com os 9999 nomes usados, a imagem antiga fica onde está e nada da coleção muda.
TEST(Veiculos, InicioComAColecaoCheiaNaoSubstituiNada) {
    PastaDoApp pasta;
    const tela::OpcoesDeInicio o = comDados(pasta);
    const std::filesystem::path bico = nucleo::pastaImagensDoPerfil(o.pastaDeDados, "Bico");
    const std::filesystem::path antiga = nucleo::pastaImagens(o.pastaDeDados) / "Bico_exemplo.png";
    // One file holding the highest number is enough to make the collection count as full.
    PastaDoApp::gravar(bico / "9999.png", "a última");
    PastaDoApp::gravar(bico / "9999.txt", "tipo=nota\ntitulo=Última\n---\n");
    PastaDoApp::gravar(antiga, "antiga");
    // The second start meets the tree the first one left, so a retry must not overwrite or move
    // anything either.
    for (int inicio = 0; inicio < 2; ++inicio) {
        tela::App app(o, {nullptr, nullptr});
        EXPECT_EQ(app.textoMensagem.find("passou"), std::string::npos) << app.textoMensagem;
        EXPECT_EQ(app.textoMensagem.find("passaram"), std::string::npos) << app.textoMensagem;
    }
    EXPECT_EQ(PastaDoApp::ler(bico / "9999.png"), "a última");
    EXPECT_EQ(PastaDoApp::ler(bico / "9999.txt"), "tipo=nota\ntitulo=Última\n---\n");
    EXPECT_EQ(PastaDoApp::ler(antiga), "antiga");
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(bico)) nomes.push_back(e.path().filename());
    // Directory iteration has no guaranteed order, so the names are sorted before the comparison.
    std::sort(nomes.begin(), nomes.end());
    EXPECT_EQ(nomes, (std::vector<std::string>{"9999.png", "9999.txt"}));
}

}  // namespace
