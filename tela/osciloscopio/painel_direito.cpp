#include "tela/osciloscopio/painel_direito.h"

#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/regiao_com_fundo.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void desenharPainelDireito(bool* painelDireito, float largura, float altura, const std::function<void()>& conteudo) {
    const float s = escalaDaInterface();
    iniciarRegiaoComFundo("painelDireito", ImVec2(largura, altura), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(8.0f * s, 8.0f * s));
    if (botaoSetas("recolher", true, ImVec2(26.0f * s, 26.0f * s))) *painelDireito = false;
    if (conteudo) {
        ImGui::SetCursorPosX(8.0f * s);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8.0f * s, 6.0f * s));
        ImGui::BeginChild("conteudoDoPainel", ImVec2(largura - 8.0f * s, 0.0f), false,
                          ImGuiWindowFlags_AlwaysUseWindowPadding);
        // A coluna da tela e o painel vêm sem espaço entre itens; o conteúdo usa o do tema.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, espacoEntreItens());
        conteudo();
        ImGui::PopStyleVar();
        ImGui::EndChild();
        ImGui::PopStyleVar();
    }
    terminarRegiaoComFundo();
}

bool grupoSimples(const char* titulo, bool* aberto, const char* resumo, const Cor& corDoResumo) {
    const float x0 = ImGui::GetCursorPosX();
    ImGui::SetNextItemOpen(*aberto);
    *aberto = ImGui::CollapsingHeader(titulo);
    if (resumo && resumo[0] != '\0') {
        // O texto do cabeçalho começa depois da seta e de três folgas do quadro.
        constexpr float kFolgaDoResumo = 16.0f;
        const float depoisDoTitulo = ImGui::GetFontSize() + 3.0f * ImGui::GetStyle().FramePadding.x +
                                     ImGui::CalcTextSize(titulo, nullptr, true).x + kFolgaDoResumo * escalaDaInterface();
        ImGui::SameLine(x0 + depoisDoTitulo);
        textoColorido(corDoResumo, resumo);
    }
    return *aberto;
}

void desenharPainelRecolhido(bool* painelDireito, float largura) {
    const float s = escalaDaInterface();
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2.0f * s, 12.0f * s));
    ImGui::BeginChild("painelRecolhido", ImVec2(largura, ImGui::GetContentRegionAvail().y), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding);
    if (botaoSetas("mostrar", false, ImVec2(largura - 4.0f * s, 26.0f * s))) *painelDireito = true;
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Mostrar o painel da direita (medições, disparo, réguas e os outros grupos)");
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

}  // namespace tela
