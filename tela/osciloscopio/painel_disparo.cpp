/*
 * Draws the trigger controls and writes each choice straight into the profile, redrawing
 * everything from it on every frame. The source box comes first, because in free mode nothing else
 * is shown. The edge, type, pulse limit, level and holdoff follow, each reading what the controls
 * before it may have just changed. The limit and the holdoff also report through a shared flag
 * that the user is still editing them.
 */
#include "tela/osciloscopio/painel_disparo.h"

#include <cfloat>
#include <string>

#include <imgui.h>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

void fonteDoDisparo(nucleo::Perfil& p, std::int32_t& ultimoModo, const ContextoDoDisparo& c) {
    const bool livre = p.disparo_modo == kModoLivre;
    // In free mode the box fills the row. Otherwise it takes 42% of it, 126 of 300 pixels for
    // example, leaving room for the edge choice that is drawn on the same line.
    ImGui::SetNextItemWidth(livre ? -FLT_MIN : 0.42f * ImGui::GetContentRegionAvail().x);
    const std::string previa = livre ? "Desativado" : nucleo::textoCH(p.disparo_canal);
    if (!ImGui::BeginCombo("##fonte", previa.c_str())) return;
    if (ImGui::Selectable("Desativado", livre)) desativarDisparo(p, ultimoModo);
    dicaDoItem("Sem disparo, a onda corre na tela sem travar (modo Livre, também na barra de cima)");
    if (p.canaisLigados() == 0 && !c.arquivoAberto) textoColorido(corTextoFraco, "Ligue um canal para usar o disparo");
    for (int canal = 0; canal < nucleo::kCanais; ++canal) {
        // With a file open every channel is offered, even one switched off in the profile;
        // otherwise only those switched on.
        if (!c.arquivoAberto && !p.canais[static_cast<std::size_t>(canal)].ligado) continue;
        const std::string rotulo = nucleo::rotuloDoCanal(p, canal);
        // The channel stays stored in free mode, so the test on livre keeps it from being marked
        // together with "Desativado".
        if (ImGui::Selectable(rotulo.c_str(), !livre && p.disparo_canal == canal)) {
            escolherCanalDoDisparo(p, canal, ultimoModo, c.medidas);
        }
    }
    ImGui::EndCombo();
}

void tipoDoDisparoNaCaixa(nucleo::Perfil& p, const ContextoDoDisparo& c) {
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The enum value doubles as the index into the names, so kNomesDosTiposDeDisparo must keep the
    // order of TipoDeDisparo.
    int item = static_cast<int>(tipoDoDisparo(p));
    if (ImGui::Combo("##qual", &item, kNomesDosTiposDeDisparo, IM_ARRAYSIZE(kNomesDosTiposDeDisparo))) {
        escolherTipoDoDisparo(p, static_cast<TipoDeDisparo>(item), c.medidas);
    }
    dicaDoItem("Na falha: uma vez por volta, no primeiro dente depois dela.\nPulso: começa na borda escolhida acima");
}

void limiteDoPulso(nucleo::Perfil& p, bool& editando, const ContextoDoDisparo& c) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, p.disparo_largura == kLarguraCurta ? "Menor que" : "Maior que");
    ImGui::SameLine();
    // The field edits a copy in milliseconds. The profile changes only when the field reports an
    // edit, and limiteDigitado turns the optional value back into the stored one.
    std::optional<double> ms = limiteEmMs(p);
    if (entradaNumeroOpcional("##limite", "limite", &ms)) p.disparo_largura_s = limiteDigitado(ms);
    // The flag is only switched on here, never off, so the caller has to clear it before drawing.
    // The test looks at the last item drawn and must come before the next text.
    if (ImGui::IsItemActive()) editando = true;
    ImGui::SameLine();
    textoColorido(corTextoFraco, "ms");
    // Without a sampling rate for the view there is nothing to compare the limit with, and no
    // warning appears.
    if (c.taxaDaVista && limiteCurtoDemais(p.disparo_largura_s, *c.taxaDaVista)) {
        textoColoridoQuebrado(corAviso, "Limite menor que 3 amostras: aumente o limite ou a amostragem.");
    }
    if (p.disparo_modo == kModoAuto) {
        textoColoridoQuebrado(corTextoFraco, "Para a tela esperar o próximo pulso assim, use o modo Normal.");
    }
}

void retencao(nucleo::Perfil& p, bool& editando) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, "Retenção");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The profile keeps seconds and the slider works in milliseconds: 0.02 s goes into
    // retencaoEmMs as 20. The same function handles the value on the way back, before the division
    // by 1000.
    float ms = static_cast<float>(retencaoEmMs(p.disparo_retencao_s * 1000.0));
    const std::string mostrado = nucleo::formatarNumero(ms, 1) + " ms";
    // The finished text takes the place of the format string. The logarithmic scale gives short
    // times more of the track, and AlwaysClamp also holds typed values within the range.
    if (ImGui::SliderFloat("##retencao", &ms, 0.0f, static_cast<float>(kRetencaoMaximaMs), mostrado.c_str(),
                           ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_AlwaysClamp |
                               ImGuiSliderFlags_NoRoundToFormat)) {
        p.disparo_retencao_s = retencaoEmMs(ms) / 1000.0;
    }
    if (ImGui::IsItemActive()) editando = true;
    dicaDoItem("Tempo mínimo entre dois disparos");
}

}  // namespace

void painelDisparo(nucleo::Perfil* perfil, std::int32_t* ultimoModo, bool* editando, const ContextoDoDisparo& contexto) {
    nucleo::Perfil& p = *perfil;
    fonteDoDisparo(p, *ultimoModo, contexto);
    // The mode is read after the source box, so a change made there already counts in this frame.
    if (p.disparo_modo == kModoLivre) return;
    ImGui::SameLine();
    escolhaDaBorda("##borda", &p.disparo_subida);
    tipoDoDisparoNaCaixa(p, contexto);
    if (p.disparo_largura != kLarguraDeTodaBorda) limiteDoPulso(p, *editando, contexto);
    textoColorido(corTextoFraco, textoDoNivel(p).c_str());
    retencao(p, *editando);
}

}  // namespace tela
