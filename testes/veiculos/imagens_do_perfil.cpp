/*
 * Exercises the image collection of a profile on real files: numbered images with an optional note
 * file of the same stem, and the operations that add, list, edit, delete, copy, rename and migrate
 * them. A note file is a short header with type and title, a "---" line, and then free text kept
 * byte for byte. The tests set up a folder, call the function and compare the folder's content, so
 * leftovers show up as well as missing files. Through the failure cases runs one rule: what cannot
 * be stored must leave the existing images and notes as they were.
 */
#include "veiculos/imagens_do_perfil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;

// A pasta de dados com a raiz das imagens e a pasta do programa.
struct Colecao : PastaDeTeste {
    // The initialisers run in declaration order after the base class has set raiz, and imagens
    // needs dados, so dados must stay before it.
    fs::path dados = raiz / "Dados";
    fs::path programa = raiz / "Programa";
    fs::path imagens = nucleo::pastaImagens(dados);

    // Just the image root is created. The profile folders are left to the code under test or to
    // escrever, and Programa exists when a test writes into it.
    Colecao() { fs::create_directories(imagens); }
    fs::path pasta(const std::string& perfil) const { return nucleo::pastaImagensDoPerfil(dados, perfil); }
    // Grava o arquivo, criando as pastas que faltam.
    static fs::path escrever(const fs::path& caminho, const std::string& bytes) {
        fs::create_directories(caminho.parent_path());
        gravar(caminho, bytes);
        return caminho;
    }
    static std::vector<std::string> nomes(const std::vector<nucleo::ImagemPerfil>& lista) {
        std::vector<std::string> n;
        // The example has an empty nome, so it gets a visible marker to show its place in the
        // list.
        for (const nucleo::ImagemPerfil& i : lista) n.push_back(i.exemplo ? "exemplo" : i.nome);
        return n;
    }
    static std::vector<std::string> conteudo(const fs::path& pasta) {
        std::vector<std::string> n;
        std::error_code ec;
        // With the error code a missing folder gives an empty list instead of an exception.
        for (const fs::directory_entry& e : fs::directory_iterator(pasta, ec)) n.push_back(e.path().filename());
        // Sorted because directory order is unspecified; the expected lists are therefore in byte
        // order, with capitals before "_".
        std::sort(n.begin(), n.end());
        return n;
    }
};

// Starts from a default image, so a field that the text does not set shows its default, which for
// the type is correto.
nucleo::ImagemPerfil lida(const std::string& texto) {
    nucleo::ImagemPerfil imagem;
    nucleo::lerNotasDoTexto(texto, imagem);
    return imagem;
}

TEST(ImagensDoPerfil, NotasGravadasByteAByte) {
    // The title has to fit on one line, so every line break character in it becomes a space:
    // "\r\n" gives two. The notes are written untouched, even with a "---" line inside, and a type
    // outside the known ones, such as 7, is written as "outro".
    const struct {
        std::int32_t tipo;
        const char* titulo;
        const char* notas;
        const char* bytes;
    } casos[] = {
        {nucleo::defeito, "Marcha lenta", "", "tipo=defeito\ntitulo=Marcha lenta\n---\n"},
        {nucleo::correto, "duas\r\npalavras", "", "tipo=correto\ntitulo=duas  palavras\n---\n"},
        {nucleo::nota, "", "linha\r\n---\nfim\n", "tipo=nota\ntitulo=\n---\nlinha\r\n---\nfim\n"},
        {nucleo::outro, "x", "sem fim de linha", "tipo=outro\ntitulo=x\n---\nsem fim de linha"},
        {7, "fora da faixa", "", "tipo=outro\ntitulo=fora da faixa\n---\n"},
    };
    const PastaDeTeste pasta;
    for (const auto& c : casos) {
        // The same file is overwritten in each round, so a longer previous content must not leave
        // a tail behind.
        ASSERT_TRUE(nucleo::gravarNotasImagem(pasta / "0001.txt", c.tipo, c.titulo, c.notas));
        EXPECT_EQ(PastaDeTeste::ler(pasta / "0001.txt"), c.bytes) << c.titulo;
        nucleo::ImagemPerfil volta;
        // Reads the file back: the first "---" ends the header, so a second one inside the notes
        // survives the round trip.
        nucleo::lerNotasImagem(pasta / "0001.txt", volta);
        EXPECT_EQ(volta.tipo, c.tipo == 7 ? nucleo::outro : c.tipo);
        EXPECT_EQ(volta.texto, c.notas);
    }
    // The text goes through a ".tmp" file first, and none may remain after a successful write.
    EXPECT_FALSE(fs::exists(pasta / "0001.txt.tmp"));
    EXPECT_EQ(std::string(nucleo::nomeTipoImagem(nucleo::correto)), "Sinal correto");
    EXPECT_EQ(std::string(nucleo::nomeTipoImagem(nucleo::defeito)), "Sinal com defeito");
    EXPECT_EQ(std::string(nucleo::nomeTipoImagem(nucleo::nota)), "Nota técnica");
    EXPECT_EQ(std::string(nucleo::nomeTipoImagem(nucleo::outro)), "Outro");
    EXPECT_EQ(std::string(nucleo::nomeTipoImagem(-1)), "Outro");
}

