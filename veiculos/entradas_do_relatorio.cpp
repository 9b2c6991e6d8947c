/*
 * Prepares the report dialog's choices and then makes the report from the chosen ones. Saved files
 * become marked or unmarked entries, the marked ones go into a request together with a free file
 * name, and fazerRelatorio turns that request into a written document. The request is taken by
 * value, so that last step works on its own data.
 */
#include "veiculos/entradas_do_relatorio.h"

#include <algorithm>
#include <new>

#include "nucleo/arquivo_atomico.h"
#include "nucleo/texto.h"
#include "veiculos/relatorio.h"

namespace tela {

namespace {

bool temExtensao(const std::filesystem::path& caminho, const char* extensao) {
    return nucleo::minusculasAscii(caminho.extension().string()) == extensao;
}

}  // namespace

std::vector<EntradaRelatorio> entradasParaRelatorio(const std::vector<nucleo::ArquivoSalvo>& arquivos) {
    std::vector<EntradaRelatorio> entradas;
    for (const nucleo::ArquivoSalvo& a : arquivos)
        if (!temExtensao(a.caminho, ".csv")) entradas.push_back({a, !a.simulado});
    // When only simulations exist, none is marked yet, so all of them get marked. An empty list
    // also gets here, and the loop does nothing.
    if (std::none_of(entradas.begin(), entradas.end(), [](const EntradaRelatorio& e) { return e.marcada; }))
        for (EntradaRelatorio& e : entradas) e.marcada = true;
    return entradas;
}

std::string rotuloDaEntrada(const EntradaRelatorio& entrada, std::size_t indice) {
    const nucleo::ArquivoSalvo& a = entrada.arquivo;
    std::string rotulo = a.data.empty() ? std::string() : a.data + "  ";
    rotulo += a.anotacao.teste.empty() ? a.titulo : a.anotacao.teste;
    if (temExtensao(a.caminho, ".png")) rotulo += " (imagem)";
    if (a.simulado) rotulo += " (simulação)";
    // A ".png" at index 3 without a test name gives "28/12/2026 11:57  Title (imagem)###3".
    return rotulo + "###" + std::to_string(indice);
}

std::vector<nucleo::ArquivoSalvo> entradasMarcadas(const std::vector<EntradaRelatorio>& entradas) {
    std::vector<nucleo::ArquivoSalvo> marcadas;
    for (const EntradaRelatorio& e : entradas)
        if (e.marcada) marcadas.push_back(e.arquivo);
    return marcadas;
}

std::filesystem::path caminhoDoRelatorio(const std::filesystem::path& pasta, const std::string& dataHora,
                                         nucleo::ConsultaDeCaminho consultar) {
    const std::string base = "Relatorio_" + dataHora;
    for (int n = 1; n <= 9999; ++n) {
        std::string nome = base;
        if (n > 1) nome.append("_").append(std::to_string(n));
        const std::filesystem::path candidato = pasta / nome.append(".html");
        // Only a definite not_found accepts the name; a query that ends in an error moves on to
        // the next number.
        if (consultar(candidato) == std::filesystem::file_type::not_found) return candidato;
    }
    return {};
}

std::pair<std::filesystem::path, std::string> fazerRelatorio(PedidoDeRelatorio pedido) {
    std::string erro;
    try {
        // The entries are moved out because they are not used again; `pedido.caminho` stays whole
        // for the returns below.
        const std::string documento = montarRelatorio(pedido.veiculo, std::move(pedido.entradas), pedido.data);
        if (!nucleo::gravarTexto(pedido.caminho, documento, erro)) return {pedido.caminho, erro};
    } catch (const std::bad_alloc&) {
        return {pedido.caminho, "memória insuficiente; escolha menos capturas"};
    }
    return {pedido.caminho, {}};
}

}  // namespace tela
