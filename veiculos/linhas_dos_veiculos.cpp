/*
 * Turns vehicles, search counts and saved files into display strings and tones, without drawing.
 * Optional parts go through juntar, which puts the separator only between parts that have text, so
 * absent fields leave no gaps.
 */
#include "veiculos/linhas_dos_veiculos.h"

namespace nucleo {

namespace {

constexpr const char* kEntrePartes = "  |  ";

void juntar(std::string& texto, const std::string& parte) {
    if (parte.empty()) return;
    if (!texto.empty()) texto += kEntrePartes;
    texto += parte;
}

// Only the space character counts as blank; an empty string also gives true, while a tab is real
// content.
bool soBrancos(const std::string& texto) { return texto.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string subtituloDoVeiculo(const Veiculo& veiculo, const std::string* resumo,
                               const std::vector<std::string>& rotulos) {
    std::string texto = veiculo.descricao();
    juntar(texto, veiculo.placa);
    juntar(texto, veiculo.proprietario);
    if (resumo) juntar(texto, *resumo);
    if (rotulos.empty()) return texto;
    std::string achado = "achado em ";
    // Labels "placa" and "nome" give "achado em placa, nome · " before the usual text.
    for (std::size_t i = 0; i < rotulos.size(); ++i) achado += (i ? ", " : "") + rotulos[i];
    return achado + " · " + texto;
}

ContagemDaBusca contagemDaBusca(const std::string& busca, std::size_t achados, std::size_t total) {
    ContagemDaBusca c;
    if (soBrancos(busca)) return c;
    c.mostrar = true;
    c.texto = achados == 0 ? "Nenhum veículo achado com \"" + busca + "\"."
                       : std::to_string(achados) + " de " + std::to_string(total) +
                             (total == 1 ? " veículo" : " veículos");
    return c;
}

LinhaDoArquivo linhaDoArquivo(const ArquivoSalvo& arquivo) {
    const Anotacao& nota = arquivo.anotacao;
    LinhaDoArquivo l;
    l.captura = arquivo.temExtensao(".vtl");
    l.etiqueta = l.captura ? "" : arquivo.temExtensao(".png") ? "imagem" : "planilha";
    if (arquivo.simulado) {
        // A capture has no label yet, so it becomes "simulação"; a simulated PNG becomes "imagem,
        // simulação".
        l.etiqueta = l.etiqueta.empty() ? "simulação" : l.etiqueta + ", simulação";
        l.tomDaEtiqueta = TomDaLinha::aviso;
    }
    if (!arquivo.data.empty()) l.titulo = arquivo.data + "  ";
    l.titulo += nota.teste.empty() ? arquivo.titulo : nota.teste;

    // Moment 0 is left out as unmarked, and the test also keeps any other number from indexing
    // past the array.
    if (nota.momento == 1 || nota.momento == 2) juntar(l.subtitulo, kMomentos[static_cast<std::size_t>(nota.momento)]);
    if (!nota.teste.empty()) juntar(l.subtitulo, nota.resultadoGuia.resultado);
    // Only the first line is shown; without a line break, find gives npos and substr takes the
    // whole note.
    juntar(l.subtitulo, nota.anotacao.substr(0, nota.anotacao.find('\n')));
    if (l.subtitulo.empty()) l.subtitulo = "sem anotação";
    if (!nota.teste.empty()) {
        const int n = nota.resultadoGuia.nota;
        // Grade 1 is good, 3 is bad and any other value is a warning. Without a test the tone
        // stays `fraco`.
        l.tomDoSubtitulo = n == 1 ? TomDaLinha::bom : n == 3 ? TomDaLinha::ruim : TomDaLinha::aviso;
    }
    return l;
}

}  // namespace nucleo
