/*
 * Draws the form for one profile from top to bottom on every frame: header, channel table, trigger
 * table. The fields write to the Perfil received by reference and nothing here saves it, so the
 * caller decides what to pass and when to keep it. Where the screen shows another unit or a list
 * position, a local variable holds the converted value and goes back to the profile only when the
 * widget reports a change. Images, the motor editor and the sinc channel picker come in as
 * callbacks in PartesDoEditor, and pixel sizes are multiplied by the interface scale s.
 */
#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "analise/perfil/analise_perfil.h"
#include "analise/perfil/painel_analise.h"
#include "configuracoes/perfis.h"
#include "configuracoes/tela_perfis.h"
#include "configuracoes/tela_perfis_partes.h"
#include "configuracoes/tela_textos_config.h"
#include "imgui_stdlib.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "nucleo/tipo_analise.h"
#include "tela/osciloscopio/ajustes_do_canal.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/seletor_filtro.h"
#include "tela/seletor_ponta.h"

namespace tela {

namespace {

constexpr float kXDosCampos = 110.0f;
// Applied on both sides of zero, to the expected voltages and to the trigger level.
constexpr double kLimiteDosValores = 100000.0;
constexpr double kMaiorTolerancia = 1000.0;
// A largura dada às tabelas, que se ajustam às colunas: numa região estreita as colunas
// não se apertam e a região rola para o lado.
constexpr float kLarguraSemAperto = 100000.0f;

// O rótulo de uma linha do cabeçalho, com o campo dela em x = 110.
void rotulo(const char* texto, float s) {
    // Framed widgets pad their text, so without this the label would sit higher than the field on
    // the same line. The fixed offset in SameLine then lines the fields up whatever the label's
    // width.
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(texto);
    ImGui::SameLine(kXDosCampos * s);
}

// O combo "CH1".."CH4" na largura dada, com o canal guardado como 0..3.
void comboDoCanal(const char* id, int& canal, float largura) {
    ImGui::SetNextItemWidth(largura);
    // While the list is closed BeginCombo returns false, and EndCombo may only be called after it
    // returned true.
    if (!ImGui::BeginCombo(id, nucleo::textoCH(canal).c_str())) return;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (ImGui::Selectable(nucleo::textoCH(c).c_str(), c == canal)) canal = c;
    }
    ImGui::EndCombo();
}

// Um campo de número opcional sobre o valor guardado, preso à faixa dada.
void campoDeNumero(const char* id, double& valor, double minimo, double maximo) {
    // The field edits a copy. The stored value is touched only through guardarNumero, which gets
    // the range, and only in a frame where the field reports a change.
    std::optional<double> digitado = valor;
    if (entradaNumeroOpcional(id, "", &digitado)) guardarNumero(digitado, valor, minimo, maximo);
}

// The type combo comes first, so the number of channel combos and the motor block already follow a
// type chosen in this same frame. Changing the type leaves the channels and motor data as they
// were.
void analise(nucleo::AnalisePerfil& a, const PartesDoEditor& partes, float s) {
    rotulo("Análise", s);
    ImGui::SetNextItemWidth(260.0f * s);
    if (ImGui::BeginCombo("##analise", nucleo::nomeDaAnalise(a.tipo))) {
        // Walks the types as consecutive integers with analiseMut as the last one; a type numbered
        // above it would not be listed.
        for (int t = nucleo::analiseNenhuma; t <= nucleo::analiseMut; ++t) {
            if (ImGui::Selectable(nucleo::nomeDaAnalise(t), t == a.tipo)) a.tipo = t;
        }
        ImGui::EndCombo();
    }
    dicaDoItem("Análise automática do trecho na tela, mostrada no painel da direita");
    // Lets combo k write to its own field. There are three entries, so canaisDaAnalise must not
    // return more than 3.
    int* canais[] = {&a.a, &a.b, &a.c};
    for (int k = 0; k < canaisDaAnalise(a.tipo); ++k) {
        ImGui::SameLine();
        // The combos share the label "##canal"; the pushed k gives each its own ImGui id.
        ImGui::PushID(k);
        comboDoCanal("##canal", *canais[k], 75.0f * s);
        ImGui::PopID();
    }
    if (!analiseComMotor(a.tipo)) return;
    // Num grupo, as colunas do editor do motor contam a partir do recuo.
    ImGui::Indent(kXDosCampos * s);
    ImGui::BeginGroup();
    ImGui::PushItemWidth(-FLT_MIN);
    partes.editorMotor(a.motor);
    // Runs after the channel combos, so a.a, passed as excluido, is already this frame's choice.
    partes.escolherCanalSinc(a.sinc, a.a);
    ImGui::PopItemWidth();
    ImGui::EndGroup();
    ImGui::Unindent(kXDosCampos * s);
}

// O nó das imagens; a região da faixa fica com a altura que o conteúdo teve no quadro de antes.
void imagens(const PartesDoEditor& partes, float s) {
    rotulo("Imagens", s);
    if (!ImGui::TreeNode("imagens", "%s", textoDasImagens(partes.imagens).c_str())) return;
    // Fetched before BeginChild, so it is the outer window's storage. Inside the child the same
    // call would return the child's own, and the height would not be found where the next frame
    // looks for it.
    ImGuiStorage* guardado = ImGui::GetStateStorage();
    const ImGuiID chave = ImGui::GetID("alturaDasImagens");
    // With no height stored yet, the first frame uses one frame height; the measured value takes
    // over in the next.
    ImGui::BeginChild("imgs", ImVec2(420.0f * s, guardado->GetFloat(chave, ImGui::GetFrameHeight())));
    partes.desenharImagens();
    // Has to be read before EndChild, while the cursor still belongs to the child and marks the
    // end of its content.
    const float altura = ImGui::GetCursorPosY();
    ImGui::EndChild();
    // Zero would tell BeginChild to take all the remaining height, hence the minimum of 1.
    guardado->SetFloat(chave, std::fmax(altura, 1.0f));
    ImGui::TreePop();
}

// A ready-made profile shows its name as plain text; only the name is locked, and the other fields
// stay editable.
void cabecalho(nucleo::Perfil& p, bool pronto, const PartesDoEditor& partes, float s) {
    rotulo("Nome", s);
    if (pronto) {
        ImGui::TextUnformatted(p.nome.c_str());
        ImGui::SameLine();
        textoColorido(corTextoFraco, "(perfil pronto: o nome não muda)");
    } else {
        ImGui::SetNextItemWidth(360.0f * s);
        ImGui::InputText("##nome", &p.nome);
    }
    rotulo("Aviso", s);
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##aviso", "Texto que aparece na faixa amarela ao usar o perfil (opcional)", &p.aviso);
    analise(p.analise, partes, s);
    imagens(partes, s);
}

// Fills one row of twelve cells, in the order of kColunas. The pushed n keeps equal labels such as
// "##nome" apart between rows.
void linhaDoCanal(nucleo::CanalPerfil& c, int n, float s) {
    ImGui::PushID(n);
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    textoColorido(coresDosCanais[static_cast<std::size_t>(n)], nucleo::textoCH(n).c_str());
    ImGui::TableNextColumn();
    ImGui::Checkbox("##ligado", &c.ligado);
    // A channel that is off greys out the rest of its row but keeps its values. The checkbox stays
    // outside the block so the channel can be turned on again.
    ImGui::BeginDisabled(!c.ligado);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(170.0f * s);
    ImGui::InputText("##nome", &c.nome);
    ImGui::TableNextColumn();
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::BeginCombo("##vdiv", textoVoltsPorDivisao(c.volt_div, c).c_str())) {
        for (int v = 0; v < nucleo::kIndicesVoltDiv; ++v) {
            if (ImGui::Selectable(textoVoltsPorDivisao(v, c).c_str(), v == c.volt_div)) c.volt_div = v;
        }
        ImGui::EndCombo();
    }
    ImGui::TableNextColumn();
    seletorPonta(c, 130.0f * s);
    ImGui::TableNextColumn();
    // Any non-zero coupling shows as AC, and the stored number is replaced by 0 or 1 only when the
    // user picks an item.
    int ac = c.acoplamento == 0 ? 0 : 1;
    ImGui::SetNextItemWidth(75.0f * s);
    if (ImGui::Combo("##ac", &ac, "DC\0AC\0")) c.acoplamento = ac;
    ImGui::TableNextColumn();
    int pct = porcentagemDoZero(c.zero);
    ImGui::SetNextItemWidth(140.0f * s);
    // The code is rebuilt from the percentage only when the slider moves, so just drawing the row
    // never alters c.zero.
    if (ImGui::SliderInt("##zero", &pct, kZeroMinimoPct, kZeroMaximoPct, "%d%% de baixo")) c.zero = codigoDoZero(pct);
    ImGui::TableNextColumn();
    ImGui::Checkbox("##inverter", &c.inverter);
    ImGui::TableNextColumn();
    seletorFiltro(c, 190.0f * s);
    ImGui::TableNextColumn();
    campoDeNumero("##de", c.esperado_min_v, -kLimiteDosValores, kLimiteDosValores);
    ImGui::TableNextColumn();
    campoDeNumero("##ate", c.esperado_max_v, -kLimiteDosValores, kLimiteDosValores);
    ImGui::TableNextColumn();
    // Tolerance is a share of the range's size, so it is greyed out when the range is empty or
    // inverted, as with 0 to 0. This nests inside the block for a channel that is off, hence the
    // two EndDisabled calls.
    ImGui::BeginDisabled(c.esperado_min_v >= c.esperado_max_v);
    campoDeNumero("##tol", c.tolerancia_pct, 0.0, kMaiorTolerancia);
    ImGui::EndDisabled();
    ImGui::EndDisabled();
    ImGui::PopID();
}

