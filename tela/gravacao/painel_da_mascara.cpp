/*
 * Draws the mask controls with ImGui and tells the caller what the user asked for in this frame.
 * Tolerances, options and the tested channels are changed directly through the arguments, while
 * work such as rebuilding limits or moving to another wave is handed back as a request. The
 * pointers in the options struct are dereferenced without a check, so the caller must fill them
 * all in before drawing.
 */
#include "tela/gravacao/painel_da_mascara.h"

#include <cmath>
#include <string>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/gravacao/linha_com_rotulo.h"
#include "tela/gravacao/mascara.h"
#include "tela/gravacao/textos_referencia.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kFracaoDaFolga = 0.54f;  // o controle começa em 0,46 da largura

// Refers to the last item submitted, so it must come straight after the widget it explains.
void dica(const char* texto) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", texto);
}

// Uma folga em porcentos inteiros, sempre presa à faixa; muda a fração guardada.
bool folga(const char* rotulo, const char* id, double* fracao, int menor, int maior, const char* texto) {
    linhaComRotulo(corTextoFraco, rotulo, kFracaoDaFolga);
    // Rounding matters because 0.29 * 100 falls just under 29 in floating point and a plain
    // conversion would show 28.
    int porcento = static_cast<int>(std::lround(*fracao * 100.0));
    const bool mudou = ImGui::SliderInt(id, &porcento, menor, maior, "%d%%", ImGuiSliderFlags_AlwaysClamp);
    dica(texto);
    // Written back only on a change, so merely drawing the slider does not round a stored fraction
    // that is not a whole percent.
    if (mudou) *fracao = porcento / 100.0;
    return mudou;
}

PedidoDaMascara situacaoEOndasFora(const Mascara& m, const SituacaoDoPainelMascara& s, ImFont* negrito) {
    PedidoDaMascara pedido = PedidoDaMascara::nenhum;
    const TextoComTom situacao = situacaoDaMascara(s.conferidas, s.fora);
    // PushFont needs a matching PopFont, so the current font is pushed again when there is no bold
    // one; that keeps the pair unconditional.
    ImGui::PushFont(negrito ? negrito : ImGui::GetFont());
    ImGui::SetWindowFontScale(20.0f / 16.0f);
    textoColorido(corDoTom(situacao.tom), situacao.texto.c_str());
    // The scale belongs to the window and not to the font stack, so it has to be put back by hand
    // or the rest of the panel would stay enlarged.
    ImGui::SetWindowFontScale(1.0f);
    ImGui::PopFont();
    const std::string pulso = "Pulso que falta em " + nucleo::textoCH(m.disparo.canal) +
                              " não gera onda para testar. Para isso, use a Busca de falhas.";
    textoColoridoQuebrado(corTextoFraco, pulso.c_str());
    if (muitasOndasFora(s.conferidas, s.fora)) {
        textoColoridoQuebrado(corAviso, "Muitas ondas fora. Se o sinal está bom, aumente a folga ou use um disparo "
                                        "que pegue sempre o mesmo ponto.");
    }
    // With nothing outside the mask there is nowhere to navigate, so the buttons are left out.
    if (s.fora == 0) return pedido;
    if (ImGui::Button("< Fora")) pedido = PedidoDaMascara::foraAnterior;
    dica("Mostra a onda fora anterior");
    ImGui::SameLine();
    if (ImGui::Button("Fora >")) pedido = PedidoDaMascara::foraSeguinte;
    dica("Mostra a próxima onda fora");
    // Accepting applies to the wave on screen, so it is offered only if that wave has parts
    // outside and the view is not following a running capture.
    if (s.ondaFora && !s.seguindoAoVivo) {
        ImGui::SameLine();
        if (ImGui::Button("Aceitar esta")) pedido = PedidoDaMascara::aceitar;
        dica("Se esta onda é normal, alarga a máscara para caber nela");
    }
    return pedido;
}

}  // namespace

