#include "tela/osciloscopio/barra.h"

#include <string>

#include "nucleo/perfil.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/regiao_com_fundo.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void desenharBarra(const nucleo::Perfil& perfil, const VistaDoSinal& vista, const nucleo::EstadoAquisicao& estado,
                   ImFont* fonteNegrito) {
    const float s = escalaDaInterface();
    iniciarRegiaoComFundo("barra", ImVec2(0.0f, 40.0f * s), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(14.0f * s, (40.0f * s - ImGui::GetTextLineHeight()) / 2.0f));
    if (fonteNegrito) ImGui::PushFont(fonteNegrito);
    ImGui::TextUnformatted(perfil.nome.c_str());
    if (fonteNegrito) ImGui::PopFont();
    if (!perfil.categoria.empty()) {
        ImGui::SameLine();
        textoColorido(corTextoFraco, perfil.categoria.c_str());
    }

    const IndicadorDaFonte indicador = indicadorDaFonte(vista, estado);
    const float direita = ImGui::GetWindowWidth() - 18.0f * s;
    const float largura = 22.0f * s + ImGui::CalcTextSize(indicador.texto.c_str()).x;
    const std::string rotulo = rotuloDaSimulacao(vista);
    if (!rotulo.empty()) {
        ImGui::SameLine(direita - largura - 18.0f * s - ImGui::CalcTextSize(rotulo.c_str()).x);
        textoColorido(corAviso, rotulo.c_str());
    }
    ImGui::SameLine(direita - largura);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float meio = p.y + ImGui::GetTextLineHeight() / 2.0f;
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(p.x + 5.0f * s, meio + 1.0f * s), 4.5f * s,
                                                corImGui32(indicador.cor));
    ImGui::SetCursorScreenPos(ImVec2(p.x + 16.0f * s, p.y));
    ImGui::TextUnformatted(indicador.texto.c_str());
    terminarRegiaoComFundo();
}

}  // namespace tela
