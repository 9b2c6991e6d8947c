/*
 * Tests the list of ready-made profiles returned by nucleo::perfisProntos(), together with its
 * ordering, its text form, its search and the demo signal of each channel. The tests on the data
 * read one shared copy of the list, built on first use, and look profiles up by exact name or run
 * a search over it. The ordering, word search and demo signal rules are also tried on small
 * hand-made Perfil objects, so a failure there points at the rule and not at the data. Expected
 * values are literals: a changed profile must be changed here too.
 */
#include "nucleo/perfis_prontos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "nucleo/perfil_texto.h"

namespace {

using nucleo::Perfil;

// The static local is filled on the first call and lives to the end of the program, so references
// taken by the other helpers stay valid between tests.
const std::vector<Perfil>& prontos() {
    static const std::vector<Perfil> lista = nucleo::perfisProntos();
    return lista;
}

// Exact byte comparison: accents, case and punctuation must match, unlike in combinaComBusca. A
// missing name gives -1; a repeated one would give its first position.
int indiceDe(const std::string& nome) {
    const auto& lista = prontos();
    const auto it = std::find_if(lista.begin(), lista.end(),
                                 [&](const Perfil& p) { return p.nome == nome; });
    return it == lista.end() ? -1 : static_cast<int>(it - lista.begin());
}

// EXPECT is used because the ASSERT macros need a function that returns void. A missing name is
// reported with its text and the first profile is returned, so the caller goes on and may report
// further mismatches. With an empty list, at(0) throws instead of reading out of bounds.
const Perfil& pronto(const std::string& nome) {
    const int i = indiceDe(nome);
    EXPECT_GE(i, 0) << nome;
    return prontos().at(static_cast<std::size_t>(std::max(i, 0)));
}

// Results keep the list order, so the expected vectors in the search tests must be written in
// category and name order.
std::vector<std::string> achados(const std::string& consulta) {
    std::vector<std::string> nomes;
    for (const Perfil& p : prontos()) {
        if (p.combinaComBusca(consulta)) nomes.push_back(p.nome);
    }
    return nomes;
}

// Counts profiles per run of equal neighbours, not per category name. A category split in two
// places would appear twice in categorias and fail the comparison, so the ten expected pairs check
// grouping and order as well as the totals (11 + 5 + 3 + 2 + 2 + 3 + 8 + 6 + 14 + 8 = 62).
TEST(PerfisProntos, SessentaEDoisNomesUnicosEmDezCategorias) {
    const auto& lista = prontos();
    ASSERT_EQ(lista.size(), 62u);
    std::set<std::string> nomes;
    std::vector<std::pair<std::string, int>> categorias;
    for (const Perfil& p : lista) {
        nomes.insert(p.nome);
        // The empty() test must come first, because back() on an empty vector is undefined.
        if (categorias.empty() || categorias.back().first != p.categoria) {
            categorias.emplace_back(p.categoria, 0);
        }
        ++categorias.back().second;
    }
    // The set drops repeated names, so fewer than 62 here means a duplicate.
    EXPECT_EQ(nomes.size(), 62u);
    const std::vector<std::pair<std::string, int>> esperadas = {
        {"Atuadores", 11},         {"Diesel", 5},
        {"Elétrica", 3},           {"Geral", 2},
        {"Híbrido e elétrico (12 V)", 2},
        {"Moto", 3},               {"Pinça de corrente", 8},
        {"Rede e ABS", 6},         {"Sensores", 14},
        {"Transdutores", 8},
    };
    EXPECT_EQ(categorias, esperadas);
}

// is_sorted only shows that the list agrees with the comparison function, so fixed positions
// anchor the result. They follow the category totals: the 11 Atuadores take 0 to 10, Diesel starts
// at 11, Elétrica at 16, Geral at 19, and Transdutores ends at 61.
TEST(PerfisProntos, OrdemPorCategoriaENomeSemAcentos) {
    const auto& lista = prontos();
    EXPECT_TRUE(std::is_sorted(lista.begin(), lista.end(), nucleo::ordemDosProntos));
    const std::vector<std::pair<std::string, int>> indices = {
        {"Aquecedor da sonda lambda", 0},
        {"Bico + bobina (tipo A)", 1},
        {"Bico em funcionamento (atenuador)", 2},
        {"Bico injetor", 3},
        {"Bico: fechamento da agulha (atenuador)", 4},
        {"Bico diesel piezo (atenuador x200)", 11},
        {"Bateria na partida", 16},
        {"Saída de calibração (ponta x1)", 19},
        {"Uso geral", 20},
        {"Conversor DC-DC (12 V)", 21},
        {"Bobina de pulso (CDI)", 23},
        {"Compressão relativa (pinça)", 26},
        {"Linha K (ISO 9141 / KWP2000)", 34},
        {"Borboleta (TPS)", 40},
        {"Virabrequim", 53},
        {"Ignição COP (sonda na bobina)", 54},
        {"Vácuo na admissão (TVA)", 61},
    };
    for (const auto& [nome, indice] : indices) EXPECT_EQ(indiceDe(nome), indice) << nome;
}

// With accents and case ignored, "Elétrica" is a prefix of "Eletrica2", so a comes first although
// its name Z is after A. Once b becomes "ELETRICA" the categories tie and the names decide, which
// reverses the result.
TEST(PerfisProntos, OrdemComparaCategoriaAntesDoNome) {
    Perfil a, b;
    a.categoria = "Elétrica";
    a.nome = "Z";
    b.categoria = "Eletrica2";
    b.nome = "A";
    EXPECT_TRUE(nucleo::ordemDosProntos(a, b));  // prefixo vem antes
    EXPECT_FALSE(nucleo::ordemDosProntos(b, a));
    b.categoria = "ELETRICA";
    EXPECT_FALSE(nucleo::ordemDosProntos(a, b));
    EXPECT_TRUE(nucleo::ordemDosProntos(b, a));
    // An element must not come before itself: std::sort and std::is_sorted need a strict ordering.
    EXPECT_FALSE(nucleo::ordemDosProntos(a, a));
}

// Chaves de um canal na forma de texto.
void canal(std::map<std::string, std::string>& m, int n, const std::string& ligado,
           const std::string& nome, const std::string& voltDiv, const std::string& zero,
           const std::string& ponta, const std::string& pinca, const std::string& demo) {
    // n counts from 1, so channel 1 gives keys such as ch1_nome and ch1_volt_div. The parameters
    // cover what differs between the four channels of the tested profile; the values fixed below
    // are shared by them, and another profile could need more parameters.
    const std::string p = "ch" + std::to_string(n) + "_";
    m[p + "ligado"] = ligado;
    m[p + "nome"] = nome;
    m[p + "volt_div"] = voltDiv;
    m[p + "zero"] = zero;
    m[p + "acoplamento"] = "0";
    m[p + "ponta"] = ponta;
    m[p + "pinca"] = pinca;
    m[p + "unidade"] = "";
    m[p + "volts_por_unidade"] = "1";
    m[p + "volts_no_zero"] = "0";
    m[p + "inverter"] = "0";
    m[p + "esperado_min_v"] = "0";
    m[p + "esperado_max_v"] = "0";
    m[p + "tolerancia_pct"] = "0";
    m[p + "filtro_hz"] = "0";
    m[p + "demo"] = demo;
}

// The check runs both ways: each expected key must exist with the exact text, then each written
// key must be expected. A new key in the text form therefore fails as "sobra" until it is added to
// the map. Channel numbers inside the values start at 0, with -1 for none, so analise_c 1 and
// analise_sinc 1 both mean CH2.
TEST(PerfisProntos, FormaDeTextoDaCompressaoRelativaChavePorChave) {
    std::map<std::string, std::string> e = {
        {"perfil", "Compressão relativa (pinça)"},
        {"aviso",
         "Pinça CC-650 em 650 A (1 mV/A) no cabo da bateria. Impeça o motor de pegar (bomba "
         "desligada) e dê partida por 4 s. Confira o motor e a ordem de ignição no painel. Com a "
         "sonda na bobina ou no cabo de vela do cilindro 1 no outro canal, cada compressão ganha "
         "o número do cilindro."},
        {"categoria", "Pinça de corrente"},
        {"analise_tipo", "7"},
        {"analise_a", "0"},
        {"analise_b", "0"},
        {"analise_c", "1"},
        {"cilindros", "4"},
        {"ordem_ignicao", "1-3-4-2"},
        {"angulos_ignicao", ""},
        {"analise_sinc", "1"},
        {"analise_vale", "0"},
        {"time_div", "20"},
        {"janela_s", "4"},
        {"pre_disparo", "0.5"},
        {"disparo_modo", "0"},
        {"disparo_canal", "0"},
        {"disparo_nivel_v", "351.3725490196079"},
        {"disparo_subida", "1"},
        {"disparo_na_falha", "0"},
        {"disparo_largura", "0"},
        {"disparo_largura_s", "0"},
        {"disparo_retencao_s", "0"},
        {"pulso_minimo_s", "0"},
        {"graus_ligado", "0"},
        {"graus_manual", "0"},
        {"graus_ciclo", "360"},
        {"graus_partes", "12"},
        {"graus_pms", "0"},
        {"graus_canal_fase", "-1"},
        {"graus_trocar_volta", "0"},
        {"graus_cilindros", "0"},
        {"busca_canal", "-1"},
        {"busca_manual", "0"},
        {"busca_pulso_min_s", "0"},
        {"busca_pulso_max_s", "0"},
        {"busca_intervalo_min_s", "0"},
        {"busca_intervalo_max_s", "0"},
        {"diferenca_ligado", "0"},
        {"diferenca_a", "0"},
        {"diferenca_b", "1"},
        {"diferenca_faixa_v", "0"},
        {"diferenca_filtro_hz", "0"},
        {"diferenca_correcao_v", "0"},
        {"diferenca_zerada_em", ""},
        {"atraso_ligado", "0"},
        {"atraso_a", "0"},
        {"atraso_b", "1"},
        {"atraso_a_sobe", "0"},
        {"atraso_b_sobe", "0"},
        {"espectro_ligado", "0"},
        {"espectro_canal", "3"},
        {"espectro_db", "0"},
        {"medicoes", "0:0;0:1;0:3;1:0;1:1;1:3;"},
        {"tendencias", ""},
    };
    canal(e, 1, "1", "Corrente de partida", "5", "16", "1000", "1", "2");
    canal(e, 2, "1", "Faísca do cilindro 1", "6", "127", "10", "0", "3");
    canal(e, 3, "0", "Canal 3", "7", "127", "10", "0", "0");
    canal(e, 4, "0", "Canal 4", "7", "127", "10", "0", "1");

    nucleo::Chaves chaves;
    nucleo::escreverPerfil(pronto("Compressão relativa (pinça)"), chaves);
    for (const auto& [chave, valor] : e) {
        const auto it = chaves.find(chave);
        // A missing key is reported and its value is not compared, because reading through end()
        // is undefined.
        if (it == chaves.end()) {
            ADD_FAILURE() << "falta " << chave;
        } else {
            EXPECT_EQ(it->second, valor) << chave;
        }
    }
    for (const auto& [chave, valor] : chaves) EXPECT_TRUE(e.count(chave)) << "sobra " << chave;
}

TEST(PerfisProntos, NivelDoDisparoCalculadoNoPrimeiroCanalLigado) {
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"Compressão relativa (pinça)", "351.3725490196079"},
        {"Velas aquecedoras (pinça)", "70.27450980392157"},
        {"Corrente do alternador (pinça)", "7.027450980392157"},
        {"Conversor DC-DC (12 V)", "7.403921568627451"},
    };
    for (const auto& [nome, nivel] : casos) {
        const Perfil& p = pronto(nome);
        EXPECT_EQ(nucleo::textoDoNumero(p.disparo_nivel_v), nivel) << nome;
        EXPECT_EQ(p.disparo_canal, 0) << nome;
        EXPECT_EQ(p.disparo_modo, 0) << nome;
    }
}

