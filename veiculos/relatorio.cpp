/*
 * Builds the whole report as one HTML string. montarRelatorio sorts its own copy of the entries,
 * has secao turn each into a section, and then writes the page head, the vehicle table, those
 * sections and the footer. The sections are built first because they tell, through algumaSimulada,
 * whether the page needs its warning at the top. For a capture, secao gets a drawing plus the text
 * that follows it; other entries become an embedded image.
 */
#include "veiculos/relatorio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "guia/catalogo_guias.h"
#include "nucleo/captura.h"
#include "nucleo/fabricante_do_programa.h"
#include "nucleo/formatacao.h"
#include "nucleo/texto.h"
#include "veiculos/escapar_html.h"
#include "veiculos/ondas_svg.h"
#include "veiculos/relatorio_fixos.h"

namespace tela {

namespace {

constexpr const char* kSeparador = "  |  ";

// The extension is compared in lower case, so ".VTL" counts too; whatever is not a capture is
// handled as an image.
bool ehCaptura(const std::filesystem::path& caminho) {
    return nucleo::minusculasAscii(caminho.extension().string()) == ".vtl";
}

std::string resumoDaEntrada(const nucleo::ArquivoSalvo& entrada) {
    const nucleo::Anotacao& nota = entrada.anotacao;
    std::string resumo = entrada.data;
    // The separator goes in just when something precedes it, and " km" is added unless the text
    // already has a k: an empty data with km "45000" and momento 1 gives "45000 km  |  Antes do
    // reparo".
    if (!nota.km.empty()) {
        if (!resumo.empty()) resumo += kSeparador;
        resumo += nota.km;
        if (nota.km.find_first_of("kK") == std::string::npos) resumo += " km";
    }
    if (nota.momento == 1 || nota.momento == 2) {
        if (!resumo.empty()) resumo += kSeparador;
        resumo += nota.momento == 1 ? "Antes do reparo" : "Depois do reparo";
    }
    return resumo;
}

// A prefix match, so a test name that goes on after the guide's name also counts.
bool testeDeCarga(const std::string& teste) {
    const std::string& carga = nucleo::catalogoDeGuias()[nucleo::guiaCarga].nome;
    return teste.compare(0, carga.size(), carga) == 0;
}

// As marcas pelo tempo desde o disparo; uma marca sem tempo finito fica de fora, e as
// seguintes mantêm o seu número.
std::string listaDeMarcas(const nucleo::Anotacao& nota, const nucleo::Captura& captura) {
    std::string lista = "<h3>Marcas</h3>\n<ol>\n";
    bool pulou = false;
    for (std::size_t i = 0; i < nota.marcas.size(); ++i) {
        const nucleo::MarcaAnotacao& marca = nota.marcas[i];
        // Marks are stored from the start of the capture; with disparo 5000 and taxa 1000, a mark
        // at 5.25 s becomes 0.25 s. A zero taxa makes the result non-finite, and the mark is left
        // out.
        const double tempo = marca.tempo - static_cast<double>(captura.disparo) / captura.taxa;
        if (!std::isfinite(tempo)) {
            pulou = true;
            continue;
        }
        std::string item = nucleo::formatarComPrefixo(tempo, "s", 3).texto();
        if (!marca.texto.empty()) item += ": " + marca.texto;
        // The browser numbers list items by itself, so an explicit value is needed from the first
        // gap on: with mark 2 left out, the third item is written with value 3.
        lista += pulou ? "<li value=\"" + std::to_string(i + 1) + "\">" : std::string("<li>");
        lista += escaparHtml(item) + "</li>\n";
    }
    return lista + "</ol>\n";
}

// A figura e o que vem depois dela numa captura; a captura sai da memória no fim.
void partesDaCaptura(const nucleo::ArquivoSalvo& entrada, bool& simulado, std::string& figura, std::string& cauda) {
    nucleo::Captura captura;
    std::string erro;
    // On failure the error takes the place of the figure, cauda stays empty and simulado keeps
    // what the entry said.
    if (!nucleo::lerCaptura(entrada.caminho, captura, erro)) {
        figura = "<p class=\"ruim\">Não foi possível abrir o sinal: " + escaparHtml(erro) + ".</p>\n";
        return;
    }
    const nucleo::Anotacao& nota = entrada.anotacao;
    simulado = simulado || captura.simulado;
    figura = ondasEmSvg(captura, nota.ciclos);
    if (!nota.ciclos.empty()) {
        figura += testeDeCarga(nota.teste)
                      ? "<p class=\"mudo\">Linhas numeradas: quando a tela pediu para dar partida (1), acelerar (2) "
                        "e soltar (3).</p>\n"
                      : "<p class=\"mudo\">Linhas numeradas: quando a tela pediu para ligar a chave.</p>\n";
    }
    // A guided test brings its own table in detalhesDoTeste, so measurements are added for
    // captures without a test.
    if (nota.teste.empty()) cauda = tabelaDeMedidas(captura);
    if (!nota.marcas.empty()) cauda += listaDeMarcas(nota, captura);
}

std::string secao(const nucleo::ArquivoSalvo& entrada, bool& algumaSimulada) {
    const nucleo::Anotacao& nota = entrada.anotacao;
    bool simulado = entrada.simulado;
    std::string figura;
    std::string cauda;
    // This runs before any HTML is written, as reading the capture can still turn simulado on.
    if (ehCaptura(entrada.caminho))
        partesDaCaptura(entrada, simulado, figura, cauda);
    else
        figura = imagemEmBase64(entrada);

    const std::string& titulo = nota.teste.empty() ? entrada.titulo : nota.teste;
    // The junto block holds title, verdict and figure, which the print style keeps on one page
    // where they fit; what follows it may go to the next page.
    std::string s = "<section>\n<div class=\"junto\"><h2>" + escaparHtml(titulo) + "</h2>\n<p class=\"mudo\">" +
                    escaparHtml(resumoDaEntrada(entrada)) + "</p>\n";
    if (simulado) {
        s += kSecaoSimulada;
        algumaSimulada = true;
    }
    if (!nota.teste.empty()) s += resultadoDoTeste(nota);
    s += figura;
    s += "</div>\n";
    s += cauda;
    if (!nota.teste.empty()) s += detalhesDoTeste(nota);
    if (!nota.anotacao.empty()) s += "<h3>Anotação</h3>\n<p class=\"texto\">" + escaparHtml(nota.anotacao) + "</p>\n";
    s += "</section>\n";
    return s;
}

}  // namespace

void linhaDaFichaHtml(std::string& documento, std::string_view rotulo, std::string_view valor) {
    // rotulo goes in unescaped, so it must already be valid HTML; valor may be plain text.
    if (valor.empty()) return;
    documento.append("<tr><th>").append(rotulo).append("</th><td class=\"texto\">");
    documento.append(escaparHtml(valor)).append("</td></tr>\n");
}

std::string montarRelatorio(const nucleo::Veiculo& veiculo, std::vector<nucleo::ArquivoSalvo> entradas,
                            const std::string& data) {
    std::stable_sort(entradas.begin(), entradas.end(),
                     [](const nucleo::ArquivoSalvo& a, const nucleo::ArquivoSalvo& b) { return a.chave < b.chave; });
    bool algumaSimulada = false;
    std::string secoes;
    for (const nucleo::ArquivoSalvo& entrada : entradas) secoes += secao(entrada, algumaSimulada);

    const std::string contato(nucleo::kContatoDoFabricante);
    std::string d;
    d.reserve(secoes.size() + 8192);
    d += "<!DOCTYPE html>\n<html lang=\"pt-BR\"><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
         "content=\"width=device-width\"><title>Relatório " +
         escaparHtml(veiculo.nome) + "</title>\n";
    d += kEstiloDoRelatorio;
    d += "</head><body>\n<header class=\"topo\">";
    d += kLogoDoRelatorio;
    d += "<div><div class=\"marca\">Ondaris</div><h1>Relatório de diagnóstico</h1></div><div "
         "class=\"contato\">Contato<br><a href=\"mailto:" +
         contato + "\">" + contato + "</a></div></header>\n<p class=\"mudo\">Feito em " + escaparHtml(data) +
         "</p>\n<button onclick=\"print()\">Imprimir ou salvar em PDF</button>\n";
    if (algumaSimulada) d += kAvisoDeSimulacao;
    d += "<table class=\"ficha\">\n";
    linhaDaFichaHtml(d, "Veículo", veiculo.nome);
    linhaDaFichaHtml(d, "Modelo", veiculo.descricao());
    linhaDaFichaHtml(d, "Proprietário", veiculo.proprietario);
    linhaDaFichaHtml(d, "Placa", veiculo.placa);
    linhaDaFichaHtml(d, "Km", veiculo.km);
    linhaDaFichaHtml(d, "Defeito relatado", veiculo.defeito);
    linhaDaFichaHtml(d, "Serviço feito", veiculo.feito);
    d += "</table>\n";
    d += secoes;
    d += kRodapeDoRelatorio;
    d += contato + "</footer>\n</body></html>\n";
    return d;
}

}  // namespace tela