TEST(ImagensDoPerfil, LeituraTolerante) {
    // Keys and values must match exactly, so " tipo", "titulo " and "Nota" are ignored and the
    // type stays at correto. A line splits at its first "=", the last title wins, and one "\r"
    // before the line break is removed: "com\rCR\r\r\n" keeps its second "\r". Without "---" there
    // are no notes, and "---" as the first line makes everything after it notes.
    const struct {
        const char* texto;
        std::int32_t tipo;
        const char* titulo;
        const char* notas;
    } casos[] = {
        {"", nucleo::correto, "", ""},
        {"tipo=defeito\r\ntitulo=Bico 2\r\n---\r\numa linha\r\n", nucleo::defeito, "Bico 2", "uma linha\r\n"},
        {"tipo=Nota\ntitulo=a=b=c\n---\n", nucleo::correto, "a=b=c", ""},
        {" tipo=nota\ntitulo =x\ntipo= nota\n---\n", nucleo::correto, "", ""},
        {"tipo=nota\ntitulo=sem traços\nnotas perdidas\n", nucleo::nota, "sem traços", ""},
        {"sem igual\ntitulo=um\ntitulo=dois\n---\n---\nx", nucleo::correto, "dois", "---\nx"},
        {"tipo=outro\n---", nucleo::outro, "", ""},
        {"---\ntipo=nota\n", nucleo::correto, "", "tipo=nota\n"},
        {"titulo=com\rCR\r\r\n---\n", nucleo::correto, "com\rCR\r", ""},
        {"tipo=\ntitulo=\n---\n", nucleo::correto, "", ""},
    };
    for (const auto& c : casos) {
        const nucleo::ImagemPerfil imagem = lida(c.texto);
        EXPECT_EQ(imagem.tipo, c.tipo) << c.texto;
        EXPECT_EQ(imagem.titulo, c.titulo) << c.texto;
        EXPECT_EQ(imagem.texto, c.notas) << c.texto;
    }
    // Um arquivo ausente ou que não se lê deixa o que a imagem já tinha; um sem "---", sem notas.
    const PastaDeTeste pasta;
    // Filled beforehand, so that a read which wrongly resets the image would be noticed.
    nucleo::ImagemPerfil imagem;
    imagem.tipo = nucleo::nota;
    imagem.titulo = "antes";
    imagem.texto = "notas de antes";
    nucleo::lerNotasImagem(pasta / "falta.txt", imagem);
    // A folder with the name of a note file exists but cannot be read as one; it must behave like
    // the missing file.
    fs::create_directory(pasta / "pasta.txt");
    nucleo::lerNotasImagem(pasta / "pasta.txt", imagem);
    EXPECT_EQ(imagem.tipo, nucleo::nota);
    EXPECT_EQ(imagem.titulo, "antes");
    EXPECT_EQ(imagem.texto, "notas de antes");
    // Unlike a file that cannot be read, a text that was read does replace the notes: without
    // "---" they become empty.
    nucleo::lerNotasDoTexto("titulo=depois\n", imagem);
    EXPECT_EQ(imagem.titulo, "depois");
    EXPECT_EQ(imagem.texto, "");
}

