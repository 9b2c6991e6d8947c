// A faixa de avisos sob a barra de cima e os riscos de terra que ela lê.
#include <imgui.h>

#include "tela/app.h"
#include "tela/osciloscopio/faixa_de_avisos.h"

namespace tela {

namespace {

constexpr double kIntervaloDosRiscos = 3.0;  // segundos entre verificações

}  // namespace

void App::avisos() {
    const double agora = ImGui::GetTime();
    // Só o aparelho ao vivo liga os terras: nem a demonstração nem um arquivo.
    if (!sinalSimulado && !historicoDoArquivo && agora - ultimaVerificacaoDeTerra > kIntervaloDosRiscos) {
        riscosDeTerra = verificarRiscosDeTerra();
        ultimaVerificacaoDeTerra = agora;
    }
    const VistaDoSinal vista = vistaDoSinal();
    EntradaDosAvisos e;
    e.vista = &vista;
    e.resultado = &resultado;
    for (std::size_t c = 0; c < correcaoDeEscala.size(); ++c) e.corrigindo[c] = correcaoDeEscala[c].etapa > 0;
    e.podeCorrigir = podeCorrigir();
    e.telaAtual = telaAtual;
    e.canaisComDefeito = pref_canais_defeito;
    e.notebookNaTomada = riscosDeTerra.notebookNaTomada;
    e.portasSerie = riscosDeTerra.portasSerie;
    const std::vector<Aviso>& lista = segurarAvisos(montarAvisos(e, avisosOcultos), agora, avisosOcultos, avisosMostrados, avisosAte);
    desenharFaixaDeAvisos(lista, &avisosOcultos, [this](int canal) { botaoCorrigir(canal); });
}

void App::botaoCorrigir(int canal) {
    if (tela::botaoCorrigir(canal)) iniciarCorrecao(canal, false);
}

}  // namespace tela
