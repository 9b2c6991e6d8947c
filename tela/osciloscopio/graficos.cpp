/*
 * Draws the overlays of a plot strip: channel labels, expected-range lines, the waiting text and
 * the trigger instant line. The functions work on the plot currently open in the plotting layer,
 * so they must be called while one is active. Positions come from the plot area in pixels, and the
 * drawing done directly on the draw list sits between a clip push and its pop.
 */
#include "tela/osciloscopio/graficos.h"

#include <string>

#include "grafico/grafico.h"
#include "nucleo/diferenca.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/desenho_no_grafico.h"
#include "tela/osciloscopio/escala_na_tela.h"
#include "tela/osciloscopio/linhas_do_grafico.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

void linhaHorizontal(double valor, const Cor& cor, float alfa) {
    ImDrawList* d = grafico::desenho();
    if (!d) return;
    const ImVec2 canto = grafico::cantoDaArea();
    // Only y is taken from the conversion. The line's ends come from the area's corners, so it
    // spans the full width whatever the time range.
    const float y = grafico::paraPixel(0.0, valor).y;
    grafico::empilharRecorte();
    d->AddLine(ImVec2(canto.x, y), ImVec2(canto.x + grafico::tamanhoDaArea().x, y), corImGui32(cor, alfa),
               1.2f * escalaDaInterface());
    grafico::desempilharRecorte();
}

void rotulosDosCanais(const VistaDoSinal& vista, const AjustesDaTela& ajustes, const std::vector<int>& canais,
                      bool sobreposto, bool diferenca, double janela) {
    const float s = escalaDaInterface();
    const nucleo::Perfil& perfil = *vista.perfil;
    // Two profiles may be in play: names and V/div use the one returned by perfilDaVista, while
    // the filter text uses the current one.
    const nucleo::Perfil& daVista = perfilDaVista(vista);
    const ImVec2 canto = grafico::cantoDaArea();
    ImDrawList* d = grafico::desenho();
    grafico::empilharRecorte();
    float x = canto.x + 10.0f * s;
    bool primeiro = true;
    for (const int canal : canais) {
        std::string texto;
        std::size_t cor = graficoDiferenca;
        // In difference mode the channel numbers are ignored; the label and colour belong to the
        // difference.
        if (diferenca) {
            texto = nucleo::rotuloDiferenca(perfil) + textoDoFiltro(perfil.diferenca.filtro_hz, janela);
        } else {
            const auto c = static_cast<std::size_t>(canal);
            cor = graficoCanal + c;
            texto = nucleo::rotuloDoCanal(daVista, canal) + textoDoFiltro(perfil.canais[c].filtro_hz, janela);
            if (sobreposto) {
                texto += "   " +
                         textoDoVoltsPorDivisao(voltsPorDivisaoNaTela(vista, ajustes, canal), daVista.canais[c]) +
                         "/div";
            }
        }
        // The profiles are compared by address, not by content. The note goes on the first label
        // only, and not at all for an open file.
        if (primeiro && &daVista != &perfil && !vista.arquivo) {
            texto += "   (medido com o perfil " + daVista.nome + ")";
        }
        primeiro = false;
        const ImVec2 t = ImGui::CalcTextSize(texto.c_str());
        // The background goes in before the text, since a draw list paints in the order of its
        // calls.
        d->AddRectFilled(ImVec2(x - 4.0f * s, canto.y + 4.0f * s), ImVec2(x + t.x + 4.0f * s, canto.y + 6.0f * s + t.y),
                         corImGui32(corDoGrafico(graficoFundoRotulo)));
        d->AddText(ImVec2(x, canto.y + 5.0f * s), corImGui32(corDoGrafico(cor)), texto.c_str());
        // The next label starts 20 px, times the scale, after this text, so labels run in one row
        // without wrapping.
        x += t.x + 20.0f * s;
    }
    grafico::desempilharRecorte();
}

void faixaEsperada(const nucleo::CanalPerfil& canal) {
    const double minimo = canal.esperado_min_v, maximo = canal.esperado_max_v;
    // Written as a negation so that NaN limits are rejected along with equal or inverted ones.
    if (!(minimo < maximo)) return;
    linhaHorizontal(minimo, corDoGrafico(graficoVerde), 0.55f);
    linhaHorizontal(maximo, corDoGrafico(graficoVerde), 0.55f);
    // The tolerance is a percentage of the range's width, not of each limit. For 1 V to 5 V with
    // 10 %, t is 0.4 V and the outer lines fall at 0.6 V and 5.4 V.
    const double t = (maximo - minimo) * canal.tolerancia_pct / 100.0;
    if (!(t > 0.0)) return;
    linhaHorizontal(minimo - t, corDoGrafico(graficoAmbar), 0.35f);
    linhaHorizontal(maximo + t, corDoGrafico(graficoAmbar), 0.35f);
}

void textoDeEspera(const VistaDoSinal& vista) {
    // Waiting for a single trigger takes precedence over the running state.
    const char* texto = vista.aguardandoDisparoUnico ? "Aguardando o disparo"
                        : vista.rodando              ? "Aguardando sinal"
                                                     : "Sem sinal gravado";
    const ImVec2 canto = grafico::cantoDaArea();
    const ImVec2 tamanho = grafico::tamanhoDaArea();
    const ImVec2 t = ImGui::CalcTextSize(texto);
    grafico::empilharRecorte();
    grafico::desenho()->AddText(ImVec2(canto.x + (tamanho.x - t.x) / 2.0f, canto.y + (tamanho.y - t.y) / 2.0f),
                                corImGui32(corDoGrafico(graficoMarcaCinza)), texto);
    grafico::desempilharRecorte();
}

bool linhaDoInstante(const Cor& cor, bool arrastavel, double inicioDaJanela, double janela, double& fracao) {
    // The line starts from 0 s on every call; a drag is handed back as a fraction instead of being
    // kept here.
    double instante = 0.0;
    const grafico::EstadoLinha linha =
        grafico::linhaArrastavelX(kIdInstante, &instante, corImGui(cor), escalaDaInterface(),
                                  grafico::LinhaSemAjuste | (arrastavel ? 0 : grafico::LinhaSemEntrada));
    if (!linha.movida || !(janela > 0.0)) return false;
    // With a window starting at -0.02 s and lasting 0.1 s, a line dragged to 0.03 s gives 0.5. The
    // result is not clamped, and `fracao` keeps its old value when the function returns false.
    fracao = (instante - inicioDaJanela) / janela;
    return true;
}

}  // namespace tela
