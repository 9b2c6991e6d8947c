/*
 * Checks the texts and tones shown in the vehicle lists, and the search that helps to pick a make.
 * Each case builds a vehicle, a file entry or a query in memory and compares the finished line
 * with the expected one, so separators, plurals and tones are fixed exactly. File entries start
 * from a name alone, and notes are added to them afterwards. The make search returns positions in
 * the list it was given, and the Enter choice is then worked out from that result and the same
 * list.
 */
#include "veiculos/linhas_dos_veiculos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "veiculos/busca_de_marca.h"

namespace {

using nucleo::TomDaLinha;

TEST(LinhasDosVeiculos, SubtituloEContagem) {
    nucleo::Veiculo v;
    v.marca = "Honda";
    v.modelo = "CG 160";
    v.placa = "ABC-1D23";
    const std::string resumo = "3 arquivos, último em 10/05/2024";
    EXPECT_EQ(nucleo::subtituloDoVeiculo(v, &resumo, {}),
              "Honda CG 160  |  ABC-1D23  |  3 arquivos, último em 10/05/2024");
    // A null summary drops its part, separator included. The names of the fields where the search
    // matched go in front.
    EXPECT_EQ(nucleo::subtituloDoVeiculo(v, nullptr, {"km", "defeito"}), "achado em km, defeito · Honda CG 160  |  ABC-1D23");
    EXPECT_EQ(nucleo::subtituloDoVeiculo(nucleo::Veiculo{}, nullptr, {"serviço"}), "achado em serviço · ");
    v.marca.clear();
    v.modelo.clear();
    v.proprietario = "João";
    EXPECT_EQ(nucleo::subtituloDoVeiculo(v, nullptr, {}), "ABC-1D23  |  João");

    // A query of spaces counts as no search, so the count stays hidden even with five matches.
    // With a real query, zero matches gives a sentence quoting the query instead of "0 de 5".
    const struct {
        const char* busca;
        std::size_t achados, total;
        bool mostrar;
        const char* texto;
    } casos[] = {{"", 0, 5, false, ""},
                 {"   ", 5, 5, false, ""},
                 {"cg", 1, 1, true, "1 de 1 veículo"},
                 {"cg", 3, 5, true, "3 de 5 veículos"},
                 {"abc", 0, 5, true, "Nenhum veículo achado com \"abc\"."}};
    for (const auto& c : casos) {
        const nucleo::ContagemDaBusca contagem = nucleo::contagemDaBusca(c.busca, c.achados, c.total);
        EXPECT_EQ(contagem.mostrar, c.mostrar) << c.busca;
        EXPECT_EQ(contagem.texto, c.texto) << c.busca;
    }
}

nucleo::ArquivoSalvo arquivo(const char* nome) { return nucleo::arquivoDoNome(std::filesystem::path("/p") / nome); }

TEST(LinhasDosVeiculos, LinhaDeUmArquivo) {
    // Date and time in the title come from the file name. The subtitle joins moment, result and
    // only the first line of the note, so a long note cannot break the row.
    nucleo::ArquivoSalvo teste = arquivo("2024-05-10_14-30-05_Bateria_na_partida.vtl");
    teste.anotacao.teste = "Bateria na partida";
    teste.anotacao.resultadoGuia.resultado = "Bateria boa";
    teste.anotacao.resultadoGuia.nota = 1;
    teste.anotacao.momento = 2;
    teste.anotacao.anotacao = "primeira linha\nsegunda";
    nucleo::LinhaDoArquivo l = nucleo::linhaDoArquivo(teste);
    EXPECT_TRUE(l.captura);
    EXPECT_EQ(l.etiqueta, "");
    EXPECT_EQ(l.titulo, "10/05/2024 14:30  Bateria na partida");
    EXPECT_EQ(l.subtitulo, "Depois do reparo  |  Bateria boa  |  primeira linha");
    EXPECT_EQ(l.tomDoSubtitulo, TomDaLinha::bom);
    // Grade 1 was good above; 3 is bad, and both 2 and 0 give a warning, so a result without a
    // clear grade is not shown as good.
    for (const auto& [nota, tom] : {std::pair{3, TomDaLinha::ruim}, {2, TomDaLinha::aviso}, {0, TomDaLinha::aviso}}) {
        teste.anotacao.resultadoGuia.nota = nota;
        EXPECT_EQ(nucleo::linhaDoArquivo(teste).tomDoSubtitulo, tom) << nota;
    }

    // The capital extension is still recognised as an image. With no date in the name, the title
    // is the name without its extension.
    l = nucleo::linhaDoArquivo(arquivo("Foto do painel.PNG"));
    EXPECT_FALSE(l.captura);
    EXPECT_EQ(l.titulo, "Foto do painel");
    EXPECT_EQ(l.subtitulo, "sem anotação");
    EXPECT_EQ(l.etiqueta, "imagem");
    EXPECT_EQ(l.tomDaEtiqueta, TomDaLinha::fraco);
    EXPECT_EQ(l.tomDoSubtitulo, TomDaLinha::fraco);

    nucleo::ArquivoSalvo tabela = arquivo("SIMULACAO_2024-05-10_14-30-05_Uso_geral.csv");
    tabela.anotacao.momento = 1;
    tabela.anotacao.resultadoGuia.nota = 3;  // sem teste, a nota não vale
    l = nucleo::linhaDoArquivo(tabela);
    // Both labels apply to a simulated spreadsheet, and the warning tone wins over the faint one a
    // plain file type gets.
    EXPECT_EQ(l.etiqueta, "planilha, simulação");
    EXPECT_EQ(l.tomDaEtiqueta, TomDaLinha::aviso);
    EXPECT_EQ(l.subtitulo, "Antes do reparo");
    EXPECT_EQ(l.tomDoSubtitulo, TomDaLinha::fraco);
    EXPECT_EQ(nucleo::linhaDoArquivo(arquivo("SIMULACAO_x.vtl")).etiqueta, "simulação");
}

TEST(LinhasDosVeiculos, BuscaDaMarca) {
    const std::vector<std::string>& motos = nucleo::marcasDeVeiculo(1);
    // Turns the returned positions back into names, which only works with the list that was
    // searched.
    const auto nomes = [&](const nucleo::MarcasDaBusca& b) {
        std::vector<std::string> r;
        for (std::size_t i : b.mostradas) r.push_back(motos[i]);
        return r;
    };
    nucleo::MarcasDaBusca b = nucleo::marcasDaBusca(motos, "hon");
    EXPECT_EQ(nomes(b), (std::vector<std::string>{"Honda"}));
    EXPECT_TRUE(b.oferecerDigitada);
    // Enter prefers a listed make over the typed text, so "hon" gives "Honda" although "hon"
    // itself is also on offer.
    EXPECT_EQ(nucleo::marcaDoEnter(b, motos), "Honda");

    b = nucleo::marcasDaBusca(motos, "HONDA");
    EXPECT_FALSE(b.oferecerDigitada);  // uma mostrada é a digitada

    // Outer spaces are trimmed before the text is offered, and with no match Enter takes it as a
    // new make.
    b = nucleo::marcasDaBusca(motos, "  Nova Marca ");
    EXPECT_TRUE(b.mostradas.empty());
    EXPECT_TRUE(b.oferecerDigitada);
    EXPECT_EQ(b.digitada, "Nova Marca");
    EXPECT_EQ(nucleo::marcaDoEnter(b, motos), "Nova Marca");

    b = nucleo::marcasDaBusca(motos, "");
    EXPECT_EQ(b.mostradas.size(), motos.size());
    EXPECT_FALSE(b.oferecerDigitada);
    EXPECT_FALSE(nucleo::marcaDoEnter(nucleo::marcasDaBusca(motos, "   zzz"), motos) == std::nullopt);
    // Blank text and an empty list leave nothing to choose, the case in which Enter gives no
    // value.
    EXPECT_EQ(nucleo::marcaDoEnter(nucleo::marcasDaBusca({}, "  "), {}), std::nullopt);

    std::string aceitos;
    // The filter judges one character at a time: digits and the slash pass, while the dash,
    // letters and space drop out. It does not check the shape of the year, so the last 9 joins on.
    for (const char c : std::string("2019/2020-xA 9")) {
        if (nucleo::caractereDoAno(static_cast<unsigned char>(c))) aceitos += c;
    }
    EXPECT_EQ(aceitos, "2019/20209");
}

}  // namespace
