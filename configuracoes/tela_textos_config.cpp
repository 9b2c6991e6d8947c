#include "configuracoes/tela_textos_config.h"

#include <imgui.h>

namespace tela {

namespace {

constexpr float kRecuoDaNota = 30.0f;

}  // namespace

EspacoDaAba::EspacoDaAba() {
    const float s = escalaDaInterface();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f * s, 7.0f * s));
}

EspacoDaAba::~EspacoDaAba() { ImGui::PopStyleVar(); }

void tituloDaAba(ImFont* negrito, const char* texto) { textoNaFonte(negrito, 18.0f, corTexto, texto); }

void notaRecuada(const char* texto) {
    const float recuo = kRecuoDaNota * escalaDaInterface();
    ImGui::Indent(recuo);
    textoColoridoQuebrado(corTextoFraco, texto);
    ImGui::Unindent(recuo);
}

}  // namespace tela