const Cor& corDoTom(TomDoTexto tom) {
    switch (tom) {
        case TomDoTexto::apagado: return corTextoFraco;
        case TomDoTexto::atencao: return corAviso;
        case TomDoTexto::aviso: return corRuim;
        case TomDoTexto::bom: return corBom;
    }
    // Reached only by a value outside the enumeration; it still gives the reference something to
    // bind to.
    return corTextoFraco;
}

// Returns a single request per frame: a later control that fires replaces what an earlier one
// asked for. The tolerances, channels and options are drawn even while the trigger differs, so
// they can be edited with the test stopped.
PedidoDaMascara desenharPainelMascara(Mascara& m, const SituacaoDoPainelMascara& s, const OpcoesDoTeste& o,
                                      ImFont* negrito) {
    PedidoDaMascara pedido = PedidoDaMascara::nenhum;
    // Ignores "nenhum", so a section where nothing was pressed does not erase an earlier request.
    const auto pedir = [&pedido](PedidoDaMascara p) {
        if (p != PedidoDaMascara::nenhum) pedido = p;
    };
    if (s.simuladaSobreReal) textoColoridoQuebrado(corRuim, "Esta máscara é de sinal SIMULADO.");
    if (!s.mesmoDisparo) {
        textoColoridoQuebrado(corAviso, "O disparo mudou, e a máscara está parada.");
        if (ImGui::Button("Usar o disparo da máscara")) pedido = PedidoDaMascara::usarDisparo;
    } else {
        pedir(situacaoEOndasFora(m, s, negrito));
    }

    std::string largas;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        // Gathers the channels that are being tested but whose limits were judged not useful, for
        // one shared warning such as "CH1, CH3" rather than one per channel.
        if (m.testaCanal(c) && !m.util[static_cast<std::size_t>(c)]) {
            largas += (largas.empty() ? "" : ", ") + nucleo::textoCH(c);
        }
    }
    if (!largas.empty()) {
        largas += ": a folga é maior que o pulso. Se ele faltar ou mudar, não avisa. Dispare nesse canal, diminua o "
                  "tempo da tela e marque de novo Testar com máscara.";
        textoColoridoQuebrado(corAviso, largas.c_str());
    }

    if (folga("Folga no tempo", "##mt", o.folgaNoTempo, 1, 30,
              "Cresce com a distância do disparo.\nCom 10%, 10 ms depois dele a folga é de cerca de 1 ms.")) {
        pedido = PedidoDaMascara::folgasMudaram;
    }
    if (folga("Folga na tensão", "##mv", o.folgaNaTensao, 1, 50, "Parte da altura da onda, para cima e para baixo")) {
        pedido = PedidoDaMascara::folgasMudaram;
    }

    bool primeiro = true;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (m.referencia[i].empty()) continue;
        // The first box drawn must start its own line; otherwise it would land beside the
        // tolerance slider. A flag is used instead of c == 0 because channel 0 may have no
        // envelope and be skipped.
        if (!primeiro) ImGui::SameLine();
        primeiro = false;
        // The box edits a copy so that ativarCanal sees the old value. If the box wrote to the
        // mask directly, that call would find no difference and the generation would not move,
        // leaving cached limits in use.
        bool ativo = m.ativo[i];
        const std::string rotulo = nucleo::textoCH(c) + "##mc";
        if (ImGui::Checkbox(rotulo.c_str(), &ativo)) {
            m.ativarCanal(c, ativo);
            pedido = PedidoDaMascara::canaisMudaram;
        }
    }

    // The checkbox has already updated the option when the second test reads it, so the request is
    // made on switching the sound on and not on switching it off.
    if (ImGui::Checkbox("Som##masc", o.som) && *o.som) pedido = PedidoDaMascara::somLigado;
    ImGui::SameLine();
    ImGui::Checkbox("Parar na primeira", o.pararNaPrimeira);
    dica("Para a captura com a onda fora na tela");
    ImGui::Checkbox("Salvar as ondas fora", o.salvarOndasFora);
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Até %d por máscara. O nome termina em _mascara", kMaximoDeOndasSalvas);
    }
    if (s.ondasSalvas > 0) textoColorido(corTextoFraco, textoDasOndasSalvas(s.ondasSalvas).c_str());
    return pedido;
}

}  // namespace tela
