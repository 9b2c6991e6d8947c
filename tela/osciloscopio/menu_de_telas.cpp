#include "tela/osciloscopio/menu_de_telas.h"

#include "tela/osciloscopio/tema.h"

namespace tela {

bool botaoSetas(const char* id, bool recolher, const ImVec2& tamanho) {
    ImGui::PushID(id);
    const bool clicado = ImGui::Button("##setas", tamanho);
    ImGui::PopID();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const float meio = (a.y + b.y) / 2.0f, h = (b.y - a.y) * 0.18f;
    const float centro = (a.x + b.x) / 2.0f, sentido = recolher ? 1.0f : -1.0f;
    ImDrawList* d = ImGui::GetWindowDrawList();
    for (const float x : {centro - h * 0.6f, centro + h * 0.6f}) {
        d->AddLine(ImVec2(x - sentido * h * 0.5f, meio - h), ImVec2(x + sentido * h * 0.5f, meio),
                   corImGui32(corTexto), 1.5f);
        d->AddLine(ImVec2(x + sentido * h * 0.5f, meio), ImVec2(x - sentido * h * 0.5f, meio + h),
                   corImGui32(corTexto), 1.5f);
    }
    return clicado;
}

}  // namespace tela
