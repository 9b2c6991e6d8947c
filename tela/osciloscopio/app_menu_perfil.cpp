// O popup "menuPerfil" da barra de cima e a entrada do perfil escolhido.
#include <imgui.h>

#include "tela/app.h"
#include "tela/osciloscopio/menu_perfil.h"

namespace tela {

void App::menuPerfil() {
    // EndPopup belongs only to a popup that really opened, hence the direct return here.
    if (!ImGui::BeginPopup("menuPerfil")) return;
    const std::optional<PerfilAchado> escolhido =
        desenharMenuPerfil(&buscaDoMenuPerfil, ImGui::IsWindowAppearing(), {perfisProntos, perfisDoUsuario, perfil},
                           [this] { popupNovoPerfil(); });
    if (escolhido) {
        // The result holds only a pointer to the profile. The copy keeps the choice intact while
        // applying it changes the App's own profile data.
        const nucleo::Perfil copia = *escolhido->perfil;
        ImGui::CloseCurrentPopup();
        aplicarPerfilEscolhido(copia, escolhido->pronto);
    }
    ImGui::EndPopup();
}

void App::aplicarPerfilEscolhido(const nucleo::Perfil& escolhido, bool pronto) {
    const nucleo::MapaCanais mapa = mapaAoEscolher(escolhido, pronto, pref_canais_defeito);
    // With confirmation on, the choice and its channel map are only prepared and the current
    // profile stays. Otherwise the remapped profile takes effect at once.
    if (pref_confirmar_perfil)
        prepararEscolha(escolhaDePerfil, escolhido, mapa);
    else
        trocarPerfil(nucleo::perfilRemapeado(escolhido, mapa), {});
}

}  // namespace tela
