// A tela da roda fônica: a linha de cima, as mensagens sem voltas e a disposição das partes.
#include "analise/roda/tela_roda.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <string>

#include <imgui.h>

#include "analise/roda/regras_da_roda.h"
#include "analise/roda/tela_roda_partes.h"
#include "analise/roda/tela_seletores.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Draws the wheel screen inside one child window and returns what the user asked for in that
// frame. desenharTelaRoda first settles the turn offset, then finds the turn to show, and only
// then draws the top row, followed by either the reason there are no turns or the turn itself. The
// choices live in the caller and are written through the pointers in escolhas, so a click on a
// turn button changes the turn found in the next frame. textoCentrado also serves the cards and
// the wheel drawing.
constexpr std::array<double, 5> kPeriodos{1.0, 2.0, 4.0, 10.0, 30.0};

// Sensor, período, voltas e exportação, da esquerda para a direita.
void linhaDeCima(const nucleo::Perfil& perfil, const nucleo::AnaliseRoda& a, int canal, bool aoVivo,
                 const nucleo::VoltaMostrada& volta, const EscolhasDaRoda& escolhas, PedidosDaTelaRoda& pedidos) {
    const float s = escalaDaInterface();
    rotuloDeCampo("Sensor", 0.0f);
    if (escolherCanal("##sensor", perfil, canal, 220.0f, escolhas.canalEscolhido)) pedidos.canalTrocado = true;
    rotuloDeCampo("Analisar", 18.0f);
    escolherPeriodo("##periodo", kPeriodos, 80.0f, escolhas.periodo);

    // Both buttons work out the new offset from the turn on screen, not from the stored offset, so
    // one that does not match what is shown cannot build up. With base 7 and turn 5 shown, "<"
    // stores 5 - 7 - 1 = -3 and ">" stores 5 - 7 + 1 = -1.
    const int v = volta.mostrada;
    const int d = volta.base;
    ImGui::SameLine(0.0f, 18.0f * s);
    // Live, desenharTelaRoda zeroes the offset in each frame, so a click would have no lasting
    // effect. The second test stops at index 0, the first turn.
    ImGui::BeginDisabled(aoVivo || v < 1);
    if (ImGui::Button("<##volta")) *escolhas.desvioDaVolta = v - d - 1;
    ImGui::EndDisabled();
    ImGui::SameLine();
    // Turns are indexed from zero but shown from one: index 4 of 12 reads "Volta 5 de 12".
    const std::string texto = volta.total == 0 ? std::string("Nenhuma volta")
                                               : "Volta " + std::to_string(v + 1) + " de " +
                                                     std::to_string(volta.total);
    ImGui::TextUnformatted(texto.c_str());
    ImGui::SameLine();
    ImGui::BeginDisabled(aoVivo || v + 1 >= volta.total);
    if (ImGui::Button(">##volta")) *escolhas.desvioDaVolta = v - d + 1;
    ImGui::EndDisabled();
    // ImGui does not report a disabled item as hovered without this flag. The test applies to the
    // last item, so the tip appears over ">" and not over "<".
    if (aoVivo && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("Pare a captura para escolher a volta");
    }

    ImGui::SameLine(0.0f, 18.0f * s);
    // Exporting depends on teeth, not turns, so the table can be asked for even when no repeated
    // gap was found.
    ImGui::BeginDisabled(a.dentes.empty());
    if (ImGui::Button("Exportar dentes (CSV)")) pedidos.exportar = true;
    ImGui::EndDisabled();
}

// Por que não há voltas, e o que se sabe mesmo assim.
void semVoltas(const nucleo::AnaliseRoda& a, const std::string& rotulo) {
    const std::string n = std::to_string(a.dentes.size());
    std::string texto;
    switch (a.estado) {
        case nucleo::rodaSemDados:
            texto = "Nenhum pulso em " + rotulo + ". Gire o motor ou confira a ligação e a escala.";
            break;
        case nucleo::rodaPoucosPulsos:
            texto = "Só " + n + " pulsos. Gire o motor por mais tempo.";
            break;
        case nucleo::rodaSemFalhaRepetida:
            texto = n + " pulsos, mas nenhuma falha que se repita. Sem ela, não dá para saber o número de dentes "
                        "nem a rotação.";
            break;
        default:
            texto = "Há falhas nos pulsos, mas a distância entre elas não se repete. Verifique ruído no sinal ou "
                    "analise um período maior.";
            break;
    }
    ImGui::Dummy(ImVec2(0.0f, 12.0f * escalaDaInterface()));
    // The colour depends on the numeric order of the states: those above rodaPoucosPulsos get the
    // warning colour, the rest the weak one. A state added to the enum takes its colour from its
    // position.
    textoColoridoQuebrado(a.estado > nucleo::rodaPoucosPulsos ? corAviso : corTextoFraco, texto.c_str());
    if (a.indutivo) {
        textoColoridoQuebrado(corTextoFraco, "Sensor indutivo: cada dente é contado onde a onda cruza o meio.");
    }
    // A median of zero means there is no width to report, so the line is left out.
    if (a.larguraMediana > 0.0) {
        const std::string largura =
            "Largura dos pulsos: " + nucleo::formatarComPrefixo(a.larguraMediana, "s", 3).texto();
        textoColorido(corTextoFraco, largura.c_str());
    }
}

