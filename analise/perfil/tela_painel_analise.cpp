/*
 * Draws the body of the analysis group with ImGui, from a plan that says which parts appear and a
 * result that holds the texts and their grades. Without a result it shows an instruction and
 * returns false. Otherwise it goes down in a fixed order: title, table, hint, pulse curve, engine
 * part and profile line. The result is just read, while edits reach the caller's data through the
 * pointers in the controls.
 */
#include "analise/perfil/tela_painel_analise.h"

#include <imgui.h>

#include "analise/perfil/tela_curva_da_analise.h"
#include "tela/osciloscopio/editor_motor.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kTamanhoDoTitulo = 17.0f;  // pixels, antes da escala da interface
constexpr float kEspacoAntesDoMotor = 4.0f;
// Weights share the table width in proportion: 1.1, 1.0 and 1.1 out of 3.2 give about 34%, 31% and
// 34%.
constexpr float kPesoDoItem = 1.1f;
constexpr float kPesoDoMedido = 1.0f;
constexpr float kPesoDoEsperado = 1.1f;

void titulo(const nucleo::ResultadoAnalise& r, ImFont* fonteNegrito) {
    if (fonteNegrito) ImGui::PushFont(fonteNegrito);
    // The window scale multiplies the font's own size, so a 20-pixel font gets 17 / 20 = 0.85. It
    // must come after PushFont, so that GetFont sees the bold font.
    ImGui::SetWindowFontScale(kTamanhoDoTitulo / ImGui::GetFont()->FontSize);
    textoColoridoQuebrado(corDaNota(r.nota), r.titulo.c_str());
    // The scale belongs to the window and would enlarge the texts below if left on.
    ImGui::SetWindowFontScale(1.0f);
    if (fonteNegrito) ImGui::PopFont();
}

void tabela(const nucleo::ResultadoAnalise& r) {
    // EndTable may be called only after a BeginTable that returned true.
    if (!ImGui::BeginTable("analise", 3, ImGuiTableFlags_BordersInnerH)) return;
    ImGui::TableSetupColumn("Item", ImGuiTableColumnFlags_WidthStretch, kPesoDoItem);
    ImGui::TableSetupColumn("Medido", ImGuiTableColumnFlags_WidthStretch, kPesoDoMedido);
    ImGui::TableSetupColumn("Esperado", ImGuiTableColumnFlags_WidthStretch, kPesoDoEsperado);
    for (const nucleo::LinhaResultado& l : r.linhas) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        textoColoridoQuebrado(corTextoFraco, l.item.c_str());
        ImGui::TableSetColumnIndex(1);
        textoColoridoQuebrado(corDaNota(l.nota), l.medido.c_str());
        ImGui::TableSetColumnIndex(2);
        textoColoridoQuebrado(corTextoFraco, l.esperado.c_str());
    }
    ImGui::EndTable();
}

void motor(const PlanoDoPainelAnalise& p, const ControlesDoPainelAnalise& c) {
    if (p.motor == MotorNoPainel::linha) {
        textoColoridoQuebrado(corTextoFraco, p.linhaDoMotor.c_str());
        return;
    }
    // The editors need these three pointers, which are dereferenced below.
    if (p.motor != MotorNoPainel::editores || !c.motor || !c.sinc || !c.estadoDoMotor) return;
    ImGui::Dummy(ImVec2(0.0f, kEspacoAntesDoMotor * escalaDaInterface()));
    editorMotor(kIdDoMotorNaAnalise, *c.estadoDoMotor, *c.motor);
    // Tested after the editor, so the choice follows the engine data as the editor left it.
    if (mostraEscolhaDoSinc(*c.motor, *c.sinc)) escolherCanalSinc(kIdDoMotorNaAnalise, *c.sinc, c.canalExcluido);
}

}  // namespace

bool desenharCorpoDaAnalise(const PlanoDoPainelAnalise& p, const nucleo::ResultadoAnalise& r,
                            const ControlesDoPainelAnalise& c) {
    if (!p.comResultado) {
        textoColoridoQuebrado(corTextoFraco, kTextoSemResultado);
        return false;
    }
    titulo(r, c.fonteNegrito);
    if (!r.linhas.empty()) tabela(r);
    if (!r.dica.empty()) textoColoridoQuebrado(corTextoFraco, r.dica.c_str());
    if (p.comCurva && c.umPulsoSo) desenharCurvaDaAnalise(p, r, c.umPulsoSo);
    motor(p, c);
    if (!p.perfilDoTrecho.empty()) textoColoridoQuebrado(corTextoFraco, p.perfilDoTrecho.c_str());
    return true;
}

void desenharNotaDaAnalise() { textoColoridoQuebrado(corTextoFraco, kNotaDeReferencia); }

}  // namespace tela
