/*
 * Checks how the App's settings and profiles go to text files in its data folder and come back.
 * Text reaches the App through aplicarPainel, or through carregarConfiguracao after a file is
 * planted. It leaves through salvarConfiguracao, or through the end of an App that persists. Many
 * round trips use a second App with its own folder, given the first one's files, so a value can't
 * pass just because it stayed in memory. The profile tests also decide which file a profile
 * belongs to, and the last ones what happens when a file can't be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "configuracoes/item_regua.h"
#include "nucleo/chaves.h"
#include "nucleo/perfil_texto.h"
#include "nucleo/perfis_prontos.h"
#include "nucleo/tabelas_ponta.h"
#include "tela/app_configuracao.h"
#include "tela/app_tabelas.h"
#include "testes/tela/app_teste.h"

namespace {

using tela::App;

// A App de uma execução temporizada, com a pasta de dados do teste.
struct AppDoTeste {
    // Must stay above app: members are built in declaration order and app's initializer already
    // calls pasta.opcoes(). Destruction runs the other way, so the App ends before its folder
    // object does.
    PastaDoApp pasta;
    App app{pasta.opcoes(), {nullptr, nullptr}};

    // Taken from the App's own options, so the helpers look where the App reads and writes.
    std::filesystem::path dados() const { return app.opcoes.pastaDeDados; }
    // The name may carry a subfolder, as in "perfis/quebrado.txt", since it is just appended to
    // the data folder.
    void gravar(const std::string& nome, const std::string& texto) const { PastaDoApp::gravar(dados() / nome, texto); }
    std::string ler(const std::string& nome) const { return PastaDoApp::ler(dados() / nome); }
};

// One row of a table test: a key and its raw text as they would stand in painel.txt, and the
// question to ask the App after they are applied.
struct Caso {
    std::string chave;
    std::string valor;
    // Returns true when the App ended up with the expected value. It takes the App as const, so a
    // check can't change what it looks at.
    std::function<bool(const App&)> confere;
};

// With no file to read, the load must leave the values of a new App. painelLido stays false, which
// is how a first run is told from one that found a painel.txt.
TEST(AppPainel, PadroesSemArquivo) {
    AppDoTeste t;
    t.app.carregarConfiguracao();
    const App& a = t.app;
    EXPECT_FALSE(a.painelLido);
    EXPECT_FALSE(a.temPerfilAnterior);
    EXPECT_FALSE(a.menu_telas);
    EXPECT_TRUE(a.painel_direito);
    // The third member, the angles, is empty by default even where the order is filled in.
    EXPECT_EQ(a.motorGuia, (nucleo::MotorPerfil{4, {1, 3, 4, 2}, {}}));
    EXPECT_EQ(a.motoresPartida[0], (nucleo::MotorPerfil{1, {}, {}}));
    EXPECT_EQ(a.motoresPartida[1], (nucleo::MotorPerfil{4, {1, 3, 4, 2}, {}}));
    EXPECT_EQ(a.acumulado_ondas, 100);
    EXPECT_FLOAT_EQ(a.pref_intensidade, 0.28f);
    EXPECT_FLOAT_EQ(a.pref_espessura, 1.5f);
    EXPECT_FLOAT_EQ(a.pref_tamanho_mini, 1.0f);
    // -1 stands for no colour chosen. Zero can't play that part because it is a real colour,
    // black, and is written as "000000".
    EXPECT_EQ(a.pref_cor_ch, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(a.anot_cor, 0xFF4F4DFFu);
    EXPECT_EQ(a.pref_fotos_s, 0);
    EXPECT_EQ(a.pref_segundos_fotos, 10);
    EXPECT_TRUE(a.pref_lembrar_ultima && a.pref_confirmar_perfil && a.pref_procurar_atualizacoes);
    EXPECT_TRUE(a.medidasNaBarra.empty());
    for (const bool aberto : a.gruposAbertos) EXPECT_FALSE(aberto);
}

// Flags are on only for the exact text "1": "01" leaves a group closed and "sim" turns off
// painel_direito, which starts on. Numbers take the leading part and are then limited: " 6x" is 6,
// "40" cylinders become 12, and "abc" ends at the minimum, 1. "nan" can't be limited, so
// pref_intensidade ends at 0.28, while "1e999" stops at the top of the thickness range, 3.0.
TEST(AppPainel, CadaChaveComSuaRegra) {
    // Colours keep the low 24 bits: "12345678" becomes 0x345678. The channel mask keeps four bits:
    // 18 is 10010 in binary, so 2 remains. In anot_recentes the empty item between two commas is
    // skipped and the list stops at eight, so 9 and A are dropped. When adding a row, prefer a
    // result that differs from the default, or the row passes even if the key is ignored.
    const std::vector<Caso> casos = {
        {"disparo", "1", [](const App& a) { return a.gruposAbertos[tela::grupoDisparo]; }},
        {"grupo_marcas", "1", [](const App& a) { return a.gruposAbertos[tela::grupoMarcas]; }},
        {"imagens", "1", [](const App& a) { return a.gruposAbertos[tela::grupoImagens]; }},
        {"espectro", "01", [](const App& a) { return !a.gruposAbertos[tela::grupoEspectro]; }},
        {"menu_telas", "1", [](const App& a) { return a.menu_telas; }},
        {"painel_direito", "sim", [](const App& a) { return !a.painel_direito; }},
        {"novidades_vista", "1.25.0", [](const App& a) { return a.novidades_vista == "1.25.0"; }},
        {"guia_cilindros", "40", [](const App& a) { return a.motorGuia.cilindros == 12; }},
        {"guia_cilindros", "-3", [](const App& a) { return a.motorGuia.cilindros == 1; }},
        {"guia_cilindros", " 6x", [](const App& a) { return a.motorGuia.cilindros == 6; }},
        {"partida_moto_cilindros", "2", [](const App& a) { return a.motoresPartida[0].cilindros == 2; }},
        {"partida_carro_cilindros", "abc", [](const App& a) { return a.motoresPartida[1].cilindros == 1; }},
        {"acumulado_ondas", "50", [](const App& a) { return a.acumulado_ondas == 100; }},
        {"acumulado_ondas", "2000", [](const App& a) { return a.acumulado_ondas == 2000; }},
        {"mascara_som", "0", [](const App& a) { return !a.mascara_som; }},
        {"vigia_som", "0", [](const App& a) { return !a.vigia_som; }},
        {"vigia_salvar", "0", [](const App& a) { return !a.vigia_salvar; }},
        {"pref_original", "0", [](const App& a) { return !a.pref_original; }},
        {"pref_intensidade", "0.9", [](const App& a) { return a.pref_intensidade == 0.6f; }},
        {"pref_intensidade", "0.35", [](const App& a) { return a.pref_intensidade == 0.35f; }},
        {"pref_intensidade", "nan", [](const App& a) { return a.pref_intensidade == 0.28f; }},
        {"pref_espessura", "0", [](const App& a) { return a.pref_espessura == 1.0f; }},
        {"pref_espessura", " +2.5e0mm", [](const App& a) { return a.pref_espessura == 2.5f; }},
        {"pref_espessura", "1e999", [](const App& a) { return a.pref_espessura == 3.0f; }},
        {"pref_pontos", "0", [](const App& a) { return !a.pref_pontos; }},
        {"pref_valores", "0", [](const App& a) { return !a.pref_valores; }},
        {"pref_grafico_claro", "1", [](const App& a) { return a.pref_grafico_claro; }},
        {"pref_valor_mouse", "0", [](const App& a) { return !a.pref_valor_mouse; }},
        {"pref_corrigir_sozinho", "1", [](const App& a) { return a.pref_corrigir_sozinho; }},
        {"pref_ajuste_mantem_vdiv", "1", [](const App& a) { return a.pref_ajuste_mantem_vdiv; }},
        {"pref_graus_toda_tela", "1", [](const App& a) { return a.pref_graus_toda_tela; }},
        {"pref_lembrar_ultima", "0", [](const App& a) { return !a.pref_lembrar_ultima; }},
        {"pref_cor_ch2", "", [](const App& a) { return a.pref_cor_ch[1] == -1; }},
        {"pref_cor_ch2", "FF0000", [](const App& a) { return a.pref_cor_ch[1] == 0xFF0000; }},
        {"pref_cor_ch3", "12345678", [](const App& a) { return a.pref_cor_ch[2] == 0x345678; }},
        {"pref_cor_ch4", "0x00ff80", [](const App& a) { return a.pref_cor_ch[3] == 0x00FF80; }},
        {"pref_cor_ch1", "123456789ABC", [](const App& a) { return a.pref_cor_ch[0] == 0xFFFFFF; }},
        {"pref_cor_regua_tempo", "00FF00", [](const App& a) { return a.pref_cor_regua_[0] == 0x00FF00; }},
        {"pref_cor_regua_marcas", "ABCDEF", [](const App& a) { return a.pref_cor_regua_[9] == 0xABCDEF; }},
        {"pref_cor_regua_escala_graus", "1", [](const App& a) { return a.pref_cor_regua_[6] == 1; }},
        {"anot_cor", "FF4F4DFF", [](const App& a) { return a.anot_cor == 0xFF4F4DFFu; }},
        {"anot_cor", "80112233", [](const App& a) { return a.anot_cor == 0x80112233u; }},
        {"anot_cor", "", [](const App& a) { return a.anot_cor == 0xFF4F4DFFu; }},
        {"anot_recentes", "1,,2,3,4,5,6,7,8,9,A",
         [](const App& a) { return a.anot_recentes == std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}; }},
        {"pref_escala_tempo", "0", [](const App& a) { return !a.pref_escala_tempo; }},
        {"pref_escala_tensao", "0", [](const App& a) { return !a.pref_escala_tensao; }},
        {"pref_grade", "0", [](const App& a) { return !a.pref_grade; }},
        {"pref_botoes_vdiv", "0", [](const App& a) { return !a.pref_botoes_vdiv; }},
        {"pref_inverter_vdiv", "1", [](const App& a) { return a.pref_inverter_vdiv; }},
        {"pref_dicas_ao_abrir", "0", [](const App& a) { return !a.pref_dicas_ao_abrir; }},
        {"pref_dicas_perfil", "0", [](const App& a) { return !a.pref_dicas_perfil; }},
        {"dica_proxima", "-4", [](const App& a) { return a.dica_proxima == 0; }},
        {"dica_proxima", "17", [](const App& a) { return a.dica_proxima == 17; }},
        {"pref_procurar_atualizacoes", "0", [](const App& a) { return !a.pref_procurar_atualizacoes; }},
        {"pref_tamanho_mini", "9", [](const App& a) { return a.pref_tamanho_mini == 2.5f; }},
        // Um decimal pequeno demais para o double é zero, como no atof (não infinito).
        {"pref_intensidade", "0." + std::string(400, '0') + "1", [](const App& a) { return a.pref_intensidade == 0.1f; }},
        {"pref_confirmar_perfil", "0", [](const App& a) { return !a.pref_confirmar_perfil; }},
        {"pref_canais_defeito", "18", [](const App& a) { return a.pref_canais_defeito == 2u; }},
        {"pref_fotos_s", "-5", [](const App& a) { return a.pref_fotos_s == 0; }},
        {"pref_fotos_s", "5000", [](const App& a) { return a.pref_fotos_s == 1000; }},
        {"pref_segundos_fotos", "0", [](const App& a) { return a.pref_segundos_fotos == 1; }},
        {"pref_segundos_fotos", "99999999999", [](const App& a) { return a.pref_segundos_fotos == 3600; }},
    };
    // A new App for each row, because several rows share a key: with a single App, a row could
    // pass on the value left by the row before.
    for (const Caso& c : casos) {
        AppDoTeste t;
        tela::aplicarPainel(nucleo::Chaves{{c.chave, c.valor}}, t.app);
        // The key and value go into the message because all rows fail at this same line.
        EXPECT_TRUE(c.confere(t.app)) << c.chave << "=" << c.valor;
    }
}

// A Chaves holds one value per key, so two table entries with the same key would end up sharing
// one line of the file and one of the settings would be lost. insert().second is false on the
// repeated key.
TEST(AppPainel, CadaChaveUmaVezNaTabela) {
    AppDoTeste t;
    std::set<std::string> chaves;
    for (const tela::AjusteGuardado& a : tela::ajustesGuardados(t.app)) {
        EXPECT_TRUE(chaves.insert(a.chave).second) << a.chave;
    }
    // An empty table would go through the loop without a single check; asking for a known key
    // makes that case fail.
    EXPECT_TRUE(chaves.contains("moto"));
}

// An order is accepted only if it fits the number of cylinders in force. Here that is the default,
// 4 for the guide and the car and 1 for the motorcycle: "1-2-3" is too short for 4, "1-2" too long
// for 1, and "9-9-9-9" has the right length but names cylinders that don't exist. What is refused
// leaves an empty list, not the default order.
TEST(AppPainel, OrdensEAngulosConferidosPelosCilindrosLidos) {
    const std::vector<Caso> casos = {
        {"guia_ordem", "1-2-3", [](const App& a) { return a.motorGuia.ordem.empty(); }},
        {"guia_ordem", "1-2-4-3", [](const App& a) { return a.motorGuia.ordem == std::vector<int>{1, 2, 4, 3}; }},
        {"guia_angulos", "0-180-360-540",
         [](const App& a) { return a.motorGuia.angulos == std::vector<double>{0, 180, 360, 540}; }},
        {"guia_angulos", "0-x", [](const App& a) { return a.motorGuia.angulos.empty(); }},
        {"partida_moto_ordem", "1-2", [](const App& a) { return a.motoresPartida[0].ordem.empty(); }},
        {"partida_carro_ordem", "1-2-4-3",
         [](const App& a) { return a.motoresPartida[1].ordem == std::vector<int>{1, 2, 4, 3}; }},
        {"partida_carro_ordem", "9-9-9-9", [](const App& a) { return a.motoresPartida[1].ordem.empty(); }},
    };
    for (const Caso& c : casos) {
        AppDoTeste t;
        tela::aplicarPainel(nucleo::Chaves{{c.chave, c.valor}}, t.app);
        EXPECT_TRUE(c.confere(t.app)) << c.chave << "=" << c.valor;
    }
    AppDoTeste t;
    // Count and order arrive in the same call, and the order has to be judged by the new count:
    // "1-3-2" would be refused against the default of 4, and "2-1" against the motorcycle's 1.
    tela::aplicarPainel({{"guia_cilindros", "3"}, {"guia_ordem", "1-3-2"}, {"partida_moto_cilindros", "2"},
                         {"partida_moto_ordem", "2-1"}},
                        t.app);
    EXPECT_EQ(t.app.motorGuia.ordem, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(t.app.motoresPartida[0].ordem, (std::vector<int>{2, 1}));
    // Same App, which now holds the valid order 1-3-2 for three cylinders. With four it no longer
    // fits, and the old order must not survive either: the result is empty.
    tela::aplicarPainel({{"guia_cilindros", "4"}, {"guia_ordem", "1-3-2"}}, t.app);
    EXPECT_TRUE(t.app.motorGuia.ordem.empty());
}

// A list belongs to the profile named after the colon in the key. Bad pairs are dropped one by
// one, without losing the good ones around them.
TEST(AppPainel, MedidasDaBarraPorPerfil) {
    AppDoTeste t;
    // Placed before the text is applied, to see whether a line with nothing valid in it wipes what
    // was there.
    t.app.medidasNaBarra["Bico"] = {{1, 1}};
    tela::aplicarPainel({{"status_perfil:Uso geral", "0:3,4:1,1:14,2:7,-1:2,x"},
                         {"status_perfil:Bico", "9:9"},
                         {"status_perfil:A%3Db", "3:13"}},
                        t.app);
    // Of six items two remain: 4:1 and -1:2 fall outside channels 0 to 3, 1:14 is past the last
    // measurement number, 13, and "x" is not a pair.
    EXPECT_EQ(t.app.medidasNaBarra["Uso geral"], (std::vector<nucleo::ParMedida>{{0, 3}, {2, 7}}));
    // "9:9" has no valid pair, so the list set beforehand stays.
    EXPECT_EQ(t.app.medidasNaBarra["Bico"], (std::vector<nucleo::ParMedida>{{1, 1}}));
    // The name is decoded from "A%3Db", and 3:13 shows that the highest value of both numbers is
    // accepted.
    EXPECT_EQ(t.app.medidasNaBarra["A=b"], (std::vector<nucleo::ParMedida>{{3, 13}}));
}

// The first "=" of a line separates key from value, so a name that has one must be escaped. "%" is
// escaped too, or a name that really contains "%3D" would come back changed.
TEST(AppPainel, NomeDePerfilComIgualSobreviveAoArquivo) {
    AppDoTeste t;
    t.app.medidasNaBarra["Duty=50%"] = {{0, 2}, {3, 5}};
    // An empty list writes no line at all, so after the round trip the profile is missing from the
    // map instead of present with nothing.
    t.app.medidasNaBarra["Vazio"] = {};
    t.app.salvarConfiguracao();
    const std::string texto = t.ler("painel.txt");
    EXPECT_NE(texto.find("status_perfil:Duty%3D50%25=0:2,3:5\n"), std::string::npos);
    EXPECT_EQ(texto.find("status_perfil:Vazio"), std::string::npos);

    AppDoTeste outra;
    outra.gravar("painel.txt", texto);
    outra.app.carregarConfiguracao();
    EXPECT_TRUE(outra.app.painelLido);
    // The size is checked first because operator[] on the map would create the missing entry.
    ASSERT_EQ(outra.app.medidasNaBarra.size(), 1u);
    EXPECT_EQ(outra.app.medidasNaBarra["Duty=50%"], (std::vector<nucleo::ParMedida>{{0, 2}, {3, 5}}));
}

// Goes both ways: the text of the chosen keys is checked in the file, then a second App reads that
// file and must produce the same set of keys.
TEST(AppPainel, GravadoEmOrdemELidoDeVolta) {
    AppDoTeste t;
    App& a = t.app;
    a.gruposAbertos[tela::grupoAnalise] = true;
    a.painel_direito = false;
    a.motorGuia = {6, {1, 5, 3, 6, 2, 4}, {0, 120, 240, 360, 480, 600}};
    a.motoresPartida[0] = {2, {2, 1}, {}};
    a.pref_intensidade = 0.5f;
    // Covers the cases that are easy to confuse: an ordinary colour, no colour (-1), white, and
    // black (0).
    a.pref_cor_ch = {0x102030, -1, 0xFFFFFF, 0};
    a.pref_cor_regua_[4] = 0xABCDEF;
    a.anot_recentes = {0xFF000001u, 0x12u};
    a.pref_canais_defeito = 5;
    a.pref_fotos_s = 30;
    a.dica_proxima = 3;
    a.salvarConfiguracao();

    const std::string texto = t.ler("painel.txt");
    EXPECT_EQ(texto, nucleo::escreverChaves(nucleo::lerChaves(texto)));  // ordenado, LF
    EXPECT_EQ(texto.find('\r'), std::string::npos);
    const nucleo::Chaves c = nucleo::lerChaves(texto);
    // Floats are written with six decimals, whatever their value.
    EXPECT_EQ(c.at("pref_intensidade"), "0.500000");
    EXPECT_EQ(c.at("pref_cor_ch1"), "102030");
    // No colour is an empty text, and the zero of channel 4 is six digits. If both were written
    // alike, black would be read back as no choice.
    EXPECT_EQ(c.at("pref_cor_ch2"), "");
    EXPECT_EQ(c.at("pref_cor_ch4"), "000000");
    EXPECT_EQ(c.at("pref_cor_regua_disparo"), "ABCDEF");
    EXPECT_EQ(c.at("anot_cor"), "FF4F4DFF");
    // Padded to eight digits, so 0x12 comes out as 00000012.
    EXPECT_EQ(c.at("anot_recentes"), "FF000001,00000012");
    EXPECT_EQ(c.at("guia_ordem"), "1-5-3-6-2-4");
    EXPECT_EQ(c.at("moto"), "");
    // Left out while empty, unlike moto, which is written with nothing after the "=".
    EXPECT_FALSE(c.contains("novidades_vista"));
    // The 66 keys written in every save. novidades_vista and the status_perfil lines come on top
    // when they have content: the whole file in the next test has both and reaches 68 lines. A new
    // setting changes this number.
    EXPECT_EQ(c.size(), 66u);

    AppDoTeste outra;
    outra.gravar("painel.txt", texto);
    outra.app.carregarConfiguracao();
    // Compares the whole map, so a field that is written but not read back, or read into the wrong
    // place, shows up even without a line of its own above.
    EXPECT_EQ(tela::chavesDoPainel(outra.app), c);
}

// O painel.txt de uma App com um valor fora do padrão em cada forma, escrito antes das
// colunas de padrão, nota e mantido da tabela: ele não muda com elas.
TEST(AppPainel, PainelIgualAoDeAntesDasColunasDaAba) {
    // The comparison is of the whole text, so a renamed key, another number format or a different
    // order fails here. Such a change would also alter how files already on users' disks are read.
    AppDoTeste t;
    App& a = t.app;
    // Group 2 is the one that must appear as graus=1; the other groups stay at 0. Reordering the
    // group indices would open another group from an old file.
    a.gruposAbertos[2] = true;
    a.menu_telas = true;
    a.novidades_vista = "1.24.0";
    a.motorGuia = {6, {1, 5, 3, 6, 2, 4}, {0, 120, 240, 360, 480, 600}};
    a.pref_original = false;
    a.pref_intensidade = 0.45f;
    a.pref_espessura = 1.7f;
    a.pref_grafico_claro = true;
    a.pref_cor_ch = {0x202020, -1, 0xFFFFFF, 0};
    // Positions 0 and 9 must come out under the names tempo and marcas. The file stores the name,
    // so the position can't be shifted without moving the key with it.
    a.pref_cor_regua_[0] = 0xFF0000;
    a.pref_cor_regua_[9] = 0x00ABCD;
    a.anot_cor = 0x80112233u;
    a.anot_recentes = {0xFF000001u};
    a.pref_tamanho_mini = 1.25f;
    a.pref_canais_defeito = 5;
    a.pref_fotos_s = 7;
    a.pref_segundos_fotos = 90;
    a.dica_proxima = 3;
    a.vigia_som = false;
    a.medidasNaBarra["Uso geral"] = {{0, 3}, {1, 7}};
    a.salvarConfiguracao();
    EXPECT_EQ(t.ler("painel.txt"),
        "acumulado=0\n"
        "acumulado_ondas=100\n"
        "analise=0\n"
        "anot_cor=80112233\n"
        "anot_recentes=FF000001\n"
        "dica_proxima=3\n"
        "diferenca=0\n"
        "disparo=0\n"
        "espectro=0\n"
        "graus=1\n"
        "grupo_marcas=0\n"
        "guia_angulos=0-120-240-360-480-600\n"
        "guia_cilindros=6\n"
        "guia_ordem=1-5-3-6-2-4\n"
        "imagens=0\n"
        "mascara=0\n"
        "mascara_som=1\n"
        "menu_telas=1\n"
        "moto=\n"
        "novidades_vista=1.24.0\n"
        "painel_direito=1\n"
        "partida_carro_cilindros=4\n"
        "partida_carro_ordem=1-3-4-2\n"
        "partida_moto_cilindros=1\n"
        "partida_moto_ordem=\n"
        "pref_ajuste_mantem_vdiv=0\n"
        "pref_botoes_vdiv=1\n"
        "pref_canais_defeito=5\n"
        "pref_confirmar_perfil=1\n"
        "pref_cor_ch1=202020\n"
        "pref_cor_ch2=\n"
        "pref_cor_ch3=FFFFFF\n"
        "pref_cor_ch4=000000\n"
        "pref_cor_regua_angulo=\n"
        "pref_cor_regua_cilindros=\n"
        "pref_cor_regua_disparo=\n"
        "pref_cor_regua_escala_graus=\n"
        "pref_cor_regua_instante=\n"
        "pref_cor_regua_limite=\n"
        "pref_cor_regua_marcas=00ABCD\n"
        "pref_cor_regua_marcas_graus=\n"
        "pref_cor_regua_tempo=FF0000\n"
        "pref_cor_regua_tensao=\n"
        "pref_corrigir_sozinho=0\n"
        "pref_dicas_ao_abrir=1\n"
        "pref_dicas_perfil=1\n"
        "pref_escala_tempo=1\n"
        "pref_escala_tensao=1\n"
        "pref_espessura=1.700000\n"
        "pref_fotos_s=7\n"
        "pref_grade=1\n"
        "pref_grafico_claro=1\n"
        "pref_graus_toda_tela=0\n"
        "pref_intensidade=0.450000\n"
        "pref_inverter_vdiv=0\n"
        "pref_lembrar_ultima=1\n"
        "pref_original=0\n"
        "pref_pontos=1\n"
        "pref_procurar_atualizacoes=1\n"
        "pref_segundos_fotos=90\n"
        "pref_tamanho_mini=1.250000\n"
        "pref_valor_mouse=1\n"
        "pref_valores=1\n"
        "referencia=0\n"
        "reguas=0\n"
        "status_perfil:Uso geral=0:3,1:7\n"
        "vigia_salvar=1\n"
        "vigia_som=0\n");
}

// Cada preferência da tabela tem o padrão da App nova; o "Voltar ao padrão" o devolve a
// todas, menos às cinco mantidas.
TEST(AppPainel, PadroesDaTabelaSaoOsDaAppNova) {
    // Two Apps: one untouched, as the source of the defaults, and one with every preference moved
    // away from them.
    AppDoTeste nova;
    AppDoTeste mudada;
    // Each value has to differ from the default, and the loop below checks that. A new preference
    // with a default needs a row here, or it fails for not having moved.
    nucleo::Chaves foraDoPadrao = {
        {"pref_original", "0"},          {"pref_intensidade", "0.5"},      {"pref_espessura", "3"},
        {"pref_pontos", "0"},            {"pref_valores", "0"},            {"pref_grafico_claro", "1"},
        {"pref_valor_mouse", "0"},       {"pref_corrigir_sozinho", "1"},   {"pref_ajuste_mantem_vdiv", "1"},
        {"pref_graus_toda_tela", "1"},   {"pref_lembrar_ultima", "0"},     {"anot_cor", "80112233"},
        {"pref_escala_tempo", "0"},      {"pref_escala_tensao", "0"},      {"pref_grade", "0"},
        {"pref_botoes_vdiv", "0"},       {"pref_inverter_vdiv", "1"},      {"pref_dicas_ao_abrir", "0"},
        {"pref_dicas_perfil", "0"},      {"pref_procurar_atualizacoes", "0"}, {"pref_tamanho_mini", "2"},
        {"pref_confirmar_perfil", "0"},  {"pref_canais_defeito", "5"},     {"pref_fotos_s", "50"},
        {"pref_segundos_fotos", "120"},  {"menu_telas", "1"},              {"vigia_som", "0"},
        {"vigia_salvar", "0"},           {"mascara_som", "0"},
    };
    // Gives 102031 to 102034, and the ruler items get A0B0C0 to A0B0C9. All differ from each
    // other, so a colour restored to the wrong place can't go unnoticed.
    for (int n = 1; n <= 4; ++n) foraDoPadrao["pref_cor_ch" + std::to_string(n)] = "10203" + std::to_string(n);
    for (int i = 0; i < 10; ++i) {
        foraDoPadrao["pref_cor_regua_" + std::string(tela::itemRegua(i).chave)] = "A0B0C" + std::to_string(i);
    }
    tela::aplicarPainel(foraDoPadrao, mudada.app);
    // The table entries reach into the App they were made from, so each App must outlive its
    // table, and a table made once shows later changes.
    const std::vector<tela::AjusteGuardado> padrao = tela::ajustesGuardados(nova.app);
    const std::vector<tela::AjusteGuardado> tabela = tela::ajustesGuardados(mudada.app);
    // Has to be read before voltarAoPadrao, which changes the App behind this table.
    const std::vector<std::string> antes = tela::valoresDasPreferencias(tabela);
    const std::vector<std::string> doPadrao = tela::valoresDasPreferencias(padrao);
    tela::voltarAoPadrao(padrao);  // a App nova já está no padrão
    // If a default in the table disagreed with the initial value of the App's own member, the
    // restore would change the text here.
    EXPECT_EQ(tela::valoresDasPreferencias(padrao), doPadrao);
    tela::voltarAoPadrao(tabela);
    const std::vector<std::string> depois = tela::valoresDasPreferencias(tabela);

    const std::set<std::string> mantidas = {"pref_canais_defeito", "menu_telas", "vigia_som", "vigia_salvar",
                                            "mascara_som"};
    std::set<std::string> vistas;
    // Position in the lists of values, which hold only the entries with a default, in table order.
    // It must advance only past those: counting the skipped ones would compare a key with the
    // value of another.
    std::size_t k = 0;
    for (const tela::AjusteGuardado& a : tabela) {
        // Entries such as moto or guia_cilindros are kept in the file but have no default, so the
        // restore doesn't concern them.
        if (!a.padrao) continue;
        vistas.insert(a.chave);
        EXPECT_EQ(a.mantidoNoPadrao, mantidas.contains(a.chave)) << a.chave;
        EXPECT_NE(antes[k], doPadrao[k]) << a.chave << ": o caso não sai do padrão";
        // The five kept ones must still have the changed value, and the others that of the new
        // App.
        EXPECT_EQ(depois[k], a.mantidoNoPadrao ? antes[k] : doPadrao[k]) << a.chave;
        ++k;
    }
    // Catches the opposite slip: a key listed above whose entry has no default is skipped by the
    // loop and would otherwise go unchecked. The total is 43: 29 written out, 4 channel colours
    // and 10 ruler colours.
    EXPECT_EQ(vistas.size(), foraDoPadrao.size());
}

// NaN differs even from itself, so comparing floats would report a change each time. The values
// are compared as text, and the same NaN always gives the same text.
TEST(AppPainel, UmValorQueNaoENumeroNaoContaComoMudanca) {
    AppDoTeste t;
    t.app.pref_espessura = std::numeric_limits<float>::quiet_NaN();
    const std::vector<tela::AjusteGuardado> tabela = tela::ajustesGuardados(t.app);
    const std::vector<std::string> antes = tela::valoresDasPreferencias(tabela);
    EXPECT_EQ(tela::valoresDasPreferencias(tabela), antes);
    // The table isn't rebuilt: it has to see the new value through the App.
    t.app.pref_espessura = 2.0f;
    EXPECT_NE(tela::valoresDasPreferencias(tabela), antes);
}

// A load followed by a save rewrites the file within the limits: 7 becomes 3 and -1 becomes 1.
// Keys the App doesn't know disappear in that save.
TEST(AppPainel, ValorForaDaFaixaLimitadoNaLeituraSeguinte) {
    AppDoTeste t;
    // The line ends are CRLF on purpose: the reader must not leave the carriage return stuck to
    // the value.
    t.gravar("painel.txt", "pref_espessura=7\r\npref_segundos_fotos=-1\r\nchave_antiga=1\r\n");
    t.app.carregarConfiguracao();
    t.app.salvarConfiguracao();
    const nucleo::Chaves c = nucleo::lerChaves(t.ler("painel.txt"));
    EXPECT_EQ(c.at("pref_espessura"), "3.000000");
    EXPECT_EQ(c.at("pref_segundos_fotos"), "1");
    EXPECT_FALSE(c.contains("chave_antiga"));
}

// The file keeps only the vehicle's folder name, and the App holds the full path. A name with no
// matching vehicle leaves no vehicle in use.
TEST(AppPainel, VeiculoSalvoSoValeSeAindaExiste) {
    AppDoTeste t;
    const std::filesystem::path raiz = t.app.opcoes.pastaDeCapturas / "Veiculos";
    // Folder and inner name differ, "Gol 2010" and "Gol", so the test can tell which of them is
    // saved: it is the folder.
    PastaDoApp::gravar(raiz / "Gol 2010" / "veiculo.txt", "nome=Gol\nkm=120000\n");
    t.app.veiculos = nucleo::lerVeiculos(raiz);
    t.gravar("painel.txt", "moto=Gol 2010\n");
    t.app.carregarConfiguracao();
    EXPECT_EQ(t.app.veiculoEmUso, raiz / "Gol 2010");
    t.app.salvarConfiguracao();
    EXPECT_NE(t.ler("painel.txt").find("moto=Gol 2010\n"), std::string::npos);

    AppDoTeste outra;
    outra.gravar("painel.txt", "moto=Sumiu\n");
    outra.app.carregarConfiguracao();
    EXPECT_TRUE(outra.app.veiculoEmUso.empty());
}

TEST(AppPerfis, AtualEAnteriorNaFormaDeTexto) {
    AppDoTeste t;
    App& a = t.app;
    a.perfil = a.perfisProntos[5];
    a.salvarConfiguracao();
    nucleo::Chaves esperado;
    nucleo::escreverPerfil(a.perfisProntos[5], esperado);
    EXPECT_EQ(t.ler("atual.txt"), nucleo::escreverChaves(esperado));
    // The file of the previous profile is created only when there is one.
    EXPECT_FALSE(std::filesystem::exists(t.dados() / "anterior.txt"));

    a.perfilAoVivo = a.perfisProntos[7];
    a.perfilAnterior = a.perfisProntos[9];
    a.temPerfilAnterior = true;
    // With a capture open, app.perfil belongs to the file being viewed, so the one to save is
    // perfilAoVivo.
    a.historicoDoArquivo = std::make_unique<nucleo::Historico>(12);
    // In fast mode the window to keep is janelaNormal, not the one in the profile, so 0.2 is what
    // the second App must read.
    a.modoRapido = true;
    a.janelaNormal = 0.2;
    a.salvarConfiguracao();

    // Copying the folder gives the second App the same files without letting the two share one.
    AppDoTeste outra;
    std::filesystem::copy(t.dados(), outra.dados(), std::filesystem::copy_options::recursive);
    outra.app.carregarConfiguracao();
    nucleo::Perfil aoVivo = a.perfisProntos[7];
    aoVivo.janela_s = 0.2;
    EXPECT_EQ(outra.app.perfil, aoVivo);
    EXPECT_TRUE(outra.app.temPerfilAnterior);
    EXPECT_EQ(outra.app.perfilAnterior, a.perfisProntos[9]);
}

// A file without the profile key is refused whole: the 2 s window isn't applied, and an empty
// anterior.txt doesn't count as a previous profile.
TEST(AppPerfis, ArquivoSemChavePerfilNaoLe) {
    AppDoTeste t;
    const nucleo::Perfil antes = t.app.perfil;
    t.gravar("atual.txt", "janela_s=2\n");
    t.gravar("anterior.txt", "");
    t.app.carregarConfiguracao();
    EXPECT_EQ(t.app.perfil, antes);
    EXPECT_FALSE(t.app.temPerfilAnterior);
}

// A changed built-in profile is found by its name and takes the place of the original in the list,
// but keeps the category of the original, not the one in the file.
TEST(AppPerfis, ProntosMudadosGuardamACategoria) {
    AppDoTeste t;
    App& a = t.app;
    nucleo::Perfil mudado = a.perfisProntos[3];
    mudado.categoria = "Outra";
    mudado.janela_s = 0.75;
    // An invalid value in the file, which must come back as zero or more in each channel.
    for (nucleo::CanalPerfil& c : mudado.canais) c.demo = -1;
    std::string erro;
    ASSERT_TRUE(tela::salvarArquivoPerfil(t.dados() / "prontos" / "x.txt", mudado, erro));
    // The name matches no built-in profile, so y.txt and z.TXT must change nothing, neither in the
    // built-in list nor in the user's.
    nucleo::Perfil semPronto = mudado;
    semPronto.nome = "Nenhum pronto tem este nome";
    ASSERT_TRUE(tela::salvarArquivoPerfil(t.dados() / "prontos" / "y.txt", semPronto, erro));
    ASSERT_TRUE(tela::salvarArquivoPerfil(t.dados() / "prontos" / "z.TXT", semPronto, erro));
    // Copied before the load replaces entry 3, to supply its category and to prove that the others
    // didn't move.
    const std::vector<nucleo::Perfil> antes = a.perfisProntos;

    a.carregarConfiguracao();
    nucleo::Perfil esperado = mudado;
    esperado.categoria = antes[3].categoria;
    // The load passes the profile through the channel remapping even with no channel marked as
    // defective, so the expected one has to pass through it too.
    esperado = nucleo::perfilRemapeado(esperado, nucleo::mapaSemDefeito(esperado, 0));
    EXPECT_EQ(a.perfisProntos[3], esperado);
    for (const nucleo::CanalPerfil& c : a.perfisProntos[3].canais) EXPECT_GE(c.demo, 0);
    for (std::size_t i = 0; i < antes.size(); ++i) {
        if (i != 3) {
            EXPECT_EQ(a.perfisProntos[i], antes[i]);
        }
    }
    EXPECT_TRUE(a.perfisDoUsuario.empty());
}

// Everything but the name and the window stays at the default; the window serves as a mark to tell
// which copy was read.
nucleo::Perfil perfilDoUsuario(const std::string& nome, double janela) {
    nucleo::Perfil p;
    p.nome = nome;
    p.janela_s = janela;
    return p;
}

// The three names become the same file name, Bico-1, once the characters not allowed are replaced.
// A number is added to the later ones, up to Bico-1_3.txt, and the true name returns from inside
// each file.
TEST(AppPerfis, NomesSegurosIguaisNaoSeSobrescrevem) {
    AppDoTeste t;
    t.app.perfisDoUsuario = {perfilDoUsuario("Bico/1", 0.1), perfilDoUsuario("Bico:1", 0.2),
                             perfilDoUsuario("Bico?1", 0.3)};
    t.app.salvarConfiguracao();
    EXPECT_TRUE(t.app.textoMensagem.empty());

    AppDoTeste outra;
    std::filesystem::copy(t.dados(), outra.dados(), std::filesystem::copy_options::recursive);
    outra.app.carregarConfiguracao();
    ASSERT_EQ(outra.app.perfisDoUsuario.size(), 3u);
    EXPECT_EQ(outra.app.perfisDoUsuario[0].nome, "Bico/1");
    EXPECT_EQ(outra.app.perfisDoUsuario[1].nome, "Bico:1");
    EXPECT_EQ(outra.app.perfisDoUsuario[2].nome, "Bico?1");
    EXPECT_DOUBLE_EQ(outra.app.perfisDoUsuario[1].janela_s, 0.2);
    EXPECT_TRUE(std::filesystem::exists(t.dados() / "perfis" / "Bico-1_3.txt"));
}

// A loaded profile remembers its file, whatever that is called. With two files for one name a
// single profile is loaded, with the 0.4 of "copia antiga.txt".
TEST(AppPerfis, CadaPerfilVoltaAoSeuArquivoEDuplicadosSaem) {
    AppDoTeste t;
    std::string erro;
    const auto pasta = t.dados() / "perfis";
    ASSERT_TRUE(tela::salvarArquivoPerfil(pasta / "copia antiga.txt", perfilDoUsuario("Sensor MAP", 0.4), erro));
    ASSERT_TRUE(tela::salvarArquivoPerfil(pasta / "outra copia.txt", perfilDoUsuario("Sensor MAP", 0.9), erro));
    // It has no profile key, so it isn't loaded, and the save must leave its bytes alone.
    t.gravar("perfis/quebrado.txt", "janela_s=1\n");
    t.app.carregarConfiguracao();
    ASSERT_EQ(t.app.perfisDoUsuario.size(), 1u);
    EXPECT_DOUBLE_EQ(t.app.perfisDoUsuario[0].janela_s, 0.4);

    t.app.perfisDoUsuario[0].janela_s = 0.5;
    t.app.salvarConfiguracao();
    // Sensor_MAP.txt is the name a new profile would get. Creating it would leave two files for
    // the same profile.
    EXPECT_FALSE(std::filesystem::exists(pasta / "Sensor_MAP.txt"));
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(pasta / "copia antiga.txt", lido));
    EXPECT_DOUBLE_EQ(lido.janela_s, 0.5);
    EXPECT_EQ(t.ler("perfis/quebrado.txt"), "janela_s=1\n");
}

// Bico.txt is taken by another profile, so the name alone doesn't decide: the save looks at who is
// inside. It goes on to Bico_2.txt, finds "Bico" there and overwrites it, instead of moving on to
// Bico_3.txt.
TEST(AppPerfis, NovoPerfilUsaOArquivoQueJaEDele) {
    AppDoTeste t;
    std::string erro;
    ASSERT_TRUE(tela::salvarArquivoPerfil(t.dados() / "perfis" / "Bico.txt", perfilDoUsuario("Outro", 1), erro));
    ASSERT_TRUE(tela::salvarArquivoPerfil(t.dados() / "perfis" / "Bico_2.txt", perfilDoUsuario("Bico", 1), erro));
    t.app.perfisDoUsuario = {perfilDoUsuario("Bico", 2)};  // lido de outro lugar, sem arquivo lembrado
    t.app.salvarConfiguracao();
    nucleo::Perfil lido;
    ASSERT_TRUE(tela::lerArquivoPerfil(t.dados() / "perfis" / "Bico.txt", lido));
    EXPECT_EQ(lido.nome, "Outro");
    ASSERT_TRUE(tela::lerArquivoPerfil(t.dados() / "perfis" / "Bico_2.txt", lido));
    EXPECT_DOUBLE_EQ(lido.janela_s, 2);
    EXPECT_FALSE(std::filesystem::exists(t.dados() / "perfis" / "Bico_3.txt"));
}

TEST(AppPerfis, FalhaAoGravarAparece) {
    AppDoTeste t;
    // A folder with the file's own name makes the write fail without depending on permissions,
    // which don't hold back an administrator.
    std::filesystem::create_directories(t.dados() / "painel.txt");
    t.app.salvarConfiguracao();
    EXPECT_TRUE(t.app.mensagemDeErro);
    // rfind from position 0 tests only the beginning; the cause after it is left free.
    EXPECT_EQ(t.app.textoMensagem.rfind("As configurações NÃO foram salvas: painel.txt: ", 0), 0u)
        << t.app.textoMensagem;
    // One file that fails must not stop the others from being saved.
    EXPECT_TRUE(std::filesystem::exists(t.dados() / "atual.txt"));
}

// Na saída, o que está no lugar do temporário do painel.txt não prende o programa nem leva a
// gravação a outro arquivo. Uma falha vai ao registro de eventos e a quem a entrada pôs para
// avisar (a saída de erros e a caixa), com a causa; o painel.txt antigo fica byte a byte.
TEST(AppPerfis, GravacaoNaSaidaComTemporarioNoCaminho) {
    const struct {
        const char* caso;
        // Puts the obstacle at the temporary's path. It returns void because the ASSERT macros
        // need that; a failed one leaves only this function, and the test goes on.
        std::function<void(const std::filesystem::path& temporario, const std::filesystem::path& vitima)> noLugar;
        const char* falha;  // vazio: grava
    } casos[] = {
        {"FIFO", [](const auto& t, const auto&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
         "As configurações NÃO foram salvas: painel.txt: não foi possível gravar o arquivo (painel.txt.tmp: é um "
         "arquivo especial)"},
        {"pasta", [](const auto& t, const auto&) { std::filesystem::create_directories(t / "dentro"); },
         "As configurações NÃO foram salvas: painel.txt: não foi possível gravar o arquivo (painel.txt.tmp: é uma "
         "pasta)"},
        {"atalho para outro arquivo", [](const auto& t, const auto& v) { std::filesystem::create_symlink(v, t); }, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PastaDoApp pasta;
        tela::OpcoesDeInicio o = pasta.opcoes();
        // With this on, the end of the App saves by itself; no call to salvarConfiguracao appears
        // in the test.
        o.persistir = true;
        const std::filesystem::path painel = o.pastaDeDados / "painel.txt";
        const std::filesystem::path vitima = pasta.raiz / "vitima.txt";
        PastaDoApp::gravar(painel, "menu_telas=1\n");
        PastaDoApp::gravar(vitima, "dados do usuário");
        // Declared outside the block below because the lambda holds a reference to it and is
        // called while the App is being destroyed.
        std::vector<std::string> avisos;
        {
            App app(o, {nullptr, nullptr});
            app.avisarAoSair = [&avisos](const std::string& texto) { avisos.push_back(texto); };
            app.menu_telas = false;  // muda o painel.txt
            // Placed after the App is built, so that the obstacle is met by the save at the
            // closing brace.
            c.noLugar(std::filesystem::path(painel.string() + ".tmp"), vitima);
        }
        EXPECT_EQ(PastaDoApp::ler(vitima), "dados do usuário");
        // symlink_status doesn't follow links: if the link itself had been renamed over
        // painel.txt, its type would show here.
        EXPECT_EQ(std::filesystem::symlink_status(painel).type(), std::filesystem::file_type::regular);
        const std::string registro = PastaDoApp::ler(o.pastaDeDados / "eventos.log");
        if (*c.falha == '\0') {
            EXPECT_TRUE(avisos.empty());
            EXPECT_NE(PastaDoApp::ler(painel).find("menu_telas=0\n"), std::string::npos);
            EXPECT_EQ(registro, "");
            continue;
        }
        // Exactly one warning, with the full text: a repeated one would fail too.
        EXPECT_EQ(avisos, std::vector<std::string>{c.falha});
        EXPECT_EQ(PastaDoApp::ler(painel), "menu_telas=1\n");
        // Only the end of the log is compared, with its two spaces before the text and its CRLF;
        // what opens the line is not checked.
        EXPECT_TRUE(registro.ends_with("  " + std::string(c.falha) + "\r\n")) << registro;
    }
}

// "--dados" que é um arquivo comum: nada pode ser gravado, e a falha diz por quê.
TEST(AppPerfis, PastaDeDadosQueEUmArquivo) {
    PastaDoApp pasta;
    tela::OpcoesDeInicio o = pasta.opcoes();
    o.persistir = true;
    o.pastaDeDados = pasta.raiz / "dados.txt";
    PastaDoApp::gravar(o.pastaDeDados, "não é uma pasta");
    std::vector<std::string> avisos;
    {
        // Opens and closes with nothing changed, and the save at the end still tries to write.
        App app(o, {nullptr, nullptr});
        app.avisarAoSair = [&avisos](const std::string& texto) { avisos.push_back(texto); };
    }
    // One warning for the whole save, naming atual.txt, though no other file could be written
    // either.
    EXPECT_EQ(avisos, std::vector<std::string>{"As configurações NÃO foram salvas: atual.txt: não foi possível gravar o "
                                               "arquivo (parte do caminho não é uma pasta)"});
    // The ordinary file must not be removed to make room for the folder.
    EXPECT_EQ(PastaDoApp::ler(o.pastaDeDados), "não é uma pasta");
}

// The path is asked of a function that takes no App, so it lives outside any one of them and is
// set by the load. An empty table file is enough for its path to be adopted.
TEST(AppPerfis, TabelasDaPontaLidasDaPastaDeDados) {
    AppDoTeste t;
    t.gravar("transdutores.txt", "");
    t.app.carregarConfiguracao();
    EXPECT_EQ(tela::arquivoTransdutores(), t.dados() / "transdutores.txt");
}

}  // namespace