// Lit channels must fill the first positions without gaps: with two lit, CH1 and CH2 are on, CH3
// and CH4 off. Channels that are off still need a name.
TEST(PerfisProntos, CanaisCompactadosENomeados) {
    for (const Perfil& p : prontos()) {
        const int ligados = p.canaisLigados();
        EXPECT_GE(ligados, 1) << p.nome;
        for (int i = 0; i < nucleo::kCanais; ++i) {
            const nucleo::CanalPerfil& c = p.canais[i];
            EXPECT_FALSE(c.nome.empty()) << p.nome;
            EXPECT_EQ(c.ligado, i < ligados) << p.nome << " CH" << i + 1;
            EXPECT_FALSE(c.inverter) << p.nome;
            EXPECT_EQ(c.filtro_hz, 0) << p.nome;
        }
        const auto sinais = p.sinaisDemo();
        // sinaisDemo replaces stored numbers that do not form a permutation of 0 to 3, so equality
        // here shows that the profile's own numbers are used as they stand.
        for (int i = 0; i < nucleo::kCanais; ++i) EXPECT_EQ(sinais[i], p.canais[i].demo) << p.nome;
        EXPECT_TRUE(p.tendencias.empty()) << p.nome;
    }

    const Perfil& uso = pronto("Uso geral");
    for (int i = 0; i < nucleo::kCanais; ++i) {
        EXPECT_EQ(uso.canais[i].nome, "Canal " + std::to_string(i + 1));
        EXPECT_EQ(uso.canais[i].volt_div, 6);
        EXPECT_EQ(uso.canais[i].zero, 32);
    }
    EXPECT_EQ(uso.sinaisDemo(), (std::array<int, 4>{1, 0, 2, 3}));

    const Perfil& calibracao = pronto("Saída de calibração (ponta x1)");
    EXPECT_EQ(calibracao.canaisLigados(), 1);
    // Only CH1 is lit, but the other three carry the same name and ponta.
    for (const auto& c : calibracao.canais) {
        EXPECT_EQ(c.nome, "Calibração");
        EXPECT_EQ(c.ponta, 1);
    }
    // Four channels with five types each make 20 pairs, and CH2 comes first: index 0 is CH2, index
    // 5 opens CH1 and index 19 closes CH4. The ASSERT stops the test before a shorter list is
    // indexed.
    ASSERT_EQ(calibracao.medicoes.size(), 20u);
    EXPECT_EQ(calibracao.medicoes[0], (nucleo::ParMedida{1, 7}));
    EXPECT_EQ(calibracao.medicoes[5], (nucleo::ParMedida{0, 7}));
    EXPECT_EQ(calibracao.medicoes[19], (nucleo::ParMedida{3, 11}));
}

