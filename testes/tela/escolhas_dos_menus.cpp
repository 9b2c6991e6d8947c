// As escolhas dos menus da barra de cima: amostragem, defeito da demonstração e perfil novo.
#include "tela/osciloscopio/escolhas_dos_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins step and label in one string, so a single comparison covers both and a failure prints the
// whole menu.
std::vector<std::string> rotulos(const std::vector<tela::ItemDeAmostragem>& itens) {
    std::vector<std::string> v;
    for (const tela::ItemDeAmostragem& i : itens) v.push_back(std::to_string(i.passo) + " " + i.rotulo);
    return v;
}

TEST(MenusDaBarra, AmostragemComOQueOHistoricoGuarda) {
    // The capacity counts samples per channel: 2^26 / 1.25 MSa/s is 53.7 s, shown as 54 s. At 500
    // kSa/s it is 134 s, already shown as 2 min.
    const std::uint64_t capacidade = std::uint64_t{1} << 26;
    EXPECT_EQ(rotulos(tela::itensDeAmostragem(2, capacidade)),
              (std::vector<std::string>{"15 1,25 MSa/s, guarda 54 s", "16 500 kSa/s, guarda 2 min",
                                        "17 250 kSa/s, guarda 4 min", "18 125 kSa/s, guarda 9 min",
                                        "19 50 kSa/s, guarda 22 min", "20 25 kSa/s, guarda 45 min",
                                        "21 12,5 kSa/s, guarda 89 min"}));
    const std::vector<tela::ItemDeAmostragem> tres = tela::itensDeAmostragem(3, capacidade);
    // With a third channel on, step 15 (1.25 MSa/s) leaves the menu and six items remain.
    ASSERT_EQ(tres.size(), 6u);
    EXPECT_EQ(tres.front().passo, 16);
    // Um histórico menor: 119 s ainda em segundos.
    EXPECT_EQ(tela::itensDeAmostragem(1, 59'500'000).back().rotulo, "12,5 kSa/s, guarda 79 min");
    // 1,487,500 samples / 12,500 per second is exactly 119 s, while the case above gives 4760 s,
    // or 79 min.
    EXPECT_EQ(tela::itensDeAmostragem(1, 1'487'500).back().rotulo, "12,5 kSa/s, guarda 119 s");
}

TEST(MenusDaBarra, DefeitoSurpresaSempreMudaEOMenuPoeOsCamposNoPadrao) {
    std::vector<unsigned> sorteios = {7, 31, 5};  // 7 é o atual; 31 dá 7 de novo (31 % 24)
    std::size_t i = 0;
    // Each draw is reduced modulo 24 and repeated while it equals the current defect, so three
    // draws are used up here.
    EXPECT_EQ(tela::sortearOutroDefeito(7, [&] { return sorteios[i++]; }), 5);
    EXPECT_EQ(i, 3u);

    const nucleo::OpcoesDemo o = tela::opcoesDoDefeito(12, true);
    nucleo::OpcoesDemo esperado;
    esperado.defeito = 12;
    esperado.bobinaLogica = true;
    esperado.saidaA = 1;
    esperado.saidaB = 2;
    esperado.saidaC = 3;
    esperado.pontaA = 1;
    esperado.pontaB = 1;
    // Comparing the whole struct also proves that the fields not set above keep their defaults.
    EXPECT_EQ(o, esperado);
}

TEST(MenusDaBarra, PerfilNovoDoUsuario) {
    std::vector<nucleo::Perfil> prontos(1);
    prontos[0].nome = "Bico injetor";
    EXPECT_FALSE(tela::podeSalvarPerfilNovo("", prontos, false));
    EXPECT_FALSE(tela::podeSalvarPerfilNovo("Bico injetor", prontos, false));
    EXPECT_TRUE(tela::podeSalvarPerfilNovo("Bico injetor ", prontos, false));  // byte a byte
    // The last argument set to true refuses even a name that is free.
    EXPECT_FALSE(tela::podeSalvarPerfilNovo("Meu", prontos, true));

    const auto chamado = [](const char* nome, double janela) {
        nucleo::Perfil p;
        p.nome.assign(nome);
        p.janela_s = janela;
        return p;
    };
    std::vector<nucleo::Perfil> usuario = {chamado("Meu A", 0.1), chamado("Meu B", 0.1)};
    // The name is the key: an equal name replaces the entry in its place, and a new name goes to
    // the end.
    tela::guardarPerfilDoUsuario(usuario, chamado("Meu B", 2.0));
    ASSERT_EQ(usuario.size(), 2u);
    EXPECT_DOUBLE_EQ(usuario[1].janela_s, 2.0);
    tela::guardarPerfilDoUsuario(usuario, chamado("Meu C", 0.1));
    ASSERT_EQ(usuario.size(), 3u);
    EXPECT_EQ(usuario[2].nome, "Meu C");
}

}  // namespace
