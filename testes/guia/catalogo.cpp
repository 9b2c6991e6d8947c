/*
 * Pins down the guide catalogue: its order, its shape and its texts. The first test fixes which
 * entry sits at which index, and the later ones rely on those indices. Entries 0 to 10 have a tipo
 * equal to their index, and 11 to 17 are car versions that repeat the tipo of a base entry. That
 * is how a car entry finds its base, against which it is checked as the same content plus a few
 * changes. The texts are compared in both directions with the lists in the test header, so an
 * added, lost or reworded text shows up.
 */
#include "guia/catalogo_guias.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "nucleo/perfis_prontos.h"
#include "testes/guia/textos_do_catalogo.h"

using nucleo::Guia;

namespace {

// Hands the reference on without a copy, which the address comparison at the end of the first test
// needs.
const std::vector<Guia>& catalogo() { return nucleo::catalogoDeGuias(); }

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap around and compare would throw for a position past the end.
bool terminaCom(const std::string& texto, std::string_view fim) {
    return texto.size() >= fim.size() && texto.compare(texto.size() - fim.size(), fim.size(), fim) == 0;
}

// Todos os textos de uma entrada, a linha do atenuador incluída.
std::vector<std::string> textosDe(const Guia& g) {
    // The list owns copies of the texts, so the caller may move them out without touching the
    // catalogue.
    std::vector<std::string> t{g.nome,          g.pergunta, g.perfil, g.esperadoRepouso, g.esperadoTeste,
                               g.limite,        g.passo1,   g.passo2, g.durante,         g.garra,
                               std::string(nucleo::conselhoDoAtenuador(g))};
    t.insert(t.end(), g.checklist.begin(), g.checklist.end());
    t.insert(t.end(), g.dicas.begin(), g.dicas.end());
    for (const nucleo::PontoGuia& p : g.pontos) t.push_back(p.onde);
    return t;
}

// Row i describes entry i, so moving an entry breaks this test even when its content is unchanged.
// The two rows with garraPadrao false, 9 and 15, have their clamp text compared in full after the
// loop.
TEST(CatalogoDeGuias, FormaDasDezoitoEntradas) {
    struct Linha {
        int tipo, variante;
        const char* nome;
        const char* perfil;
        std::size_t itens, pontos;
        bool garraPadrao;
    };
    const Linha linhas[] = {
        {0, 0, "Sensor de virabrequim", "Virabrequim", 6, 1, true},
        {1, 0, "Sensor de virabrequim, dois fios", "Sensor de rotação, dois fios", 8, 2, true},
        {2, 1, "Comando do bico injetor", "Bico injetor", 9, 2, true},
        {3, 1, "Comando da bobina, tipo A", "Bobina tipo A (12 V para 0 V)", 10, 2, true},
        {4, 1, "Comando da bobina, tipo B", "Bobina tipo B (0 V para 5 V)", 10, 2, true},
        {5, 1, "Bico e bobina tipo A juntos", "Bico + bobina (tipo A)", 10, 3, true},
        {6, 0, "Bateria na partida", "Bateria na partida", 7, 2, true},
        {7, 1, "Comando da bomba de combustível", "Bomba de combustível", 8, 1, true},
        {8, 1, "Sistema de carga", "Sistema de carga", 9, 2, true},
        {9, 0, "Compressão relativa", "Compressão relativa (pinça)", 11, 2, false},
        {10, 1, "Motor de partida", "Motor de partida (pinça)", 10, 4, true},
        {2, 2, "Comando do bico injetor (carro)", "Bico injetor", 12, 2, true},
        {3, 2, "Comando da bobina, tipo A (carro)", "Bobina tipo A (12 V para 0 V)", 13, 2, true},
        {4, 2, "Comando da bobina, tipo B (carro)", "Bobina tipo B (0 V para 5 V)", 13, 2, true},
        {5, 2, "Bico e bobina tipo A juntos (carro)", "Bico + bobina (tipo A)", 13, 3, true},
        {7, 2, "Comando da bomba de combustível (carro)", "Bomba, no fusível (carro)", 8, 1, false},
        {8, 2, "Sistema de carga (carro)", "Sistema de carga", 9, 2, true},
        {10, 2, "Motor de partida (carro)", "Motor de partida, carro (pinça)", 12, 4, true},
    };
    // Stops the test here on a mismatch, because the loop runs over the catalogue's size and would
    // read past the table if the catalogue were longer.
    ASSERT_EQ(catalogo().size(), std::size(linhas));
    for (std::size_t i = 0; i < catalogo().size(); ++i) {
        // Adds the index to the failure messages, since the checks below carry no text of their
        // own.
        SCOPED_TRACE(i);
        const Guia& g = catalogo()[i];
        const Linha& l = linhas[i];
        EXPECT_EQ(g.tipo, l.tipo);
        EXPECT_EQ(g.variante, l.variante);
        EXPECT_EQ(g.nome, l.nome);
        EXPECT_EQ(g.perfil, l.perfil);
        EXPECT_EQ(g.checklist.size(), l.itens);
        EXPECT_EQ(g.pontos.size(), l.pontos);
        EXPECT_EQ(g.garra == "polo negativo da bateria", l.garraPadrao);
        // The points must come in ascending channel order. The comparison is strict, so two points
        // on the same channel would still pass.
        EXPECT_TRUE(std::is_sorted(g.pontos.begin(), g.pontos.end(),
                                   [](const auto& a, const auto& b) { return a.canal < b.canal; }));
        EXPECT_FALSE(g.passo1.empty() || g.passo2.empty() || g.durante.empty());
    }
    EXPECT_EQ(catalogo()[9].garra, "polo negativo da bateria (só a da sonda do cilindro 1, se usada)");
    EXPECT_EQ(catalogo()[15].garra, "negativo da bateria ou terra limpo da carroceria");
    // Montado uma vez: a mesma referência a cada chamada.
    EXPECT_EQ(&nucleo::catalogoDeGuias(), &catalogo());
}

// Each guide refers to its profile by name, so a renamed ready-made profile would leave a guide
// pointing at nothing. The 13 distinct names are the 18 entries less the five car ones that share
// the base profile (2, 3, 4, 5 and 8 by tipo). The car versions of the pump and the starter motor
// have profiles of their own.
TEST(CatalogoDeGuias, PerfisSaoProntos) {
    std::set<std::string> prontos;
    for (const nucleo::Perfil& p : nucleo::perfisProntos()) prontos.insert(p.nome);
    std::set<std::string> usados;
    for (const Guia& g : catalogo()) {
        EXPECT_TRUE(prontos.count(g.perfil)) << g.perfil;
        usados.insert(g.perfil);
    }
    EXPECT_EQ(usados.size(), 13u);
}

// Compares in both directions: each requested text and ending must be present, and each present
// text must come down to a requested one. The set merges texts shared by several entries, so how
// often a text appears is not checked here.
TEST(CatalogoDeGuias, TextosComoPedidos) {
    std::set<std::string> presentes;
    for (const Guia& g : catalogo())
        for (std::string& t : textosDe(g)) presentes.insert(std::move(t));
    std::set<std::string> pedidos(teste::textosInteirosDoCatalogo.begin(), teste::textosInteirosDoCatalogo.end());
    for (std::string_view t : teste::textosInteirosDoCatalogo) EXPECT_TRUE(presentes.count(std::string(t))) << t;
    for (std::string_view fim : teste::finaisDoCatalogo)
        EXPECT_TRUE(std::any_of(presentes.begin(), presentes.end(),
                                [&](const std::string& t) { return terminaCom(t, fim); }))
            << fim;
    // E nada além deles: cada texto é um pedido, talvez seguido dos finais das variantes.
    for (std::string t : presentes) {
        // Kept for the failure message, because t gets shorter in the loop.
        const std::string original = t;
        // Peels endings off until the text is a requested one or a whole pass removes nothing. One
        // pass tries the endings in list order, so a text ending in two of them, with the outer
        // one later in the list, needs a second pass to lose the inner one. The listed endings
        // must not be empty: an empty one matches without shortening t, and the loop would not end
        // for a text that isn't requested.
        for (bool tirou = true; !pedidos.count(t) && tirou;) {
            tirou = false;
            for (std::string_view fim : teste::finaisDoCatalogo)
                if (terminaCom(t, fim)) {
                    t.resize(t.size() - fim.size());
                    tirou = true;
                }
        }
        EXPECT_TRUE(pedidos.count(t)) << original;
    }
}

TEST(CatalogoDeGuias, DicaDaCentelhaPerdida) {
    const std::vector<std::string>& dicas = catalogo()[9].dicas;
    // Guards the access to index 5 below, and a tip added or removed is noticed here before the
    // wrong one is compared.
    ASSERT_EQ(dicas.size(), 7u);
    EXPECT_EQ(dicas[5],
              "Com centelha perdida (uma bobina para dois cilindros, com dois cabos), a faísca vem a cada volta: o "
              "resultado aponta o par, por exemplo, \"1 ou 4\".");
}

// The car versions of the injector and coil commands, entries 11 to 14, are not compared with full
// copies of their content. The expected lists are built from the base entry plus the car changes,
// so a base text edited in both versions needs no change here.
TEST(CatalogoDeGuias, VariantesDosComandosNoCarro) {
    const std::string dicaMoto =
        "Como saber o tipo, com multímetro na bobina solta: só um par de pinos com cerca de 0,3 a 4 ohms indica "
        "tipo A. Nenhum par baixo indica tipo B ou primário aberto. Na dúvida, não ligue.";
    const std::string dicaCarro =
        "Como saber o tipo, com multímetro na bobina solta: cerca de 0,3 a 4 ohms entre o pino de 12 V e o de "
        "comando indica tipo A. Bobina de vários cilindros pode ter mais de um comando: meça cada um. Nenhum par "
        "baixo indica tipo B ou primário aberto. Na dúvida, não ligue.";
    const std::string umPorVez = "Teste um conector por vez. Os outros ficam soltos, sem encostar em metal.";
    const std::string scanner =
        "A central vai registrar falhas pelos conectores soltos. Depois de ligar tudo de novo, apague com um scanner.";
    for (std::size_t i = 11; i <= 14; ++i) {
        const Guia& carro = catalogo()[i];
        // Works because entries 0 to 10 have tipo equal to index: entry 12 has tipo 3, so its base
        // is entry 3.
        const Guia& base = catalogo()[static_cast<std::size_t>(carro.tipo)];
        SCOPED_TRACE(carro.nome);
        // Anything but the injector alone counts as a coil, the combined injector and coil entry
        // included.
        const bool bobina = carro.tipo != nucleo::guiaComandoBico;
        // rfind with position 0 can only match at the start, so a result of 0 means the text
        // begins with this prefix.
        EXPECT_EQ(carro.checklist.front().rfind("Motor a gasolina, álcool ou flex", 0), 0u);
        EXPECT_EQ(carro.checklist.back(),
                  "Chicote conferido com multímetro: fios de 12 V e de comando sem curto com o terra");
        if (bobina) {
            EXPECT_EQ(carro.checklist[3].rfind("TODAS as bobinas DESCONECTADAS", 0), 0u);
            // Only the type B entry expects the type B wording. The combined entry takes the other
            // branch, as its coil is type A.
            EXPECT_EQ(carro.checklist[4], carro.tipo == nucleo::guiaBobinaTipoB
                                              ? "Bobina conferida como tipo B (com módulo interno), com os fios de "
                                                "12 V, terra e comando identificados"
                                              : "Bobina conferida como tipo A (sem módulo interno), com os fios de "
                                                "12 V, terra e comando identificados");
        }
        EXPECT_EQ(carro.pontos.front().canal, 1);
        EXPECT_EQ(carro.pontos.front().onde,
                  "Fio de sinal do sensor de rotação, com o sensor ligado. Confirma que o motor girou");
        // Starts at 1 because the car version has its own text for point 0. The base has as many
        // points as the car version, as the first test requires.
        for (std::size_t p = 1; p < carro.pontos.size(); ++p) EXPECT_EQ(carro.pontos[p].onde, base.pontos[p].onde);

        // Dicas: a de um conector por vez na posição 1, a do tipo trocada no lugar, a do scanner no fim.
        std::vector<std::string> esperadas = base.dicas;
        esperadas.insert(esperadas.begin() + 1, umPorVez);
        // Replaces by full equality, so dicaMoto must match the base tip character for character.
        // The injector has no such tip, and there the call changes nothing.
        std::replace(esperadas.begin(), esperadas.end(), dicaMoto, dicaCarro);
        esperadas.push_back(scanner);
        EXPECT_EQ(carro.dicas, esperadas);
        // Catches what the list comparison can't: if the base tip were reworded and the car entry
        // merely repeated it, the replacement would find nothing and both lists would still agree.
        EXPECT_EQ(std::count(carro.dicas.begin(), carro.dicas.end(), dicaCarro), bobina ? 1 : 0);

        // The order of the additions matters: the sentence about the tested cylinder comes first
        // in each of the four entries, and the one about repeated sparks follows for coils only.
        std::string limite = base.limite + " Vale só para o cilindro testado.";
        if (bobina) limite += " Centrais que dão várias faíscas seguidas podem aparecer com intervalos longos.";
        EXPECT_EQ(carro.limite, limite);
        EXPECT_EQ(carro.pergunta, base.pergunta);
        EXPECT_EQ(carro.esperadoRepouso, base.esperadoRepouso);
        EXPECT_EQ(carro.passo2, base.passo2);
        EXPECT_EQ(carro.durante, base.durante);
    }
    // A bobina B do carro guarda a dica sem resistor.
    const std::vector<std::string>& b = catalogo()[13].dicas;
    EXPECT_NE(std::find(b.begin(), b.end(), "Não use resistor neste tipo."), b.end());
}

// Entries 15, 16 and 17 are set against their bases 7, 8 and 10. They differ in too many places to
// be built from the base, so the changed texts are written out and a few shared ones are compared
// with the base.
TEST(CatalogoDeGuias, BombaCargaEPartidaNoCarro) {
    const Guia& bomba = catalogo()[15];
    EXPECT_EQ(bomba.pergunta, "O fusível da bomba recebe 12 V toda vez?");
    ASSERT_EQ(bomba.pontos.size(), 1u);
    EXPECT_EQ(bomba.pontos[0].canal, 2);
    EXPECT_EQ(bomba.pontos[0].onde, "Ponto de metal no alto do fusível da bomba, com o fusível no lugar");
    EXPECT_EQ(bomba.dicas.size(), 7u);
    EXPECT_EQ(bomba.checklist.front(), "Carro comum, NÃO híbrido nem elétrico");
    EXPECT_EQ(bomba.esperadoTeste, "cerca de 12 V por alguns segundos, toda vez que a chave é ligada");
    EXPECT_EQ(bomba.esperadoRepouso, catalogo()[7].esperadoRepouso);
    EXPECT_EQ(bomba.passo1, "1. Com a chave DESLIGADA, confira:");
    EXPECT_EQ(bomba.limite.rfind("Mostra se a energia chega ao fusível.", 0), 0u);

    const Guia& carga = catalogo()[16];
    EXPECT_EQ(carga.pergunta, "O alternador carrega a bateria?");
    // Equal counts show that tip 1 was replaced in place, not inserted, which is why tip 2 can be
    // compared at the same index.
    ASSERT_EQ(carga.dicas.size(), catalogo()[8].dicas.size());
    EXPECT_EQ(carga.dicas[1], "Prenda bem as pontas e a garra nos polos: o motor vai vibrar.");
    EXPECT_EQ(carga.dicas[2], catalogo()[8].dicas[2]);
    EXPECT_EQ(carga.checklist.back(), "A bateria não será solta com o motor ligado: isso pode queimar a central");

    const Guia& partida = catalogo()[17];
    const Guia& moto = catalogo()[10];
    ASSERT_EQ(partida.dicas.size(), moto.dicas.size());
    // All tips but the last are shared. The equal sizes asserted above keep this form of
    // std::equal, which takes no end for the second range, from reading past partida.dicas.
    EXPECT_TRUE(std::equal(moto.dicas.begin(), moto.dicas.end() - 1, partida.dicas.begin()));
    EXPECT_EQ(partida.dicas.back(),
              "Confira abaixo o número de cilindros e a ordem de ignição: com mais de um cilindro, a tela marca as "
              "compressões.");
    EXPECT_EQ(partida.pontos[0].onde,
              "Fio de sinal do sensor de rotação (CKP), com o sensor ligado. Dá a rotação e o ângulo de cada "
              "compressão");
    EXPECT_EQ(partida.pontos[1].onde, moto.pontos[1].onde);
    EXPECT_EQ(partida.checklist[9],
              "Pinça de corrente (CC-650) na faixa de 650 A (1 mV/A), ligada e zerada ANTES de abraçar o cabo");
    EXPECT_EQ(partida.limite, moto.limite);
}

// Each pair is an entry index and a channel counted from 0, so {6, 3} is CH4 of the battery entry.
// Only the base entries 0 to 10 are covered.
TEST(CatalogoDeGuias, PontosOpcionais) {
    std::vector<std::pair<std::size_t, int>> opcionais;
    for (std::size_t i = 0; i < 11; ++i)
        for (const nucleo::PontoGuia& p : catalogo()[i].pontos)
            if (p.opcional) opcionais.emplace_back(i, p.canal);
    const std::vector<std::pair<std::size_t, int>> esperados{{1, 2}, {6, 3}, {8, 3}, {9, 3}, {10, 2}, {10, 3}};
    EXPECT_EQ(opcionais, esperados);
}

TEST(ConselhoDoAtenuador, UmaLinhaPorTipo) {
    const std::string padrao = "Atenuador: não use. O sinal fica abaixo de 20 V e a ponta em x10 basta; com "
                               "atenuador, a onda perde detalhe.";
    std::set<std::string> distintas;
    for (const Guia& g : catalogo()) {
        const std::string linha(nucleo::conselhoDoAtenuador(g));
        // The tipos with a line of their own. The check below works both ways: these must differ
        // from the common line, and the others must equal it.
        const bool proprio = g.tipo == 1 || g.tipo == 2 || g.tipo == 3 || g.tipo == 5 || g.tipo == 9 || g.tipo == 10;
        EXPECT_EQ(linha == padrao, !proprio) << g.nome;
        distintas.insert(linha);
    }
    // The common line plus one for each of the six tipos above. A car entry with wording different
    // from its base would raise the count.
    EXPECT_EQ(distintas.size(), 7u);
    // A bobina B fica com a linha comum, não com a da bobina A.
    EXPECT_EQ(nucleo::conselhoDoAtenuador(catalogo()[4]), padrao);
    EXPECT_EQ(nucleo::conselhoDoAtenuador(catalogo()[3]).rfind("Atenuador: não use, porque a bobina", 0), 0u);
}

}  // namespace
