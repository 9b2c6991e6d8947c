/*
 * Draws the modal window where the connection guidance, channels and trigger of a profile are
 * shown and edited before it is applied. desenharEscolhaPerfil opens the popup on request, works
 * out the listed channels and the state of the trigger once per frame, and hands them to the
 * helpers that draw each section. The helpers edit the EscolhaPerfil in place, so the caller
 * learns only one thing from the return value: whether "Aplicar" was pressed in this frame. Two
 * channel numbers run side by side: the index in the profile, and the device channel that mapa
 * gives for it, which picks colours and CH labels.
 */
#include "tela/osciloscopio/janela_escolha_perfil.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "imgui_stdlib.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/ajustes_do_canal.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "tela/seletor_filtro.h"
#include "tela/seletor_ponta.h"

namespace tela {

namespace {

// ImGui builds the ID of a label only from "###" onwards, so the title can carry the profile name
// while OpenPopup, IsPopupOpen and BeginPopupModal still mean the same popup.
constexpr const char* kIdDaJanela = "###escolhaPerfil";
constexpr ImGuiTableFlags kTabela = ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg;

// One bit per device channel, counted from 0: with defeitos = 5 (binary 101), channels 0 and 2 are
// defective. The index must be non-negative and below the bit width of unsigned.
bool defeituoso(unsigned defeitos, int aparelho) { return (defeitos & (1u << aparelho)) != 0; }

// A checkbox is as wide as the frame height, so half of the remaining cell width centres it. The
// max with 0 keeps it from moving left out of a narrow column.
void caixaCentrada(const char* id, bool* valor, const char* dica) {
    const float livre = ImGui::GetContentRegionAvail().x - ImGui::GetFrameHeight();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, livre / 2.0f));
    ImGui::Checkbox(id, valor);
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", dica);
}

// The text is laid out first and the frame drawn afterwards, because the height is known only once
// the group is closed.
void orientacoes(const EscolhaPerfil& e, const std::vector<int>& listados, const ContextoDaEscolha& ctx) {
    // Grupo com moldura: uma janela filha não se ajusta à altura do conteúdo.
    const ImVec2 folga = ImGui::GetStyle().WindowPadding;
    const ImVec2 inicio = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(ImVec2(inicio.x + folga.x, inicio.y + folga.y));
    // The cursor has already moved in by one padding here, so the wrap position stays short of the
    // right side of the frame drawn below.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 2.0f * folga.x);
    ImGui::BeginGroup();
    const nucleo::Perfil& p = e.perfilEscolhido;
    if (!p.aviso.empty()) textoColoridoQuebrado(corAviso, p.aviso.c_str());
    bool defeitoEmUso = false;
    for (int c : listados) {
        // A deactivated channel gets no guidance and does not count for the defect warning either.
        if (e.desativar[static_cast<std::size_t>(c)]) continue;
        const int aparelho = e.mapa[static_cast<std::size_t>(c)];
        defeitoEmUso = defeitoEmUso || defeituoso(ctx.defeitos, aparelho);
        // The colour follows the device channel, while the guidance comes from the profile channel
        // c mapped to it.
        textoColoridoQuebrado(coresDosCanais[static_cast<std::size_t>(aparelho)],
                              orientacaoDoCanal(p.canais[static_cast<std::size_t>(c)], aparelho).c_str());
    }
    textoColoridoQuebrado(corTexto,
                          "Uma garra só, no polo negativo da bateria, salvo se o aviso pedir outro ponto. As outras "
                          "pontas ficam sem garra: as garras são ligadas entre si e, em dois pontos de terra, "
                          "ocultam a queda entre eles.");
    if (!ctx.linhaDaAnalise.empty()) textoColoridoQuebrado(corTextoFraco, ctx.linhaDaAnalise.c_str());
    if (defeitoEmUso)
        textoColoridoQuebrado(corRuim, "Há canal marcado com defeito em uso (Configurações > Preferências). Troque "
                                       "o canal abaixo, se houver um livre.");
    ImGui::EndGroup();
    ImGui::PopTextWrapPos();
    // EndGroup returned the cursor to the left margin, so the available width is the full one
    // again. The group counts as the last item, so its rectangle must be read before another item
    // is submitted.
    const float direita = inicio.x + ImGui::GetContentRegionAvail().x;
    const float baixo = ImGui::GetItemRectMax().y + folga.y;
    ImGui::GetWindowDrawList()->AddRect(inicio, ImVec2(direita, baixo), ImGui::GetColorU32(ImGuiCol_Border),
                                        ImGui::GetStyle().ChildRounding);
    // AddRect only paints and does not advance the layout, so the cursor is placed below the frame
    // by hand.
    ImGui::SetCursorScreenPos(ImVec2(inicio.x, baixo + ImGui::GetStyle().ItemSpacing.y));
}

