// Ondas acumuladas: a onda do disparo em vista entra na lista a cada tique; no
// gráfico, as ondas juntadas ainda não são desenhadas.
#include <algorithm>

#include "tela/app.h"

namespace tela {

namespace {

constexpr std::int32_t kMaximoDeOndas = 2000;

}  // namespace

void App::acumularOndas() {
    if (!acumuladoLigado || editandoDisparo || !vistaPosicionada || !vistaNoDisparo || perfil.disparo_modo == 0)
        return;
    const nucleo::Historico& h = historicoEmUso();
    const nucleo::TrechoHist* t = h.trechoDe(amostraDaVista);
    if (!t || inicioDaJanela >= fimDaJanela) return;

    OndasAcumuladas& a = ondasAcumuladas;
    const nucleo::Disparo disparo = disparoAtual();
    if (a.ondas.empty() || a.inicio != inicioDaJanela || a.fim != fimDaJanela || !(a.disparo == disparo) ||
        !a.mesmaAquisicao(*t)) {
        a.limpar();
        a.inicio = inicioDaJanela;
        a.fim = fimDaJanela;
        a.disparo = disparo;
        a.trecho = *t;
    }
    // A vista voltou no tempo: saem as ondas depois dela.
    while (!a.ondas.empty() && a.ondas.back().disparo > amostraDaVista) a.ondas.pop_back();
    if (a.ondas.empty() || a.ondas.back().disparo < amostraDaVista) {
        // A onda do disparo mais novo só entra quando a janela dela inteira chegou.
        const double falta = std::max(fimDaJanela, 0.0) * t->taxa;
        if (t == &h.trechos().back() && static_cast<double>(t->fim) < static_cast<double>(amostraDaVista) + falta)
            return;
        a.ondas.push_back({amostraDaVista, t->tempoAbsoluto(amostraDaVista)});
    }
    const auto guardar = static_cast<std::size_t>(std::clamp(acumulado_ondas, 1, kMaximoDeOndas));
    while (a.ondas.size() > guardar) a.ondas.pop_front();
}

void App::desenharOndasAcumuladas(int, bool) {}

}  // namespace tela