// Também como root: uma pasta no lugar do ".tmp" faz a gravação falhar sem tocar nas notas de antes.
TEST(ImagensDoPerfil, NotasQueNaoSeGravamFicamComoEram) {
    Colecao c;
    const std::string antes = "tipo=nota\ntitulo=Antes\n---\nnotas de antes";
    Colecao::escrever(c.pasta("Bico") / "0001.png", "png");
    Colecao::escrever(c.pasta("Bico") / "0001.txt", antes);
    fs::create_directories(c.pasta("Bico") / "0001.txt.tmp");
    EXPECT_FALSE(nucleo::gravarNotasImagem(c.pasta("Bico") / "0001.txt", nucleo::correto, "Depois", ""));
    // An empty program folder means no example, so the list has just the stored image.
    std::vector<nucleo::ImagemPerfil> lista = nucleo::imagensDoPerfil(c.dados, {}, "Bico");
    ASSERT_EQ(lista.size(), 1u);
    lista[0].titulo = "Depois";
    EXPECT_FALSE(nucleo::salvarNotasImagem(c.dados, "Bico", lista[0]));
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "0001.txt"), antes);

    // With the obstacle gone the same call succeeds, which shows that the ".tmp" folder was what
    // stopped it. The type and notes from the list are kept and the title alone changes.
    fs::remove(c.pasta("Bico") / "0001.txt.tmp");
    ASSERT_TRUE(nucleo::salvarNotasImagem(c.dados, "Bico", lista[0]));
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "0001.txt"), "tipo=nota\ntitulo=Depois\n---\nnotas de antes");
    // O exemplo e os nomes que não são de um arquivo da pasta nunca se gravam.
    for (const char* nome : {"", ".", "..", "../0001", "a/b", "\xE9"}) {
        // These names would lead to no file, out of the profile's folder or to an unreadable name,
        // so the save has to refuse them before writing.
        nucleo::ImagemPerfil outra = lista[0];
        outra.nome = nome;
        EXPECT_FALSE(nucleo::salvarNotasImagem(c.dados, "Bico", outra)) << nome;
    }
    lista[0].exemplo = true;
    EXPECT_FALSE(nucleo::salvarNotasImagem(c.dados, "Bico", lista[0]));
    // The folder still has its two files, so none of the refused saves created anything.
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")), (std::vector<std::string>{"0001.png", "0001.txt"}));
}

TEST(ImagensDoPerfil, ProximoNomeContaTodaEntradaDeQuatroAlgarismos) {
    // The next name is the highest four-digit stem plus one, whatever the extension, and gaps are
    // not filled: 0001, 0003 and 0009.txt give 0010. "12345", "00a1" and "999" do not count, while
    // "0002" without an extension and a folder "0011" do. After 9999 comes the five-digit "10000".
    const struct {
        std::vector<std::string> arquivos;
        std::vector<std::string> pastas;
        const char* proximo;
    } casos[] = {
        {{}, {}, "0001"},
        {{"0001.png", "0003.png", "0009.txt"}, {}, "0010"},
        {{"0001.png", "12345.png", "00a1.png", "999.png", "0002"}, {}, "0003"},
        {{"0004.jpg"}, {"0011"}, "0012"},
        {{"9999.bmp"}, {}, "10000"},
    };
    for (const auto& caso : casos) {
        const PastaDeTeste pasta;
        for (const std::string& a : caso.arquivos) pasta.criar(a, "x");
        for (const std::string& p : caso.pastas) fs::create_directory(pasta / p);
        EXPECT_EQ(nucleo::proximoNomeImagem(pasta.raiz), caso.proximo) << caso.proximo;
    }
    const PastaDeTeste pasta;
    // A collection that has no folder yet starts at 0001.
    EXPECT_EQ(nucleo::proximoNomeImagem(pasta / "nao_existe"), "0001");
}

