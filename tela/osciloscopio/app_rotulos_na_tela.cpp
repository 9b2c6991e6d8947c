// Os rótulos de medidas postos na tela: valores tirados do resultado da medição em vigor.
#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "tela/app.h"
#include "tela/osciloscopio/rotulos_na_tela.h"

namespace tela {

namespace {

CampoDosRotulos campoDosRotulos(App& a) {
    return {a.rotulos, a.retangulosDosRotulos, a.rotuloArrastado, a.arrasteDoRotulo, a.rotuloDoMenu, a.posicaoDoMenu};
}

}  // namespace

// Handles one frame: annotations first, then the labels with their values, then the menus, and
// last the annotation being edited.
void App::rotulosNaTela(const ImVec2& canto, const ImVec2& tamanho) {
    // The flags make the test hold over child windows too, and also while another item is being
    // held by the mouse.
    const bool janelaSobMouse =
        ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    const ImVec2 mouse = ImGui::GetMousePos();
    // desenharRotulos only runs further down, so these are the rectangles left by the previous
    // drawing.
    const bool sobreRotulo = std::any_of(retangulosDosRotulos.begin(), retangulosDosRotulos.end(),
                                         [&](const Retangulo& r) { return r.contem(mouse.x, mouse.y); });
    // Labels have priority: annotations get the mouse only when it is over no label and none is
    // being dragged. A negative rotuloArrastado means no drag.
    anotacoesNoGrafico(canto, tamanho, janelaSobMouse && !sobreRotulo && rotuloArrastado < 0);
    const nucleo::TrechoHist* trecho = vistaPosicionada ? historicoEmUso().trechoDe(amostraDaVista) : nullptr;
    // One entry per label at the same index. A label with an invalid channel is skipped but keeps
    // its default entry, so the two lists stay in step.
    std::vector<ValorNaTela> valores(rotulos.size());
    for (std::size_t i = 0; i < rotulos.size(); ++i) {
        const int c = rotulos[i].canal;
        if (c < 0 || c >= nucleo::kCanais) continue;
        const auto k = static_cast<std::size_t>(c);
        // The hidden-channel setting counts only with a file open; on the live signal it is enough
        // that the channel is on.
        valores[i].desenhar = perfil.canais[k].ligado && !(historicoDoArquivo && ajustesDaTela.canalOculto[k]);
        const bool medido = trecho != nullptr && resultado.medido[k];
        // The resolution must be positive, but the gain of an inverted scale is negative: -0.01
        // goes in as 0.01. Without a segment or a measurement the label is asked for its text with
        // no measurement at all.
        valores[i].valor = medido ? valorDoRotulo(rotulos[i], &resultado.canais[k],
                                                  std::fabs(escalaDoCanal(*trecho, c).ganho),
                                                  perfilDoTrecho(*trecho).canais[k].textoUnidade())
                                  : valorDoRotulo(rotulos[i], nullptr, 0.0, {});
    }
    const AreaDosRotulos area{canto.x, canto.y, tamanho.x, tamanho.y};
    desenharRotulos(campoDosRotulos(*this), area, valores, fonteNegrito);
    menuDosRotulos(campoDosRotulos(*this), perfil,
                   {[this](std::string pergunta, std::string detalhe, std::string botao, std::function<void()> acao) {
                       pedirConfirmacao(std::move(pergunta), std::move(detalhe), std::move(botao), std::move(acao));
                   },
                    [this, tamanho] { menuNovaAnotacao(posicaoDoMenu, tamanho); },
                    [this] { return menuDaAnotacao(anotacaoDoMenu); }});
    editarAnotacao();
}

bool App::mouseSobreRotulos() const {
    // A drag counts even when the pointer has run ahead of the label's rectangle, so the graph
    // does not react in the middle of it.
    if (rotuloArrastado >= 0 || mouseNasAnotacoes) return true;
    const ImVec2 mouse = ImGui::GetMousePos();
    for (const Retangulo& r : retangulosDosRotulos) {
        if (r.contem(mouse.x, mouse.y)) return true;
    }
    return false;
}

bool App::escolherMedida(int& canal, nucleo::TipoMedida& medida) {
    int tipo = 0;
    if (!escolherMedidaNoMenu(perfil, &canal, &tipo)) return false;
    // medida is written only after a choice; on a cancelled menu the caller's value stays.
    medida = static_cast<nucleo::TipoMedida>(tipo);
    return true;
}

}  // namespace tela
