/*
 * Checks that a free-space reading is reused for under two seconds, then renewed, and renewed at
 * once when the folder changes.
 */
#include "tela/espaco_livre.h"

#include <gtest/gtest.h>

#include "testes/tela/app_teste.h"

namespace {

TEST(EspacoLivre, LeituraGuardadaPorDoisSegundosOuAtePastaMudar) {
    int consultas = 0;
    std::filesystem::path consultada;
    tela::EspacoLivreGuardado espaco([&](const std::filesystem::path& pasta) {
        ++consultas;
        consultada = pasta;
        return std::optional<std::uint64_t>(1000u * static_cast<std::uint64_t>(consultas));
    });
    PastaDoApp pasta;
    EXPECT_EQ(espaco.ler(pasta.raiz, 10.0), 1000u);
    EXPECT_EQ(espaco.ler(pasta.raiz, 11.9), 1000u);
    // The fake query returns 1000 times its count, so 2000 proves a second query at exactly two
    // seconds.
    EXPECT_EQ(espaco.ler(pasta.raiz, 12.0), 2000u);
    // Uma pasta que ainda não existe pergunta pela de cima.
    EXPECT_EQ(espaco.ler(pasta.raiz / "Gravacoes", 12.1), 3000u);
    EXPECT_EQ(consultada, pasta.raiz);
    EXPECT_EQ(consultas, 3);
    EXPECT_TRUE(tela::consultaDoSistema()(pasta.raiz));
}

}  // namespace
