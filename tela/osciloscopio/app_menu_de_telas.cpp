// A coluna das telas à esquerda, com o selo do vigia embaixo quando os cartões não o mostram.
#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void App::menuDeTelas(bool seloEmbaixo) {
    iniciarColunaDeTelas();
    if (const auto escolhida = botoesDasTelas(telasDoPrograma(), telaAtual)) telaAtual = *escolhida;
    if (seloEmbaixo) seloDoVigia(104.0f * escalaDaInterface(), true);
    terminarColunaDeTelas();
}

}  // namespace tela
