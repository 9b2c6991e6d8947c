/*
 * Reads the updater's state once per frame and turns it into messages, a button, or the opening of
 * the update window. Finished queries are reported and discarded first, and those paths may return
 * before anything is drawn. What must not repeat from frame to frame is remembered in
 * MemoriaDoBotaoAtualizacao, which the caller keeps.
 */
#include "configuracoes/tela_botao_atualizacao.h"

#include <imgui.h>

#include "configuracoes/atualizador.h"
#include "configuracoes/textos.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr Cor kFaceDoBotao = corRgb(0x1F5F7A, 1.0f);

}  // namespace

std::string rotuloDoBotaoAtualizacao(const EstadoAtualizacao& e) {
    // Relies on the numeric order of the states: those up to emDia have no button.
    if (e.versaoRemota.empty() || e.estado <= atualizacao::emDia) return {};
    // Dear ImGui takes the identity from "###" onwards, so the button stays the same widget while
    // its text goes from "Baixando" to "Instalar".
    return (e.estado == atualizacao::instaladorPronto ? "Instalar "
            : e.estado == atualizacao::baixando       ? "Baixando "
                                                      : "Atualização ") +
           e.versaoRemota + "###atualizacao";
}

void desenharBotaoAtualizacao(Atualizador& atualizador, bool* janelaAberta, MemoriaDoBotaoAtualizacao* memoria,
                              const std::function<void(std::string texto, bool erro)>& mensagem) {
    const EstadoAtualizacao e = atualizador.estadoAtual();
    if (e.estado == atualizacao::emDia) {
        if (e.mostrar) mensagem("Você já tem a versão mais nova (" + std::string(kVersaoDoPrograma) + ")", false);
        atualizador.descartar();
        return;
    }
    if (e.estado == atualizacao::falhou) {
        // Um download que falhou guarda a versão nova: o botão fica, a janela diz o erro,
        // e com ela fechada a mensagem sai uma vez por falha. Uma consulta que falhou é
        // dita e descartada.
        const bool doDownload = !e.versaoRemota.empty();
        if (!*janelaAberta && e.mostrar && (!doDownload || e.falhas != memoria->falhaAvisada)) {
            mensagem("Não consegui procurar atualizações: " + e.erro, true);
        }
        if (doDownload) {
            // Recorded even with the window open, so closing it later doesn't announce the same
            // failure again.
            memoria->falhaAvisada = e.falhas;
        } else if (!*janelaAberta) {
            atualizador.descartar();
            return;
        }
    }
    const std::string rotulo = rotuloDoBotaoAtualizacao(e);
    if (rotulo.empty()) return;
    // Comparing versions keeps a window that the user closed from reopening by itself for the same
    // version.
    if (e.mostrar && e.estado == atualizacao::haVersaoNova && !*janelaAberta && e.versaoRemota != memoria->versaoQueAbriu) {
        memoria->versaoQueAbriu = e.versaoRemota;
        *janelaAberta = true;
    }
    // Comes after the early returns, so a frame without a button leaves the layout of the bar
    // untouched.
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(kFaceDoBotao));
    if (ImGui::Button(rotulo.c_str(), ImVec2(0.0f, 36.0f * escalaDaInterface()))) *janelaAberta = true;
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Há uma versão nova do Ondaris. Clique para ver as novidades e instalar");
}

}  // namespace tela
