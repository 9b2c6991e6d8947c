// A janela da ficha em edição: grava pela pasta dos veículos e mostra o veículo novo.
#include "tela/app.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

void App::janelaEditarFicha() {
    if (!veiculoEmEdicao) return;
    const auto salvar = [this] {
        nucleo::Veiculo& ficha = *veiculoEmEdicao;
        // An empty folder marks a vehicle that was never saved. It is read before salvarVeiculo,
        // because after a successful save ficha.pasta is used as the folder of the new vehicle.
        const bool nova = ficha.pasta.empty();
        std::string erro;
        if (!nucleo::salvarVeiculo(nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas), ficha, erro)) {
            mensagem("A ficha NÃO foi salva: " + erro, true);
            return false;
        }
        if (!nova) {
            recarregarVeiculos();
            mensagem("Ficha salva", false);
            return true;
        }
        const std::filesystem::path pasta = ficha.pasta;
        // The order matters: the pending note is saved while the old file list is still loaded,
        // then the lists are reread for the new folder, and only then can usarVeiculo find the
        // vehicle and show its name.
        mostrarVeiculo(pasta);
        recarregarVeiculos();
        usarVeiculo(pasta);
        return true;
    };
    const bool livre = nucleo::apelidoLivre(veiculos, *veiculoEmEdicao);
    // The record is dropped only after the window returns, since salvar works on a reference to
    // it.
    if (janelaDaFicha(*veiculoEmEdicao, livre, buscaDaMarca, salvar)) veiculoEmEdicao.reset();
}

}  // namespace tela