TEST(ImagensDoPerfil, AcrescentarConfereNaOrdemECopia) {
    Colecao c;
    // The source is in capitals to show that the copy gets a lower-case extension, "0001.jpg".
    const fs::path foto = Colecao::escrever(c.raiz / "fora" / "FOTO.JPG", "bytes do jpeg");
    std::string erro;
    ASSERT_TRUE(nucleo::acrescentarImagem(c.dados, "Bico injetor", foto, nucleo::defeito, "Falha", "nota", erro))
        << erro;
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico injetor")), (std::vector<std::string>{"0001.jpg", "0001.txt"}));
    EXPECT_EQ(c.pasta("Bico injetor").filename(), "Bico_injetor");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico injetor") / "0001.jpg"), "bytes do jpeg");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico injetor") / "0001.txt"), "tipo=defeito\ntitulo=Falha\n---\nnota");
    // Adding copies the image; the user's own file must stay where it was.
    EXPECT_TRUE(fs::exists(foto));

    // Limite de 30 MiB: 31.457.280 bytes passam, um a mais não.
    const fs::path limite = Colecao::escrever(c.raiz / "fora" / "limite.png", "");
    // resize_file sets the size without writing the content. The limit is 30 * 1024 * 1024 =
    // 31,457,280 bytes and is itself accepted.
    fs::resize_file(limite, 31'457'280);
    ASSERT_TRUE(nucleo::acrescentarImagem(c.dados, "Bico injetor", limite, nucleo::correto, "", "", erro)) << erro;
    EXPECT_EQ(fs::file_size(c.pasta("Bico injetor") / "0002.png"), 31'457'280u);
    // One byte over, for the last refusal below; this has to wait until the accepted copy has been
    // made.
    fs::resize_file(limite, 31'457'281);

    fs::create_directories(c.raiz / "fora" / "pasta.png");
    // The order of the checks decides the message: a missing ".gif" is reported as a wrong format,
    // and a missing ".png" as not found. A folder named like an image also counts as not found,
    // and the size is looked at for a file that exists.
    const struct {
        fs::path origem;
        const char* erro;
    } recusas[] = {
        {c.raiz / "fora" / "nao_existe.gif", "Use uma imagem PNG, JPG ou BMP"},
        {c.raiz / "fora" / "sem_extensao", "Use uma imagem PNG, JPG ou BMP"},
        {c.raiz / "fora" / "nao_existe.png", "Arquivo não encontrado"},
        {c.raiz / "fora" / "pasta.png", "Arquivo não encontrado"},
        {limite, "Imagem grande demais (mais de 30 MB)"},
    };
    for (const auto& r : recusas) {
        erro.clear();
        EXPECT_FALSE(nucleo::acrescentarImagem(c.dados, "Bico injetor", r.origem, nucleo::correto, "", "", erro));
        EXPECT_EQ(erro, r.erro) << r.origem;
    }
    // Two accepted images with one note file each make four; the five refusals added nothing.
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico injetor")).size(), 4u);
}