// Each pair is a channel counted from 0, then a measurement type. Order matters, since whole
// vectors are compared.
TEST(PerfisProntos, MedicoesPadraoPelaJanelaEPeloDisparo) {
    using Lista = std::vector<nucleo::ParMedida>;
    // Janela de exatamente 1 s conta como longa.
    EXPECT_EQ(pronto("Aquecedor da sonda lambda").medicoes, (Lista{{0, 0}, {0, 1}, {0, 3}}));
    // This profile uses trigger mode 1 and the one above mode 0; both have a 1 s window and get
    // the same types.
    EXPECT_EQ(pronto("Bico: fechamento da agulha (atenuador)").medicoes,
              (Lista{{0, 0}, {0, 1}, {0, 3}}));
    // Borda de subida no canal do disparo: pulso alto.
    EXPECT_EQ(pronto("Bobina tipo B (0 V para 5 V)").medicoes,
              (Lista{{0, 10}, {0, 5}, {0, 6}, {1, 9}, {1, 5}, {1, 6}}));
    // Here CH2 triggers on the falling edge, so its first type is 10 instead of 9. CH1 is not the
    // trigger channel and keeps 10 in both profiles.
    EXPECT_EQ(pronto("Bobina tipo A (12 V para 0 V)").medicoes,
              (Lista{{0, 10}, {0, 5}, {0, 6}, {1, 10}, {1, 5}, {1, 6}}));
    EXPECT_EQ(pronto("Uso geral").medicoes, (Lista{{0, 7}, {0, 2}, {0, 1}}));
}

