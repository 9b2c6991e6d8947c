// A escala de graus da janela visível, com o estado da App.
#include "plataforma/relogio.h"
#include "tela/app.h"

namespace tela {

// Gathers the window, the marks and the profile into a request; the work in progress and the cache
// outlive the call, so passoDosGraus can carry on from them.
void App::calcularGrausDaTela() {
    nucleo::PedidoDosGraus p;
    p.historico = &historicoEmUso();
    p.ajustes = perfil.graus;
    p.vistaPosicionada = vistaPosicionada;
    p.amostraDaVista = amostraDaVista;
    p.inicioDaJanela = inicioDaJanela;
    p.fimDaJanela = fimDaJanela;
    p.marcaInicio = marcaGrausInicio;
    p.marcaFim = marcaGrausFim;
    p.canal = canalDoVirabrequim();
    const nucleo::TrechoHist* g = p.historico->trechoDe(amostraDaVista);
    // The channel is checked against the range before it is used to fetch a scale.
    if (g && p.canal >= 0 && p.canal < nucleo::Historico::canais) p.escala = escalaDoCanal(*g, p.canal);
    for (std::size_t c = 0; c < p.ligados.size(); ++c) p.ligados[c] = perfil.canais[c].ligado;
    // A paused capture or an opened file is not live.
    p.aoVivo = seguindo && rodando && !historicoDoArquivo;
    p.comDisparo = perfil.disparo_modo != 0;
    p.agora = plataforma::segundosMonotonicos();
    nucleo::passoDosGraus(p, grausEmCurso, cacheGraus);
}

}  // namespace tela
