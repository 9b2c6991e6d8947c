/*
 * Draws the update window for one frame and returns the request of the button clicked in it,
 * carrying out nothing itself. The height needed by the texts and buttons at the bottom is worked
 * out first, and the scrolling list of news gets what is left. The bottom part is then drawn
 * according to c.parte, and its request becomes the return value.
 */
#include "configuracoes/tela_janela_atualizacao.h"

#include <imgui.h>

#include <algorithm>

#include "configuracoes/tela_texto.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Quebrado na largura da janela.
void textoEm(Cor cor, const std::string& texto) {
    // An empty text would still take up a line; alturaDoTexto likewise counts it as zero, and the
    // two must agree.
    if (texto.empty()) return;
    ImGui::PushTextWrapPos(0.0f);
    textoColorido(cor, texto.c_str());
    ImGui::PopTextWrapPos();
}

// Measures the text wrapped at the given width and adds the gap ImGui leaves before the next item.
float alturaDoTexto(const std::string& texto, float largura) {
    if (texto.empty()) return 0.0f;
    return ImGui::CalcTextSize(texto.c_str(), nullptr, false, largura).y + ImGui::GetStyle().ItemSpacing.y;
}

// A altura que as partes de baixo pedem; nunca menos que duas linhas de botões e a folga.
float alturaDeBaixo(const ConteudoDaAtualizacao& c, float largura) {
    const float s = escalaDaInterface();
    const float linha = ImGui::GetFrameHeightWithSpacing();
    // The single linha is the button row. With s = 1 and linha = 30, no texts give max(30, 60) +
    // 30 = 90; a 40-pixel text gives max(70, 60) + 30 = 100.
    float altura = alturaDoTexto(c.texto, largura) + alturaDoTexto(c.nota, largura) + linha;
    if (c.parte == ParteDaAtualizacao::progresso) altura += linha;
    return std::max(altura, 2.0f * linha) + 30.0f * s;
}

PedidoDaAtualizacao partesDeBaixo(const ConteudoDaAtualizacao& c, bool& aberta) {
    PedidoDaAtualizacao pedido = PedidoDaAtualizacao::nada;
    switch (c.parte) {
        case ParteDaAtualizacao::oferta:
            textoEm(c.textoDeErro ? kCorErroDaAjuda : kCorApagadaDaAjuda, c.texto);
            if (ImGui::Button(c.botao.c_str())) pedido = PedidoDaAtualizacao::baixar;
            ImGui::SameLine();
            // Closing is not a request: aberta changes and pedido stays nada.
            if (ImGui::Button(c.botaoAoLado.c_str())) aberta = false;
            break;
        case ParteDaAtualizacao::progresso:
            ImGui::ProgressBar(c.fracao, ImVec2(-1.0f, 0.0f), c.progresso.c_str());
            if (ImGui::Button(c.botao.c_str())) pedido = PedidoDaAtualizacao::cancelar;
            break;
        case ParteDaAtualizacao::pronto:
            textoEm(kCorSucessoDaAjuda, c.texto);
            textoEm(kCorApagadaDaAjuda, c.nota);
            ImGui::BeginDisabled(c.instalarBloqueado);
            if (ImGui::Button(c.botao.c_str())) pedido = PedidoDaAtualizacao::instalar;
            ImGui::EndDisabled();
            // Must come right after the button, since it asks about the last item. ImGui reports a
            // disabled item as not hovered unless this flag is given.
            if (c.instalarBloqueado && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                ImGui::SetTooltip("%s", c.dicaBloqueado.c_str());
            ImGui::SameLine();
            if (ImGui::Button(c.botaoAoLado.c_str())) aberta = false;
            // Depends only on the text being filled in, not on instalarBloqueado.
            if (!c.avisoBloqueado.empty()) {
                ImGui::SameLine();
                textoEm(kCorAmbarDaAjuda, c.avisoBloqueado);
            }
            break;
        case ParteDaAtualizacao::nada: break;
    }
    return pedido;
}

}  // namespace

PedidoDaAtualizacao desenharJanelaAtualizacao(const EstadoAtualizacao& e, const ConteudoDaAtualizacao& c,
                                              NovidadesDaAtualizacao& lidas, bool& aberta, ImFont* fonte,
                                              ImFont* negrito) {
    PedidoDaAtualizacao pedido = PedidoDaAtualizacao::nada;
    const float s = escalaDaInterface();
    const ImGuiViewport* v = ImGui::GetMainViewport();
    // Appearing applies position and size only when the window shows up, so the user can move and
    // resize it afterwards.
    ImGui::SetNextWindowPos(v->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // With s = 1, a viewport 600 high gives 510 and one 1080 high gives 600.
    ImGui::SetNextWindowSize(ImVec2(720.0f * s, std::min(0.85f * v->Size.y, 600.0f * s)), ImGuiCond_Appearing);
    const CoresDaAjuda cores;
    if (ImGui::Begin("Atualização do Ondaris###atualizacao", &aberta,
                     ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings)) {
        desenharTexto(c.titulo, ImGui::GetContentRegionAvail().x, negrito, negrito, 24.0f * s,
                      corImGui32(kCorTextoDaAjuda));
        textoEm(kCorApagadaDaAjuda, c.versaoEmUso);
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        const float regiao =
            ImGui::GetContentRegionAvail().y - alturaDeBaixo(c, ImGui::GetContentRegionAvail().x);
        // Zero or a negative height has a special meaning for BeginChild, so a window too short
        // for the bottom part still asks for 1 pixel.
        if (ImGui::BeginChild("novas", ImVec2(0.0f, std::max(regiao, 1.0f)), true)) {
            const float w = ImGui::GetContentRegionAvail().x - 8.0f * s;
            // Takes the news between the running version and the remote one; a return of 0 means
            // nothing was drawn, and the substitute text goes in.
            if (desenharNovidades(lidas.de(e.novidades), kVersaoDoPrograma, e.versaoRemota, w, fonte, negrito) == 0)
                desenharTexto(c.semNovidades, w, fonte, negrito, 16.0f * s, corImGui32(kCorCinzaDaAjuda));
        }
        ImGui::EndChild();
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        pedido = partesDeBaixo(c, aberta);
    }
    // End is due even when Begin returns false, as is EndChild for BeginChild.
    ImGui::End();
    return pedido;
}

}  // namespace tela