// Também como root: um arquivo no lugar da pasta do perfil, uma pasta no lugar do ".tmp".
TEST(ImagensDoPerfil, AcrescentarQueFalhaNaoDeixaSobras) {
    Colecao c;
    const fs::path foto = Colecao::escrever(c.raiz / "foto.png", "png");
    // The profile's folder cannot be created where a file already has that name, so the failure
    // comes at the copying step.
    Colecao::escrever(c.pasta("Bico"), "um arquivo onde iria a pasta");
    std::string erro;
    EXPECT_FALSE(nucleo::acrescentarImagem(c.dados, "Bico", foto, nucleo::correto, "", "", erro));
    EXPECT_EQ(erro, "Não consegui copiar a imagem");

    // Here the image can be copied but its notes cannot be written. The copied image must be taken
    // back, leaving just the obstacle, and the different message tells which step failed.
    fs::create_directories(c.pasta("Sonda") / "0001.txt.tmp");
    EXPECT_FALSE(nucleo::acrescentarImagem(c.dados, "Sonda", foto, nucleo::correto, "", "", erro));
    EXPECT_EQ(erro, "Não consegui guardar a imagem");
    EXPECT_EQ(Colecao::conteudo(c.pasta("Sonda")), std::vector<std::string>{"0001.txt.tmp"});
}

// Com os nomes de quatro algarismos acabados nada é substituído: antes, 10000 a cada vez.
TEST(ImagensDoPerfil, ColecaoCheiaRecusaSemSubstituir) {
    Colecao c;
    // With 9999 taken the next name would be 10000, which is not a four-digit name and would not
    // be counted on the next call.
    Colecao::escrever(c.pasta("Bico") / "9999.png", "a última");
    Colecao::escrever(c.pasta("Bico") / "9999.txt", "tipo=nota\ntitulo=Última\n---\n");
    const fs::path foto = Colecao::escrever(c.raiz / "foto.png", "nova");
    // Runs twice, because a first attempt that left something behind would show in the second one
    // or in the folder content below.
    for (int vez = 0; vez < 2; ++vez) {
        std::string erro;
        EXPECT_FALSE(nucleo::acrescentarImagem(c.dados, "Bico", foto, nucleo::correto, "", "", erro));
        EXPECT_EQ(erro, "A coleção deste perfil já tem 9999 imagens");
    }
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")), (std::vector<std::string>{"9999.png", "9999.txt"}));
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "9999.png"), "a última");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "9999.txt"), "tipo=nota\ntitulo=Última\n---\n");
}

TEST(ImagensDoPerfil, ListaComOExemploPrimeiro) {
    Colecao c;
    // The example is found by name: the profile's folder name followed by "_exemplo.png", under
    // manual/exemplos in the program folder.
    const fs::path exemplo = Colecao::escrever(c.programa / "manual" / "exemplos" / "Bico_injetor_exemplo.png", "e");
    Colecao::escrever(c.pasta("Bico injetor") / "0010.png", "10");
    Colecao::escrever(c.pasta("Bico injetor") / "0010.txt", "tipo=nota\ntitulo=Dez\n---\nnotas\n");
    Colecao::escrever(c.pasta("Bico injetor") / "0002.JPG", "2");
    // From here on come entries that must not be listed: another format, a note without its image,
    // a name that is not UTF-8 and a folder with an image name.
    Colecao::escrever(c.pasta("Bico injetor") / "0003.gif", "não é imagem");
    Colecao::escrever(c.pasta("Bico injetor") / "0004.txt", "órfã");
    Colecao::escrever(c.pasta("Bico injetor") / "\xE9\xE9.png", "nome fora do UTF-8");
    fs::create_directories(c.pasta("Bico injetor") / "0005.png");

    const std::vector<nucleo::ImagemPerfil> lista = nucleo::imagensDoPerfil(c.dados, c.programa, "Bico injetor");
    // The example comes first, then the images by number; ".JPG" in capitals is accepted.
    ASSERT_EQ(Colecao::nomes(lista), (std::vector<std::string>{"exemplo", "0002", "0010"}));
    EXPECT_EQ(lista[0].arquivo, exemplo);
    EXPECT_EQ(lista[0].nome, "");
    EXPECT_EQ(lista[0].tipo, nucleo::correto);
    EXPECT_EQ(lista[0].titulo, "Exemplo do programa (simulado)");
    EXPECT_EQ(lista[0].texto,
              "Sinal simulado, com valores típicos. Como ler a onda: Mais > Manual de uso, seção Sinais de referência.");
    EXPECT_EQ(lista[1].arquivo, c.pasta("Bico injetor") / "0002.JPG");
    // 0002 has no note file, so it keeps the default type and an empty title.
    EXPECT_EQ(lista[1].tipo, nucleo::correto);
    EXPECT_EQ(lista[1].titulo, "");
    EXPECT_FALSE(lista[1].exemplo);
    EXPECT_EQ(lista[2].tipo, nucleo::nota);
    EXPECT_EQ(lista[2].titulo, "Dez");
    EXPECT_EQ(lista[2].texto, "notas\n");

    // The same collection without a program folder loses the example and nothing else.
    EXPECT_EQ(Colecao::nomes(nucleo::imagensDoPerfil(c.dados, {}, "Bico injetor")),
              (std::vector<std::string>{"0002", "0010"}));
    EXPECT_EQ(nucleo::exemploDoPerfil(c.programa, "Bico_injetor"), exemplo);  // o mesmo nome seguro
    // A folder with the example's name is not an example, so the profile's list stays empty.
    fs::create_directories(c.programa / "manual" / "exemplos" / "Sonda_exemplo.png");
    EXPECT_TRUE(nucleo::exemploDoPerfil(c.programa, "Sonda").empty());
    EXPECT_TRUE(nucleo::imagensDoPerfil(c.dados, c.programa, "Sonda").empty());
}

