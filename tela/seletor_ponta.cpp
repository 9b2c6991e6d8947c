/*
 * Edits how a channel turns volts into the unit it displays: by probe factor, current clamp or
 * transducer calibration. An empty unidade means no transducer, and that field steers both the
 * preview and the list. seletorPonta shows the combo, whose items write straight into the
 * CanalPerfil, and opens the popup where dialogoTransdutor edits the same profile live. Its result
 * tells the caller whether the combo or the popup changed something.
 */
#include "tela/seletor_ponta.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <imgui_internal.h>

#include "imgui_stdlib.h"
#include "nucleo/numeros_c.h"
#include "nucleo/paleta.h"
#include "nucleo/perfil.h"
#include "nucleo/tabelas_ponta.h"
#include "tela/fila_de_botoes.h"

namespace tela {

namespace {

constexpr const char* kDicaDaPonta =
    "Chave da ponta de prova vezes o atenuador.\nPonta em x1 com atenuador 20:1 = x20; ponta em x10 com ele = x200.\n"
    "Pinça: escolha a mesma faixa da chave dela; o canal passa a mostrar ampères.\nOutras atenuações: Configurações > "
    "Atenuações. Transdutores guardados: Configurações > Transdutores.\nTransdutor: o canal passa a mostrar pressão ou "
    "vácuo; escolha de novo para ajustar.";
constexpr const char* kUnidades[] = {"bar", "psi", "kPa", "mbar", "mmHg", "inHg"};
// Keeps transducer IDs apart from the attenuation rows, which use their index from 0; this holds
// up to 5000 attenuations.
constexpr int kIdDosTransdutores = 5000;
constexpr double kPontaDoCaboX10 = 10.0;
constexpr double kPontaDoCaboX1 = 1.0;
// The cable combo knows two positions: a factor of 20 shows as x10 and 2 shows as x1. The stored
// factor stays as it is until a row is clicked.
constexpr double kMeioDosCabos = 5.0;
constexpr const char* kCaboX1 = "x1 (direto no BNC)";
constexpr const char* kCaboX10 = "x10";

// O que o diálogo guarda para toda a execução, o mesmo para todos os canais: os dois
// pontos da folha do transdutor, o nome a guardar e a falha da última gravação da lista.
struct DoisPontos {
    // The starting pairs, 0.5 V at 0 and 4.5 V at 10, give 0.4 V per unit.
    double volts1 = 0.5;
    double unidades1 = 0.0;
    double volts2 = 4.5;
    double unidades2 = 10.0;
    std::string nome;
    bool falhouAoGuardar = false;
};

DoisPontos& doisPontos() {
    static DoisPontos pontos;
    return pontos;
}

// Clearing unidade is enough to leave transducer mode; the calibration numbers can stay in the
// profile unread by this test.
bool semTransdutor(const nucleo::CanalPerfil& c) { return c.unidade.empty(); }

// The first saved transducer equal to the channel gives the name. A calibration that matches none
// shows its unit, as in "bar (transdutor)".
std::string previa(const nucleo::CanalPerfil& c) {
    if (semTransdutor(c)) return textoPonta(c.ponta, c.pinca);
    for (const Transdutor& t : listaTransdutores()) {
        if (t.igualAoCanal(c)) return t.nome;
    }
    return c.unidade + " (transdutor)";
}

// Itens do combo aberto; verdadeiro em "abrir" quando o diálogo deve abrir.
bool itensDaPonta(nucleo::CanalPerfil& c, bool& abrir) {
    bool mudou = false;
    bool naLista = false;
    const std::vector<Atenuacao>& atenuacoes = listaAtenuacoes();
    for (std::size_t i = 0; i < atenuacoes.size(); ++i) {
        const Atenuacao& a = atenuacoes[i];
        // Factor and clamp flag must both match, so a x10 probe and a clamp with factor 10 are not
        // confused.
        const bool escolhida = semTransdutor(c) && c.ponta == a.fator && c.pinca == a.corrente;
        naLista = naLista || escolhida;
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(a.rotulo.c_str(), escolhida)) {
            // Clicking the row already in force writes the same values and is not reported as a
            // change.
            mudou = mudou || !escolhida;
            c.ponta = a.fator;
            c.pinca = a.corrente;
            c.unidade.clear();
        }
        ImGui::PopID();
    }
    // A factor missing from the list gets a selected row of its own, so the open combo still shows
    // what is in force. Its click is ignored because there is nothing to change.
    if (semTransdutor(c) && !naLista) ImGui::Selectable(textoPonta(c.ponta, c.pinca).c_str(), true);
    ImGui::Separator();
    if (ImGui::Selectable("Transdutor (pressão, vácuo...)...", !semTransdutor(c))) {
        // Entering transducer mode starts from bar, factor 1 and no clamp, and keeps the
        // calibration the profile already holds. With a transducer already set, the item only
        // reopens the dialog.
        if (semTransdutor(c)) {
            c.unidade = "bar";
            c.ponta = 1.0;
            c.pinca = false;
            mudou = true;
        }
        abrir = true;
    }
    const std::vector<Transdutor>& transdutores = listaTransdutores();
    for (std::size_t k = 0; k < transdutores.size(); ++k) {
        const Transdutor& t = transdutores[k];
        const bool escolhido = t.igualAoCanal(c);
        ImGui::PushID(kIdDosTransdutores + static_cast<int>(k));
        if (ImGui::Selectable(("Transdutor: " + t.nome + " (" + t.unidade + ")").c_str(), escolhido)) {
            c.unidade = t.unidade;
            c.volts_por_unidade = t.voltsPorUnidade;
            c.volts_no_zero = t.voltsNoZero;
            c.ponta = t.ponta;
            c.pinca = false;
            mudou = mudou || !escolhido;
            abrir = true;
        }
        ImGui::PopID();
    }
    return mudou;
}

}  // namespace

