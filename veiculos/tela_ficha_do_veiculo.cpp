// A janela da ficha de um veículo, nova ou existente, com o combo das marcas.
#include <cfloat>
#include <functional>

#include <imgui.h>

#include "imgui_stdlib.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/busca_de_marca.h"
#include "veiculos/tela_veiculos.h"

namespace tela {

namespace {

constexpr float kColunaDoCampo = 130.0f;

// Leaves the cursor on the same line at a fixed column, so the caller must draw the field right
// after it. The frame padding alignment puts the label at the height of the field's text.
void rotulo(const char* texto) {
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, texto);
    ImGui::SameLine(kColunaDoCampo * escalaDaInterface());
}

// ImGui keeps the character when the callback returns 0 and discards it when it returns 1, hence
// the inverted result.
int soAlgarismosEBarra(ImGuiInputTextCallbackData* dados) { return nucleo::caractereDoAno(dados->EventChar) ? 0 : 1; }

// An empty name, or one made only of spaces and tabs, is rejected; surrounding blanks around real
// text are accepted and not trimmed.
bool apelidoValido(const std::string& nome) { return nome.find_first_not_of(" \t") != std::string::npos; }

void tipo(nucleo::Veiculo& ficha) {
    rotulo("Tipo");
    if (ImGui::RadioButton("Moto", ficha.tipo == 1)) ficha.tipo = 1;
    ImGui::SameLine(0.0f, 24.0f * escalaDaInterface());
    if (ImGui::RadioButton("Carro", ficha.tipo == 2)) ficha.tipo = 2;
}

void campos(nucleo::Veiculo& ficha, std::string& buscaDaMarca) {
    const float u = escalaDaInterface();
    rotulo("Apelido");
    // Focus is requested only on the frame the window appears; repeating it would keep pulling the
    // cursor back from the other fields.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    // A tiny negative width makes the field reach the right edge of the window.
    ImGui::SetNextItemWidth(-FLT_MIN);
    ImGui::InputTextWithHint("##apelido", "Obrigatório. Exemplo: G 310 preta", &ficha.nome);
    // Drawn before the brand and model, so a change of type already affects the brand list and the
    // model hint in this frame.
    tipo(ficha);
    comboMarca(ficha, buscaDaMarca);
    campoDaFicha("Modelo", ficha.tipo == 2 ? "Exemplo: Onix 1.0 Turbo" : "Exemplo: G 310 R", ficha.modelo);
    rotulo("Ano");
    ImGui::SetNextItemWidth(120.0f * u);
    ImGui::InputTextWithHint("##ano", "2019 ou 2019/2020", &ficha.ano, ImGuiInputTextFlags_CallbackCharFilter,
                             soAlgarismosEBarra);
    campoDaFicha("Proprietário", "Nome do dono (opcional)", ficha.proprietario);
    campoDaFicha("Placa", "", ficha.placa);
    campoDaFicha("Km atual", "Vai junto com cada nova captura", ficha.km);
    textoColorido(corTextoFraco, "Defeito relatado");
    ImGui::InputTextMultiline("##defeito", &ficha.defeito, ImVec2(-FLT_MIN, 84.0f * u));
    textoColorido(corTextoFraco, "Serviço: o que foi feito, com as datas");
    ImGui::InputTextMultiline("##feito", &ficha.feito, ImVec2(-FLT_MIN, 104.0f * u));
}

}  // namespace

bool campoDaFicha(const char* rotuloDoCampo, const char* dica, std::string& texto) {
    rotulo(rotuloDoCampo);
    ImGui::SetNextItemWidth(-FLT_MIN);
    // The label doubles as the widget id, so two fields in the same window or id scope need
    // different labels.
    const std::string id = std::string("##") + rotuloDoCampo;
    return ImGui::InputTextWithHint(id.c_str(), dica, &texto);
}