TEST(ImagensDoPerfil, ApagarUmaImagemEAColecao) {
    Colecao c;
    const fs::path bico = c.pasta("Bico");
    for (const char* nome : {"0001.png", "0001.txt", "0002.JPEG", "0002.txt", "0002.csv", "0003.bmp"}) {
        Colecao::escrever(bico / nome, nome);
    }
    // Read-only images must go as well; on POSIX systems removing a file depends on the
    // permissions of its folder, not on its own.
    fs::permissions(bico / "0001.png", fs::perms::owner_read);
    // A name is the stem alone: empty, parent paths and "0002.txt" must delete nothing, hence the
    // six files afterwards.
    for (const char* nome : {"", "..", "../Bico", "0002.txt"}) nucleo::apagarImagem(c.dados, "Bico", nome);
    EXPECT_EQ(Colecao::conteudo(bico).size(), 6u);

    nucleo::apagarImagem(c.dados, "Bico", "0001");
    nucleo::apagarImagem(c.dados, "Bico", "0002");
    // Deleting 0002 takes the image, even with the extension ".JPEG", and its notes. "0002.csv" is
    // neither, so it stays.
    EXPECT_EQ(Colecao::conteudo(bico), (std::vector<std::string>{"0002.csv", "0003.bmp"}));
    // Once the foreign file is gone, deleting the last image leaves the folder empty, and the
    // folder is then removed too.
    fs::remove(bico / "0002.csv");
    nucleo::apagarImagem(c.dados, "Bico", "0003");
    EXPECT_FALSE(fs::exists(bico));
    // Deleting again, with the folder already gone, must simply do nothing.
    nucleo::apagarImagem(c.dados, "Bico", "0003");

    Colecao::escrever(c.pasta("Sonda") / "0001.png", "x");
    // A subfolder with a foreign file: deleting the whole collection removes everything below the
    // folder, unlike deleting one image.
    Colecao::escrever(c.pasta("Sonda") / "outra" / "coisa.txt", "x");
    nucleo::apagarImagensDoPerfil(c.dados, "Sonda");
    EXPECT_FALSE(fs::exists(c.pasta("Sonda")));
    nucleo::apagarImagensDoPerfil(c.dados, "Sonda");
}

