#include <algorithm>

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

// Uma anotação que não se gravou continua por salvar, também quando a lista é relida ou
// outra pasta aparece: a próxima edição, a próxima navegação e a saída tentam de novo, e
// cada tentativa que falha dá uma mensagem só.
void App::salvarAnotacaoAberta() {
    salvarMarcas();
    const auto listado = [this](const std::filesystem::path& caminho) {
        return std::find_if(arquivosDaPasta.begin(), arquivosDaPasta.end(),
                            [&](const nucleo::ArquivoSalvo& a) { return a.caminho == caminho; });
    };
    const auto pendente = [this](const std::filesystem::path& caminho) {
        return std::find_if(anotacoesPorSalvar.begin(), anotacoesPorSalvar.end(),
                            [&](const nucleo::ArquivoSalvo& a) { return a.caminho == caminho; });
    };
    if (anotacaoAlterada) {
        anotacaoAlterada = false;
        const auto escolhido = listado(arquivoSelecionado);
        if (escolhido != arquivosDaPasta.end() && pendente(arquivoSelecionado) == anotacoesPorSalvar.end()) {
            anotacoesPorSalvar.push_back(*escolhido);
        }
    }
    std::string falha;
    for (auto it = anotacoesPorSalvar.begin(); it != anotacoesPorSalvar.end();) {
        // A entrada da lista recebe as edições e as marcas novas; as marcas da captura aberta são as dela.
        if (const auto entrada = listado(it->caminho); entrada != arquivosDaPasta.end())
            it->anotacao = entrada->anotacao;
        if (it->caminho == caminhoDoArquivo && historicoDoArquivo && !gravacaoAberta &&
            !historicoDoArquivo->trechos().empty()) {
            const nucleo::TrechoHist& trecho = historicoDoArquivo->trechos().front();
            it->anotacao.marcas = marcasDoTrecho(trecho.primeiro, trecho.fim, trecho.taxa);
        }
        std::string erro;
        if (nucleo::salvarAnotacao(it->caminho, it->anotacao, erro)) {
            it = anotacoesPorSalvar.erase(it);
            continue;
        }
        if (falha.empty()) falha = erro;
        ++it;
    }
    if (!falha.empty()) mensagem("A anotação NÃO foi salva: " + falha, true);
}

}  // namespace tela
