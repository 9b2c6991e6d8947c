/*
 * Draws the measurements block: a title row with its buttons, the popup that picks measurements
 * per channel, and tables with one row per channel and one column per type. The values come from
 * callbacks in the input, so nothing is measured here. Ticking a measurement in the popup changes
 * the profile at once, while removing one from a cell is only returned as a request. The popup
 * runs before the tables are built, so they are laid out from the profile as it stands after the
 * choice.
 */
#include "tela/osciloscopio/painel_medicoes.h"

#include <string>

#include <imgui.h>
#include <imgui_internal.h>

#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/medicoes_da_janela.h"
#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kFontePequena = 14.0f;
constexpr float kFonteDoTitulo = 16.0f;
constexpr float kFonteDoValor = 20.0f;
// Spacing between the cell IDs of neighbouring channels. Type 5 of the second channel gets 5 + 100
// * 1 = 105, which stays unique as long as types are below 100.
constexpr int kIdPorCanal = 100;

void linhaDoTitulo(bool* painelDireito, const EntradaDasMedicoes& e) {
    const float s = escalaDaInterface();
    const float direita = ImGui::GetWindowContentRegionMax().x;
    const float y = ImGui::GetCursorPosY();
    const float alturaDoBotao = 26.0f * s;
    // Centres the title on the height of the buttons: with a 26 pixel button and 16 pixel text, it
    // moves down by 5.
    ImGui::SetCursorPosY(y + 0.5f * (alturaDoBotao - tamanhoNaFonte(e.fonteNegrito, kFonteDoTitulo, e.titulo).y));
    textoNaFonte(e.fonteNegrito, kFonteDoTitulo, corTexto, e.titulo);
    // The 66 units hold two buttons of 30 with a gap of 6 between them, measured back from the
    // right edge.
    ImGui::SameLine(direita - 66.0f * s);
    // The title was moved down to centre it, so the row's original height is restored before each
    // button.
    ImGui::SetCursorPosY(y);
    if (botaoSetas("recolher", true, ImVec2(30.0f * s, alturaDoBotao))) *painelDireito = false;
    dicaDoItem("Recolher o painel da direita (o gráfico fica mais largo)");
    ImGui::SameLine(direita - 30.0f * s);
    ImGui::SetCursorPosY(y);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, 0.0f));
    // The popup ID depends on the current ID stack, so escolhaDasMedicoes must open "medicoes" at
    // this same level, outside any PushID.
    if (ImGui::Button("+", ImVec2(30.0f * s, alturaDoBotao))) ImGui::OpenPopup("medicoes");
    ImGui::PopStyleVar();
    dicaDoItem("Escolher as medições");
}

void escolhaDasMedicoes(nucleo::Perfil& p) {
    if (!ImGui::BeginPopup("medicoes")) return;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (!p.canais[static_cast<std::size_t>(c)].ligado) continue;
        if (!ImGui::BeginMenu(nucleo::rotuloDoCanal(p, c).c_str())) continue;
        for (int k = 0; k < nucleo::kTiposDeMedida; ++k) {
            // Keeps the menu open after a click, so several measurements can be ticked in one go.
            ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
            if (ImGui::MenuItem(nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(k)), nullptr,
                                temMedicao(p, c, k))) {
                alternarMedicao(p, c, k);
            }
            ImGui::PopItemFlag();
        }
        ImGui::EndMenu();
    }
    ImGui::EndPopup();
}

// O número em negrito e a unidade pequena, juntos à direita da célula.
void celulaDoValor(const nucleo::ValorComUnidade& v, const EntradaDasMedicoes& e) {
    const float s = escalaDaInterface();
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    const float largura = ImGui::GetContentRegionAvail().x;
    const float direita = canto.x + largura;
    const float alturaDoNumero = tamanhoNaFonte(e.fonteNegrito, kFonteDoValor, "0").y;
    ImDrawList& lista = *ImGui::GetWindowDrawList();
    // The right edge of the number, which moves left when there is a unit. At scale 1, with the
    // cell ending at 200 and a unit 15 wide, the unit starts at 185 and the number ends at 182.
    // Without a unit it ends at 200.
    float fimDoNumero = direita;
    if (!v.unidade.empty()) {
        const float lu = tamanhoNaFonte(e.fonte, kFontePequena, v.unidade.c_str()).x;
        lista.AddText(e.fonte ? e.fonte : ImGui::GetFont(), kFontePequena * s, ImVec2(direita - lu, canto.y + 5.0f * s),
                      corImGui32(corTextoFraco), v.unidade.c_str());
        fimDoNumero = direita - lu - 3.0f * s;
    }
    const float ln = tamanhoNaFonte(e.fonteNegrito, kFonteDoValor, v.numero.c_str()).x;
    lista.AddText(e.fonteNegrito ? e.fonteNegrito : ImGui::GetFont(), kFonteDoValor * s,
                  ImVec2(fimDoNumero - ln, canto.y), corImGui32(corTexto), v.numero.c_str());
    // Text drawn through the draw list does not move the cursor. This empty item reserves the
    // space, so the reference goes below the number and the group has an area to hover and click.
    ImGui::Dummy(ImVec2(largura, alturaDoNumero));
}

