/*
 * Checks the HTML report of a vehicle, from the text helpers it relies on, escaping and base64, up
 * to whole sections. Most tests fill a temporary folder, describe its files as
 * nucleo::ArquivoSalvo entries and pass them through relatorio, which calls tela::montarRelatorio
 * with a fixed date. The returned document is then searched for exact fragments, so the order and
 * line breaks of the markup are part of what is checked. Data reaches a section from two places,
 * the entry with its annotation and the file at its path, and several tests set the two apart to
 * show which one decides.
 */
#include "veiculos/relatorio.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <limits>

#include "guia/catalogo_guias.h"
#include "nucleo/captura.h"
#include "nucleo/fabricante_do_programa.h"
#include "testes/nucleo/captura_pasta.h"
#include "testes/veiculos/captura_do_relatorio.h"
#include "veiculos/escapar_html.h"

namespace {

// Holds the four characters that get escaped plus an apostrophe, which must come through
// unchanged. Reused as name, title, note and result to show that each of those fields is escaped.
constexpr const char* kHostil = "<b>&\"x\"'";
constexpr const char* kHostilEscapado = "&lt;b&gt;&amp;&quot;x&quot;'";

// Nothing here touches the disk, so an entry may point to a file that does not exist. An empty
// chave stands for an entry without a date.
nucleo::ArquivoSalvo entrada(const std::filesystem::path& caminho, std::string titulo, std::string chave = {}) {
    nucleo::ArquivoSalvo a;
    a.caminho = caminho;
    a.titulo = std::move(titulo);
    a.chave = std::move(chave);
    return a;
}

// Uma captura gravada na pasta, pronta para virar entrada.
nucleo::ArquivoSalvo captura(const PastaDeTeste& pasta, const std::string& nome, const nucleo::Captura& c) {
    std::string erro;
    // ASSERT macros work only in functions that return void, so a failed save is recorded here and
    // the entry is returned all the same.
    EXPECT_TRUE(nucleo::salvarCaptura(c, pasta / nome, erro)) << erro;
    return entrada(pasta / nome, nome);
}

nucleo::Veiculo veiculo(std::string nome) {
    nucleo::Veiculo v;
    v.nome = std::move(nome);
    return v;
}

// The date is fixed so that the document depends only on the vehicle, the entries and their files.
std::string relatorio(std::vector<nucleo::ArquivoSalvo> entradas, const nucleo::Veiculo& v = veiculo("CG")) {
    return tela::montarRelatorio(v, std::move(entradas), "28/12/2026 11:57");
}

// O texto entre a primeira ocorrência de `de` e a seguinte de `ate`.
std::string entre(const std::string& texto, const std::string& de, const std::string& ate) {
    // If de is missing the result is empty; if only ate is missing it runs to the end of the text.
    // The search for ate starts after de, so the two may share characters.
    const std::size_t a = texto.find(de);
    if (a == std::string::npos) return {};
    const std::size_t b = texto.find(ate, a + de.size());
    return texto.substr(a + de.size(), b == std::string::npos ? std::string::npos : b - a - de.size());
}

TEST(EscaparHtml, QuatroEntidadesEORestoIgual) {
    struct Caso {
        const char* texto;
        const char* escapado;
    };
    // Text that already looks like an entity is escaped again, as the last case shows. So escaping
    // must happen exactly once on the way to the document.
    for (const Caso c : {Caso{"", ""}, Caso{kHostil, kHostilEscapado}, Caso{"a&&b", "a&amp;&amp;b"},
                         Caso{"Ação ° µs 'x'", "Ação ° µs 'x'"}, Caso{"&amp;", "&amp;amp;"}}) {
        EXPECT_EQ(tela::escaparHtml(c.texto), c.escapado) << c.texto;
    }
}

TEST(EmBase64, VetoresDaRfcEBytesAltos) {
    struct Caso {
        std::string bytes;
        const char* texto;
    };
    // One to six bytes cover the three endings: two padding signs, one, or none. The last case
    // needs its explicit length because of the zero byte in the middle. Its 24 bits split into 63,
    // 48, 3 and 62, that is /wD+, which covers the two symbols of the alphabet and bytes above
    // 127.
    for (const Caso& c : {Caso{"", ""}, Caso{"f", "Zg=="}, Caso{"fo", "Zm8="}, Caso{"foo", "Zm9v"},
                          Caso{"foob", "Zm9vYg=="}, Caso{"fooba", "Zm9vYmE="}, Caso{"foobar", "Zm9vYmFy"},
                          Caso{std::string("\xff\x00\xfe", 3), "/wD+"}}) {
        EXPECT_EQ(tela::emBase64(c.bytes), c.texto) << c.bytes;
    }
}

TEST(Relatorio, DocumentoSemNadaDeForaComAFichaEscapada) {
    nucleo::Veiculo v = veiculo(kHostil);
    // The spaces around the brand are trimmed, and with no model set the row joins what is left
    // with a single space: Honda 2019. The line break in the defect is kept as it is. Fields left
    // empty give no row, so the table below has just three.
    v.marca = "  Honda\t";
    v.ano = "2019";
    v.defeito = "falha\nna partida";
    const std::string html = relatorio({}, v);
    // rfind with position 0 matches only at the start, so nothing, not even a byte order mark, may
    // come before the doctype.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\">", 0), 0u);
    EXPECT_NE(html.find(std::string("<title>Relatório ") + kHostilEscapado + "</title>\n"), std::string::npos);
    EXPECT_NE(html.find("@page{size:A4;margin:14mm}\n"), std::string::npos);
    // The document must open without a network and without neighbouring files, so no external
    // address, linked sheet, script or CSS url may appear. Carriage returns and byte order marks
    // are excluded as well.
    for (const char* fora : {"http:", "https:", "<link", "<script", "url(", "\r", "\xEF\xBB\xBF"})
        EXPECT_EQ(html.find(fora), std::string::npos) << fora;
    // Ties the number of style lines to 19; adding or removing a line of CSS means changing it
    // here.
    EXPECT_EQ(contar(entre(html, "<style>\n", "</style>"), "\n"), 19u);
    EXPECT_EQ(entre(html, "<table class=\"ficha\">\n", "</table>"),
              std::string("<tr><th>Veículo</th><td class=\"texto\">") + kHostilEscapado +
                  "</td></tr>\n<tr><th>Modelo</th><td class=\"texto\">Honda 2019</td></tr>\n"
                  "<tr><th>Defeito relatado</th><td class=\"texto\">falha\nna partida</td></tr>\n");
    const std::string contato(nucleo::kContatoDoFabricante);
    EXPECT_NE(html.find("<a href=\"mailto:" + contato + "\">" + contato + "</a>"), std::string::npos);
    const std::string fim = "não substituem a inspeção das peças. Feito com Ondaris · " + contato + "</footer>\n</body></html>\n";
    EXPECT_EQ(html.substr(html.size() - fim.size()), fim);
    EXPECT_EQ(html.find("class=\"sim\""), std::string::npos);
}

TEST(Relatorio, SecoesDaMaisAntigaParaAMaisNovaSemDataPrimeiro) {
    PastaDeTeste pasta;
    // The key begins with the year, so comparing it as text also orders by time, and an empty key
    // comes before the others. B and C share a key and X and Y have none: both pairs must keep the
    // order in which they came, which calls for a stable sort.
    const std::vector<nucleo::ArquivoSalvo> entradas = {
        entrada(pasta / "b.png", "B", "2026-01-02_10-00-00"), entrada(pasta / "x.png", "X"),
        entrada(pasta / "a.png", "A", "2025-12-31_23-59-59"), entrada(pasta / "y.png", "Y"),
        entrada(pasta / "c.png", "C", "2026-01-02_10-00-00")};
    EXPECT_EQ(achados(relatorio(entradas), "<h2>([^<]*)</h2>"),
              (std::vector<std::string>{"X", "Y", "A", "B", "C"}));
}

TEST(Relatorio, LinhaDeResumoComKmEMomento) {
    struct Caso {
        const char* data;
        const char* km;
        int momento;
        const char* resumo;
    };
    PastaDeTeste pasta;
    // Empty parts disappear together with their separator. The unit is added to a bare 120 and to
    // an odd text such as <1>, but 120 km and 120K stay as typed. Momento 1 and 2 have a text; 0
    // and 3 add nothing.
    for (const Caso c : {Caso{"01/02/2026 10:00", "120", 1, "01/02/2026 10:00  |  120 km  |  Antes do reparo"},
                         Caso{"", "120 km", 0, "120 km"}, Caso{"", "120K", 2, "120K  |  Depois do reparo"},
                         Caso{"01/02/2026 10:00", "", 2, "01/02/2026 10:00  |  Depois do reparo"},
                         Caso{"", "", 2, "Depois do reparo"}, Caso{"d", "<1>", 3, "d  |  &lt;1&gt; km"}}) {
        nucleo::ArquivoSalvo a = entrada(pasta / "a.png", "A");
        a.data = c.data;
        a.anotacao.km = c.km;
        a.anotacao.momento = c.momento;
        EXPECT_EQ(entre(relatorio({a}), "</h2>\n<p class=\"mudo\">", "</p>"), c.resumo) << c.km;
    }
}

TEST(Relatorio, ImagemEmbutidaOuParagrafoDeFalha) {
    PastaDeTeste pasta;
    // Eight bytes of PNG signature are enough, since the report embeds the content without
    // decoding it.
    pasta.criar("tela.png", std::string("\x89PNG\r\n\x1a\n", 8));
    pasta.criar("vazia.png", "");
    std::filesystem::create_directories(pasta / "pasta.png");
    ASSERT_EQ(::mkfifo((pasta / "fifo.png").c_str(), 0600), 0);  // ler dele prenderia a tarefa
    // Same trap for the reader of signals, which takes another path than the images because of the
    // extension.
    ASSERT_EQ(::mkfifo((pasta / "fifo.vtl").c_str(), 0600), 0);
    nucleo::ArquivoSalvo a = entrada(pasta / "tela.png", kHostil);
    a.anotacao.anotacao = std::string("obs ") + kHostil;
    const std::string html = relatorio({a, entrada(pasta / "vazia.png", "V"), entrada(pasta / "sumiu.png", "S"),
                                        entrada(pasta / "pasta.png", "P"), entrada(pasta / "fifo.png", "F"),
                                        entrada(pasta / "fifo.vtl", "G")});
    EXPECT_NE(html.find(std::string("<h2>") + kHostilEscapado + "</h2>"), std::string::npos);
    EXPECT_NE(html.find("</p>\n<img alt=\"Imagem da tela\" src=\"data:image/png;base64,iVBORw0KGgo=\">\n</div>\n"
                        "<h3>Anotação</h3>\n<p class=\"texto\">obs " +
                        std::string(kHostilEscapado) + "</p>\n</section>\n"),
              std::string::npos);
    // Four images fail, each for its own reason: empty, absent, a folder and a pipe. A failure
    // costs only that one paragraph and the other sections are still written.
    EXPECT_EQ(contar(html, "<p class=\"ruim\">Não foi possível abrir a imagem.</p>\n</div>\n"), 4u);
    EXPECT_EQ(contar(html, "<p class=\"ruim\">Não foi possível abrir o sinal: "), 1u);
}

TEST(Relatorio, CapturaComOndasMedicoesEMarcas) {
    PastaDeTeste pasta;
    nucleo::Captura c = CapturaDeTeste::feita(2, 1000, 0.5, 1000.0, 500);
    c.perfil.canais[1].nome = kHostil;
    // Each pair is a channel and a kind of measurement. The table groups them by channel, so CH1
    // comes first although it was chosen second; inside CH2 the chosen order stays, and the
    // unknown kind 99 is dropped.
    c.perfil.medicoes = {{1, 1}, {0, 0}, {1, 99}, {1, 2}};
    nucleo::ArquivoSalvo a = captura(pasta, "a.VTL", c);
    // Mark times count from the start of the capture but are shown relative to the trigger, at 500
    // / 1000 = 0.5 s: 0.75 becomes 250 ms and 0.4887 becomes -11.3 ms. The NaN mark is left out,
    // and the next item carries an explicit value of 3 so that its number still matches its place
    // in the list.
    a.anotacao.marcas = {{0.75, "pico"}, {std::numeric_limits<double>::quiet_NaN(), "sem tempo"}, {0.4887, ""}};
    const std::string html = relatorio({a});
    EXPECT_EQ(contar(html, "aria-label=\"Ondas da captura\""), 1u);
    EXPECT_EQ(html.find("Linhas numeradas"), std::string::npos);
    // Dente de serra de 50 a 199 com 0,5 V/div e ponta x10: código 127 é 0 V.
    EXPECT_NE(html.find("<table><tr><th>Canal</th><th>Medições da parte mostrada</th></tr>\n"
                        "<tr><td>CH1 Sinal 1</td><td>Mínimo -12,1 V</td></tr>\n"
                        "<tr><td>CH2 " +
                        std::string(kHostilEscapado) + "</td><td>Máximo 11,3 V; Pico a pico 23,4 V</td></tr>\n</table>\n"),
              std::string::npos);
    EXPECT_NE(html.find("<h3>Marcas</h3>\n<ol>\n<li>250 ms: pico</li>\n<li value=\"3\">-11,3 ms</li>\n</ol>\n"),
              std::string::npos);
}

TEST(Relatorio, SemMedicaoEscolhidaSemTabelaESaturadoAvisa) {
    PastaDeTeste pasta;
    const nucleo::ArquivoSalvo sem = captura(pasta, "sem.vtl", CapturaDeTeste::feita(1, 1000, 1.0));
    EXPECT_EQ(relatorio({sem}).find("<th>Canal</th>"), std::string::npos);
    // Alternates between 10 and 255, the top of an 8-bit sample. The warning must appear even
    // though no measurement was chosen, so a saturated channel brings the table back by itself.
    const auto batendo = [](std::uint64_t i) { return static_cast<std::uint8_t>(i % 2 ? 255 : 10); };
    const nucleo::ArquivoSalvo fora = captura(pasta, "fora.vtl", CapturaDeTeste::feita(1, 1000, 1.0, 1000.0, 0, batendo));
    EXPECT_NE(relatorio({fora}).find("<tr><td>CH1 Sinal 1</td><td>SINAL FORA DA ESCALA</td></tr>"), std::string::npos);
}

TEST(Relatorio, CapturaIlegivelViraParagrafo) {
    PastaDeTeste pasta;
    pasta.criar("ruim.vtl", "VOLTRA1\nlixo");
    nucleo::ArquivoSalvo a = entrada(pasta / "ruim.vtl", "R");
    // The mark has a valid time, but without a capture there is no trigger to relate it to, so the
    // section must end right after the failure paragraph.
    a.anotacao.marcas = {{1.0, "m"}};
    const std::string html = relatorio({a});
    EXPECT_NE(html.find("<div class=\"junto\"><h2>R</h2>\n<p class=\"mudo\"></p>\n"
                        "<p class=\"ruim\">Não foi possível abrir o sinal: "),
              std::string::npos);
    EXPECT_NE(html.find(".</p>\n</div>\n</section>\n"), std::string::npos) << "sem marcas sem a captura";
}

TEST(Relatorio, SimulacaoNaEntradaOuNoArquivoAvisaDuasVezes) {
    PastaDeTeste pasta;
    nucleo::Captura c = CapturaDeTeste::feita(1, 100, 1.0);
    const nucleo::ArquivoSalvo real = captura(pasta, "real.vtl", c);
    c.simulado = true;
    // entrada does not set the flag of the entry, so here the simulation is known only from the
    // saved file. The next entry is the reverse: only its flag says so, as the image was never
    // created.
    const nucleo::ArquivoSalvo doArquivo = captura(pasta, "sim.vtl", c);
    nucleo::ArquivoSalvo peloNome = entrada(pasta / "SIMULACAO_x.png", "x");
    peloNome.simulado = true;
    EXPECT_EQ(relatorio({real}).find("class=\"sim\""), std::string::npos);
    for (const nucleo::ArquivoSalvo& s : {doArquivo, peloNome}) {
        const std::string html = relatorio({real, s});
        EXPECT_EQ(contar(html, "<div class=\"sim\">SIMULAÇÃO: este sinal não é de um veículo.</div>\n"), 1u);
        EXPECT_EQ(contar(html, "<div class=\"sim\">ATENÇÃO: este relatório tem sinais SIMULADOS"), 1u);
        // The general warning has to come before the vehicle table, so that whoever reads only the
        // top of the page sees it. The section of the simulated signal carries its own notice
        // besides.
        EXPECT_LT(html.find("ATENÇÃO:"), html.find("<table class=\"ficha\">"));
    }
}

TEST(Relatorio, VereditoDoTestePelaNotaEPeloConclusivo) {
    struct Caso {
        int nota;
        bool conclusivo;
        const char* inicio;
        const char* titulo;
    };
    // The word and the colour are decided separately. An inconclusive test says so whatever the
    // grade, yet keeps the colour of the grade: grade 3 stays ruim. Grade 0 with a conclusive
    // result falls back to Atenção. The heading of the list depends only on conclusivo.
    for (const Caso c : {Caso{1, false, "<p class=\"res ok\">Não conclusivo: ", "O que conferir, em ordem"},
                         Caso{1, true, "<p class=\"res ok\">Normal: ", "Onde procurar, em ordem"},
                         Caso{2, true, "<p class=\"res alerta\">Atenção: ", "Onde procurar, em ordem"},
                         Caso{3, true, "<p class=\"res ruim\">Problema: ", "Onde procurar, em ordem"},
                         Caso{0, true, "<p class=\"res alerta\">Atenção: ", "Onde procurar, em ordem"},
                         Caso{3, false, "<p class=\"res ruim\">Não conclusivo: ", "O que conferir, em ordem"}}) {
        nucleo::Anotacao n;
        n.teste = "T";
        n.resultadoGuia.nota = c.nota;
        n.resultadoGuia.conclusivo = c.conclusivo;
        n.resultadoGuia.resultado = kHostil;
        n.resultadoGuia.explicacao = "e";
        n.resultadoGuia.procurar = {"a", "<b>"};
        EXPECT_EQ(tela::resultadoDoTeste(n), std::string(c.inicio) + kHostilEscapado + "</p>\n<p>e</p>\n");
        EXPECT_EQ(tela::detalhesDoTeste(n),
                  std::string("<h3>") + c.titulo + "</h3>\n<ol><li>a</li><li>&lt;b&gt;</li></ol>\n");
    }
}

TEST(Relatorio, CapturaDoTesteGuiadoComVereditoDetalhesEMarcas) {
    PastaDeTeste pasta;
    const std::vector<nucleo::Guia>& catalogo = nucleo::catalogoDeGuias();
    const nucleo::Guia& carro = catalogo.back();  // uma variante de carro
    nucleo::Captura c = CapturaDeTeste::feita(1, 2000, 2.0);
    // A measurement is chosen on purpose: when the capture belongs to a guided test the table of
    // the guide takes its place, and the channel table must not appear.
    c.perfil.medicoes = {{0, 0}};
    nucleo::ArquivoSalvo a = captura(pasta, "guia.vtl", c);
    a.anotacao.teste = carro.nome;
    a.anotacao.resultadoGuia.nota = 1;
    a.anotacao.resultadoGuia.conclusivo = true;
    a.anotacao.resultadoGuia.resultado = "Tudo certo";
    // One line for each grade from 0 to 3, to cover the class of the cell: empty, ok, alerta and
    // ruim.
    a.anotacao.resultadoGuia.linhas = {{0, "i0", "m0", "e0"}, {1, "i1", "m1", "e1"}, {2, "i2", "m2", "e2"},
                                       {3, "i3", "<m3>", "e3"}};
    a.anotacao.ciclos = {0.5, 1.0};
    a.anotacao.marcas = {{1.5, "m"}};
    const std::string html = relatorio({a});
    // The name of the test takes the place of the entry title, guia.vtl, as the heading.
    EXPECT_NE(html.find("<h2>" + tela::escaparHtml(carro.nome) + "</h2>"), std::string::npos);
    // The verdict comes before the drawing, while the table of items and the limit come after it
    // and after the marks.
    EXPECT_LT(html.find("<p class=\"res ok\">Normal: Tudo certo</p>"), html.find("<svg viewBox=\"0 0 1000"));
    EXPECT_EQ(html.find("<th>Canal</th>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"mudo\">Linhas numeradas: quando a tela pediu para ligar a chave.</p>\n</div>\n"
                        "<h3>Marcas</h3>\n<ol>\n<li>1,50 s: m</li>\n</ol>\n"
                        "<table><tr><th>Item</th><th>Medido</th><th>Esperado ou nota</th></tr>\n"
                        "<tr><td>i0</td><td class=\"\">m0</td><td>e0</td></tr>\n"
                        "<tr><td>i1</td><td class=\"ok\">m1</td><td>e1</td></tr>\n"
                        "<tr><td>i2</td><td class=\"alerta\">m2</td><td>e2</td></tr>\n"
                        "<tr><td>i3</td><td class=\"ruim\">&lt;m3&gt;</td><td>e3</td></tr>\n</table>\n"
                        "<p class=\"mudo\">Limite do teste: " +
                        tela::escaparHtml(carro.limite) + "</p>\n</section>\n"),
              std::string::npos);

    // The limit is looked up in the catalogue by the exact name, so one extra space is enough to
    // lose it.
    a.anotacao.teste = carro.nome + " ";  // nome diferente: sem limite
    EXPECT_EQ(relatorio({a}).find("Limite do teste"), std::string::npos);
}

TEST(Relatorio, PassosDoTesteDeCargaPelaPrimeiraEntradaDeCarga) {
    PastaDeTeste pasta;
    const std::string carga = nucleo::catalogoDeGuias()[nucleo::guiaCarga].nome;
    nucleo::ArquivoSalvo a = captura(pasta, "carga.vtl", CapturaDeTeste::feita(1, 2000, 2.0));
    // The legend explains the numbered lines, so the capture needs at least one step and a long
    // window for it to appear.
    a.anotacao.ciclos = {0.5};
    const std::string partida = "Linhas numeradas: quando a tela pediu para dar partida (1), acelerar (2) e soltar (3).";
    // The load test has its own legend, and the name with the car suffix must get it too. The
    // index guiaCarga points to only one entry of the catalogue, so comparing with that name alone
    // would miss the variant.
    for (const std::string& teste : {carga, carga + " (carro)"}) {
        a.anotacao.teste = teste;
        EXPECT_NE(relatorio({a}).find(partida), std::string::npos) << teste;
    }
    a.anotacao.teste = "Outro";
    EXPECT_EQ(relatorio({a}).find(partida), std::string::npos);
}

}  // namespace
