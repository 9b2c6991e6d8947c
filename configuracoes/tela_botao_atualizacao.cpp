#include "configuracoes/tela_botao_atualizacao.h"

#include <imgui.h>

#include "configuracoes/atualizador.h"
#include "configuracoes/textos.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

enum SituacaoDaAtualizacao : std::int32_t {
    emDia = 2,
    haVersaoNova = 3,
    baixando = 4,
    instaladorPronto = 5,
    falhou = 6,
};

constexpr Cor kFaceDoBotao = corRgb(0x1F5F7A, 1.0f);

}  // namespace

std::string rotuloDoBotaoAtualizacao(const EstadoAtualizacao& e) {
    if (e.versaoRemota.empty() || e.estado <= emDia) return {};
    return (e.estado == instaladorPronto ? "Instalar "
            : e.estado == baixando       ? "Baixando "
                                         : "Atualização ") +
           e.versaoRemota + "###atualizacao";
}

void desenharBotaoAtualizacao(Atualizador& atualizador, bool* janelaAberta, std::string* versaoQueAbriu,
                              const std::function<void(std::string texto, bool erro)>& mensagem) {
    const EstadoAtualizacao e = atualizador.estadoAtual();
    if (e.estado == emDia) {
        if (e.mostrar) mensagem("Você já tem a versão mais nova (" + std::string(kVersaoDoPrograma) + ")", false);
        atualizador.descartar();
        return;
    }
    // Um download que falhou guarda a versão nova: o botão fica, e a janela diz o erro.
    if (e.estado == falhou && !*janelaAberta && e.versaoRemota.empty()) {
        if (e.mostrar) mensagem("Não consegui procurar atualizações: " + e.erro, true);
        atualizador.descartar();
        return;
    }
    const std::string rotulo = rotuloDoBotaoAtualizacao(e);
    if (rotulo.empty()) return;
    if (e.mostrar && e.estado == haVersaoNova && !*janelaAberta && e.versaoRemota != *versaoQueAbriu) {
        *versaoQueAbriu = e.versaoRemota;
        *janelaAberta = true;
    }
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(kFaceDoBotao));
    if (ImGui::Button(rotulo.c_str(), ImVec2(0.0f, 36.0f * escalaDaInterface()))) *janelaAberta = true;
    ImGui::PopStyleColor();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Há uma versão nova do Ondaris. Clique para ver as novidades e instalar");
}

}  // namespace tela
