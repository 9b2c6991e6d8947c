/*
 * Draws one channel's card over the channels of the current view, with callbacks for what reaches
 * beyond the card, such as messages, the profile popup and value conversion.
 */
#include "tela/app.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/cartao_do_canal.h"

namespace tela {

void App::cartao(int canal, const ImVec2& tamanho) {
    const VistaDoSinal vista = vistaDoSinal();
    CanaisNaTela canais = canaisNaTela(vista);
    AcoesDoCartao a;
    a.mensagem = [this](std::string texto, bool erro) { mensagem(std::move(texto), erro); };
    a.popupPerfilDoCanal = [this](int c) { popupPerfilDoCanal(c); };
    a.converterValoresDoCanal = [this](int c, const nucleo::CanalPerfil& antes) { converterValoresDoCanal(c, antes); };
    // Needs both writes: the first picks the screen, the second requests the tab inside it.
    a.abrirPreferencias = [this] {
        telaAtual = kTelaConfiguracoes;
        abaConfigPedida = kAbaPreferencias;
    };
    desenharCartaoDoCanal(canais, canal, tamanho, a);
}

}  // namespace tela
