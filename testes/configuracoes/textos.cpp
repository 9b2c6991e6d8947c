// O markdown reduzido das dicas e das novidades, as 19 dicas, as dicas de cada perfil, as
// versões das novidades e o manual que as dicas abrem.
#include "configuracoes/textos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "nucleo/fabricante_do_programa.h"
#include "testes/caminhos_dos_testes.h"

namespace {

// Cada seção como "título|tipo:texto|tipo:texto...".
std::vector<std::string> resumo(const std::vector<tela::Secao>& secoes) {
    std::vector<std::string> r;
    for (const tela::Secao& s : secoes) {
        // The version and an "=" come before the title, so the comparison also covers how the
        // version is taken: it is the first word of the title, as in "1.25.1=1.25.1 (19/12/2026)".
        std::string t = s.versao + "=" + s.titulo;
        // The type is written as a number: 0 for a paragraph, 1 for a "### " subtitle and 2 for a
        // "- " item.
        for (const tela::ItemDeTexto& i : s.itens) t += "|" + std::to_string(i.tipo) + ":" + i.texto;
        r.push_back(t);
    }
    return r;
}

// A marker counts only at the start of the line and with its space: " - recuado", "-sem espaço"
// and "##sem espaço" stay paragraphs, with their text untouched. Lines before the first "## " are
// dropped, as are blank lines and "# " titles, even in the middle of a section. A carriage return
// at the end of a line is removed.
TEST(Dialeto, TabelaDasLinhas) {
    struct Caso {
        const char* texto;
        std::vector<std::string> secoes;
    };
    // A comment opens only when "<!--" starts the line, and it hides everything up to the line
    // with "-->", including a "## " title and whatever follows "-->" on that line. Without an end
    // it hides the rest of the text, which is why the case with "## b" yields section "a" alone,
    // with no items.
    const Caso casos[] = {
        {"# Título\nantes da seção\n## 1.25.1 (19/12/2026)\r\n### Sub\r\n- item\nparágrafo\n\n",
         {"1.25.1=1.25.1 (19/12/2026)|1:Sub|2:item|0:parágrafo"}},
        {"## a\n<!-- uma linha -->\nfica\n<!--\nvárias\n## escondida\n-->depois\nfica também\n",
         {"a=a|0:fica|0:fica também"}},
        {"## a\n - recuado\n#### quatro\n## b\n# título no meio\n##sem espaço\n",
         {"a=a|0: - recuado|0:#### quatro", "b=b|0:##sem espaço"}},
        {"## semespaco\nlinha 1\nlinha 2\n", {"semespaco=semespaco|0:linha 1|0:linha 2"}},
        {"## a\n<!-- sem fim\n## b\ntexto\n", {"a=a"}},
        {"## a\n  <!-- recuado é texto -->\n-sem espaço\n###sem espaço\n",
         {"a=a|0:  <!-- recuado é texto -->|0:-sem espaço|0:###sem espaço"}},
        {"", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(resumo(tela::lerSecoes(c.texto)), c.secoes) << c.texto;
}

// The "perfis:" and "manual:" lines are taken out of the body and become fields of the tip. The
// profile list is split at the commas, trimmed and put in lower case, and empty pieces are
// dropped: "  Bico , ,BOMBA,Ação " gives three names.
TEST(Dialeto, PerfisEManualDaDica) {
    const std::vector<tela::Dica> d = tela::dicasDoTexto(
        "## Uma\nperfis:  Bico , ,BOMBA,Ação \nmanual:  terra\nmanual: seguranca\ntexto\n- item\n"
        "## Duas\nperfis:\nmanual:\n- perfis: num item fica\nperfis sem dois pontos fica\n");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].perfis, (std::vector<std::string>{"bico", "bomba", "ação"}));
    EXPECT_EQ(d[0].manual, "seguranca");  // o último vale
    ASSERT_EQ(d[0].itens.size(), 2u);
    EXPECT_EQ(d[0].itens[0].texto, "texto");
    // A marker with nothing after it leaves its field empty and still does not become a paragraph.
    EXPECT_TRUE(d[1].perfis.empty());
    EXPECT_TRUE(d[1].manual.empty());
    ASSERT_EQ(d[1].itens.size(), 2u);
    // Only a line that begins with "perfis:" is a marker. After "- " it is item text, and without
    // the colon it is a paragraph.
    EXPECT_EQ(d[1].itens[0].texto, "perfis: num item fica");
}

// The order of this table is part of what is checked, since dicasPara answers with positions in
// this same list. A tip put in the middle shifts the positions expected by the next test and the
// index 12 used below.
TEST(Dicas, AsDezenoveDoPrograma) {
    struct Linha {
        const char* titulo;
        std::vector<std::string> perfis;
        const char* manual;
    };
    const Linha tabela[] = {
        {"Uma garra só", {}, "terra"},
        {"Nunca a ponta na bobina conectada", {"bobina", "bico + bobina"}, "seguranca"},
        {"Atenuador nos sinais fortes", {"atenuador", "cdi", "diesel", "primário"}, "seguranca"},
        {"x1 ou x10: confira a chave da ponta", {}, "primeira"},
        {"Confira a ponta no começo do dia", {"saída de calibração"}, "conferir"},
        {"Onda que passa da tela", {}, "corrigir"},
        {"Onda \"correndo\" na tela", {}, "disparo"},
        {"Pegar um pulso defeituoso que aparece de vez em quando", {}, "disparo"},
        {"Filtro de ruído", {}, "filtro"},
        {"O terra também se mede com a ponta", {"perda em fio", "bateria", "carga"}, "terra"},
        {"Notebook na bateria", {}, "seguranca"},
        {"Veículo firme e gasolina longe", {"bico", "bobina", "bomba", "compressão"}, "seguranca"},
        {"Linha reta em 0 V", {"bico", "bomba"}, "problemas"},
        {"Sensor de dois fios", {"dois fios"}, "doisfios"},
        {"Roda fônica e graus", {"virabrequim"}, "roda"},
        {"Congelar, rever e salvar", {}, "primeira"},
        {"Sinal num canal sem nada ligado", {}, "problemas"},
        {"Híbrido ou elétrico: só 12 V", {"dc-dc", "resolver", "híbrido"}, "seguranca"},
        {"Mais espaço para as ondas", {}, "tela"},
    };
    const std::vector<tela::Dica>& d = tela::dicas();
    // Stops the test when the counts differ, because the loop indexes the table with positions of
    // d.
    ASSERT_EQ(d.size(), std::size(tabela));
    for (std::size_t i = 0; i < d.size(); ++i) {
        EXPECT_EQ(d[i].titulo, tabela[i].titulo) << i;
        EXPECT_EQ(d[i].perfis, tabela[i].perfis) << i;
        EXPECT_EQ(d[i].manual, tabela[i].manual) << i;
        EXPECT_GE(d[i].itens.size(), 2u) << d[i].titulo;  // cada dica tem corpo
    }
    // Position 12 is "Linha reta em 0 V". Its first paragraph is compared in full, so the "**"
    // marks must reach the drawing code unchanged.
    ASSERT_FALSE(d[12].itens.empty());
    EXPECT_EQ(d[12].itens[0].texto, "Confira o contato da ponta, a garra no negativo e a chave do veículo. O comando "
                                    "pode aparecer **só na partida**.");
}

// A tip applies when one of its "perfis" pieces appears inside the profile name, upper or lower
// case alike. "Primário da bobina (atenuador x200)" finds "bobina" in tips 1 and 11, and both
// "atenuador" and "primário" in tip 2, which still appears once. The positions start at 0 and come
// in ascending order.
TEST(Dicas, AsDeCadaPerfilPorPedacoDoNome) {
    struct Caso {
        const char* perfil;
        std::vector<int> posicoes;
    };
    // Titles are not searched: "Bateria na partida" gets tip 9, which lists "bateria", and not tip
    // 10, "Notebook na bateria", which lists no profile. Tips without profiles stay out of a named
    // profile, so "Uso geral" gets none.
    const Caso casos[] = {
        {"Bobina tipo A (12 V para 0 V)", {1, 11}},
        {"BOBINA de ignição", {1, 11}},
        {"Bico injetor", {11, 12}},
        {"Bico + bobina (tipo A)", {1, 11, 12}},
        {"Primário da bobina (atenuador x200)", {1, 2, 11}},
        {"Bomba, no fusível (carro)", {11, 12}},
        {"Sensor de rotação, dois fios", {13}},
        {"Virabrequim", {14}},
        {"Conversor DC-DC (12 V)", {17}},
        {"Bateria na partida", {9}},
        {"Saída de calibração (ponta x1)", {4}},
        {"Uso geral", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(tela::dicasPara(c.perfil), c.posicoes) << c.perfil;
    // An empty name is the exception: it returns all the tips, including those without profiles.
    EXPECT_EQ(tela::dicasPara("").size(), 19u);
}

// The table runs from the newest version to the oldest, and the fixed indexes further down (9, 3
// and 4) rely on that order. A new version at the top moves all of them by one.
TEST(Novidades, VersoesDatasESubtitulos) {
    struct Linha {
        const char* titulo;
        std::vector<std::string> subtitulos;
    };
    const Linha tabela[] = {
        {"1.25.1 (19/12/2026)", {"Manual e teste do motor de partida"}},
        {"1.25.0 (19/12/2026)", {"Teste do motor de partida com o sensor de virabrequim"}},
        {"1.24.0 (19/12/2026)", {"Teste do motor de partida"}},
        {"1.23.0 (19/12/2026)", {"Relatório"}},
        {"1.22.0 (19/12/2026)", {"Dicas de medição", "Barra de status", "Ficha do veículo", "Contato"}},
        {"1.21.0 (19/12/2026)", {"Atualização pela internet", "Novidades e boas-vindas"}},
        {"1.20.0 (19/12/2026)", {"Painel da direita recolhível", "Canal com defeito na gravação"}},
        {"1.19.0 (19/12/2026)", {"Tema claro no programa inteiro", "Mini cards", "Textos"}},
        {"1.18.0 (19/12/2026)", {"Mini cards dos canais", "Menu de telas e tempo"}},
        {"1.17.0 (18/12/2026)", {"Filtro nos perfis"}},
        {"1.16.0 (16/12/2026)", {"Cores"}},
        {"1.15.0 (15/12/2026)", {"Motor", "Gráficos"}},
    };
    const std::vector<tela::Secao>& n = tela::novidades();
    ASSERT_EQ(n.size(), std::size(tabela));
    for (std::size_t i = 0; i < n.size(); ++i) {
        EXPECT_EQ(n[i].titulo, tabela[i].titulo);
        std::vector<std::string> subtitulos;
        std::size_t itens = 0;
        for (const tela::ItemDeTexto& item : n[i].itens) {
            if (item.tipo == 1) subtitulos.push_back(item.texto);
            // The comparison adds 1 for each "- " item, while paragraphs and subtitles add 0.
            itens += item.tipo == 2;
            // The placeholder must already have been replaced by the contact when the sections are
            // handed out.
            EXPECT_EQ(item.texto.find("{contato}"), std::string::npos) << n[i].titulo;
        }
        EXPECT_EQ(subtitulos, tabela[i].subtitulos);
        // This compares totals for the version, not the items under each subtitle.
        EXPECT_GE(itens, subtitulos.size()) << n[i].titulo;  // cada subtítulo com itens
    }
    // Position 9 is 1.17.0. Its three entries are the subtitle and two items, so the texts
    // compared are at 1 and 2.
    const std::vector<tela::ItemDeTexto>& filtro = n[9].itens;
    ASSERT_EQ(filtro.size(), 3u);
    EXPECT_EQ(filtro[1].texto, "O filtro de cada canal agora fica guardado no perfil: coluna **Filtro** em "
                               "Configurações > Perfis.");
    EXPECT_EQ(filtro[2].texto, "A janela de escolha do perfil também mostra o filtro, para mudar antes de aplicar.");
    const std::string contato(nucleo::kContatoDoFabricante);
    // Positions 3 and 4 are 1.23.0 and 1.22.0, whose texts must show the manufacturer's contact.
    for (const std::size_t i : {3u, 4u}) {
        bool temContato = false;
        for (const tela::ItemDeTexto& item : n[i].itens) temContato |= item.texto.find(contato) != std::string::npos;
        EXPECT_TRUE(temContato) << n[i].titulo;
    }
}

// Binary mode keeps the bytes as they are, which both the comparison of the two manuals and the
// search with "\n" need. A file that does not open gives an empty string.
std::string lerArquivo(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// O manual junto do programa tem uma seção por "manual:" das dicas e a dos sinais de
// referência, e não busca nada fora do arquivo.
TEST(Manual, SecoesDasDicasSemNadaDeFora) {
    const std::string fonte = lerArquivo(std::filesystem::path(ONDARIS_FONTE) / "manual" / "index.html");
    // Without this check two files that failed to open would compare as equal.
    ASSERT_FALSE(fonte.empty());
    // The copy beside the program must match the source byte for byte, so a stale copy fails here.
    EXPECT_EQ(lerArquivo(std::filesystem::path(ONDARIS_BIN) / "manual" / "index.html"), fonte);
    // The value of "manual:" is the id of a section, so renaming an id in the page requires
    // changing the tips that use it.
    for (const tela::Dica& d : tela::dicas())
        EXPECT_NE(fonte.find("<section id=\"" + d.manual + "\">"), std::string::npos) << d.manual;
    EXPECT_NE(fonte.find("<section id=\"sinais\">\n  <h2>Sinais de referência</h2>"), std::string::npos);
    // The search covers the whole page, visible text included, so even an address written out for
    // reading fails. "https:" needs its own entry because it does not contain "http:".
    for (const char* fora : {"http:", "https:", "<script", "<link", "<img", "@import", "url("})
        EXPECT_EQ(fonte.find(fora), std::string::npos) << fora;
}

}  // namespace
