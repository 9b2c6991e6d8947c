#include "nucleo/caminhos.h"
#include "tela/app.h"

namespace tela {

std::filesystem::path App::pastaParaSalvar() const {
    return veiculoEmUso.empty() ? opcoes.pastaDeCapturas : veiculoEmUso;
}

void App::capturaDeTelaSalva(bool ok) {
    recarregarArquivos = true;
    if (!ok) {
        mensagem("Falha ao salvar a imagem", true);
        return;
    }
    std::string texto = "Salvo";
    if (const nucleo::Veiculo* v = veiculoDaPasta(capturaDeTelaPedida.parent_path())) texto += " em " + v->nome;
    mensagem(texto + ": " + nucleo::caminhoParaUtf8(capturaDeTelaPedida.filename()), false);
}

}  // namespace tela
