/*
 * Draws the body of the rulers group with ImGui in immediate mode: each function lays out its
 * items at the current cursor and keeps nothing between frames. Choices and check boxes are
 * written straight back through the caller's pointers, while the return values tell what happened
 * in this frame, so the caller decides what follows from it. Text that must end at a right edge is
 * measured first and then placed by moving the cursor.
 */
#include "tela/osciloscopio/painel_reguas.h"

#include <imgui.h>

#include <algorithm>

#include "nucleo/diferenca.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/reguas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kTamanhoDoValor = 19.0f;

// Moves the cursor by the space left over in the current column: with 100 px free and a text of
// 30, by 70. A text wider than the space leaves the cursor alone and starts at the left edge.
void textoADireita(const Cor& cor, const std::string& texto) {
    const float largura = ImGui::CalcTextSize(texto.c_str()).x;
    const float livre = ImGui::GetContentRegionAvail().x;
    if (livre > largura) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + livre - largura);
    textoColorido(cor, texto.c_str());
}

}  // namespace

void linhaDeValor(const char* rotulo, const Cor& cor, const nucleo::ValorComUnidade& valor, ImFont* negrito,
                  float direita) {
    const std::string texto = valor.unidade.empty() ? valor.numero : valor.texto();
    const ImVec2 tamanho = tamanhoNaFonte(negrito, kTamanhoDoValor, texto.c_str());
    const float y = ImGui::GetCursorPosY();
    // Lowers the smaller label by half the height difference, which centres it on the taller
    // value; y is kept so that the value itself starts at the top of the row.
    ImGui::SetCursorPosY(y + (tamanho.y - ImGui::GetTextLineHeight()) * 0.5f);
    textoColorido(cor, rotulo);
    ImGui::SameLine();
    // `direita` is a screen coordinate but SetCursorPos takes window ones, hence the window
    // position is subtracted and the scroll added. The max below keeps the value from covering a
    // long label in a narrow window.
    const float inicio = direita - tamanho.x - ImGui::GetWindowPos().x + ImGui::GetScrollX();
    ImGui::SetCursorPos(ImVec2(std::max(ImGui::GetCursorPosX(), inicio), y));
    textoNaFonte(negrito, kTamanhoDoValor, corTexto, texto.c_str());
}

bool escolhaDoCanalDaRegua(int* canal, const nucleo::Perfil& perfil, bool diferencaLigada) {
    const std::string previa =
        *canal == kCanalDaDiferenca ? nucleo::rotuloDiferenca(perfil) : nucleo::textoCH(*canal);
    bool escolheu = false;
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo("##canalRegua", previa.c_str())) {
        escolheu = itensDosCanaisLigados(canal, perfil);
        if (diferencaLigada &&
            ImGui::Selectable(nucleo::rotuloDiferenca(perfil).c_str(), *canal == kCanalDaDiferenca)) {
            *canal = kCanalDaDiferenca;
            escolheu = true;
        }
        ImGui::EndCombo();
    }
    return escolheu;
}

void tabelaNasReguas(const std::vector<LinhaNasReguas>& linhas) {
    const float s = escalaDaInterface();
    // ImGui wants EndTable only after a BeginTable that returned true, so this exit must come
    // before anything else of the table.
    if (!ImGui::BeginTable("nasReguas", 4, ImGuiTableFlags_BordersInnerH)) return;
    ImGui::TableSetupColumn("##canal", ImGuiTableColumnFlags_WidthFixed, 42.0f * s);
    for (const char* nome : {"##t1", "##t2", "##dif"}) ImGui::TableSetupColumn(nome, ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(1);
    for (const char* titulo : {"em T1", "em T2", "T2 - T1"}) {
        textoADireita(corTextoFraco, titulo);
        ImGui::TableNextColumn();
    }
    for (const LinhaNasReguas& l : linhas) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        textoColorido(coresDosCanais[static_cast<std::size_t>(l.canal)], nucleo::textoCH(l.canal).c_str());
        for (const std::string* texto : {&l.emT1, &l.emT2, &l.diferenca}) {
            ImGui::TableNextColumn();
            textoADireita(corTexto, *texto);
        }
    }
    ImGui::EndTable();
}

PedidoDoLimite controlesDoLimite(bool* ligado, int* canal, const nucleo::Perfil& perfil, const std::string& nivel) {
    PedidoDoLimite pedido;
    // Checkbox changes `ligado` in place, so the old value is needed to tell the frame in which
    // the limit was switched on from those in which it simply stays on. Switching it off reports
    // nothing.
    const bool antes = *ligado;
    ImGui::Checkbox("Limite", ligado);
    pedido.ligou = *ligado && !antes;
    if (!*ligado) return pedido;
    ImGui::SameLine();
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::BeginCombo("##canalLimite", nucleo::textoCH(*canal).c_str())) {
        pedido.trocouCanal = itensDosCanaisLigados(canal, perfil);
        ImGui::EndCombo();
    }
    textoColorido(corAviso, ("Acima de " + nivel).c_str());
    textoColoridoQuebrado(corTextoFraco,
                          "Arraste a linha amarela. Os pontos acima dela ficam marcados na onda e na linha do tempo.");
    // A button is true only in the frame of its click, so `direcao` goes back to 0 in the next one
    // without being cleared.
    if (ImGui::Button("< Anterior")) pedido.direcao = -1;
    ImGui::SameLine();
    if (ImGui::Button("Próximo >")) pedido.direcao = 1;
    return pedido;
}

}  // namespace tela