void tabelaDosCanais(nucleo::Perfil& p, float s) {
    ImGui::Spacing();
    textoColorido(corDestaque, "Canais");
    static constexpr const char* kColunas[] = {"",       "Ligado",   "Nome",   "V/div",           "Ponta",   "Entrada",
                                               "Posição do 0 V", "Inverter", "Filtro", "Esperado de (V)", "até (V)",
                                               "Tolerância (%)"};
    // The 12 must match both the entries in kColunas and the cells drawn by linhaDoCanal. When
    // BeginTable returns false, EndTable must not be called, and the explanation below is skipped
    // too.
    if (!ImGui::BeginTable("canais", 12, kTabelaDaAba, ImVec2(kLarguraSemAperto, 0.0f))) return;
    for (const char* c : kColunas) ImGui::TableSetupColumn(c);
    ImGui::TableHeadersRow();
    for (int n = 0; n < nucleo::kCanais; ++n) linhaDoCanal(p.canais[static_cast<std::size_t>(n)], n, s);
    ImGui::EndTable();
    textoQuebradoNoVisivel(corTextoFraco,
                           "Esperado: a tensão que o sinal deve ter. Se passar dessa faixa, aparece um aviso; \"de\" "
                           "igual a \"até\" desliga o aviso. A tolerância deixa passar um pouco: é uma porcentagem do "
                           "tamanho da faixa. De 0 a 5 V com 10%, o aviso só aparece abaixo de -0,5 V ou acima de 5,5 V.");
}

