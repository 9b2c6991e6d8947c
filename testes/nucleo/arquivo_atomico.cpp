/*
 * Checks that content goes first to a neighbour named with .tmp and takes the destination's place
 * only when complete, so a failure leaves the old file as it was. The tests put something at the
 * destination, at the temporary's name or where the parent folder should be, then call gravarTexto
 * with ready bytes or gravarArquivoAtomico with a writer that receives the stream. After that they
 * compare the result, the message in erro, the bytes on disk and what is left under the
 * temporary's name.
 */
#include "nucleo/arquivo_atomico.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <stdexcept>

#include "captura_pasta.h"
#include "pasta_so_leitura.h"

namespace {

namespace fs = std::filesystem;

// The suffix goes after the whole name instead of replacing the extension: nota.txt becomes
// nota.txt.tmp.
std::filesystem::path comTmp(fs::path caminho) {
    caminho += ".tmp";
    return caminho;
}

TEST(ArquivoAtomico, GravaBytesCriandoAPasta) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "Veículos/Gol 1.6/nota.txt";
    // The explicit length keeps the zero byte and the letters after it: 9 bytes up to the first
    // LF, 8 more up to the second, the zero and fim make 21. Without it the string would end at
    // 17.
    const std::string texto("linha 1\r\nlinha 2\n\0fim", 21);
    std::string erro;
    ASSERT_TRUE(nucleo::gravarTexto(destino, texto, erro)) << erro;
    EXPECT_EQ(PastaDeTeste::ler(destino), texto);
    EXPECT_FALSE(fs::exists(comTmp(destino)));

    ASSERT_TRUE(nucleo::gravarTexto(destino, "", erro));
    EXPECT_TRUE(fs::exists(destino));
    EXPECT_EQ(fs::file_size(destino), 0u);
}

TEST(ArquivoAtomico, SubstituiOArquivoExistente) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "captura.vtl";
    // The old content has 32 bytes and the new one 11, so writing over the same file without
    // cutting it would leave a tail that the comparison below catches.
    PastaDeTeste::gravar(destino, "antigo, mais comprido que o novo");
    std::string erro;
    ASSERT_TRUE(nucleo::gravarArquivoAtomico(
        destino, [](std::ostream& saida) { saida << "VOLTRA1\n" << 12 << '\n'; }, erro))
        << erro;
    EXPECT_EQ(PastaDeTeste::ler(destino), "VOLTRA1\n12\n");
    EXPECT_FALSE(fs::exists(comTmp(destino)));
}

TEST(ArquivoAtomico, PastaNoLugarDoDestino) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "ocupado.txt";
    fs::create_directories(destino / "dentro");
    std::string erro;
    EXPECT_FALSE(nucleo::gravarTexto(destino, "novo", erro));
    EXPECT_EQ(erro, "não foi possível concluir o arquivo (é uma pasta)");
    EXPECT_TRUE(fs::is_directory(destino / "dentro"));
    // The failure comes at the last step, with the temporary already complete, and it is kept with
    // the new bytes; when the writer itself fails, it is erased.
    EXPECT_EQ(PastaDeTeste::ler(comTmp(destino)), "novo");
}

