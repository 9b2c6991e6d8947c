#include "tela/osciloscopio/painel_de_canais.h"

#include <string>

#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/regiao_com_fundo.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void desenharPainelDeCanais(const nucleo::Perfil& perfil, float largura) {
    const float s = escalaDaInterface();
    iniciarRegiaoComFundo("canais", ImVec2(largura, 0.0f), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(8.0f * s, 10.0f * s));
    ImGui::BeginGroup();
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& canal = perfil.canais[static_cast<std::size_t>(c)];
        if (!canal.ligado) continue;
        textoColorido(coresDosCanais[static_cast<std::size_t>(c)], nucleo::textoCH(c).c_str());
        const std::string vdiv =
            nucleo::formatarCompacto(nucleo::voltsPorDivisao(canal.volt_div) * canal.ponta, canal.textoUnidade());
        textoColorido(corTextoFraco, (vdiv + "/div").c_str());
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
    }
    ImGui::EndGroup();
    terminarRegiaoComFundo();
}

}  // namespace tela
