/*
 * Checks that settings files stay whole when the process writing them is killed mid-save. The test
 * runs its own binary again as a child, filtered to a disabled test that saves in an endless loop,
 * and kills it after a different delay in each of eight rounds. An environment variable carries
 * the folder to the child. The parent then reads the files back from that folder and expects that
 * parsing and rewriting them gives the same text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "nucleo/perfil_texto.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/memoria_compartilhada.h"
#include "plataforma/processo.h"
#include "plataforma/relogio.h"
#include "tela/app_configuracao.h"
#include "testes/tela/app_teste.h"

namespace {

constexpr const char* kVariavel = "ONDARIS_LACO_DE_CONFIGURACAO";

// Roda só como processo filho do teste abaixo: grava as configurações sem parar,
// cada volta com textos de outro tamanho, até ser morto.
TEST(AppConfiguracaoMorte, DISABLED_GravaSemParar) {
    const char* pasta = std::getenv(kVariavel);
    ASSERT_NE(pasta, nullptr);
    tela::OpcoesDeInicio o;
    o.pastaDoPrograma = pasta;
    o.pastaDeDados = std::filesystem::path(pasta) / "Dados";
    o.pastaDeCapturas = std::filesystem::path(pasta) / "Capturas";
    o.temporizado = true;
    o.persistir = false;
    tela::App app(o, {nullptr, nullptr});
    // The parent looks for these as Perfil_0.txt to Perfil_2.txt, so the names and the count must
    // match on both sides.
    for (int i = 0; i < 3; ++i) {
        nucleo::Perfil p;
        p.nome = "Perfil " + std::to_string(i);
        app.perfisDoUsuario.push_back(p);
    }
    for (unsigned volta = 0;; ++volta) {
        // The different multipliers and moduli make the files grow and shrink independently: at
        // lap 1000 the lengths are 1000, 2000, 1000 and 3000.
        app.novidades_vista = std::string(volta % 4000, 'v');
        app.perfil.aviso = std::string((volta * 7) % 5000, 'a');
        app.temPerfilAnterior = true;
        app.perfilAnterior.aviso = std::string((volta * 13) % 3000, 'b');
        for (nucleo::Perfil& p : app.perfisDoUsuario) p.aviso = std::string((volta * 3) % 6000, 'c');
        app.salvarConfiguracao();
    }
}

// Texto inteiro: lido e escrito de novo dá o mesmo, com a última linha completa.
void confereInteiro(const std::filesystem::path& arquivo) {
    const std::string texto = PastaDoApp::ler(arquivo);
    ASSERT_FALSE(texto.empty()) << arquivo;
    EXPECT_EQ(texto.back(), '\n') << arquivo;
    EXPECT_EQ(nucleo::escreverChaves(nucleo::lerChaves(texto)), texto) << arquivo;
}

void confereUmPerfil(const std::filesystem::path& arquivo) {
    confereInteiro(arquivo);
    nucleo::Perfil p;
    // A file cut exactly between two lines would pass the plain round trip; rebuilding the text
    // from the parsed profile exposes any key that escreverPerfil writes and the file lacks.
    ASSERT_TRUE(tela::lerArquivoPerfil(arquivo, p)) << arquivo;
    nucleo::Chaves chaves;
    nucleo::escreverPerfil(p, chaves);
    EXPECT_EQ(nucleo::escreverChaves(chaves), PastaDoApp::ler(arquivo)) << arquivo;
}

TEST(AppConfiguracaoMorte, MortoNoMeioNuncaDeixaArquivoPelaMetade) {
    PastaDoApp pasta;
    const std::filesystem::path dados = pasta.raiz / "Dados";
    for (unsigned rodada = 0; rodada < 8; ++rodada) {
        plataforma::Processo filho;
        plataforma::OpcoesDeExecucao opcoes;
        opcoes.variaveis = {std::string(kVariavel) + "=" + pasta.raiz.string()};
        opcoes.saida = pasta.raiz / "saida.txt";
        std::string erro;
        ASSERT_TRUE(filho.iniciar(plataforma::caminhoDoPrograma(),
                                  {"testes", "--gtest_filter=AppConfiguracaoMorte.DISABLED_GravaSemParar",
                                   "--gtest_also_run_disabled_tests"},
                                  opcoes, erro))
            << erro;
        // Espera a primeira volta completa e deixa gravar um pouco mais, cada rodada por outro tempo.
        for (int i = 0; i < 1000 && !std::filesystem::exists(dados / "perfis" / "Perfil_2.txt"); ++i) {
            plataforma::dormirMs(10);
        }
        // The delay runs from 20 ms in the first round to 279 ms in the last, so the kill lands at
        // different points of the save.
        plataforma::dormirMs(20 + 37 * rodada);
        // The child's loop has no exit, so a child that ended by itself failed, and its output is
        // shown.
        ASSERT_FALSE(filho.terminou()) << PastaDoApp::ler(pasta.raiz / "saida.txt");
        filho.matar();
        ASSERT_TRUE(filho.esperar(5000));
        EXPECT_TRUE(filho.fim().porSinal);

        confereInteiro(dados / "painel.txt");
        confereUmPerfil(dados / "atual.txt");
        confereUmPerfil(dados / "anterior.txt");
        for (int i = 0; i < 3; ++i) confereUmPerfil(dados / "perfis" / ("Perfil_" + std::to_string(i) + ".txt"));
    }
    // A memória da ligação de cada filho morto fica para trás.
    plataforma::removerMemoriasOrfas(nucleo::LigacaoAquisicao::prefixoDaMemoria);
}

}  // namespace