TEST(ImagensDoPerfil, CopiarMantemTudoDepoisDasDoDestino) {
    Colecao c;
    Colecao::escrever(c.programa / "manual" / "exemplos" / "Bico_exemplo.png", "exemplo");
    Colecao::escrever(c.pasta("Bico") / "0001.png", "um");
    Colecao::escrever(c.pasta("Bico") / "0001.txt", "tipo=defeito\ntitulo=Um\n---\nnotas\r\num");
    Colecao::escrever(c.pasta("Bico") / "0004.bmp", "quatro");
    Colecao::escrever(c.pasta("Novo") / "0007.jpg", "sete");

    // The result is the number of images that did not pass, so 0 is success. The copies are
    // numbered after the destination's highest, 0007: the source's 0001 and 0004 become 0008 and
    // 0009. The source's example is not copied.
    EXPECT_EQ(nucleo::copiarImagensDoPerfil(c.dados, "Bico", "Novo"), 0);
    const std::vector<nucleo::ImagemPerfil> novo = nucleo::imagensDoPerfil(c.dados, c.programa, "Novo");
    ASSERT_EQ(Colecao::nomes(novo), (std::vector<std::string>{"0007", "0008", "0009"}));
    EXPECT_EQ(PastaDeTeste::ler(novo[1].arquivo), "um");
    EXPECT_EQ(novo[1].tipo, nucleo::defeito);
    EXPECT_EQ(novo[1].titulo, "Um");
    // The "\r\n" in the notes survives, so the copy does not convert line breaks.
    EXPECT_EQ(novo[1].texto, "notas\r\num");
    EXPECT_EQ(novo[2].arquivo.filename(), "0009.bmp");
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")).size(), 3u);  // a origem fica

    // "Bico injetor" e "Bico_injetor" dão a mesma pasta: nada acontece.
    Colecao::escrever(c.pasta("Bico injetor") / "0001.png", "x");
    // Without the check for equal folders a copy would duplicate the images next to themselves,
    // and a rename would end by deleting its own source.
    EXPECT_EQ(nucleo::copiarImagensDoPerfil(c.dados, "Bico injetor", "Bico_injetor"), 0);
    EXPECT_EQ(nucleo::renomearImagensDoPerfil(c.dados, "Bico injetor", "Bico_injetor"), 0);
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico injetor")), std::vector<std::string>{"0001.png"});
}

// Uma imagem que não passa (grande demais, posta à mão) fica na pasta antiga com as notas.
TEST(ImagensDoPerfil, RenomearGuardaOQueNaoPassou) {
    Colecao c;
    Colecao::escrever(c.pasta("Bico") / "0001.png", "um");
    Colecao::escrever(c.pasta("Bico") / "0001.txt", "tipo=nota\ntitulo=Um\n---\n");
    Colecao::escrever(c.pasta("Bico") / "0002.png", "");
    // One byte over the limit that applies when adding, so this image is refused during the
    // rename.
    fs::resize_file(c.pasta("Bico") / "0002.png", 31'457'281);
    Colecao::escrever(c.pasta("Bico") / "0002.txt", "tipo=defeito\ntitulo=Grande\n---\nfica");
    Colecao::escrever(c.pasta("Bico") / "0003.jpg", "três");

    // One image did not pass, and it stays with its notes. The other two are renumbered without a
    // gap: 0001 stays 0001 and 0003 becomes 0002.
    EXPECT_EQ(nucleo::renomearImagensDoPerfil(c.dados, "Bico", "Bico novo"), 1);
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")), (std::vector<std::string>{"0002.png", "0002.txt"}));
    EXPECT_EQ(Colecao::nomes(nucleo::imagensDoPerfil(c.dados, {}, "Bico novo")),
              (std::vector<std::string>{"0001", "0002"}));
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico novo") / "0002.jpg"), "três");

    // Now the image fits, and a second rename finishes the job: it is added as the third image
    // with its notes, and the emptied old folder disappears.
    fs::resize_file(c.pasta("Bico") / "0002.png", 10);
    EXPECT_EQ(nucleo::renomearImagensDoPerfil(c.dados, "Bico", "Bico novo"), 0);
    EXPECT_FALSE(fs::exists(c.pasta("Bico")));
    const std::vector<nucleo::ImagemPerfil> novo = nucleo::imagensDoPerfil(c.dados, {}, "Bico novo");
    ASSERT_EQ(novo.size(), 3u);
    EXPECT_EQ(novo[2].titulo, "Grande");
    EXPECT_EQ(novo[2].texto, "fica");
    // A profile without images has nothing to fail, so the result is 0.
    EXPECT_EQ(nucleo::renomearImagensDoPerfil(c.dados, "Sem imagens", "Outro"), 0);
}

