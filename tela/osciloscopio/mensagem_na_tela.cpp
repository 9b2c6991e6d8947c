/*
 * Paints a temporary message over the whole interface and empties the caller's string once its
 * time is past, so later calls return at once.
 */
#include "tela/osciloscopio/mensagem_na_tela.h"

#include "plataforma/relogio.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

void desenharMensagem(std::string& texto, bool erro, double fim, const LargurasDoCorpo& l) {
    if (texto.empty()) return;
    if (static_cast<double>(plataforma::tiquesMs() / 1000) > fim) {
        texto.clear();
        return;
    }
    const float s = escalaDaInterface();
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    const ImVec2 tamanho = ImGui::CalcTextSize(texto.c_str());
    // The box is 32 units wider than the text, hence the extra 16 to centre it. At scale 1, with
    // the right edge at 1000, `direita` 200, `coluna` 600 and text 100 wide, x is 434 and the box
    // spans 434 to 566, centred on 500 like the column.
    const float x = vista->Pos.x + vista->Size.x - l.direita - (tamanho.x + l.coluna) / 2.0f - 16.0f * s;
    const float y = vista->Pos.y + vista->Size.y - 130.0f * s;
    ImDrawList* d = ImGui::GetForegroundDrawList();
    const ImVec2 canto(x + tamanho.x + 32.0f * s, y + tamanho.y + 18.0f * s);
    d->AddRectFilled(ImVec2(x, y), canto, corImGui32(corCampoSobre), 5.0f * s);
    d->AddRect(ImVec2(x, y), canto, corImGui32(erro ? corRuim : corBom), 5.0f * s, 0, 1.0f);
    d->AddText(ImVec2(x + 16.0f * s, y + 9.0f * s), corImGui32(corTexto), texto.c_str());
}

}  // namespace tela
