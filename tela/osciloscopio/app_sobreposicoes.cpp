// O que vai por cima das ondas de um canal: os tempos do teste guiado, as marcas, o
// nível do disparo com a sua etiqueta, as réguas de tensão e de tempo e a linha de limite, todas
// arrastáveis e fora do ajuste dos eixos.
#include <algorithm>
#include <array>
#include <string>

#include "configuracoes/item_regua.h"
#include "nucleo/formatacao.h"
#include "grafico/grafico.h"
#include "tela/app.h"
#include "tela/osciloscopio/linhas_do_grafico.h"
#include "tela/osciloscopio/sobreposicoes.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

// Called once per channel. With overlapped channels all calls fall on the same plot, so what is
// common to them is drawn only when primeiro is set; on separate plots each one draws its own
// copy.
void App::sobreposicoesDoGrafico(int canal, bool sobreposto, bool primeiro) {
    const float s = escalaDaInterface();
    if (!sobreposto || primeiro) {
        temposNoGrafico(primeiro);
        marcasNoGrafico(primeiro);
    }
    const bool doCanal = canal >= 0 && canal < nucleo::kCanais;
    // Index 0 only keeps c in range for a canal outside the profile; every use of c below is
    // behind doCanal.
    const auto c = static_cast<std::size_t>(doCanal ? canal : 0);
    const nucleo::Escala escala = doCanal ? perfil.canais[c].escala() : nucleo::Escala{};
    // The map turns a value into a height on the plot. The lines and labels must go through the
    // same map as the wave, or they would not sit at its level.
    const MapaDoValor mapa = doCanal ? mapaDaFaixa(sobreposto, aplicarVdivDaTela(canal, escala),
                                                   ajustesDaTela.deslocamentoNaTela[c])
                                     : MapaDoValor{};
    const grafico::Limites lim = grafico::limites();

    if (doCanal && canal == perfil.disparo_canal && perfil.disparo_modo != 0) {
        const grafico::EstadoLinha e =
            linhaDoValor(kIdDisparo, &perfil.disparo_nivel_v, mapa, corImGui(corRegua(kLinhaDisparo, false)), s);
        // Raised on each frame the line is held, because quadro lowers it at the start of the
        // frame.
        if (e.segura) editandoDisparo = true;
        // Brings the level back into the channel's range before the label text is made, so the
        // label shows the level really kept.
        if (e.movida) perfil.disparo_nivel_v = valorNaFaixaDoCanal(perfil.disparo_nivel_v, escala);
        const std::string nivel =
            nucleo::formatarPelaResolucao(perfil.disparo_nivel_v, escala.ganho, perfil.canais[c].textoUnidade()).texto();
        grafico::anotacao(lim.xMax, mapa.altura(perfil.disparo_nivel_v), corImGui(corRegua(kLinhaDisparo, true)),
                          ImVec2(-4.0f * s, 0.0f), etiquetaDoDisparo(perfil.disparo_subida, nivel).c_str());
    }

    // Does not ask for doCanal: a canal outside the profile still gets its rulers, with the
    // default map.
    if (reguasDeTensao && canal == canalDaRegua) {
        const ImVec4 cor = corImGui(corRegua(kLinhaTensao, false));
        const ImVec4 etiqueta = corImGui(corRegua(kLinhaTensao, true));
        linhaDoValor(kIdV1, &reguaV1, mapa, cor, s);
        linhaDoValor(kIdV2, &reguaV2, mapa, cor, s);
        grafico::marcaNoEixoY(mapa.altura(reguaV1), etiqueta, "V1");
        grafico::marcaNoEixoY(mapa.altura(reguaV2), etiqueta, "V2");
    }

    // Na faixa sobreposta as réguas de tempo são as mesmas para todos os canais: uma vez.
    if (reguasDeTempo && (!sobreposto || primeiro)) {
        double graus = 0.0;
        // T1 alone decides between the angle colour and the time colour, for both rulers.
        const bool comGraus = perfil.graus.ligado && grausDaRegua(reguaT1, graus, 0);
        const int linha = comGraus ? kLinhaAngulo : kLinhaTempo;
        const ImVec4 cor = corImGui(corRegua(linha, false));
        const ImVec4 etiqueta = corImGui(corRegua(linha, true));
        const std::array<double*, 2> reguas{&reguaT1, &reguaT2};
        // Time covered by one pixel: a window of 0.2 s over 1000 pixels gives 0.0002 s. The
        // minimum of 1 avoids dividing by zero while the area has no width.
        const double porPixel = (fimDaJanela - inicioDaJanela) / std::max(grafico::tamanhoDaArea().x, 1.0f);
        for (std::size_t i = 0; i < reguas.size(); ++i) {
            double& t = *reguas[i];
            // T2 takes the id right after kIdT1, so that number must stay free.
            const grafico::EstadoLinha e =
                grafico::linhaArrastavelX(kIdT1 + static_cast<int>(i), &t, cor, s, grafico::LinhaSemAjuste);
            // Applied on every frame, also to rulers nobody is dragging: with a cycle from 0.01 to
            // 0.03, a ruler at 0.05 goes to 0.03. The start must not lie after the end.
            if (reguasNoCiclo) t = std::clamp(t, inicioDoCiclo, fimDoCiclo);
            if (e.segura) {
                // While held, the ruler is only marked as moved and loses the edge it was attached
                // to. The search for a pulse edge waits for the button to be released, so the
                // ruler follows the mouse freely until then.
                reguaMovida[i] = true;
                reguaPresaEm[i].clear();
            } else if (reguaMovida[i] && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
                // Cleared before the search, so it happens once per drag and not on every frame
                // that follows.
                reguaMovida[i] = false;
                bordaDePulsoDaRegua(static_cast<int>(i), porPixel);
            }
            // The lines appear on each plot, but the T1 and T2 labels only on the first.
            if (!primeiro) continue;
            std::string rotulo = i == 0 ? "T1" : "T2";
            double angulo = 0.0;
            if (grausNoInstante(t, angulo)) rotulo += " " + nucleo::formatarNumero(angulo, 1) + "°";
            grafico::anotacao(t, lim.yMax, etiqueta, ImVec2(0.0f, 10.0f * s), rotulo.c_str());
        }
    }
    // Stays outside the block above because it runs for every channel, also when they are
    // overlapped.
    if (reguasDeTempo) marcadoresDasReguas(canal, sobreposto);

    if (doCanal && limiteLigado && canal == canalDoLimite) {
        // Drawn half as thick again as the rulers, and with doCanal required, since the limit
        // belongs to a profile channel.
        linhaDoValor(kIdLimite, &nivelDoLimite, mapa, corImGui(corRegua(kLinhaLimite, false)), 1.5f * s);
        grafico::marcaNoEixoY(mapa.altura(nivelDoLimite), corImGui(corRegua(kLinhaLimite, true)), "Limite");
    }
}

}  // namespace tela
