/*
 * Scope objects and text helpers that give the settings tabs one look: constructors push or open,
 * destructors pop or close, so they must nest like blocks.
 */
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

RegiaoDaAba::RegiaoDaAba(const char* id, const ImVec2& tamanho, ImFont* negrito, const char* titulo, const char* dica) {
    // espaco_ is built before this body and destroyed after it, so its spacing wraps the whole
    // child. EndChild is due whatever BeginChild returns.
    ImGui::BeginChild(id, tamanho);
    tituloDaAba(negrito, titulo);
    textoColoridoQuebrado(corTextoFraco, dica);
}

RegiaoDaAba::~RegiaoDaAba() { ImGui::EndChild(); }

void tituloDaAba(ImFont* negrito, const char* texto) { textoNaFonte(negrito, 18.0f, corTexto, texto); }

void notaRecuada(const char* texto) {
    const float recuo = kRecuoDaNota * escalaDaInterface();
    ImGui::Indent(recuo);
    textoColoridoQuebrado(corTextoFraco, texto);
    ImGui::Unindent(recuo);
}

}  // namespace tela
