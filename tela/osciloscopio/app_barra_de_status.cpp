// A barra de status no pé da janela: a faixa vazia no seu lugar.
#include "tela/app.h"
#include "tela/osciloscopio/regiao_com_fundo.h"

namespace tela {

void App::barraDeStatus(float altura) {
    iniciarRegiaoComFundo("status", ImVec2(0.0f, altura), corFundoBarra);
    terminarRegiaoComFundo();
}

}  // namespace tela