bool seletorPonta(nucleo::CanalPerfil& c, float largura) {
    bool mudou = false;
    bool abrir = false;
    ImGui::SetNextItemWidth(largura);
    const bool aberto = ImGui::BeginCombo("##ponta", previa(c).c_str(), ImGuiComboFlags_HeightLargest);
    // Asked right away because IsItemHovered speaks of the last item, and the rows drawn below
    // would take that place.
    const bool sobre = ImGui::IsItemHovered();
    if (aberto) {
        mudou = itensDaPonta(c, abrir);
        ImGui::EndCombo();
    }
    if (sobre) ImGui::SetTooltip("%s", kDicaDaPonta);
    // Called after EndCombo so that the popup's ID is formed in the same window as in BeginPopup;
    // inside the combo it would be another ID and the popup would not show.
    if (abrir) ImGui::OpenPopup("transdutor");
    if (ImGui::BeginPopup("transdutor")) {
        // The dialog returns nothing, so its edits are found by comparing with this copy on each
        // frame it is open. pinca is left out because the dialog does not write it.
        const nucleo::CanalPerfil antes = c;
        dialogoTransdutor(c);
        ImGui::EndPopup();
        mudou = mudou || c.unidade != antes.unidade || c.volts_por_unidade != antes.volts_por_unidade ||
                c.volts_no_zero != antes.volts_no_zero || c.ponta != antes.ponta;
    }
    return mudou;
}

bool seletorUnidade(std::string& unidade, float largura) {
    ImGui::SetNextItemWidth(largura);
    if (!ImGui::BeginCombo("##un", unidade.c_str())) return false;
    bool mudou = false;
    for (const char* u : kUnidades) {
        if (ImGui::Selectable(u, unidade == u) && unidade != u) {
            unidade = u;
            mudou = true;
        }
    }
    ImGui::EndCombo();
    return mudou;
}

bool seletorCabo(const char* id, double* ponta) {
    const bool x10 = *ponta >= kMeioDosCabos;
    if (!ImGui::BeginCombo(id, x10 ? kCaboX10 : kCaboX1)) return false;
    const double antes = *ponta;
    if (ImGui::Selectable(kCaboX1, !x10)) *ponta = kPontaDoCaboX1;
    if (ImGui::Selectable(kCaboX10, x10)) *ponta = kPontaDoCaboX10;
    ImGui::EndCombo();
    return *ponta != antes;
}

bool entradaFinita(const char* rotulo, double* valor, const char* formato) {
    // Enquanto o campo é editado ele mostra o que foi digitado; fora dele, o valor no
    // formato dado com vírgula decimal.
    const ImGuiID campo = ImGui::GetID(rotulo);
    // Formatting the value again on each frame would swallow half-typed text such as "1,", so the
    // text being edited is fed back as it is.
    const ImGuiInputTextState* digitado = ImGui::GetActiveID() == campo ? ImGui::GetInputTextState(campo) : nullptr;
    std::string texto;
    if (digitado && digitado->TextA.Data) {
        texto = digitado->TextA.Data;
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, formato, *valor);
        texto = buf;
        std::replace(texto.begin(), texto.end(), '.', ',');
    }
    if (!ImGui::InputText(rotulo, &texto, ImGuiInputTextFlags_AutoSelectAll)) return false;
    std::replace(texto.begin(), texto.end(), ',', '.');
    // Text without a number, or one that is infinite or NaN, leaves the value alone. The function
    // still returns true: that means the text was edited, not that the value changed.
    if (const std::optional<double> lido = nucleo::realDoComeco(texto); lido && std::isfinite(*lido)) *valor = *lido;
    return true;
}

