// O osciloscópio num momento de um trecho, com a janela do perfil ou, para um evento
// longo, uma janela que o mostra inteiro com margens.
#include "tela/app.h"

namespace tela {

void App::irParaMomento(const nucleo::TrechoHist& trecho, double tempo, double largura) {
    if (!historicoDoArquivo) seguindo = false;
    restaurarJanela();
    const MomentoNaVista m = momentoNaVista(trecho, tempo, largura, perfil.janela_s);
    irParaAmostra(m.amostra, false);
    if (!m.janelaPropria) return;
    inicioDaJanela = m.inicio;
    fimDaJanela = m.fim;
}

}  // namespace tela
