// Pasta onde os arquivos novos vão: veículo em uso, do arquivo aberto ou da gravação.
#include <gtest/gtest.h>

#include <memory>

#include "testes/tela/app_teste.h"

namespace {

TEST(AppPastaParaSalvar, VeiculoEmUsoOuDoArquivoAberto) {
    PastaDoApp pasta;
    const tela::OpcoesDeInicio o = pasta.opcoes();
    tela::App app(o, {nullptr, nullptr});
    const std::filesystem::path bros = o.pastaDeCapturas / "Veiculos" / "Bros";
    nucleo::Veiculo v;
    v.pasta = bros;
    v.nome = "Bros";
    app.veiculos = {v};

    EXPECT_EQ(app.pastaParaSalvar(), o.pastaDeCapturas);
    app.veiculoEmUso = bros;
    EXPECT_EQ(app.pastaParaSalvar(), bros);

    // The open file outranks the vehicle in use: veiculoEmUso still points to bros here, yet a
    // capture kept outside that folder sends new files to the capture root.
    app.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    app.caminhoDoArquivo = o.pastaDeCapturas / "solto.vtl";  // fora de um veículo
    EXPECT_EQ(app.pastaParaSalvar(), o.pastaDeCapturas);
    app.caminhoDoArquivo = bros / "captura.vtl";
    EXPECT_EQ(app.pastaParaSalvar(), bros);

    // The recording in turn outranks the open file, which still sits inside bros. Its part header
    // holds a vehicle name and not a path: "Bros" leads to the listed folder, while "Outro", which
    // the list lacks, falls back to the root.
    app.gravacaoAberta = std::make_unique<tela::IndiceGravacao>();
    EXPECT_EQ(app.pastaParaSalvar(), o.pastaDeCapturas);  // gravação sem partes
    app.gravacaoAberta->partes.emplace_back();
    app.gravacaoAberta->partes.back().cabecalho.parte.veiculo = "Bros";
    EXPECT_EQ(app.pastaParaSalvar(), bros);
    app.gravacaoAberta->partes.back().cabecalho.parte.veiculo = "Outro";
    EXPECT_EQ(app.pastaParaSalvar(), o.pastaDeCapturas);
}

}  // namespace
