// A ficha de um veículo na tela dos veículos, com a nota pendente salva antes.
#include "tela/app.h"

namespace tela {

void App::mostrarVeiculo(const std::filesystem::path&) {
    salvarAnotacaoAberta();
    telaAtual = kTelaVeiculos;
    recarregarArquivos = true;
}

}  // namespace tela
