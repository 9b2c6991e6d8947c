// O clique num arquivo da ficha e a mudança dele para outro veículo.
#include "nucleo/caminhos.h"
#include "tela/app.h"

namespace tela {

void App::clicarNoArquivo(std::size_t indice) {
    if (indice >= arquivosDaPasta.size()) return;
    salvarAnotacaoAberta();
    const nucleo::ArquivoSalvo& arquivo = arquivosDaPasta[indice];
    if (arquivo.caminho == arquivoSelecionado) {
        arquivoSelecionado.clear();
        return;
    }
    const bool captura = arquivo.temExtensao(".vtl");
    if (captura && sessaoGuia.emAndamento) {
        mensagem("Há um teste guiado gravando. Termine-o antes de abrir uma captura", true);
        return;
    }
    arquivoSelecionado = arquivo.caminho;
    if (captura) abrirCaptura(arquivoSelecionado);
}

void App::moverArquivo(const std::filesystem::path& caminho, const std::filesystem::path& destino) {
    // Cópia: quem chama costuma passar arquivoSelecionado, que se esvazia aqui.
    const std::filesystem::path arquivo = caminho;
    salvarAnotacaoAberta();
    std::filesystem::path novo;
    std::string erro;
    if (!nucleo::moverArquivoSalvo(arquivo, destino, novo, erro)) {
        mensagem("Não mudou: " + erro, true);
        return;
    }
    if (caminhoDoArquivo == arquivo) {
        caminhoDoArquivo = novo;
        nomeDoArquivo = nucleo::caminhoParaMostrar(novo.filename());
    }
    // Uma anotação ainda por gravar vai junto, para o caminho novo.
    for (nucleo::ArquivoSalvo& pendente : anotacoesPorSalvar) {
        if (pendente.caminho == arquivo) pendente.caminho = novo;
    }
    arquivoSelecionado.clear();
    recarregarArquivos = true;
    const nucleo::Veiculo* v = veiculoDaPasta(destino);
    mensagem("Arquivo levado para: " + (v ? v->nome : std::string("Sem veículo")), false);
}

}  // namespace tela
