/*
 * Draws the reference panel and the popup that lists saved references. Simple adjustments such as
 * shift, stretch, gain and channel origin are written straight into the reference, while actions
 * that need the rest of the program come back as one request per frame. The buttons here only open
 * the popup; desenharMenuReferencias draws its contents and reports the choice through its output
 * arguments.
 */
#include "tela/gravacao/painel_da_referencia.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/gravacao/linha_com_rotulo.h"
#include "tela/gravacao/referencia.h"
#include "tela/nome_e_data.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// ImGui resolves this name against the current window and ID stack, so the popup must be drawn at
// the same level as the buttons that open it.
constexpr const char* kPopup = "referencias";
constexpr float kFracaoDoControle = 0.56f;
constexpr float kFracaoDaOrigem = 0.7f;

void dica(const char* texto) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", texto);
}

// Um texto qualquer dentro de um formato do printf.
std::string semPorcento(const std::string& texto) {
    // The unit becomes part of a format string, where a lone percent sign would start a
    // conversion. A unit of "%" turns into "%%", which prints as one sign.
    std::string saida;
    for (const char c : texto) {
        saida += c;
        if (c == '%') saida += '%';
    }
    return saida;
}

std::string nomeDaOrigem(const Referencia& r, int canal) {
    if (canal < 0) return "nada";
    return "ref. " + nucleo::rotuloDoCanal(r.perfil, canal);
}

// Draws the row for one screen position: which reference channel it shows, then its height and
// offset. The widget names repeat for every position, so the caller must wrap each call in its own
// ID.
void origemDaPosicao(Referencia& r, const nucleo::Perfil& perfil, int k) {
    const auto i = static_cast<std::size_t>(k);
    Referencia::AjusteCanal& a = r.ajustes[i];
    // Measured before the label and combo are placed, while the full row width is still available.
    const float largura = ImGui::GetContentRegionAvail().x;
    linhaComRotulo(coresDosCanais[i], ("Em " + nucleo::textoCH(k)).c_str(), kFracaoDaOrigem);
    if (ImGui::BeginCombo("##origem", nomeDaOrigem(r, r.canalDaPosicao(k)).c_str())) {
        if (ImGui::Selectable("nada", a.origem < 0)) a.origem = -1;
        for (int c = 0; c < nucleo::kCanais; ++c) {
            // Only channels that were on in the reference's own profile are offered, whatever the
            // live profile has on.
            if (!r.perfil.canais[static_cast<std::size_t>(c)].ligado) continue;
            if (ImGui::Selectable(nomeDaOrigem(r, c).c_str(), a.origem == c)) a.origem = c;
        }
        ImGui::EndCombo();
    }
    // Asked again after the combo, so picking "nada" hides the height and offset controls in the
    // same frame.
    if (r.canalDaPosicao(k) < 0) return;

    const float s = escalaDaInterface();
    // Leaves a gap of 8 scaled pixels between the two controls: a row 208 wide at scale 1 gives
    // 100 to the first, and the second takes the remainder.
    const float metade = (largura - 8.0f * s) * 0.5f;
    double porcento = a.ganho * 100.0;
    ImGui::SetNextItemWidth(metade);
    // Limits in percent, so the gain stays between 0.01 and 100 and can be neither zero nor
    // negative through this control.
    const double menor = 1.0;
    const double maior = 10000.0;
    if (ImGui::DragScalar("##ganho", ImGuiDataType_Double, &porcento, 0.5f, &menor, &maior, "altura %.0f%%",
                          ImGuiSliderFlags_AlwaysClamp)) {
        a.ganho = porcento / 100.0;
    }
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    const nucleo::CanalPerfil& vivo = perfil.canais[i];
    // The span covered by 8-bit codes, from 0 to 255, in the live channel's unit. A gain of 0.02
    // per code gives 5.1 and one decimal; 0.002 gives 0.51 and three decimals, since one would be
    // too coarse.
    const double escalaCheia = std::abs(vivo.escala().ganho) * 255.0;
    const std::string formato =
        std::string(escalaCheia < 1.0 ? "sobe %.3f " : "sobe %.1f ") + semPorcento(vivo.textoUnidade());
    // Drag speed follows the span, so 400 pixels cross the full scale whatever the unit. No limits
    // are passed, so the offset may go beyond it.
    ImGui::DragScalar("##desloc", ImGuiDataType_Double, &a.deslocamento, static_cast<float>(escalaCheia / 400.0),
                      nullptr, nullptr, formato.c_str());
}