void comboMarca(nucleo::Veiculo& ficha, std::string& busca) {
    rotulo("Marca");
    ImGui::SetNextItemWidth(-FLT_MIN);
    // Captured once so the colour push and pop match. The pop comes before the early return, and
    // before the list is drawn, so the grey applies only to the closed combo's placeholder.
    const bool semMarca = ficha.marca.empty();
    if (semMarca) ImGui::PushStyleColor(ImGuiCol_Text, corImGui(corTextoFraco));
    const bool aberto =
        ImGui::BeginCombo("##marca", semMarca ? "Escolha ou digite (opcional)" : ficha.marca.c_str(),
                          ImGuiComboFlags_HeightLarge);
    if (semMarca) ImGui::PopStyleColor();
    if (!aberto) return;
    // O foco também no segundo quadro: no primeiro a lista ainda se mede, escondida.
    const bool abriuAgora = ImGui::IsWindowAppearing();
    if (abriuAgora) busca.clear();
    // The second condition stops applying once something is typed or an item is active, so the
    // focus isn't taken from the user later.
    if (abriuAgora || (busca.empty() && !ImGui::IsAnyItemActive())) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-FLT_MIN);
    const bool enter =
        ImGui::InputTextWithHint("##buscaMarca", "Procurar a marca", &busca, ImGuiInputTextFlags_EnterReturnsTrue);
    const std::vector<std::string>& marcas = nucleo::marcasDeVeiculo(ficha.tipo);
    // The results hold positions in `marcas`, so the same list has to be used for the search, the
    // loop and the Enter choice.
    const nucleo::MarcasDaBusca achadas = nucleo::marcasDaBusca(marcas, busca);
    if (!ficha.marca.empty() && ImGui::Selectable("(sem marca)")) ficha.marca.clear();
    for (const std::size_t i : achadas.mostradas) {
        const bool escolhida = marcas[i] == ficha.marca;
        if (ImGui::Selectable(marcas[i].c_str(), escolhida)) ficha.marca = marcas[i];
        // Scrolls to the current brand only on opening; doing so on each frame would fight the
        // user's own scrolling.
        if (escolhida && abriuAgora) ImGui::SetScrollHereY(0.5f);
    }
    if (achadas.oferecerDigitada && ImGui::Selectable(("Usar \"" + achadas.digitada + "\"").c_str())) {
        ficha.marca = achadas.digitada;
    }
    if (enter) {
        // Enter closes the list even when it resolves to no brand, in which case the current one
        // is kept. A Selectable closes the popup by itself, so only this path does it by hand.
        if (const std::optional<std::string> marca = nucleo::marcaDoEnter(achadas, marcas)) ficha.marca = *marca;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndCombo();
}

// Returns true on the frame the user finishes, by a successful save or by cancelling. The popup is
// reopened whenever this is called while closed, so the caller must stop calling it after true.
// The fields edit `ficha` in place, and cancelling doesn't restore the earlier values here.
bool janelaDaFicha(nucleo::Veiculo& ficha, bool apelidoLivre, std::string& buscaDaMarca,
                   const std::function<bool()>& salvar) {
    const float u = escalaDaInterface();
    // The title is also the popup's id, so opening and drawing must use the same string.
    const char* titulo = ficha.pasta.empty() ? "Novo veículo" : "Ficha do veículo";
    if (!ImGui::IsPopupOpen(titulo)) ImGui::OpenPopup(titulo);
    const ImGuiViewport* tela = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(tela->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(520.0f * u, 0.0f));
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(titulo, nullptr, kFlags)) return false;
    campos(ficha, buscaDaMarca);
    const bool valido = apelidoValido(ficha.nome);
    // The duplicate warning is held back for a blank nickname, which merely disables saving.
    if (valido && !apelidoLivre) {
        textoColoridoQuebrado(corAviso, "Já existe um veículo com esse apelido. Escolha outro.");
    }
    separadorComEspaco();
    const float botao = 120.0f * u;
    // Right-aligns the pair: with 504 free, buttons of 120 and spacing of 8, the cursor moves 256
    // to the right.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 2.0f * botao -
                         ImGui::GetStyle().ItemSpacing.x);
    ImGui::BeginDisabled(!valido || !apelidoLivre);
    // `salvar` runs only on a click, and a false result keeps the window open with the typed data.
    bool terminou = ImGui::Button("Salvar", ImVec2(botao, 0.0f)) && salvar();
    ImGui::EndDisabled();
    ImGui::SameLine();
    // The compound assignment always evaluates its right side, so the cancel button is drawn even
    // on the frame a save succeeds.
    terminou |= ImGui::Button("Cancelar", ImVec2(botao, 0.0f));
    if (terminou) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return terminou;
}

}  // namespace tela
