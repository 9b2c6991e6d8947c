// As abas das atenuações e dos transdutores sobre as listas do processo, com a
// gravação de cada lista depois de um quadro que a mudou.
#include <imgui.h>

#include "configuracoes/tela_pontas.h"
#include "nucleo/tabelas_ponta.h"
#include "tela/app.h"

namespace tela {

namespace {

AcoesDasPontas acoesDasPontas(App& app, void (App::*remover)(int)) {
    return {[&app](std::string texto, bool erro) { app.mensagem(std::move(texto), erro); },
            [&app, remover](std::string pergunta, std::string detalhe, int indice) {
                app.pedirConfirmacao(std::move(pergunta), std::move(detalhe), "Remover",
                                     [&app, remover, indice] { (app.*remover)(indice); });
            }};
}

// Com a persistência ligada: "atenuacoes.txt" na pasta de dados.
void gravarAtenuacoes(App& app) {
    if (app.opcoes.persistir && !salvarAtenuacoes(app.opcoes.pastaDeDados / "atenuacoes.txt")) {
        app.mensagem("Não consegui salvar as atenuações", true);
    }
}

// Com a persistência ligada e o arquivo da lista conhecido (ele é marcado ao ler as
// configurações, exista ou não, e assim a primeira rodada também grava).
void gravarTransdutores(App& app) {
    if (app.opcoes.persistir && !arquivoTransdutores().empty() && !salvarTransdutores(arquivoTransdutores())) {
        app.mensagem("Não consegui salvar os transdutores", true);
    }
}

}  // namespace

void App::telaAtenuacoes(const ImVec2& tamanho) {
    if (desenharTelaAtenuacoes(listaAtenuacoes(), formulariosDasPontas.atenuacao,
                               acoesDasPontas(*this, &App::removerAtenuacao), fonteNegrito, tamanho)) {
        gravarAtenuacoes(*this);
    }
}

void App::telaTransdutores(const ImVec2& tamanho) {
    if (desenharTelaTransdutores(listaTransdutores(), formulariosDasPontas.transdutor,
                                 acoesDasPontas(*this, &App::removerTransdutor), fonteNegrito, tamanho)) {
        gravarTransdutores(*this);
    }
}

void App::removerAtenuacao(int indice) {
    std::vector<Atenuacao>& lista = listaAtenuacoes();
    if (indice >= 0 && static_cast<std::size_t>(indice) < lista.size()) lista.erase(lista.begin() + indice);
    gravarAtenuacoes(*this);
}

void App::removerTransdutor(int indice) {
    std::vector<Transdutor>& lista = listaTransdutores();
    if (indice >= 0 && static_cast<std::size_t>(indice) < lista.size()) lista.erase(lista.begin() + indice);
    gravarTransdutores(*this);
}

}  // namespace tela
