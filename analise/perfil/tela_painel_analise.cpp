#include "analise/perfil/tela_painel_analise.h"

#include <imgui.h>

#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

enum Nota { notaInformacao = 0, notaBoa = 1, notaAtencao = 2, notaDefeito = 3 };

const Cor& corDaNota(int nota) {
    switch (nota) {
        case notaBoa: return corBom;
        case notaAtencao: return corAviso;
        case notaDefeito: return corRuim;
        default: return corTexto;
    }
}

}  // namespace

void corpoDaAnalise(const nucleo::ResultadoAnalise& a, int tipo) {
    if (a.tipo != tipo) return;
    if (!a.titulo.empty()) textoColoridoQuebrado(corDaNota(a.nota), a.titulo.c_str());
    if (!a.linhas.empty() && ImGui::BeginTable("linhasDaAnalise", 2, ImGuiTableFlags_BordersInnerH)) {
        for (const nucleo::LinhaResultado& l : a.linhas) {
            ImGui::TableNextRow();
            ImGui::TableSetColumnIndex(0);
            textoColoridoQuebrado(corTextoFraco, l.item.c_str());
            ImGui::TableSetColumnIndex(1);
            textoColoridoQuebrado(corDaNota(l.nota), l.medido.c_str());
        }
        ImGui::EndTable();
    }
    if (!a.dica.empty()) textoColoridoQuebrado(corTextoFraco, a.dica.c_str());
}

}  // namespace tela