void dialogoTransdutor(nucleo::CanalPerfil& c) {
    DoisPontos& p = doisPontos();
    ImGui::TextUnformatted("Transdutor");
    ImGui::Separator();

    // The results of this selector and of the cable one are dropped, since seletorPonta detects
    // the changes itself.
    seletorUnidade(c.unidade, 120.0f);
    ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
    ImGui::TextUnformatted("Unidade");
    ImGui::SetNextItemWidth(120.0f);
    // With 0 volts per unit all pressures would map to the same voltage, so 0 becomes 1. Typing
    // "0,4" passes through this, but the field keeps the typed text and ends at 0.4.
    if (entradaFinita(("Volts por " + c.unidade).c_str(), &c.volts_por_unidade, "%.5g") && c.volts_por_unidade == 0.0) {
        c.volts_por_unidade = 1.0;
    }
    ImGui::SetNextItemWidth(120.0f);
    entradaFinita(("Volts em 0 " + c.unidade).c_str(), &c.volts_no_zero, "%.4g");
    ImGui::SetNextItemWidth(170.0f);
    seletorCabo("Cabo", &c.ponta);

    ImGui::TextUnformatted("Ou pelos dois pontos da folha do transdutor:");
    ImGui::PushItemWidth(70.0f);
    entradaFinita("V =", &p.volts1, "%.3g");
    ImGui::SameLine();
    // The "##u1" and "##u2" endings are not shown; they give two fields with the same visible
    // label different IDs.
    entradaFinita((c.unidade + "##u1").c_str(), &p.unidades1, "%.4g");
    entradaFinita("V = ##2", &p.volts2, "%.3g");
    ImGui::SameLine();
    entradaFinita((c.unidade + "##u2").c_str(), &p.unidades2, "%.4g");
    ImGui::PopItemWidth();
    // Equal units would divide by zero below, and equal volts would give 0 volts per unit.
    ImGui::BeginDisabled(!(p.unidades1 != p.unidades2 && p.volts1 != p.volts2));
    if (ImGui::Button("Usar os dois pontos")) {
        // The line through both points: 1 V at 2 and 5 V at 10 give 4 / 8 = 0.5 V per unit, and 1
        // - 0.5 * 2 = 0 V at zero.
        c.volts_por_unidade = (p.volts2 - p.volts1) / (p.unidades2 - p.unidades1);
        c.volts_no_zero = p.volts1 - c.volts_por_unidade * p.unidades1;
    }
    ImGui::EndDisabled();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 360.0f);
    ImGui::TextUnformatted(
        "Exemplo: 0,5 V a 4,5 V para 0 a 10 bar = 0,4 V por bar e 0,5 V no zero. Sem a folha, deixe 1 V por unidade "
        "e 0 V no zero: as análises comparam os cilindros entre si, sem precisar do valor certo.");
    ImGui::PopTextWrapPos();

    ImGui::SetNextItemWidth(220.0f);
    ImGui::InputTextWithHint("##guardarNome", "Nome do transdutor", &p.nome);
    ImGui::SameLine();
    // A name that is empty or made only of spaces keeps the button disabled.
    ImGui::BeginDisabled(p.nome.find_first_not_of(' ') == std::string::npos);
    if (ImGui::Button("Guardar na lista")) {
        // The flag lives in the shared state, so the warning stays until the next attempt to save,
        // even if the popup is closed and reopened.
        p.falhouAoGuardar = !guardarTransdutor({p.nome, c.unidade, c.volts_por_unidade, c.volts_no_zero, c.ponta});
        p.nome.clear();
    }
    // Without this flag ImGui reports no hover on a disabled item, and the hint would be missing
    // just while the name is blank.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip(
            "Guarda unidade, calibração e cabo em Configurações > Transdutores, para escolher depois no "
            "seletor da ponta.");
    }
    ImGui::EndDisabled();
    if (p.falhouAoGuardar) {
        ImGui::TextColored(ImVec4(corRuim.r, corRuim.g, corRuim.b, corRuim.a),
                           "A lista de transdutores NÃO foi gravada em arquivo");
    }

    ImGui::Spacing();
    ImGui::Separator();
    // Both widths are measured first because the row's total must be known before its first button
    // is placed.
    const float larguras[] = {larguraDoBotao("Tirar o transdutor"), larguraDoBotao("Fechar")};
    alinharADireita(larguraDaFila(larguras));
    if (ImGui::Button("Tirar o transdutor")) {
        // Removing the transducer returns the channel to a x10 probe; volts per unit and volts at
        // zero are left as they were.
        c.unidade.clear();
        c.ponta = kPontaDoCaboX10;
        ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    if (ImGui::Button("Fechar")) ImGui::CloseCurrentPopup();
}

}  // namespace tela
