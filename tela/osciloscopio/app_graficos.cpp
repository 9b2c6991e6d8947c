// A região do gráfico do osciloscópio: uma faixa por canal (empilhadas ou lado a
// lado) ou todos sobrepostos numa, a faixa do canal diferença e, em cada uma, as
// camadas da tabela, sempre na mesma ordem.
#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "grafico/grafico.h"
#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/faixas.h"
#include "tela/osciloscopio/tema.h"
#include "tela/osciloscopio/textos_do_grafico.h"

namespace tela {

namespace {

bool mouseEm(const Retangulo& r) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    return r.contem(m.x, m.y);
}

}  // namespace

// Works in a fixed order: settle where the mouse is, choose the visible channels, refresh the
// derived data, draw the lanes, and at the end write any drag or zoom back to the profile. The
// child window and the stacked colours must be undone on both ways out.
void App::graficos(float largura, float altura) {
    const float s = escalaDaInterface();
    AjustesDaTela& a = ajustesDaTela;
    EstadoDoGrafico& e = estadoDoGrafico;
    ImGui::BeginChild("graficos", ImVec2(largura, altura), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    grafico::empilharCor(grafico::CorFundoQuadro, ImVec4(0.0f, 0.0f, 0.0f, 0.0f));
    grafico::empilharCor(grafico::CorFundoGrafico, corImGui(corDoGrafico(graficoFundo)));
    grafico::empilharCor(grafico::CorBorda, corImGui(corDoGrafico(graficoBorda)));
    grafico::empilharCor(grafico::CorTextoEixo, corImGui(corDoGrafico(graficoTextoApagado)));
    grafico::empilharCor(grafico::CorGrade, corImGui(corDoGrafico(graficoGrade)));
    // Must equal the number of empilharCor calls above, because both exits pop this many colours.
    constexpr int kCoresEmpilhadas = 5;

    // O mouse contra os marcadores e a escala comum do quadro anterior.
    if (a.arrastandoZero >= 0 && !ImGui::IsMouseDown(ImGuiMouseButton_Left)) a.arrastandoZero = -1;
    // A zero marker being dragged counts as under the mouse even when the pointer has moved off
    // its box.
    bool sobreMarcador = mouseSobreRotulos() || a.arrastandoZero >= 0;
    for (const Retangulo& caixa : a.caixasDosZeros) sobreMarcador = sobreMarcador || mouseEm(caixa);
    // Cleared only after the test above, which still needs the boxes of the previous frame.
    a.caixasDosZeros.clear();
    const bool regiao =
        ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    // An ongoing drag of the common scale keeps it active outside its strip; otherwise the pointer
    // must be on the strip and not on a marker.
    e.mouseNaEscalaComum = a.arrastandoZoom == kIdEscalaComum || (!sobreMarcador && regiao && mouseEm(e.areaDaEscalaComum));
    // Emptied so that a frame without an overlaid lane leaves no strip behind; the scale layer
    // fills it in again when there is one.
    e.areaDaEscalaComum = {};
    e.mouseNoGrafico = pref_valor_mouse && regiao && !ImGui::IsAnyMouseDown() && !sobreMarcador && !e.mouseNaEscalaComum;

    std::array<bool, nucleo::kCanais> mostrados{};
    std::vector<int> canaisMostrados;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Hiding applies only while a file is open. With a live or demo signal, a channel that is
        // on is shown even if its hidden flag is set.
        mostrados[i] = perfil.canais[i].ligado && !(historicoDoArquivo && a.canalOculto[i]);
        if (mostrados[i]) canaisMostrados.push_back(c);
    }
    if (canaisMostrados.empty()) {
        ImGui::SetCursorPos(ImVec2(30.0f * s, 30.0f * s));
        textoColorido(corTextoFraco, perfil.canaisLigados() > 0
                                         ? "Todos os canais estão ocultos. Clique num canal no painel da esquerda."
                                         : "Nenhum canal ligado. Clique num canal no painel da esquerda para ligá-lo.");
        ImGui::EndChild();
        grafico::desempilharCor(kCoresEmpilhadas);
        return;
    }

    // These four refresh what the layers show, so they come before the lanes are drawn.
    conferirOndaDaTela();
    calcularGrausDaTela();
    cicloNaTela();
    decodificarBarramento();
    // A busca do limite move a vista antes de o quadro guardar a janela de partida.
    colherBuscaDoLimite();
    double janela = fimDaJanela - inicioDaJanela;
    // Copied because the axes receive pointers to the live limits and can move them while drawing;
    // the comparison at the end detects a pan or zoom.
    const double inicio0 = inicioDaJanela, fim0 = fimDaJanela;
    // Dragging may alter the trigger settings only while the view follows a live or demo signal
    // that is running or waiting for a single shot.
    const bool arrastavel = seguindo && !historicoDoArquivo && (rodando || aguardandoDisparoUnico);
    const bool temTrecho = vistaPosicionada && historicoEmUso().trechoDe(amostraDaVista) != nullptr;
    e.instanteMovido = false;

    // The side-by-side layout wins when both options are on.
    const bool sobrepostos = canaisSobrepostos && !canaisLadoALado;
    const std::vector<int> faixas = listaDeFaixas(mostrados, sobrepostos, diferencaLigada());
    const int n = static_cast<int>(faixas.size());
    const TamanhoDasFaixas t =
        tamanhoDasFaixas(largura, altura, s, n, canaisLadoALado, perfil.espectro_ligado, pref_escala_tempo);
    const double minimaJanela = janelaMinima();
    // The plots ignore the mouse while it is on a marker or the common scale, so that dragging one
    // of those does not pan the plot as well.
    const grafico::FlagsGrafico flags = sobreMarcador || e.mouseNaEscalaComum ? grafico::SemEntradas : 0;
    const grafico::FlagsEixo grade = pref_grade ? 0 : grafico::EixoSemGrade;

    grafico::iniciarGrupoAlinhado("faixas", !canaisLadoALado);
    for (int k = 0; k < n; ++k) {
        const int faixa = faixas[static_cast<std::size_t>(k)];
        const bool ultima = k == n - 1;
        const bool sobreposta = faixa == kFaixaSobreposta;
        const bool diferenca = faixa == kFaixaDiferenca;
        if (canaisLadoALado && k > 0) ImGui::SameLine(0.0f, 6.0f * s);

        grafico::EixoX x;
        // All lanes share the same two limits, so a pan or zoom in one moves the others too.
        x.inicio = &inicioDaJanela;
        x.fim = &fimDaJanela;
        x.larguraMinima = minimaJanela;
        x.larguraMaxima = 100.0;
        x.formatador = formatarEixoTempo;
        x.dados = &janela;
        // Stacked lanes show time labels only under the last one; side by side, each lane has its
        // own. The preference can hide them all.
        x.flags = grade | ((ultima || canaisLadoALado) && pref_escala_tempo ? 0 : grafico::EixoSemRotulos);
        grafico::EixoY y;
        y.flags = grade | (pref_escala_tensao && !sobreposta ? 0 : grafico::EixoSemRotulos);
        if (sobreposta) {
            // Channels with different volt scales can share this axis only in codes, the unit
            // common to them.
            std::tie(y.min, y.max) = faixaDeCodigos();
        } else if (diferenca) {
            faixaDaDiferenca(y.min, y.max);
            y.formatador = formatarEixoValor;
        } else {
            std::tie(y.min, y.max) = faixaDeVolts(faixa);
            y.formatador = formatarEixoValor;
            y.dados = const_cast<nucleo::CanalPerfil*>(&perfilDaVista().canais[static_cast<std::size_t>(faixa)]);
        }
        const std::string id = "##plot" + std::to_string(faixa);
        if (!grafico::iniciarGrafico(id.c_str(), ImVec2(t.largura, ultima ? t.alturaDaUltima : t.altura), x, y,
                                     flags)) {
            // A plot that did not start must not be ended, so this skips the layers and
            // terminarGrafico together.
            continue;
        }
        FaixaDoGrafico f;
        f.faixa = faixa;
        f.sobreposta = sobreposta;
        f.diferenca = diferenca;
        f.primeira = k == 0 || canaisLadoALado;
        f.comTempo = ultima || canaisLadoALado;
        // In the difference lane this list holds the special index rather than a channel, which is
        // why most layers that loop over it leave early there.
        f.canais = sobreposta ? canaisMostrados : std::vector<int>{faixa};
        f.largura = grafico::tamanhoDaArea().x;
        f.janela = janela;
        f.temTrecho = temTrecho;
        f.arrastavel = arrastavel;
        f.vista = vistaDoSinal();
        for (const CamadaDoGrafico& camada : camadasDoGrafico()) camada.desenhar(*this, f);
        grafico::terminarGrafico();
    }
    grafico::terminarGrupoAlinhado();

    const ImVec2 canto = ImGui::GetWindowPos();
    rotulosNaTela(canto, ImVec2(largura - 6.0f * s, altura - t.espectro - 4.0f * s));
    if (t.espectro > 0.0f) graficoEspectro(largura - 6.0f * s, t.espectro - 4.0f * s);

    if (arrastavel) {
        if (e.instanteMovido) {
            // A dragged trigger line takes priority over a pan or zoom in the same frame. The
            // profile gets the new fraction and restaurarJanela is called to bring the window back
            // in line with it.
            perfil.pre_disparo = std::clamp(e.fracaoDoInstante, 0.0, 1.0);
            restaurarJanela();
        } else if (inicioDaJanela != inicio0 || fimDaJanela != fim0) {
            // Turns the moved window back into a length and a fraction before the trigger. From
            // -0.02 s to 0.08 s the length is 0.1 s and the fraction 0.2. A window that starts
            // after the trigger, at 0.01 s, gives a negative fraction, which becomes 0. The length
            // is limited first because the fraction is divided by it.
            perfil.janela_s = std::clamp(fimDaJanela - inicioDaJanela, minimaJanela, janelaMaxima());
            perfil.pre_disparo = std::clamp(-inicioDaJanela / perfil.janela_s, 0.0, 1.0);
            restaurarJanela();
        }
    }
    ImGui::EndChild();
    grafico::desempilharCor(kCoresEmpilhadas);
}

}  // namespace tela