PedidoDaReferencia transformacoes(Referencia& r, const nucleo::Perfil& perfil, double janela) {
    PedidoDaReferencia pedido = PedidoDaReferencia::nenhum;
    linhaComRotulo(corTextoFraco, "Disparo da ref.", kFracaoDoControle);
    if (ImGui::Button("<##ref")) pedido = PedidoDaReferencia::disparoAnterior;
    ImGui::SameLine();
    if (ImGui::Button(">##ref")) pedido = PedidoDaReferencia::disparoSeguinte;

    linhaComRotulo(corTextoFraco, "Deslocar", kFracaoDoControle);
    double ms = r.deslocamentoTempo * 1000.0;
    // Moves by 1/600 of the visible window per pixel: with 60 ms on screen, one pixel is 0.1 ms.
    // Short windows get a third decimal so that such small steps remain visible.
    if (ImGui::DragScalar("##atraso", ImGuiDataType_Double, &ms, static_cast<float>(janela * 1000.0 / 600.0), nullptr,
                          nullptr, janela < 0.01 ? "%.3f ms" : "%.2f ms")) {
        r.deslocamentoTempo = ms / 1000.0;
    }
    dica("Arraste para os lados");
    linhaComRotulo(corTextoFraco, "Esticar tempo", kFracaoDoControle);
    double porcento = r.fatorTempo * 100.0;
    const double menor = 10.0;
    const double maior = 1000.0;
    if (ImGui::DragScalar("##fator", ImGuiDataType_Double, &porcento, 0.1f, &menor, &maior, "%.1f%%",
                          ImGuiSliderFlags_AlwaysClamp)) {
        // Holds the factor between 0.1 and 10. It must stay above zero because the sample count of
        // a mask made from this reference is divided by it.
        r.fatorTempo = std::clamp(porcento, menor, maior) / 100.0;
    }

    if (ImGui::Button("Igualar rotação")) pedido = PedidoDaReferencia::igualarRotacao;
    dica("Estica a referência para a rotação atual, medida pela roda fônica");
    ImGui::SameLine();
    if (ImGui::Button("Zerar ajustes")) pedido = PedidoDaReferencia::zerarAjustes;

    for (int k = 0; k < nucleo::kCanais; ++k) {
        // Rows follow the live profile, so a position that is off on screen gets no controls but
        // keeps its stored adjustment.
        if (!perfil.canais[static_cast<std::size_t>(k)].ligado) continue;
        ImGui::PushID(k);
        origemDaPosicao(r, perfil, k);
        ImGui::PopID();
    }
    return pedido;
}

