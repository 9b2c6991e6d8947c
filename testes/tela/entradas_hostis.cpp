// Arquivos especiais no lugar dos arquivos de texto que a App lê: configurações, perfis,
// tabelas, "pedido.txt" e o roteiro de entrada. Nada espera nem lê sem fim.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tela/app_configuracao.h"
#include "tela/automacao.h"
#include "tela/automacao_roteiro.h"
#include "testes/tela/app_teste.h"
#include "testes/tela/pastas_temporaria.h"

namespace {

namespace fs = std::filesystem;

// No lugar do arquivo: um FIFO sem escritor ou um atalho para /dev/zero.
void especial(const fs::path& lugar, bool fifo) {
    fs::create_directories(lugar.parent_path());
    if (fifo) {
        ASSERT_EQ(::mkfifo(lugar.c_str(), 0600), 0) << lugar;
    } else {
        fs::create_symlink("/dev/zero", lugar);
    }
}

TEST(EntradasHostis, ConfiguracoesEPerfisEspeciaisFicamNoPadrao) {
    for (const bool fifo : {true, false}) {
        PastaDoApp pasta;
        tela::App app{pasta.opcoes(), {nullptr, nullptr}};
        const fs::path dados = app.opcoes.pastaDeDados;
        for (const char* nome : {"painel.txt", "atual.txt", "anterior.txt", "atenuacoes.txt", "transdutores.txt",
                                 "perfis/meu.txt", "prontos/x.txt"})
            especial(dados / nome, fifo);
        const nucleo::Perfil antes = app.perfil;
        app.carregarConfiguracao();
        EXPECT_EQ(app.perfil, antes);
        EXPECT_FALSE(app.temPerfilAnterior);
        EXPECT_TRUE(app.perfisDoUsuario.empty());
        nucleo::Perfil lido;
        EXPECT_FALSE(tela::lerArquivoPerfil(dados / "atual.txt", lido));
    }
}

TEST(EntradasHostis, PedidoERoteiroEspeciaisOuGrandesVoltamVazios) {
    for (const bool fifo : {true, false}) {
        PastaTemporaria t;
        especial(t.raiz / "pedido.txt", fifo);
        const tela::PedidoDeImagem p = tela::lerPedido(t.raiz);
        EXPECT_TRUE(p.imagem.empty());
        EXPECT_TRUE(p.recusa.empty());
        especial(t.raiz / "roteiro.txt", fifo);
        EXPECT_TRUE(tela::lerRoteiro(t.raiz / "roteiro.txt").empty());
    }
    // Um "pedido.txt" sem fim de linha e maior que um nome de arquivo não vira uma linha enorme.
    PastaTemporaria t;
    gravarTexto(t.raiz / "pedido.txt", std::string(1 << 20, 'a') + ".png");
    EXPECT_TRUE(tela::lerPedido(t.raiz).imagem.empty());
    EXPECT_FALSE(fs::exists(t.raiz / "pedido.txt"));
}

}  // namespace