// Spot checks on fields that few profiles change. Doubles go through EXPECT_EQ, so the stored
// value must be exactly the double nearest to the literal.
TEST(PerfisProntos, CamposParticulares) {
    const Perfil& bicoBobina = pronto("Bico + bobina (tipo A)");
    EXPECT_FALSE(bicoBobina.graus.ligado);
    EXPECT_EQ(bicoBobina.graus.ciclo, 720);
    EXPECT_EQ(bicoBobina.graus.partes, 8);
    // Index 1 is CH2. The cycle, parts and phase channel are stored even though graus is off.
    EXPECT_EQ(bicoBobina.graus.canal_fase, 1);
    EXPECT_EQ(bicoBobina.canais[2].nome, "Comando da bobina");
    EXPECT_EQ(bicoBobina.aviso,
              "Bobina sempre DESCONECTADA: com ela ligada, o pico pode passar de 300 V. Resistor "
              "de 47 ohms entre 12 V e comando.");

    const Perfil& vacuo = pronto("Vácuo na admissão (TVA)");
    EXPECT_TRUE(vacuo.analise.vale);
    EXPECT_EQ(vacuo.canais[0].unidade, "kPa");
    EXPECT_EQ(vacuo.canais[0].volts_por_unidade, 0.04);
    EXPECT_EQ(vacuo.canais[0].volts_no_zero, 0.5);
    EXPECT_EQ(vacuo.canais[0].ponta, 1);

    const Perfil& perda = pronto("Perda em fio ou conector");
    EXPECT_TRUE(perda.diferenca.ligado);
    EXPECT_EQ(perda.diferenca.a, 0);
    EXPECT_EQ(perda.diferenca.b, 1);
    EXPECT_EQ(perda.diferenca.filtro_hz, 1000);
    EXPECT_EQ(perda.disparo_canal, 1);

    // For clamps, ponta is amperes per volt: 1 mV/A gives 1000, 10 mV/A gives 100 and 100 mV/A
    // gives 10.
    EXPECT_EQ(pronto("Motor de partida, carro (pinça)").canais[1].ponta, 1000);
    EXPECT_EQ(pronto("Motor de partida (pinça)").canais[1].ponta, 100);
    EXPECT_EQ(pronto("Corrente da bomba (pinça)").canais[0].ponta, 10);
    EXPECT_TRUE(pronto("Corrente da bomba (pinça)").canais[0].pinca);
    EXPECT_EQ(pronto("Secundário da ignição (sonda HT25)").canais[0].ponta, 10000);
    EXPECT_EQ(pronto("Virabrequim").pulso_minimo_s, 0.000045);
    EXPECT_EQ(pronto("Sensor de rotação, dois fios").aviso, "");
}

