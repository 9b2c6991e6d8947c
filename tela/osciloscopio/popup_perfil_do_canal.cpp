/*
 * Builds the popup that takes one channel from another profile, without changing any profile
 * itself. The popup walks the ready profiles and then the user's, calling the entry function it
 * was given once for each, inside an ImGui ID of its own. itemPerfilDoCanal fits the body of such
 * a function: it sends the chosen profile and channel out through `escolher`.
 */
#include "tela/osciloscopio/popup_perfil_do_canal.h"

#include <string>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/ajustes_de_outro_perfil.h"
#include "tela/osciloscopio/escolha_de_perfil.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// ImGui derives the identity of a widget from its label and the ID stack, so without the pushed
// number two profiles of the same name would clash.
void entradaComId(const nucleo::Perfil& p, int id, const EntradaDoPerfil& entrada) {
    ImGui::PushID(id);
    entrada(p);
    ImGui::PopID();
}

}  // namespace

void itemPerfilDoCanal(const nucleo::Perfil& fonte, const EscolhaDoCanal& escolher) {
    const std::vector<int> ligados = canaisLigadosDoPerfil(fonte);
    if (ligados.empty()) return;
    if (ligados.size() == 1) {
        if (ImGui::MenuItem(fonte.nome.c_str())) escolher(fonte, ligados.front());
        return;
    }
    if (!ImGui::BeginMenu(fonte.nome.c_str())) return;
    for (const int c : ligados) {
        const std::string rotulo = nucleo::textoCH(c) + "  " + fonte.canais[static_cast<std::size_t>(c)].nome;
        if (ImGui::MenuItem(rotulo.c_str())) escolher(fonte, c);
    }
    ImGui::EndMenu();
}

void desenharPopupPerfilDoCanal(int destino, const std::vector<nucleo::Perfil>& prontos,
                                const std::vector<nucleo::Perfil>& doUsuario, const EntradaDoPerfil& entrada) {
    if (!ImGui::BeginPopup("perfilDoCanal")) return;
    const std::string cabecalho = "Ajustes para o " + nucleo::textoCH(destino) + ": só este canal muda";
    textoColorido(corTextoFraco, cabecalho.c_str());
    ImGui::Separator();
    for (std::size_t i = 0; i < prontos.size(); ++i) {
        if (prontos[i].categoria.empty()) entradaComId(prontos[i], static_cast<int>(i), entrada);
    }
    for (const std::string& categoria : categoriasEmOrdem(prontos)) {
        // A closed submenu returns false and must not reach EndMenu, hence the `continue`.
        if (!ImGui::BeginMenu(categoria.c_str())) continue;
        for (std::size_t i = 0; i < prontos.size(); ++i) {
            if (prontos[i].categoria == categoria) entradaComId(prontos[i], static_cast<int>(i), entrada);
        }
        ImGui::EndMenu();
    }
    if (!doUsuario.empty()) {
        ImGui::Separator();
        textoColorido(corTextoFraco, "Meus perfis");
        // The user's IDs go on where the ready ones stop: with 12 ready profiles, numbered 0 to
        // 11, the first of the user gets 12.
        const int base = static_cast<int>(prontos.size());
        for (std::size_t i = 0; i < doUsuario.size(); ++i) entradaComId(doUsuario[i], base + static_cast<int>(i), entrada);
    }
    ImGui::EndPopup();
}

}  // namespace tela
