// A ficha de uma pasta na tela dos veículos, com a nota pendente salva antes.
#include "tela/app.h"

namespace tela {

void App::mostrarVeiculo(const std::filesystem::path& pasta) {
    salvarAnotacaoAberta();
    vistaVeiculos = pasta.empty() ? 2 : 1;
    pastaMostrada = pasta;
    arquivoSelecionado.clear();
    recarregarArquivos = true;
}

}  // namespace tela
