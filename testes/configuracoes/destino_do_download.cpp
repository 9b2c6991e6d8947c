// O consumidor do download: arquivo, resumo, progresso e as paradas.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>

#include "configuracoes/destino_do_download.h"

namespace {

namespace fs = std::filesystem;

// Feeds blocks by hand to the download's consumer and checks that they reach the file, the SHA-256
// and the progress callback, and that it stops when it should. Each test gets a private folder
// with a random name and an open file in it; the consumer writes to that file and watches the
// shared cancelar flag. receber returns false to stop, and passouDoTamanho tells whether size was
// the reason.
class DestinoDoDownload : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pasta.abrir(raiz / "downloads"));
        arquivo = pasta.criar("x.parcial");
        ASSERT_TRUE(arquivo.aberto());
    }
    // Runs even when SetUp fails halfway, so the folder is removed then too.
    void TearDown() override { fs::remove_all(raiz); }

    const fs::path raiz = fs::temp_directory_path() / ("ondaris_destino_" + std::to_string(std::random_device{}()));
    plataforma::PastaPrivada pasta;
    plataforma::ArquivoNovo arquivo;
    std::atomic<bool> cancelar{false};
    std::uint64_t baixados = 0;
    std::uint64_t anunciado = 0;
    tela::DestinoDoDownload::Progresso progresso = [this](std::uint64_t b, std::uint64_t a) {
        baixados = b;
        anunciado = a;
    };
};

TEST_F(DestinoDoDownload, BlocosNoArquivoENoResumo) {
    tela::DestinoDoDownload d(arquivo, 6, cancelar, progresso);
    EXPECT_TRUE(d.receber("abc", 3, 6));
    // The callback gets the running sum, not the size of the block.
    EXPECT_EQ(baixados, 3u);
    EXPECT_EQ(anunciado, 6u);
    EXPECT_TRUE(d.receber("def", 3, 6));
    EXPECT_EQ(d.bytes(), 6u);
    // The digest covers both blocks as one stream, so the way the data is split doesn't change it.
    EXPECT_EQ(d.resumo(), "bef57ec7f53a6d40beb640a780a639c83bc29ac8a9816f1fc6c5c6dcd93c4721");  // "abcdef"
    std::string motivo;
    // The file is completed before it is read back through its path.
    EXPECT_TRUE(arquivo.concluir(motivo));
    std::string lido(6, '\0');
    std::FILE* f = std::fopen((pasta.caminho() / "x.parcial").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(lido.data(), 1, 6, f), 6u);
    std::fclose(f);
    EXPECT_EQ(lido, "abcdef");
    // Still without the execute bit at this stage: only the owner reads and writes it.
    EXPECT_EQ(fs::status(pasta.caminho() / "x.parcial").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(pasta.caminho()).permissions(), fs::perms::owner_all);
}

TEST_F(DestinoDoDownload, ParaNoTamanhoNoCancelamentoENaEscritaQueFalha) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
    struct Caso {
        std::uint64_t tamanho;
        std::uint64_t anunciado;
        std::size_t antes;  // bytes já recebidos
        bool segue;
        bool passou;
    };
    // The limit itself is accepted: 7 + 3 = 10 goes on, 8 + 3 = 11 stops. An announced 11 stops
    // before any byte is counted.
    const Caso casos[] = {
        {10, 10, 7, true, false},    // chega ao tamanho
        {10, 10, 8, false, true},    // os bytes passam
        {10, 11, 0, false, true},    // o total anunciado passa
        {0, kGiB, 0, true, false},   // sem tamanho: até 1 GiB
        {0, kGiB + 1, 0, false, true},
    };
    for (const Caso& c : casos) {
        // The file is shared by the cases, but each consumer starts its own count at zero.
        tela::DestinoDoDownload d(arquivo, c.tamanho, cancelar, progresso);
        const std::string antes(c.antes, 'a');
        if (c.antes > 0) {
            ASSERT_TRUE(d.receber(antes.data(), antes.size(), c.anunciado));
        }
        EXPECT_EQ(d.receber("xyz", 3, c.anunciado), c.segue) << c.tamanho << " " << c.anunciado << " " << c.antes;
        EXPECT_EQ(d.passouDoTamanho(), c.passou) << c.tamanho << " " << c.anunciado << " " << c.antes;
    }
    tela::DestinoDoDownload cancelado(arquivo, 0, cancelar, progresso);
    // Raised after the consumer was built, so it must be read at each block.
    cancelar = true;
    EXPECT_FALSE(cancelado.receber("x", 1, 0));
    // A cancellation must not pass for a wrong size, since the two give different texts.
    EXPECT_FALSE(cancelado.passouDoTamanho());
    // Left raised, it would explain the next refusal, which has to come from the file that was
    // never opened.
    cancelar = false;
    plataforma::ArquivoNovo fechado;
    tela::DestinoDoDownload semArquivo(fechado, 0, cancelar, progresso);
    EXPECT_FALSE(semArquivo.receber("x", 1, 0));
}

}  // namespace
