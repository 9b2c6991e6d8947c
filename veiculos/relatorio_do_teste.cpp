/*
 * Writes the two HTML pieces that a guided test adds to its section. resultadoDoTeste gives the
 * verdict and its explanation, placed before the figure; detalhesDoTeste gives the readings, what
 * to look at and the test's limit, placed after it. Both work from the saved resultadoGuia, and
 * the limit is looked up in the guide catalogue.
 */
#include "guia/catalogo_guias.h"
#include "veiculos/escapar_html.h"
#include "veiculos/relatorio.h"

namespace tela {

namespace {

const char* classeDaNota(std::int32_t nota) { return nota == 1 ? "ok" : nota == 3 ? "ruim" : "alerta"; }

// A line with a nota outside 1 to 3 gets an empty class and so no colour, where classeDaNota would
// give alerta.
const char* classeDaLinha(std::int32_t nota) {
    switch (nota) {
        case 1: return "ok";
        case 2: return "alerta";
        case 3: return "ruim";
        default: return "";
    }
}

const char* rotuloDoVeredito(const nucleo::ResultadoGuia& r) {
    // This test comes first: an inconclusive result with nota 1 reads "Não conclusivo" though its
    // class is still ok.
    if (!r.conclusivo) return "Não conclusivo";
    return r.nota == 1 ? "Normal" : r.nota == 3 ? "Problema" : "Atenção";
}

}  // namespace

std::string resultadoDoTeste(const nucleo::Anotacao& nota) {
    const nucleo::ResultadoGuia& r = nota.resultadoGuia;
    return std::string("<p class=\"res ") + classeDaNota(r.nota) + "\">" + rotuloDoVeredito(r) + ": " +
           escaparHtml(r.resultado) + "</p>\n<p>" + escaparHtml(r.explicacao) + "</p>\n";
}

std::string detalhesDoTeste(const nucleo::Anotacao& nota) {
    const nucleo::ResultadoGuia& r = nota.resultadoGuia;
    std::string s;
    if (!r.linhas.empty()) {
        s += "<table><tr><th>Item</th><th>Medido</th><th>Esperado ou nota</th></tr>\n";
        for (const nucleo::LinhaResultado& l : r.linhas)
            s += "<tr><td>" + escaparHtml(l.item) + "</td><td class=\"" + classeDaLinha(l.nota) + "\">" +
                 escaparHtml(l.medido) + "</td><td>" + escaparHtml(l.esperado) + "</td></tr>\n";
        s += "</table>\n";
    }
    if (!r.procurar.empty()) {
        s += std::string("<h3>") + (r.conclusivo ? "Onde procurar, em ordem" : "O que conferir, em ordem") +
             "</h3>\n<ol>";
        for (const std::string& item : r.procurar) s += "<li>" + escaparHtml(item) + "</li>";
        s += "</ol>\n";
    }
    // The name must match exactly; a test that is not in the catalogue gets no limit line.
    for (const nucleo::Guia& guia : nucleo::catalogoDeGuias())
        if (guia.nome == nota.teste) s += "<p class=\"mudo\">Limite do teste: " + escaparHtml(guia.limite) + "</p>\n";
    return s;
}

}  // namespace tela
