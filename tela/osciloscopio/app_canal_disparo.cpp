// Guarda do canal do disparo: desligar o canal desliga o disparo junto.
#include <string>

#include "tela/app.h"

namespace tela {

void App::conferirCanalDoDisparo() {
    if (historicoDoArquivo || perfil.disparo_modo == 0) return;
    const std::int32_t canal = perfil.disparo_canal;
    if (canal < 0 || canal >= static_cast<std::int32_t>(perfil.canais.size())) return;
    if (perfil.canais[static_cast<std::size_t>(canal)].ligado) return;
    ultimoModoDisparo = perfil.disparo_modo;
    perfil.disparo_modo = 0;
    mensagem("CH" + std::to_string(canal + 1) + " desligado: o disparo foi desativado junto", false);
    enviarPedidoAquisicao();
}

}  // namespace tela
