// A linha do tempo do histórico embaixo do gráfico: a faixa vazia no seu lugar.
#include "tela/app.h"
#include "tela/osciloscopio/regiao_com_fundo.h"

namespace tela {

void App::linhaDoTempo(float largura, float altura) {
    iniciarRegiaoComFundo("linhaDoTempo", ImVec2(largura, altura), corFundoGrafico);
    terminarRegiaoComFundo();
}

}  // namespace tela
