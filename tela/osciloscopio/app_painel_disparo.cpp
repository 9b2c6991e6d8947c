// O corpo do grupo "Disparo": o perfil em vigor, o último modo e a marca de edição
// passam ao painel com as medidas da última medição e a taxa do trecho em vista.
#include "tela/app.h"
#include "tela/osciloscopio/painel_disparo.h"

namespace tela {

void App::painelDisparo() {
    ContextoDoDisparo contexto;
    for (std::size_t c = 0; c < nucleo::kCanais; ++c) {
        if (resultado.medido[c]) contexto.medidas[c] = resultado.canais[c];
    }
    contexto.arquivoAberto = historicoDoArquivo != nullptr;
    if (const nucleo::TrechoHist* trecho = trechoDaVista()) contexto.taxaDaVista = trecho->taxa;
    tela::painelDisparo(&perfil, &ultimoModoDisparo, &editandoDisparo, contexto);
}

}  // namespace tela
