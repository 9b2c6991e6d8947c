#include "tela/app.h"

namespace tela {

// Uma escrita que falhou deixa as marcas por salvar: a próxima mudança, o fechamento do
// arquivo e a saída tentam de novo, e cada falha dá uma mensagem só.
void App::salvarMarcas() {
    if (!marcasAlteradas && !marcasPorSalvar) return;
    marcasAlteradas = false;
    marcasPorSalvar = false;
    if (gravacaoAberta) {
        salvarMarcasDaGravacao();
        return;
    }
    if (!historicoDoArquivo || historicoDoArquivo->trechos().empty()) return;
    const nucleo::TrechoHist& trecho = historicoDoArquivo->trechos().front();
    // Uma nota que existe e não se lê não é trocada por uma só com as marcas.
    nucleo::Anotacao nota;
    std::string erro;
    const bool lida = nucleo::lerAnotacao(caminhoDoArquivo, nota, erro);
    nota.marcas = marcasDoTrecho(trecho.primeiro, trecho.fim, trecho.taxa);
    for (nucleo::ArquivoSalvo& arquivo : arquivosDaPasta) {
        if (arquivo.caminho == caminhoDoArquivo) arquivo.anotacao.marcas = nota.marcas;
    }
    if (lida && nucleo::salvarAnotacao(caminhoDoArquivo, nota, erro)) return;
    marcasPorSalvar = true;
    mensagem("As marcas NÃO foram salvas: " + erro, true);
}

void App::salvarAnotacaoAberta() {
    salvarMarcas();
    if (!anotacaoAlterada) return;
    anotacaoAlterada = false;
    for (const nucleo::ArquivoSalvo& arquivo : arquivosDaPasta) {
        if (arquivo.caminho != arquivoSelecionado) continue;
        std::string erro;
        if (!nucleo::salvarAnotacao(arquivo.caminho, arquivo.anotacao, erro)) {
            mensagem("A anotação NÃO foi salva: " + erro, true);
        }
        return;
    }
}

}  // namespace tela
