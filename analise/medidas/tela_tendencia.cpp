// A tela "Medida no tempo": a linha de cima (medidas, período, situação) e um gráfico
// por tendência, alinhados; ao fim do quadro, o eixo do tempo movido com o mouse e a
// medida tirada pelo "x".
#include "analise/medidas/tela_tendencia.h"

#include <imgui.h>

#include <algorithm>

#include "grafico/grafico.h"
#include "nucleo/historico.h"
#include "tela/acoes_da_tela.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr ImGuiWindowFlags kSemRolagem = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// Há o que medir: um trecho com taxa que o histórico ainda guarda em parte.
bool temSinal(const nucleo::Historico& h, const nucleo::TrechoHist* trecho) {
    // The part that counts begins at the later of the two starts. A segment from 1000 to 5000 with
    // history from 3000 still has signal; with history from 5000 nothing is left. The null test
    // comes first because the rest reads the segment.
    return trecho && trecho->taxa > 0.0 && std::max(trecho->primeiro, h.primeiro()) < trecho->fim;
}

void graficos(const GraficoDaTendencia& base, const EstadoDaTendencia& estado, float s) {
    const std::vector<nucleo::Tendencia>& lista = *estado.tendencias;
    const int n = static_cast<int>(lista.size());
    if (n == 0) return;
    const float disponivel = ImGui::GetContentRegionAvail().y;
    // Shares the height among the charts after setting aside the time labels, and each chart's
    // title row and spacing. At scale 1, with 424 available, two charts and a frame height of 20,
    // each gets 400 / 2 - 20 - 8 = 172 and the last 196, which adds up to 424 again. Below 40 the
    // charts stop shrinking.
    const float linha = std::max(40.0f * s, (disponivel - 24.0f * s) / static_cast<float>(n) -
                                                ImGui::GetFrameHeight() - 8.0f * s);
    GraficoDaTendencia g = base;
    g.comX = n > 1;
    PedidosDaTendencia pedidos;
    grafico::iniciarGrupoAlinhado("tendencias");
    for (int i = 0; i < n; ++i) {
        g.ultimo = i == n - 1;
        // Only the last chart shows time labels, so it alone gets the extra 24 and the plot areas
        // stay about equally tall.
        g.altura = linha + (g.ultimo ? 24.0f * s : 0.0f);
        graficoDaTendencia(g, lista[static_cast<std::size_t>(i)], i, pedidos);
    }
    grafico::terminarGrupoAlinhado();

    // Requests are applied after the loop, so all charts of one frame are drawn with the same
    // range and the same list.
    if (pedidos.faixaMovida) tomarFaixaDoGrafico(base.tempos, pedidos.de, pedidos.ate, estado);
    if (pedidos.tirar >= 0) {
        // Starts from the list on screen and not from escolhidas. If the defaults were showing,
        // taking one out turns the remaining ones into the explicit choice.
        nucleo::ChavesDeTendencia chaves = chavesDe(lista);
        chaves.erase(chaves.begin() + pedidos.tirar);
        *estado.escolhidas = std::move(chaves);
    }
}

void conteudo(const VistaDoSinal& vista, const AcoesDaTela& acoes, const EstadoDaTendencia& estado, ImFont* negrito,
              std::vector<double>* pontosX, std::vector<double>* pontosY, float s) {
    const nucleo::TrechoHist* trecho = trechoEmVista(vista);
    if (!temSinal(*vista.historico, trecho)) {
        textoColorido(corTextoFraco, "Ainda não há sinal.");
        return;
    }
    const TemposDaTendencia tempos = temposDaTendencia(vista, *trecho);
    // Must run before the range is used: g.inicio and g.fim are copied from the state further
    // down, after escolhaDoPeriodo has also had access to it.
    periodoDoQuadro(tempos, {trecho->primeiro, vista.arquivo}, vista.amostraDaVista, estado);

    menuDasMedidas(*vista.perfil, estado);
    ImGui::SameLine(0.0f, 20.0f * s);
    escolhaDoPeriodo(tempos, estado);
    ImGui::SameLine(0.0f, 20.0f * s);
    textoColorido(corTextoFraco,
                  *estado.calculando ? "Calculando..." : "Clique em um ponto para ver a onda embaixo");

    GraficoDaTendencia g;
    g.vista = &vista;
    g.acoes = &acoes;
    g.trecho = trecho;
    g.tempos = tempos;
    g.inicio = *estado.inicio;
    g.fim = *estado.fim;
    g.calculando = *estado.calculando;
    g.negrito = negrito;
    g.pontosX = pontosX;
    g.pontosY = pontosY;
    graficos(g, estado, s);
}

}  // namespace

void desenharTelaTendencia(const VistaDoSinal& vista, const AcoesDaTela& acoes, const EstadoDaTendencia& estado,
                           float largura, float altura, ImFont* negrito, std::vector<double>* pontosX,
                           std::vector<double>* pontosY) {
    const float s = escalaDaInterface();
    // Pushed before BeginChild, which reads it, and popped right after so that it does not reach
    // the contents. A child without border ignores this padding unless AlwaysUseWindowPadding is
    // set.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(16.0f * s, 10.0f * s));
    const bool aberta = ImGui::BeginChild("tendencia", ImVec2(largura, altura), false,
                                          kSemRolagem | ImGuiWindowFlags_AlwaysUseWindowPadding);
    ImGui::PopStyleVar();
    if (aberta) {
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * s, 4.0f * s));
        conteudo(vista, acoes, estado, negrito, pontosX, pontosY, s);
        ImGui::PopStyleVar();
    }
    // ImGui requires EndChild even when BeginChild returned false, so it stays outside the if.
    ImGui::EndChild();
}

}  // namespace tela
