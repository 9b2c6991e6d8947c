// A faixa de avisos acima do corpo: nenhum aviso é mostrado e ela não ocupa lugar.
#include "tela/app.h"

namespace tela {

void App::avisos() {}

}  // namespace tela