void tabelaDoDisparo(nucleo::Perfil& p, float s) {
    ImGui::Spacing();
    textoColorido(corDestaque, "Disparo e tempo");
    if (!ImGui::BeginTable("disparo", 6, kTabelaDaAba, ImVec2(kLarguraSemAperto, 0.0f))) return;
    for (const char* c : {"Canal", "Borda", "Nível (V)", "Modo", "Antes do disparo", "Tempo na tela (ms)"}) {
        ImGui::TableSetupColumn(c);
    }
    ImGui::TableHeadersRow();
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    comboDoCanal("##canal", p.disparo_canal, 90.0f * s);
    ImGui::TableNextColumn();
    // The list runs opposite to the flag: rising (true) is item 0 and falling (false) is item 1.
    int borda = p.disparo_subida ? 0 : 1;
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::Combo("##borda", &borda, "Subida\0Descida\0")) p.disparo_subida = borda == 0;
    ImGui::TableNextColumn();
    campoDeNumero("##nivel", p.disparo_nivel_v, -kLimiteDosValores, kLimiteDosValores);
    ImGui::TableNextColumn();
    // itemDoModo turns the stored mode into a list position; a choice is stored as the position
    // itself, 0 to 2.
    int modo = itemDoModo(p.disparo_modo);
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::Combo("##modo", &modo, "Livre\0Auto\0Normal\0")) p.disparo_modo = modo;
    ImGui::TableNextColumn();
    // Rounded rather than cut: 0.29 * 100.0 gives slightly less than 29 in floating point, and a
    // plain cast would show 28.
    int pre = static_cast<int>(std::lround(p.pre_disparo * 100.0));
    ImGui::SetNextItemWidth(150.0f * s);
    if (ImGui::SliderInt("##pre", &pre, 0, 100, "%d%% da tela")) p.pre_disparo = pre / 100.0;
    ImGui::TableNextColumn();
    // Stored in seconds and edited in milliseconds: 0.05 s appears as 50.
    std::optional<double> ms = p.janela_s * 1000.0;
    if (entradaNumeroOpcional("##janela", "", &ms)) guardarJanelaEmMs(ms, p.janela_s);
    ImGui::EndTable();
}

}  // namespace

void desenharEditorDePerfil(nucleo::Perfil& perfil, bool pronto, const PartesDoEditor& partes) {
    const float s = escalaDaInterface();
    cabecalho(perfil, pronto, partes, s);
    tabelaDosCanais(perfil, s);
    tabelaDoDisparo(perfil, s);
}

}  // namespace tela