void textoADireita(ImFont* fonte, float tamanho, const Cor& cor, const std::string& texto) {
    const float w = tamanhoNaFonte(fonte, tamanho, texto.c_str()).x;
    // Shifts the start by the free space minus the text width: from x 10 with 100 free, a text 40
    // wide starts at 70.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - w);
    textoNaFonte(fonte, tamanho, cor, texto.c_str());
}

void celula(const nucleo::Perfil& p, int c, int k, bool comReferencia, const EntradaDasMedicoes& e,
            std::optional<nucleo::ParMedida>& remover) {
    // The table shows every combination of its channels and types, so a pair that was not chosen
    // leaves its cell blank.
    if (!temMedicao(p, c, k)) return;
    // Every cell uses the same popup name "tirar", and this ID keeps them apart, so only the
    // clicked cell opens its own.
    ImGui::PushID(k + kIdPorCanal * c);
    // The group joins the value and its reference into a single item. The hover and right-click
    // tests below refer to that item and must come after EndGroup.
    ImGui::BeginGroup();
    celulaDoValor(e.valor(c, k), e);
    std::optional<std::string> ref = comReferencia ? e.valorDaReferencia(c, k) : std::nullopt;
    if (ref) textoADireita(e.fonte, kFontePequena, Cor{corTexto.r, corTexto.g, corTexto.b, 0.75f * corTexto.a}, *ref);
    ImGui::EndGroup();
    const char* nome = nucleo::nomeDaMedida(static_cast<nucleo::TipoMedida>(k));
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("CH%d %s%s", c + 1, nome, ref ? "\nEmbaixo: valor da referência" : "");
    }
    if (ImGui::IsItemClicked(ImGuiMouseButton_Right)) ImGui::OpenPopup("tirar");
    if (ImGui::BeginPopup("tirar")) {
        // Only records the pair. The profile is const here and does not change while its tables
        // are being drawn.
        if (ImGui::MenuItem("Remover medição")) remover = nucleo::ParMedida{c, k};
        ImGui::EndPopup();
    }
    ImGui::PopID();
}

void tabela(const nucleo::Perfil& p, const std::vector<int>& tipos, const EntradaDasMedicoes& e,
            std::optional<nucleo::ParMedida>& remover) {
    const float s = escalaDaInterface();
    // One fixed column for the channel and three equal ones for the values, so tipos can hold at
    // most three. A shorter list leaves the last columns empty and keeps the widths the same from
    // table to table.
    if (!ImGui::BeginTable("med", 4, ImGuiTableFlags_BordersInnerH | ImGuiTableFlags_SizingStretchSame)) return;
    ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthFixed, 42.0f * s);
    for (int i = 0; i < 3; ++i) ImGui::TableSetupColumn("", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableNextRow();
    for (std::size_t i = 0; i < tipos.size(); ++i) {
        ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
        textoADireita(e.fonte, kFontePequena, corTextoFraco,
                      nucleo::nomeCurtoDaMedida(static_cast<nucleo::TipoMedida>(tipos[i])));
    }
    for (int c = 0; c < nucleo::kCanais; ++c) {
        // Skips channels without a row in this table, as decided by canalNaTabela.
        if (!canalNaTabela(p, c, tipos)) continue;
        const bool comReferencia = e.comReferencia(c);
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 2.0f * s);
        textoNaFonte(e.fonteNegrito, kFonteDoTitulo, coresDosCanais[static_cast<std::size_t>(c)],
                     nucleo::textoCH(c).c_str());
        if (comReferencia) textoNaFonte(e.fonte, kFontePequena, corTextoFraco, "ref.");
        for (std::size_t i = 0; i < tipos.size(); ++i) {
            ImGui::TableSetColumnIndex(static_cast<int>(i) + 1);
            celula(p, c, tipos[i], comReferencia, e, remover);
        }
    }
    ImGui::EndTable();
}

}  // namespace

PedidoDasMedicoes painelMedicoes(nucleo::Perfil* perfil, bool* painelDireito, const EntradaDasMedicoes& e) {
    const float s = escalaDaInterface();
    nucleo::Perfil& p = *perfil;
    PedidoDasMedicoes pedido;
    linhaDoTitulo(painelDireito, e);
    escolhaDasMedicoes(p);
    const std::vector<std::vector<int>> tabelas = tabelasDasMedicoes(p);
    if (tabelas.empty()) {
        textoColorido(corTextoFraco, "Nenhuma. Use o + para escolher.");
        return pedido;
    }
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(3.0f * s, 3.0f * s));
    for (std::size_t i = 0; i < tabelas.size(); ++i) {
        // All the tables are called "med", so each needs its own ID around it to keep its state
        // and cells separate.
        ImGui::PushID(static_cast<int>(i * kTiposPorTabela));
        tabela(p, tabelas[i], e, pedido.remover);
        ImGui::PopID();
    }
    ImGui::PopStyleVar();
    if (e.janelaLonga) textoColoridoQuebrado(corTextoFraco, "Janela longa: medindo só o trecho final dela");
    return pedido;
}

}  // namespace tela
