#include "nucleo/arquivo_atomico.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "captura_pasta.h"
#include "pasta_so_leitura.h"

namespace {

namespace fs = std::filesystem;

std::filesystem::path comTmp(fs::path caminho) {
    caminho += ".tmp";
    return caminho;
}

TEST(ArquivoAtomico, GravaBytesCriandoAPasta) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "Veículos/Gol 1.6/nota.txt";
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
    EXPECT_EQ(erro, "não foi possível concluir o arquivo");
    EXPECT_TRUE(fs::is_directory(destino / "dentro"));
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
            saida.setstate(std::ios::badbit);
        },
        erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo");
    EXPECT_EQ(PastaDeTeste::ler(destino), "nome=Gol\n");
    EXPECT_FALSE(fs::exists(comTmp(destino)));

    // Uma pasta no lugar do temporário: não abre, e a pasta não é apagada.
    fs::create_directories(comTmp(destino));
    erro.clear();
    EXPECT_FALSE(nucleo::gravarTexto(destino, "nome=Palio\n", erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo");
    EXPECT_EQ(PastaDeTeste::ler(destino), "nome=Gol\n");
    EXPECT_TRUE(fs::is_directory(comTmp(destino)));

    // Um arquivo no lugar da pasta do destino.
    PastaDeTeste::gravar(pasta / "arquivo", "x");
    erro.clear();
    EXPECT_FALSE(nucleo::gravarTexto(pasta / "arquivo/nota.txt", "y", erro));
    EXPECT_EQ(erro, "não foi possível gravar o arquivo");
    EXPECT_EQ(PastaDeTeste::ler(pasta / "arquivo"), "x");
}

TEST(ArquivoAtomico, ExcecaoDoEscritorApagaOTemporario) {
    const PastaDeTeste pasta;
    const fs::path destino = pasta / "relatorio.html";
    PastaDeTeste::gravar(destino, "velho");
    std::string erro;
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
        const PastaSoDeLeitura soLeitura(trancada);
        if (!soLeitura.valeu()) GTEST_SKIP() << "sem forma de tirar a escrita do usuário (root sem montagem)";
        std::string erro;
        EXPECT_FALSE(nucleo::gravarTexto(trancada / "nota.txt", "nova", erro)) << soLeitura.forma();
        EXPECT_EQ(erro, "não foi possível gravar o arquivo");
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
    const struct {
        fs::path destino;
        fs::path intacto;
        const char* conteudo;
    } casos[] = {
        {pasta / "nota.txt", pasta / "nota.txt", "antiga"},
        {pasta / "arquivo" / "nota.txt", pasta / "arquivo", "comum"},
        {pasta / "arquivo" / "sub" / "nota.txt", pasta / "arquivo", "comum"},
    };
    for (const auto& c : casos) {
        std::string erro;
        EXPECT_FALSE(nucleo::gravarTexto(c.destino, "nova", erro)) << c.destino;
        EXPECT_EQ(erro, "não foi possível gravar o arquivo") << c.destino;
        EXPECT_EQ(PastaDeTeste::ler(c.intacto), c.conteudo) << c.destino;
    }
    EXPECT_TRUE(fs::is_directory(comTmp(pasta / "nota.txt")));
}

}  // namespace