std::string nomeDoAparelho(int aparelho, unsigned defeitos) {
    return nucleo::textoCH(aparelho) + (defeituoso(defeitos, aparelho) ? "  (defeito)" : "");
}

// Draws the row of profile channel c. The device channel is read once at the top, so a change made
// in the combo shows in the colour and label on the next frame.
void linhaDoCanal(EscolhaPerfil& e, int c, unsigned defeitos, float s) {
    nucleo::CanalPerfil& canal = e.perfilEscolhido.canais[static_cast<std::size_t>(c)];
    const int aparelho = e.mapa[static_cast<std::size_t>(c)];
    // The widget labels repeat in each row; the pushed index keeps their IDs apart.
    ImGui::PushID(c);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    caixaCentrada("##desativar", &e.desativar[static_cast<std::size_t>(c)],
                  "Marcado, este canal fica desligado ao aplicar o perfil");
    // The checkbox stays outside the disabled block, otherwise a deactivated channel could not be
    // activated again. The flag is read after the click, so the row greys out in the same frame.
    ImGui::BeginDisabled(e.desativar[static_cast<std::size_t>(c)]);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(150.0f * s);
    // This colour stays pushed until after EndCombo, so the open list is also drawn in the colour
    // of the row.
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(coresDosCanais[static_cast<std::size_t>(aparelho)]));
    if (ImGui::BeginCombo("##canal", nomeDoAparelho(aparelho, defeitos).c_str())) {
        for (int k = 0; k < nucleo::kCanais; ++k) {
            if (ImGui::Selectable(nomeDoAparelho(k, defeitos).c_str(), k == aparelho))
                trocarCanalDoAparelho(e.mapa, c, k);
        }
        ImGui::EndCombo();
    }
    ImGui::PopStyleColor();
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(190.0f * s);
    ImGui::InputText("##nome", &canal.nome);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::BeginCombo("##vdiv", textoVoltsPorDivisao(canal.volt_div, canal).c_str())) {
        for (int v = 0; v < nucleo::kIndicesVoltDiv; ++v) {
            if (ImGui::Selectable(textoVoltsPorDivisao(v, canal).c_str(), v == canal.volt_div)) canal.volt_div = v;
        }
        ImGui::EndCombo();
    }
    ImGui::TableNextColumn();
    seletorPonta(canal, 130.0f * s);
    ImGui::TableNextColumn();
    // Any non-zero coupling is shown as AC. The stored value is written only when the user picks
    // an item, so drawing alone does not normalise it.
    int ac = canal.acoplamento == 0 ? 0 : 1;
    ImGui::SetNextItemWidth(75.0f * s);
    if (ImGui::Combo("##ac", &ac, "DC\0AC\0")) canal.acoplamento = ac;
    ImGui::TableNextColumn();
    // The slider works in percent and the profile stores a code. Converting back only on a change
    // keeps rounding from shifting an untouched zero position.
    int pct = porcentagemDoZero(canal.zero);
    ImGui::SetNextItemWidth(140.0f * s);
    if (ImGui::SliderInt("##zero", &pct, 4, 96, "%d%% de baixo")) canal.zero = codigoDoZero(pct);
    ImGui::TableNextColumn();
    seletorFiltro(canal, 190.0f * s);
    ImGui::EndDisabled();
    ImGui::PopID();
}

std::string nomeDoCanalDoDisparo(const EscolhaPerfil& e, int c) {
    return nucleo::textoCH(e.mapa[static_cast<std::size_t>(c)]) + " " + e.perfilEscolhido.canais[static_cast<std::size_t>(c)].nome;
}

