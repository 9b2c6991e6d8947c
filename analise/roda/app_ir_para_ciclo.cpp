// Ir a um ciclo da lista, ou ao ciclo diferente anterior ou seguinte, com o estado da App.
#include "analise/roda/regras_dos_ciclos.h"
#include "analise/roda/textos_dos_ciclos.h"
#include "tela/app.h"
#include "tela/telas_do_programa.h"

namespace tela {

void App::irParaCiclo(int indice, bool abrir) {
    std::uint64_t amostra = 0;
    if (!nucleo::amostraDoCiclo(resultadoCiclos, indice, amostra)) return;
    if (!historicoDoArquivo) seguindo = false;
    irParaAmostra(amostra, false);
    cicloSelecionado = indice;
    if (!abrir) return;
    telaAtual = kTelaOsciloscopio;
    const nucleo::JanelaDoCiclo j = nucleo::janelaDoCiclo(resultadoCiclos.analise.ciclos[static_cast<std::size_t>(indice)]);
    inicioDaJanela = j.inicio;
    fimDaJanela = j.fim;
}

void App::irParaCicloDiferente(int direcao) {
    const int i = nucleo::cicloDiferente(resultadoCiclos, direcao, vistaPosicionada && !seguindo, amostraDaVista);
    if (i >= 0) irParaCiclo(i, false);
    else mensagem(textoSemCicloDiferente(direcao), false);
}

}  // namespace tela