// A volta mostrada: a linha, a onda, os cartões e, embaixo, a roda e os dois gráficos.
void comVoltas(const VistaDoSinal& vista, const nucleo::ResultadoRoda& r, int canal, int voltas,
               const nucleo::VoltaRoda& volta, const DesenhoDaRoda& desenho, float largura, float altura) {
    const float s = escalaDaInterface();
    linhaDaVolta(volta);
    // The wave takes 22% of the screen height, but at least 120 scaled pixels. At scale 1, a
    // height of 800 gives 176, while 500 would give 110 and is raised to 120.
    ondaDaVolta(vista, r, volta, canal, desenho, std::max(0.22f * altura, 120.0f * s));
    cartoesDaRoda(r.analise, voltas, desenho.negrito, largura);

    // The cast needs a real channel index, not the -1 that means automatic in the stored choice.
    const Cor& cor = corDoGrafico(graficoCanal + static_cast<std::size_t>(canal));
    // The corner is kept because rodaDaVolta paints on the draw list without moving the cursor;
    // the right column is placed from this same point.
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    const float resto = std::max(ImGui::GetContentRegionAvail().y, 2.0f * 40.0f * s);
    rodaDaVolta(r.analise, volta, cor, desenho.negrito, canto, ImVec2(0.36f * largura, resto));

    // The wheel takes 36% of the width, the gap 2% and the charts 62%, which add up to the full
    // width. A change to one share must be balanced in the others.
    ImGui::SetCursorScreenPos(ImVec2(canto.x + 0.38f * largura, canto.y));
    ImGui::BeginGroup();
    // The two captions and one spacing come off the height before it is split between the charts.
    // With 400 left and 50 for captions, each chart gets 175; the 40 scaled pixel minimum wins
    // when the space is short.
    const float legendas = 2.0f * ImGui::GetTextLineHeightWithSpacing() + ImGui::GetStyle().ItemSpacing.y;
    const ImVec2 grafico(0.62f * largura, std::max((resto - legendas) / 2.0f, 40.0f * s));
    textoColorido(corTextoFraco, "Intervalo até o próximo dente (ms), a partir da falha");
    intervalosDaVolta(r.analise, volta, cor, grafico);
    textoColorido(corTextoFraco, "Rotação no período, dente a dente (rpm)");
    rotacaoNoPeriodo(r, volta, cor, desenho, grafico);
    ImGui::EndGroup();
}

}  // namespace

// Needs vista.perfil and the desvioDaVolta and vistaAnterior pointers to be set, since they are
// read here with no null check.
PedidosDaTelaRoda desenharTelaRoda(const VistaDoSinal& vista, const nucleo::ResultadoRoda& r, int canal,
                                   const EscolhasDaRoda& escolhas, const DesenhoDaRoda& desenho, float largura,
                                   float altura) {
    PedidosDaTelaRoda pedidos;
    // The result is ignored on purpose: ImGui requires EndChild after BeginChild whatever it
    // returned.
    ImGui::BeginChild("roda", ImVec2(largura, altura), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    const float l = ImGui::GetContentRegionAvail().x;

    // Ao vivo a volta é sempre a mais nova; uma vista movida volta à volta dela.
    const bool aoVivo = vista.seguindo && vista.rodando && !vista.arquivo;
    // The comparison must come before the new sample is stored on the next line; in the other
    // order a moved view would never be noticed and the old offset would stay.
    if (aoVivo || vista.amostraDaVista != *escolhas.vistaAnterior) *escolhas.desvioDaVolta = 0;
    *escolhas.vistaAnterior = vista.amostraDaVista;
    const bool vistaParada = vista.vistaPosicionada && !vista.seguindo;
    const nucleo::VoltaMostrada volta =
        nucleo::voltaMostrada(r, vistaParada, vista.amostraDaVista, *escolhas.desvioDaVolta);

    linhaDeCima(*vista.perfil, r.analise, canal, aoVivo, volta, escolhas, pedidos);
    if (volta.total == 0) {
        semVoltas(r.analise, nucleo::rotuloDoCanal(*vista.perfil, canal));
    } else {
        // The index is used only after the total was found to be non-zero.
        const nucleo::VoltaRoda& v = r.analise.voltas[static_cast<std::size_t>(volta.mostrada)];
        comVoltas(vista, r, canal, volta.total, v, desenho, l, altura);
    }
    ImGui::EndChild();
    return pedidos;
}

// topo.x is the horizontal centre of the text and topo.y its top edge. A null font falls back to
// the current one, and px is given before the interface scale. A text 120 wide centred at 500
// starts at 440. The layout cursor does not move.
void textoCentrado(ImDrawList& d, ImFont* fonte, float px, ImVec2 topo, const Cor& cor, const char* texto) {
    ImFont* f = fonte ? fonte : ImGui::GetFont();
    const float tamanho = px * escalaDaInterface();
    const ImVec2 medida = f->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, texto);
    d.AddText(f, tamanho, ImVec2(topo.x - medida.x / 2.0f, topo.y), corImGui32(cor), texto);
}

}  // namespace tela