// Edits the trigger in a table of a single row. EndTable may be called only when BeginTable
// returned true, hence the early return.
void tabelaDoDisparo(EscolhaPerfil& e, const std::vector<int>& listados, bool disparoFora, float s) {
    nucleo::Perfil& p = e.perfilEscolhido;
    if (!ImGui::BeginTable("disparo", 6, kTabela)) return;
    for (const char* t : {"Desativar", "Modo", "Canal", "Borda", "Nível", "Tempo na tela"}) ImGui::TableSetupColumn(t);
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    caixaCentrada("##semDisparo", &e.semDisparo,
                  "Marcado, o perfil entra sem disparo (Livre): a onda corre sem travar");
    // Two disabled blocks are nested: this one covers all but the checkbox, and the inner one
    // covers channel, edge and level when the mode is Livre (0). The time on screen stays editable
    // in Livre because it comes after the inner block ends.
    ImGui::BeginDisabled(e.semDisparo);
    ImGui::TableNextColumn();
    // The clamp only gives the combo a valid index: a stored mode of 7 shows as Normal (2) and
    // stays 7 until another item is picked.
    int modo = std::clamp(p.disparo_modo, 0, 2);
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::Combo("##modo", &modo, "Livre\0Auto\0Normal\0")) p.disparo_modo = modo;
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Livre: sem disparo, a onda corre\nAuto: trava quando há disparo e atualiza mesmo sem "
                          "ele\nNormal: só atualiza quando há disparo");
    ImGui::BeginDisabled(p.disparo_modo == 0);
    ImGui::TableNextColumn();
    // Clamped because it indexes canais and mapa below; the stored channel is not changed.
    const int dc = std::clamp(p.disparo_canal, 0, nucleo::kCanais - 1);
    const bool valido = p.canais[static_cast<std::size_t>(dc)].ligado && !disparoFora;
    ImGui::SetNextItemWidth(230.0f * s);
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(valido ? coresDosCanais[static_cast<std::size_t>(e.mapa[static_cast<std::size_t>(dc)])] : corRuim));
    // The temporary label lives until the end of this full expression, so its c_str() stays valid
    // during the call. The colour is popped right after it, so the list items use the normal text
    // colour.
    const bool abriu = ImGui::BeginCombo("##canalDisparo", valido ? nomeDoCanalDoDisparo(e, dc).c_str() : "Canal desligado");
    ImGui::PopStyleColor();
    if (abriu) {
        for (int c : listados) {
            // Only channels still in use can be chosen as the trigger source.
            if (e.desativar[static_cast<std::size_t>(c)]) continue;
            if (ImGui::Selectable(nomeDoCanalDoDisparo(e, c).c_str(), c == p.disparo_canal)) p.disparo_canal = c;
        }
        ImGui::EndCombo();
    }
    ImGui::TableNextColumn();
    int borda = p.disparo_subida ? 0 : 1;
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::Combo("##borda", &borda, "Subida\0Descida\0")) p.disparo_subida = borda == 0;
    ImGui::TableNextColumn();
    std::optional<double> nivel = p.disparo_nivel_v;
    // The field works on an optional copy: an edit that leaves it empty does not touch the stored
    // level.
    if (entradaNumeroOpcional("##nivel", "nível", &nivel) && nivel) p.disparo_nivel_v = *nivel;
    ImGui::SameLine();
    ImGui::TextUnformatted(p.canais[static_cast<std::size_t>(dc)].textoUnidade().c_str());
    ImGui::EndDisabled();
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::BeginCombo("##janela", nucleo::formatarCompacto(p.janela_s, "s").c_str())) {
        for (double t : temposNaTela()) {
            // Compared by ratio, since stored times need not match exactly: 0.1005 s marks the 0.1
            // s item, as it is 0.5 % away.
            if (ImGui::Selectable(textoDoTempoNaTela(t).c_str(), std::fabs(p.janela_s / t - 1.0) < 0.01)) p.janela_s = t;
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
    ImGui::EndTable();
}

}  // namespace

// A request still waiting in abrir counts as open, because OpenPopup runs only when the window is
// next drawn.
bool escolhaPerfilAberta(const EscolhaPerfil& escolha) {
    return escolha.abrir || ImGui::IsPopupOpen(kIdDaJanela);
}

