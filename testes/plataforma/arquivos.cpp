/*
 * Exercises the file helpers against real entries built in a temporary folder: flushing to disk,
 * bounded and positional reads, copying, moving and appending. Ordinary files, folders, FIFOs,
 * symbolic links and missing names are set up first, then the helper is called, and both its
 * answer and the state left on disk are compared. Failures are expected as return values, in
 * several cases with a reason text or an errno code, and existing data must stay as it was.
 */
#include "plataforma/arquivos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "testes/nucleo/captura_pasta.h"

namespace {

namespace fs = std::filesystem;

TEST(Arquivos, SincronizaArquivoEPasta) {
    const PastaDeTeste pasta;
    pasta.criar("a.txt", "x");
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta.raiz / "a.txt"));
    EXPECT_TRUE(plataforma::sincronizarNoDisco(pasta.raiz));
    EXPECT_FALSE(plataforma::sincronizarNoDisco(pasta.raiz / "falta.txt"));
}

// Nada aqui pode esperar: um FIFO sem escritor e /dev/zero voltam na hora com o motivo.
TEST(Arquivos, LeituraDeTextoSoDeArquivoComumDentroDoLimite) {
    const PastaDeTeste pasta;
    const fs::path dez = pasta.criar("dez.txt", "0123456789");
    pasta.criar("vazio.txt", "");
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it plainly would hang here.
    ASSERT_EQ(::mkfifo((pasta.raiz / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pasta.raiz / "zero");
    fs::create_symlink(dez, pasta.raiz / "link.txt");
    fs::create_directories(pasta.raiz / "pasta");
    // The limit is inclusive: the 10-byte file passes with limit 10 and is refused with 9. A good
    // row carries the content, a refused row the exact reason.
    const struct {
        const char* nome;
        std::uint64_t limite;
        bool certo;
        const char* resultado;  // conteúdo, ou o motivo
    } casos[] = {
        {"dez.txt", 10, true, "0123456789"},
        {"link.txt", 100, true, "0123456789"},
        {"vazio.txt", 10, true, ""},
        {"dez.txt", 9, false, "grande demais (mais de 9 bytes)"},
        {"falta.txt", 10, false, "não encontrado"},
        {"dez.txt/abaixo", 10, false, "parte do caminho não é uma pasta"},
        {"pasta", 10, false, "não é um arquivo comum"},
        {"fifo", 10, false, "não é um arquivo comum"},
        {"zero", plataforma::limiteDeConfiguracao, false, "não é um arquivo comum"},
    };
    for (const auto& c : casos) {
        // Starts non-empty so that a refused read, or a read of the empty file, is seen to clear
        // the previous content.
        std::string conteudo = "antes";
        std::string motivo;
        EXPECT_EQ(plataforma::lerArquivoComum(pasta.raiz / c.nome, c.limite, conteudo, motivo), c.certo) << c.nome;
        EXPECT_EQ(c.certo ? conteudo : motivo, c.resultado) << c.nome;
        if (!c.certo) {
            EXPECT_TRUE(conteudo.empty()) << c.nome;
        }
        // This variant gives no reason: a refusal and an empty file both come back as an empty
        // string.
        EXPECT_EQ(plataforma::conteudoDoArquivo(pasta.raiz / c.nome, c.limite), c.certo ? c.resultado : "");
    }
    std::string motivo;
    plataforma::ArquivoComum a;
    EXPECT_FALSE(a.abrir(pasta.raiz / "pasta.txt", motivo));
    EXPECT_EQ(a.tamanho(), 0u);
    std::string nada;
    EXPECT_FALSE(plataforma::lerArquivoComum("/dev/zero", plataforma::limiteDeRoteiro, nada, motivo));
    EXPECT_EQ(motivo, "não é um arquivo comum");
    // One byte over the limit. The message counts in MB here, while the limit of 9 above was told
    // in bytes.
    pasta.criar("grande.txt", std::string(plataforma::limiteDeConfiguracao + 1, 'x'));
    EXPECT_FALSE(plataforma::lerArquivoComum(pasta.raiz / "grande.txt", plataforma::limiteDeConfiguracao, nada, motivo));
    EXPECT_EQ(motivo, "grande demais (mais de 4 MB)");
}

TEST(Arquivos, ArquivoComumLeTrechosPelaPosicao) {
    const PastaDeTeste pasta;
    plataforma::ArquivoComum a;
    std::string motivo;
    ASSERT_TRUE(a.abrir(pasta.criar("a.bin", "abcdefgh"), motivo)) << motivo;
    EXPECT_EQ(a.tamanho(), 8u);
    char trecho[8] = {};
    EXPECT_EQ(a.ler(2, trecho, 3), 3u);
    EXPECT_EQ(std::string(trecho, 3), "cde");
    // Asks for 8 bytes from position 6 of 8 and gets the 2 that remain; a position past the end,
    // such as 100 below, gives 0.
    EXPECT_EQ(a.ler(6, trecho, 8), 2u);  // só até o fim
    EXPECT_EQ(std::string(trecho, 2), "gh");
    EXPECT_EQ(a.ler(100, trecho, 1), 0u);
    // Reabrir num caminho ruim fecha o anterior.
    EXPECT_FALSE(a.abrir(pasta.raiz, motivo));
    EXPECT_EQ(a.ler(0, trecho, 1), 0u);
}

// Nada é substituído: um arquivo, uma pasta ou um atalho sem alvo no destino o ocupam.
TEST(Arquivos, CopiaParaNomeNovoNuncaSubstitui) {
    const PastaDeTeste pasta;
    std::string bytes(3u << 20, '\0');
    // i * 7 repeats after 256 bytes and i / 4096 shifts the pattern by one per block, so
    // neighbouring blocks differ: byte 0 is 0 and byte 4096 is 1. Swapping two neighbours in the
    // copy would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
    const fs::path origem = pasta.criar("origem.png", bytes);
    using plataforma::CopiaNova;
    EXPECT_EQ(plataforma::copiarParaNomeNovo(origem, pasta.raiz / "nova.png"), CopiaNova::feita);
    EXPECT_EQ(PastaDeTeste::ler(pasta.raiz / "nova.png"), bytes);

    pasta.criar("ocupado.png", "antigo");
    fs::create_directory(pasta.raiz / "pasta.png");
    // alvo.png does not exist, so an existence test that follows links would call this name free,
    // and a plain write would create the target.
    fs::create_symlink(pasta.raiz / "alvo.png", pasta.raiz / "atalho.png");
    for (const char* nome : {"ocupado.png", "pasta.png", "atalho.png"}) {
        EXPECT_EQ(plataforma::copiarParaNomeNovo(origem, pasta.raiz / nome), CopiaNova::destinoOcupado) << nome;
    }
    EXPECT_EQ(PastaDeTeste::ler(pasta.raiz / "ocupado.png"), "antigo");
    EXPECT_TRUE(fs::is_empty(pasta.raiz / "pasta.png"));
    EXPECT_FALSE(fs::exists(pasta.raiz / "alvo.png"));

    EXPECT_EQ(plataforma::copiarParaNomeNovo(pasta.raiz / "falta.png", pasta.raiz / "b.png"), CopiaNova::falhou);
    // A folder as the source fails and, like the missing source, must leave no destination file
    // behind.
    EXPECT_EQ(plataforma::copiarParaNomeNovo(pasta.raiz / "pasta.png", pasta.raiz / "c.png"), CopiaNova::falhou);
    EXPECT_EQ(plataforma::copiarParaNomeNovo(origem, pasta.raiz / "sem" / "d.png"), CopiaNova::falhou);
    EXPECT_FALSE(fs::exists(pasta.raiz / "b.png"));
    EXPECT_FALSE(fs::exists(pasta.raiz / "c.png"));
}

TEST(Arquivos, MoverTrocaONomeNoMesmoDisco) {
    const PastaDeTeste pasta;
    pasta.criar("a.txt", "a");
    fs::create_directories(pasta.raiz / "Motos" / "CG");
    pasta.criar("Motos/CG/moto.txt", "nome=CG\n");
    EXPECT_EQ(plataforma::moverCaminho(pasta.raiz / "a.txt", pasta.raiz / "b.txt").passo, plataforma::Mudanca::feita);
    EXPECT_EQ(PastaDeTeste::ler(pasta.raiz / "b.txt"), "a");
    EXPECT_EQ(plataforma::moverCaminho(pasta.raiz / "Motos", pasta.raiz / "Veiculos").passo,
              plataforma::Mudanca::feita);
    EXPECT_EQ(PastaDeTeste::ler(pasta.raiz / "Veiculos" / "CG" / "moto.txt"), "nome=CG\n");
    EXPECT_FALSE(fs::exists(pasta.raiz / "Motos"));

    const plataforma::Mudanca falta = plataforma::moverCaminho(pasta.raiz / "falta", pasta.raiz / "outro");
    // passo tells which step stopped the move and codigo carries the errno value: a missing source
    // stops at the rename with ENOENT.
    EXPECT_EQ(falta.passo, plataforma::Mudanca::trocaDeNome);
    EXPECT_EQ(falta.codigo, ENOENT);
    fs::create_directories(pasta.raiz / "cheia" / "dentro");
    // A rename cannot replace a folder that has entries, so the source must still be whole
    // afterwards.
    EXPECT_EQ(plataforma::moverCaminho(pasta.raiz / "Veiculos", pasta.raiz / "cheia").passo,
              plataforma::Mudanca::trocaDeNome);
    EXPECT_TRUE(fs::exists(pasta.raiz / "Veiculos" / "CG" / "moto.txt"));
}

// Entre a pasta temporária e /dev/shm: cópia inteira (atalhos como atalhos), depois a remoção.
TEST(Arquivos, MoverEntreDiscosCopiaEApagaAOrigem) {
    const PastaDeTeste pasta;
    const fs::path outroDisco = fs::path("/dev/shm") / pasta.raiz.filename();
    struct stat a {}, b {};
    // Different st_dev values mean different file systems, where a rename cannot work and the copy
    // is needed. On a single file system the test would only repeat the rename case, so it is
    // skipped.
    if (::stat("/dev/shm", &b) != 0 || ::stat(pasta.raiz.c_str(), &a) != 0 || a.st_dev == b.st_dev) {
        GTEST_SKIP() << "sem /dev/shm em outro disco";
    }
    fs::create_directories(pasta.raiz / "Motos" / "CG");
    pasta.criar("Motos/CG/moto.txt", "nome=CG\n");
    // The target is relative, so the copied link must keep the literal text moto.txt and not a
    // resolved path.
    fs::create_symlink("moto.txt", pasta.raiz / "Motos" / "CG" / "atalho");
    const plataforma::Mudanca ida = plataforma::moverCaminho(pasta.raiz / "Motos", outroDisco);
    EXPECT_EQ(ida.passo, plataforma::Mudanca::feita);
    EXPECT_EQ(PastaDeTeste::ler(outroDisco / "CG" / "moto.txt"), "nome=CG\n");
    EXPECT_EQ(fs::read_symlink(outroDisco / "CG" / "atalho"), "moto.txt");
    EXPECT_FALSE(fs::exists(pasta.raiz / "Motos"));

    // Um destino ocupado do outro lado não recebe nada: a origem fica inteira.
    fs::create_directories(pasta.raiz / "Veiculos");
    // The destination is an existing empty folder, and that alone stops the move at the copy step
    // with EEXIST.
    const plataforma::Mudanca volta = plataforma::moverCaminho(outroDisco, pasta.raiz / "Veiculos");
    EXPECT_EQ(volta.passo, plataforma::Mudanca::copia);
    EXPECT_EQ(volta.codigo, EEXIST);
    EXPECT_TRUE(fs::is_empty(pasta.raiz / "Veiculos"));
    EXPECT_TRUE(fs::exists(outroDisco / "CG" / "moto.txt"));
    // outroDisco lies outside pasta.raiz, so it is removed here by name.
    fs::remove_all(outroDisco);
}

// O registro que cresce no fim (eventos.log) só vai a um arquivo comum: nada aqui espera nem
// escreve através de um atalho.
TEST(Arquivos, AcrescentarSoNumArquivoComum) {
    const PastaDeTeste pasta;
    const fs::path alvo = pasta.criar("alvo.txt", "do usuário");
    pasta.criar("log.txt", "linha 1\n");
    ASSERT_EQ(::mkfifo((pasta.raiz / "fifo").c_str(), 0600), 0);
    fs::create_symlink(alvo, pasta.raiz / "atalho");
    fs::create_directories(pasta.raiz / "pasta");
    // novo.txt is not created beforehand: appending to a missing file makes it, so its content is
    // just the new line.
    const struct {
        const char* nome;
        bool certo;
        const char* resultado;  // conteúdo depois, ou o motivo
    } casos[] = {
        {"log.txt", true, "linha 1\nlinha 2\n"},
        {"novo.txt", true, "linha 2\n"},
        {"fifo", false, "é um arquivo especial"},
        {"atalho", false, "é um atalho"},
        {"pasta", false, "é uma pasta"},
    };
    for (const auto& c : casos) {
        std::string motivo;
        EXPECT_EQ(plataforma::acrescentarAoArquivo(pasta.raiz / c.nome, "linha 2\n", motivo), c.certo) << c.nome;
        EXPECT_EQ(c.certo ? PastaDeTeste::ler(pasta.raiz / c.nome) : motivo, c.resultado) << c.nome;
    }
    EXPECT_EQ(PastaDeTeste::ler(alvo), "do usuário");
}

}  // namespace