TEST(ImagensDoPerfil, MigracaoDoArranjoAntigo) {
    Colecao c;
    // The old arrangement keeps images loose in the root, with the profile name before
    // "_referencia" or "_exemplo" and the notes in a file ending in "_notas.txt".
    Colecao::escrever(c.imagens / "Bico_referencia.jpg", "referência");
    Colecao::escrever(c.imagens / "Bico_referencia_notas.txt", "notas\r\nantigas");
    Colecao::escrever(c.imagens / "Bico_exemplo.png", "exemplo");
    Colecao::escrever(c.imagens / "A_referencia.png", "a");
    Colecao::escrever(c.imagens / "_exemplo.png", "só o sufixo");
    Colecao::escrever(c.imagens / "Bico_exemplo.txt", "não é imagem");

    // Three images move: two of "Bico" and one of "A". Note files are not counted; "_exemplo.png"
    // has no profile name before its suffix and "Bico_exemplo.txt" is not an image, so both stay.
    EXPECT_EQ(nucleo::migrarImagensAntigas(c.dados), 3);
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")),
              (std::vector<std::string>{"0001.png", "0001.txt", "0002.jpg", "0002.txt"}));
    // "Bico_exemplo.png" comes before "Bico_referencia.jpg" and gets 0001. The suffix decides the
    // title, "Exemplo" or "Sinal bom", and a note file is written even where there were no old
    // notes.
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "0001.png"), "exemplo");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "0001.txt"), "tipo=correto\ntitulo=Exemplo\n---\n");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("Bico") / "0002.txt"), "tipo=correto\ntitulo=Sinal bom\n---\nnotas\r\nantigas");
    EXPECT_EQ(PastaDeTeste::ler(c.pasta("A") / "0001.png"), "a");
    EXPECT_EQ(Colecao::conteudo(c.imagens),
              (std::vector<std::string>{"A", "Bico", "Bico_exemplo.txt", "_exemplo.png"}));
    // A second run finds nothing left to move, so the migration can be repeated.
    EXPECT_EQ(nucleo::migrarImagensAntigas(c.dados), 0);
}

// O que não passa fica onde está para a próxima vez, e não conta.
TEST(ImagensDoPerfil, MigracaoQueNaoPassaDeixaTudo) {
    Colecao c;
    // The highest number is already taken, so the migration of "Bico_exemplo.png" is refused like
    // any other addition.
    Colecao::escrever(c.pasta("Bico") / "9999.png", "cheia");
    Colecao::escrever(c.imagens / "Bico_exemplo.png", "exemplo");
    Colecao::escrever(c.imagens / "Sonda_exemplo.png", "sonda");
    Colecao::escrever(c.imagens / "Sonda_exemplo_notas.txt", "");
    // (4 << 20) + 1 is 4,194,305 bytes. Migrating the image without these notes would separate the
    // two, so both must stay in the root.
    fs::resize_file(c.imagens / "Sonda_exemplo_notas.txt", (4u << 20) + 1);  // não se lê: não se perde

    EXPECT_EQ(nucleo::migrarImagensAntigas(c.dados), 0);
    EXPECT_EQ(Colecao::conteudo(c.pasta("Bico")), std::vector<std::string>{"9999.png"});
    EXPECT_TRUE(fs::exists(c.imagens / "Bico_exemplo.png"));
    EXPECT_TRUE(fs::exists(c.imagens / "Sonda_exemplo.png"));
    EXPECT_TRUE(fs::exists(c.imagens / "Sonda_exemplo_notas.txt"));
    // The failed migration must not leave an empty profile folder behind either.
    EXPECT_FALSE(fs::exists(c.pasta("Sonda")));
}

}  // namespace