TEST(ArquivoAtomico, FalhaAoGravarDeixaOAntigoIntacto) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "veiculo.txt";
    PastaDeTeste::gravar(destino, "nome=Gol\n");
    std::string erro;

    // O escritor acusa falha de escrita pelo estado do fluxo.
    EXPECT_FALSE(nucleo::gravarArquivoAtomico(
        destino,
        [](std::ostream& saida) {
            saida << "nome=Pal";
            // Some bytes have already gone into the stream when its state turns bad, so the false
            // result depends on looking at the stream after the writer returns, not on an
            // exception.
            saida.setstate(std::ios::badbit);
        },
        erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo");  // o sistema não deu causa
    EXPECT_EQ(PastaDeTeste::ler(destino), "nome=Gol\n");
    EXPECT_FALSE(fs::exists(comTmp(destino)));

    // Uma pasta no lugar do temporário: não abre, e a pasta não é apagada.
    fs::create_directories(comTmp(destino));
    erro.clear();
    EXPECT_FALSE(nucleo::gravarTexto(destino, "nome=Palio\n", erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo (veiculo.txt.tmp: é uma pasta)");
    EXPECT_EQ(PastaDeTeste::ler(destino), "nome=Gol\n");
    EXPECT_TRUE(fs::is_directory(comTmp(destino)));

    // Um arquivo no lugar da pasta do destino.
    PastaDeTeste::gravar(pasta / "arquivo", "x");
    erro.clear();
    EXPECT_FALSE(nucleo::gravarTexto(pasta / "arquivo/nota.txt", "y", erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo (parte do caminho não é uma pasta)");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "arquivo"), "x");
}

TEST(ArquivoAtomico, ExcecaoDoEscritorApagaOTemporario) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "relatorio.html";
    PastaDeTeste::gravar(destino, "velho");
    std::string erro;
    // An exception from the writer reaches the caller with its own type instead of becoming a
    // false result, and the temporary holding the half-written text is gone by then.
    EXPECT_THROW(nucleo::gravarArquivoAtomico(
                     destino,
                     [](std::ostream& saida) {
                         saida << "meio";
                         throw std::bad_alloc();
                     },
                     erro),
                 std::bad_alloc);
    EXPECT_EQ(PastaDeTeste::ler(destino), "velho");
    EXPECT_FALSE(fs::exists(comTmp(destino)));
}

TEST(ArquivoAtomico, PastaSemPermissaoDeEscrita) {
    const PastaDeTeste pasta;
    const fs::path trancada = pasta / "trancada";
    fs::create_directories(trancada);
    PastaDeTeste::gravar(trancada / "nota.txt", "antiga");
    {
        // The guard lives only inside this block. The skip leaves the test before the write,
        // because in a folder that is still writable the call would succeed and the expectations
        // below would not apply.
        const PastaSoDeLeitura soLeitura(trancada);
        if (!soLeitura.valeu()) GTEST_SKIP() << "sem forma de tirar a escrita do usuário (root sem montagem)";
        std::string erro;
        EXPECT_FALSE(nucleo::gravarTexto(trancada / "nota.txt", "nova", erro)) << soLeitura.forma();
        // Two causes are accepted because the folder can lose write access through its permissions
        // or through a read-only mount, and the system reports a different error for each.
        EXPECT_TRUE(erro == "não foi possível gravar o arquivo (sem permissão)" ||
                    erro == "não foi possível gravar o arquivo (o disco só permite leitura)")
            << erro;
    }
    EXPECT_EQ(PastaDeTeste::ler(trancada / "nota.txt"), "antiga");
    EXPECT_FALSE(fs::exists(comTmp(trancada / "nota.txt")));
}

// O mesmo caminho de falha sem depender de permissões (roda também como root): uma pasta
// no lugar do temporário, ou um arquivo comum no lugar da pasta.
TEST(ArquivoAtomico, TemporarioQueNaoPodeSerCriado) {
    const PastaDeTeste pasta;
    PastaDeTeste::gravar(pasta / "nota.txt", "antiga");
    fs::create_directories(comTmp(pasta / "nota.txt"));
    PastaDeTeste::gravar(pasta / "arquivo", "comum");
    // intacto is the file whose content must survive the attempt. In the first row it is the
    // destination itself; in the others it is the ordinary file standing where a folder is needed,
    // as direct parent or one level higher, where sub would have to be created inside it.
    const struct {
        fs::path destino;
        fs::path intacto;
        const char* conteudo;
        const char* erro;
    } casos[] = {
        {pasta / "nota.txt", pasta / "nota.txt", "antiga", "não foi possível gravar o arquivo (nota.txt.tmp: é uma pasta)"},
        {pasta / "arquivo" / "nota.txt", pasta / "arquivo", "comum",
         "não foi possível gravar o arquivo (parte do caminho não é uma pasta)"},
        {pasta / "arquivo" / "sub" / "nota.txt", pasta / "arquivo", "comum",
         "não foi possível gravar o arquivo (parte do caminho não é uma pasta)"},
    };
    for (const auto& c : casos) {
        std::string erro;
        EXPECT_FALSE(nucleo::gravarTexto(c.destino, "nova", erro)) << c.destino;
        EXPECT_EQ(erro, c.erro) << c.destino;
        EXPECT_EQ(PastaDeTeste::ler(c.intacto), c.conteudo) << c.destino;
    }
    EXPECT_TRUE(fs::is_directory(comTmp(pasta / "nota.txt")));
}

// O temporário nunca é aberto como estava: um FIFO nesse nome não prende a gravação (e
// fica), um atalho sai sem que o alvo dele seja tocado, e um temporário velho dá lugar ao novo.
TEST(ArquivoAtomico, TemporarioNuncaSegueNemEspera) {
    const PastaDeTeste pasta;
    const fs::path vitima = pasta / "vitima.txt";
    PastaDeTeste::gravar(vitima, "dados do usuário");
    const struct {
        const char* nome;
        std::function<void(const fs::path&)> noLugar;
        bool grava;
        const char* erro;
    } casos[] = {
        {"fifo.txt", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, false,
         "não foi possível gravar o arquivo (fifo.txt.tmp: é um arquivo especial)"},
        {"atalho.txt", [&](const fs::path& t) { fs::create_symlink(vitima, t); }, true, ""},
        {"atalho_quebrado.txt", [&](const fs::path& t) { fs::create_symlink(pasta / "falta" / "x", t); }, true, ""},
        {"velho.txt", [](const fs::path& t) { PastaDeTeste::gravar(t, "meio gravado de outra vez"); }, true, ""},
    };
    for (const auto& c : casos) {
        const fs::path destino = pasta / c.nome;
        PastaDeTeste::gravar(destino, "antigo");
        c.noLugar(comTmp(destino));
        std::string erro;
        EXPECT_EQ(nucleo::gravarTexto(destino, "novo", erro), c.grava) << c.nome;
        EXPECT_EQ(erro, c.erro) << c.nome;
        EXPECT_EQ(PastaDeTeste::ler(destino), c.grava ? "novo" : "antigo") << c.nome;
        // symlink_status looks at the entry itself, so a link moved into the destination would
        // show up as a link here, even if reading through it gave the right text.
        EXPECT_EQ(fs::symlink_status(destino).type(), fs::file_type::regular) << c.nome;
        EXPECT_EQ(PastaDeTeste::ler(vitima), "dados do usuário") << c.nome;
    }
    EXPECT_EQ(fs::symlink_status(comTmp(pasta / "fifo.txt")).type(), fs::file_type::fifo);
    // The broken link pointed inside this folder, so its absence shows that nothing was created by
    // following the link.
    EXPECT_FALSE(fs::exists(pasta / "falta"));
}

// Um conteúdo maior que o buffer do fluxo chega inteiro, pelos dois caminhos de escrita.
TEST(ArquivoAtomico, ConteudoGrandeEmPedacosDeTodoTamanho) {
    const PastaDeTeste pasta;
    std::string esperado;
    for (int i = 0; i < 300000; ++i) esperado += static_cast<char>('a' + i % 26);
    std::string erro;
    ASSERT_TRUE(nucleo::gravarArquivoAtomico(
        pasta / "grande.bin",
        [&](std::ostream& saida) {
            std::size_t feito = 0;
            // Pieces grow threefold: 1, 3, 9 and so on up to 177147 add up to 265720 after twelve
            // writes. The thirteenth would be 531441, so min cuts it to the 34280 bytes that
            // remain; without the cut the write would read past the end of esperado.
            for (std::size_t passo = 1; feito < esperado.size(); passo *= 3) {
                const std::size_t n = std::min(passo, esperado.size() - feito);
                saida.write(esperado.data() + feito, static_cast<std::streamsize>(n));
                feito += n;
            }
        },
        erro))
        << erro;
    EXPECT_EQ(PastaDeTeste::ler(pasta / "grande.bin"), esperado);
}

}  // namespace
