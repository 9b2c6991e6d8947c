/*
 * Chooses the folder for new files and reports how a screen capture ended. Both methods ask
 * veiculoDaPasta which vehicle owns a folder. When none does, saving falls back to the general
 * captures folder and the message leaves the vehicle out.
 */
#include "nucleo/caminhos.h"
#include "tela/app.h"

namespace tela {

std::filesystem::path App::pastaParaSalvar() const {
    if (!historicoDoArquivo) return veiculoEmUso.empty() ? opcoes.pastaDeCapturas : veiculoEmUso;
    // Com um arquivo aberto, a pasta do veículo em que ele (ou a gravação) está.
    std::filesystem::path pasta = caminhoDoArquivo.parent_path();
    if (gravacaoAberta) {
        const std::string veiculo =
            gravacaoAberta->partes.empty() ? std::string() : gravacaoAberta->partes.front().cabecalho.parte.veiculo;
        // A recording without parts, or whose first part names no vehicle, has no vehicle folder
        // to look up.
        if (veiculo.empty()) return opcoes.pastaDeCapturas;
        pasta = pastaDoVeiculoDaGravacao(nucleo::pastaDosVeiculos(opcoes.pastaDeCapturas), veiculo);
    }
    const nucleo::Veiculo* v = veiculoDaPasta(pasta);
    return v ? v->pasta : opcoes.pastaDeCapturas;
}

void App::capturaDeTelaSalva(bool ok) {
    // A capture awaited by the image step goes there even on failure, with no message from here.
    if (capturaParaImagemPendente) {
        imagemDaTelaPronta(ok);
        return;
    }
    recarregarArquivos = true;
    if (!ok) {
        mensagem("Falha ao salvar a imagem", true);
        return;
    }
    std::string texto = "Salvo";
    if (const nucleo::Veiculo* v = veiculoDaPasta(capturaDeTelaPedida.parent_path())) texto += " em " + v->nome;
    mensagem(texto + ": " + nucleo::caminhoParaMostrar(capturaDeTelaPedida.filename()), false);
}

}  // namespace tela