// Query and profile text are compared without accents or case. "ELÉTRICA" does not reach the
// category "Híbrido e elétrico (12 V)", because the last letter differs.
TEST(BuscaDePerfil, AcentosEMaiusculasNaoImportam) {
    const auto pincas = achados("pinca");
    EXPECT_EQ(pincas.size(), 8u);
    for (const auto& nome : pincas) EXPECT_EQ(pronto(nome).categoria, "Pinça de corrente");
    EXPECT_EQ(achados("PINÇA DE"), pincas);
    EXPECT_EQ(achados("ELÉTRICA"), (std::vector<std::string>{
                                       "Bateria na partida",
                                       "Perda em fio ou conector",
                                       "Sistema de carga",
                                   }));

    // Most of these names do not contain the word: they match through a lit channel called
    // Virabrequim.
    const std::vector<std::string> virabrequim = {
        "Bico + bobina (tipo A)",
        "Bico em funcionamento (atenuador)",
        "Bico injetor",
        "Bobina tipo A (12 V para 0 V)",
        "Bobina tipo B (0 V para 5 V)",
        "Corrente da bobina (pinça)",
        "Motor de partida (pinça)",
        "Motor de partida, carro (pinça)",
        "Rotação + fase (comando)",
        "Virabrequim",
    };
    EXPECT_EQ(achados("virabrequim"), virabrequim);
    // Spaces and tabs separate words, and each word must match: of the ten profiles above only the
    // three that also contain bico remain.
    EXPECT_EQ(achados("  virabrequim\tbico "), (std::vector<std::string>{
                                                  "Bico + bobina (tipo A)",
                                                  "Bico em funcionamento (atenuador)",
                                                  "Bico injetor",
                                              }));
}

