// Modo rápido: a troca de modo com as duas janelas guardadas e o plano de memória.
#include <algorithm>

#include "plataforma/memoria_fisica.h"
#include "tela/app.h"

namespace tela {

namespace {

// Limits in seconds for the fast window, from 100 ns to 1 ms.
constexpr double kJanelaRapidaMinima = 1e-7;
constexpr double kJanelaRapidaMaxima = 0.001;

}  // namespace

void App::mudarModoRapido(bool ligar) {
    if (ligar == modoRapido) return;
    // Leaving the fast mode returns to the window saved on entry. Entering replaces this value
    // below, after the refusals, so a refused change leaves both windows untouched.
    double janela = janelaNormal;
    if (ligar) {
        if (historicoDoArquivo) {
            mensagem("Feche o arquivo para usar o modo rápido", true);
            return;
        }
        if (gravandoEmDisco()) {
            mensagem("Pare a gravação para usar o modo rápido", true);
            return;
        }
        if (sessaoGuia.emAndamento) {
            mensagem("Termine o teste guiado para usar o modo rápido", true);
            return;
        }
        cancelarAjuste("");
        janelaNormal = perfil.janela_s;
        // A remembered window of 0.005 s would enter as 0.001 s.
        janela = std::clamp(janelaRapida, kJanelaRapidaMinima, kJanelaRapidaMaxima);
    } else {
        janelaRapida = perfil.janela_s;
    }
    perfil.janela_s = janela;
    modoRapido = ligar;
    seguindo = true;
    aguardandoDisparoUnico = false;
    vistaPosicionada = false;
    restaurarJanela();
    // The new mode and window are already set, because the request is built from them. If stopped,
    // the mode change also starts the acquisition.
    if (rodando) enviarPedidoAquisicao();
    else rodar(true);
    mensagem(ligar ? "Modo rápido: fotos curtas em alta taxa, com lacunas entre elas" : "Modo normal: captura contínua",
             false);
}

PlanoModoRapido App::planoModoRapido() const {
    // Outside the fast mode the plan uses the remembered fast window, and with no channel on it
    // counts one.
    const double janela = modoRapido ? perfil.janela_s : janelaRapida;
    return planejarModoRapido(janela, std::max(1, perfil.canaisLigados()), pref_fotos_s, pref_segundos_fotos,
                              static_cast<double>(plataforma::memoriaFisicaTotal()));
}

}  // namespace tela