PedidoDaReferencia comReferencia(Referencia& r, const nucleo::Perfil& perfil, const SituacaoDoPainelReferencia& s) {
    PedidoDaReferencia pedido = PedidoDaReferencia::nenhum;
    ImGui::Checkbox("Mostrar", &r.mostrar);
    ImGui::SameLine();
    if (ImGui::Button("Trocar")) ImGui::OpenPopup(kPopup);
    ImGui::SameLine();
    if (ImGui::Button("Tirar")) pedido = PedidoDaReferencia::tirar;
    dica(s.provisoria ? "Tira da tela. Ela é provisória: não fica guardada"
                      : "Tira da tela. O arquivo salvo continua na pasta");
    textoColoridoQuebrado(corTextoFraco, r.nome.c_str());
    if (s.provisoria) {
        textoColoridoQuebrado(corAviso, "Provisória: veio da tela e não está salva.");
        if (ImGui::Button("Salvar como referência")) pedido = PedidoDaReferencia::salvarProvisoria;
        dica("Dá um nome e guarda em arquivo. A máscara continua como está");
    }
    if (s.usarAjustes) {
        if (ImGui::Button("Usar os ajustes dela")) pedido = PedidoDaReferencia::usarAjustes;
        dica("Ajusta canais, disparo e tempo como na referência e volta ao sinal ao vivo");
    }
    if (s.voltarAjustes && ImGui::Button("Voltar aos meus ajustes")) pedido = PedidoDaReferencia::voltarAosAjustes;
    // A hidden reference keeps its adjustments, but their controls disappear until it is shown
    // again.
    if (r.mostrar) {
        const PedidoDaReferencia p = transformacoes(r, perfil, s.janela);
        // Copied only when something was pressed, so the buttons above keep their request in
        // frames where the adjustments are idle.
        if (p != PedidoDaReferencia::nenhum) pedido = p;
    }
    return pedido;
}

}  // namespace

// A null reference is valid and means none is loaded; the panel then offers to save the screen or
// open a saved one. The mask checkbox is shown in both cases.
PedidoDaReferencia desenharPainelReferencia(Referencia* r, const nucleo::Perfil& perfil,
                                            const SituacaoDoPainelReferencia& s) {
    PedidoDaReferencia pedido = PedidoDaReferencia::nenhum;
    if (r) {
        pedido = comReferencia(*r, perfil, s);
    } else {
        textoColoridoQuebrado(corTextoFraco, "Compare com um veículo bom ou com antes do reparo.");
        if (ImGui::Button("Salvar esta tela")) pedido = PedidoDaReferencia::salvarTela;
        dica("Salva o sinal e os ajustes da tela como referência (B)");
        ImGui::SameLine();
        if (ImGui::Button("Abrir uma salva")) ImGui::OpenPopup(kPopup);
    }
    ImGui::Dummy(ImVec2(0.0f, 2.0f * escalaDaInterface()));
    ImGui::Separator();
    // The box works on a local copy, so a click only makes a request. Its tick follows temMascara
    // on the next frame, and if the mask could not be created it simply appears unticked again.
    bool testar = s.temMascara;
    if (ImGui::Checkbox("Testar com máscara", &testar)) {
        pedido = testar ? PedidoDaReferencia::ligarMascara : PedidoDaReferencia::desligarMascara;
    }
    dica(r ? "Margem em volta da referência. Avisa quando a onda sai dela"
           : "Sem referência, a onda da tela vira uma referência provisória, e a máscara sai dela");
    return pedido;
}

void desenharMenuReferencias(const std::vector<std::filesystem::path>& salvas, const std::function<void()>& listar,
                             std::filesystem::path& escolhida, bool& procurar) {
    // EndPopup may be called only after BeginPopup has returned true, hence the early return.
    if (!ImGui::BeginPopup(kPopup)) return;
    // Listing runs once per opening instead of every frame. It comes before the list is read, so a
    // callback that refills the same vector shows its result at once.
    if (ImGui::IsWindowAppearing()) listar();
    textoColorido(corTextoFraco, salvas.empty() ? "Nenhuma referência salva ainda" : "Referências salvas");
    for (std::size_t i = 0; i < salvas.size(); ++i) {
        // The index serves as the ID because two files in different folders, or with different
        // extensions, can show the same name.
        ImGui::PushID(static_cast<int>(i));
        // Both outputs are written only on a click and are never cleared here, so the caller has
        // to reset them before relying on them as a sign of a new choice.
        if (ImGui::MenuItem(nomeSemExtensao(salvas[i]).c_str())) escolhida = salvas[i];
        ImGui::PopID();
    }
    ImGui::Separator();
    if (ImGui::MenuItem("Procurar outra captura (.vtl)...")) procurar = true;
    ImGui::EndPopup();
}

}  // namespace tela