// Words may match in different fields: teste in the name, sensores in the category, bico in a lit
// channel. CH2 has a name but was not turned on, so lambda finds nothing.
TEST(BuscaDePerfil, PalavraAusenteOuDeCanalDesligadoNaoCombina) {
    Perfil p;
    p.nome = "Teste";
    p.categoria = "Sensores";
    p.canais[0].ligado = true;
    p.canais[0].nome = "Bico";
    p.canais[1].nome = "Lambda";
    EXPECT_TRUE(p.combinaComBusca("bico"));
    EXPECT_TRUE(p.combinaComBusca("teste sensores bico"));
    EXPECT_TRUE(p.combinaComBusca("o b"));  // trechos de palavras valem
    EXPECT_FALSE(p.combinaComBusca("lambda"));
    EXPECT_FALSE(p.combinaComBusca("bico xyz"));
    EXPECT_FALSE(p.combinaComBusca("xyz bico"));
    // Without words there is nothing to reject, so an empty or blank search accepts any profile.
    EXPECT_TRUE(p.combinaComBusca(""));
    EXPECT_TRUE(p.combinaComBusca("   \t"));
    EXPECT_TRUE(achados("zzz").empty());
    EXPECT_EQ(achados("").size(), 62u);
}

// In these cases -1 acts as the channel's own index, and a result that is not a permutation of 0
// to 3 becomes the identity. {-1, -1, 3, 2} turns into {0, 1, 3, 2} and is kept; {-1, 0, 2, 3}
// would repeat 0, and {2, 3, 0, 4} has a number out of range, so both fall back.
TEST(SinaisDemo, PermutacaoOuIdentidade) {
    Perfil p;
    EXPECT_EQ(p.sinaisDemo(), (std::array<int, 4>{0, 1, 2, 3}));
    const std::vector<std::pair<std::array<int, 4>, std::array<int, 4>>> casos = {
        {{3, 2, 1, 0}, {3, 2, 1, 0}},
        {{1, 1, 2, 3}, {0, 1, 2, 3}},
        {{-1, 0, 2, 3}, {0, 1, 2, 3}},
        {{-1, -1, 3, 2}, {0, 1, 3, 2}},
        {{2, 3, 0, 4}, {0, 1, 2, 3}},
    };
    for (const auto& [demo, esperado] : casos) {
        for (int i = 0; i < 4; ++i) p.canais[i].demo = demo[i];
        EXPECT_EQ(p.sinaisDemo(), esperado);
    }
}

}  // namespace
