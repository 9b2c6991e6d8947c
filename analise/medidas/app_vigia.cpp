#include "analise/medidas/vigia.h"
#include "tela/app.h"

namespace tela {

void App::pararVigia(const std::string& motivo) {
    if (!vigia) return;
    if (!motivo.empty()) mensagem("Vigia parado: " + motivo, true);
    vigia.reset();
}

void App::passoVigia() {
    if (!vigia) return;
    if (historicoDoArquivo) {
        pararVigia("um arquivo foi aberto");
    } else if (!rodando) {
        pararVigia("a captura parou");
    } else if (perfil.nome != vigia->nomeDoPerfil) {
        pararVigia("o perfil mudou");
    } else if (!perfil.canais[static_cast<std::size_t>(vigia->canal)].ligado) {
        pararVigia("o canal foi desligado");
    } else {
        vigia->perfil = perfil;
    }
}

}  // namespace tela