bool desenharEscolhaPerfil(EscolhaPerfil* e, const ContextoDaEscolha& ctx) {
    // The request is consumed once. OpenPopup must run at the same ID stack level as
    // BeginPopupModal, or the IDs would differ.
    if (e->abrir) {
        ImGui::OpenPopup(kIdDaJanela);
        e->abrir = false;
    }
    const float s = escalaDaInterface();
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    // Centred in each frame because the automatic height changes with the warnings and the number
    // of rows. Equal minimum and maximum widths fix the width at 1180 scaled pixels.
    ImGui::SetNextWindowPos(vp->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(1180.0f * s, 0.0f), ImVec2(1180.0f * s, vp->Size.y * 0.9f));
    const std::string titulo = "Perfil: " + e->perfilEscolhido.nome + kIdDaJanela;
    // EndPopup belongs only to a BeginPopupModal that returned true, so this exit skips it.
    if (!ImGui::BeginPopupModal(titulo.c_str(), nullptr,
                                ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings))
        return false;
    // These three are taken before the widgets run, so a checkbox clicked now affects the warnings
    // and the "Aplicar" button from the next frame. p below is a reference and shows edits at
    // once.
    const std::vector<int> listados = canaisListados(*e);
    const bool disparoFora = disparoDesativado(*e);
    const bool ativo = algumCanalAtivo(*e);
    const nucleo::Perfil& p = e->perfilEscolhido;
    if (!p.categoria.empty()) ImGui::TextColored(corImGui(corTextoFraco), "%s", p.categoria.c_str());
    // A janela fica em 90 % da altura da tela e rola quando o corpo passa disso.
    const ImGuiStyle& estilo = ImGui::GetStyle();
    textoNaFonte(ctx.fonteNegrito, 16.0f, corTexto, "Orientações");
    orientacoes(*e, listados, ctx);
    ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
    textoNaFonte(ctx.fonteNegrito, 16.0f, corTexto, "Canais");
    if (ImGui::BeginTable("canais", 8, kTabela)) {
        for (const char* t :
             {"Desativar", "Canal do aparelho", "Nome", "V/div", "Ponta", "Entrada", "Posição do 0 V", "Filtro"})
            ImGui::TableSetupColumn(t);
        ImGui::TableHeadersRow();
        for (int c : listados) linhaDoCanal(*e, c, ctx.defeitos, s);
        ImGui::EndTable();
    }
    ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
    textoNaFonte(ctx.fonteNegrito, 16.0f, corTexto, "Disparo");
    tabelaDoDisparo(*e, listados, disparoFora, s);
    // One warning at most: having no active channel comes first, and the trigger is checked only
    // when it is in use. A deactivated trigger channel takes precedence over one that is off in
    // the profile.
    if (!ativo) {
        textoColoridoQuebrado(corRuim, "Todos os canais estão desativados. Deixe pelo menos um para aplicar o perfil.");
    } else if (!e->semDisparo && p.disparo_modo != 0) {
        const int dc = std::clamp(p.disparo_canal, 0, nucleo::kCanais - 1);
        if (disparoFora)
            textoColoridoQuebrado(corRuim, "O canal do disparo foi desativado. Escolha outro canal no disparo ou "
                                           "desative o disparo; senão, o perfil entra sem disparo.");
        else if (!p.canais[static_cast<std::size_t>(dc)].ligado)
            textoColoridoQuebrado(corRuim, "O canal do disparo está desligado neste perfil. Escolha um dos canais acima.");
    }
    textoColoridoQuebrado(corTextoFraco, "As mudanças valem para esta medida. Para guardá-las, use \"Salvar ajustes "
                                         "atuais\" no menu Perfil ou Configurações > Perfis.");
    separadorComEspaco();
    ImGui::Checkbox("Não mostrar esta tela de novo (volta em Configurações > Preferências)", &e->naoMostrarDeNovo);
    const float botao = 110.0f * s;
    // Aligns both buttons to the right: at scale 1 with a spacing of 8, the first starts 2 x 110 +
    // 8 = 228 pixels before the edge.
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - 2.0f * botao - estilo.ItemSpacing.x);
    bool aplicar = false;
    // With no active channel the button cannot be pressed, so the function returns true only when
    // there was at least one.
    ImGui::BeginDisabled(!ativo);
    if (ImGui::Button("Aplicar", ImVec2(botao, 0.0f))) aplicar = true;
    ImGui::EndDisabled();
    ImGui::SameLine();
    // ImGui does not close a modal on Escape by itself, so the key is tested here. aplicar comes
    // last so that short-circuiting does not skip drawing "Cancelar" in the frame of "Aplicar".
    if (ImGui::Button("Cancelar", ImVec2(botao, 0.0f)) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), true) || aplicar)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return aplicar;
}

}  // namespace tela
