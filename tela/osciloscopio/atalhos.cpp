/*
 * Turns the shortcut table into two things: the list of rows triggered in the current frame, and
 * the help window that shows the same rows grouped by section. For the keys, tecladoDoQuadro
 * captures the Dear ImGui state and teclasApertadas matches it against the table without calling
 * the actions, returning only indexes and arguments. For the window, secoesDeAtalhos groups the
 * rows and desenharJanelaDeAtalhos splits the groups into two columns. The drawing functions must
 * run inside an ImGui frame.
 */
#include "tela/osciloscopio/atalhos.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "plataforma/entrada.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// Indexed by the numeric value of SecaoDoAtalho, so the order must follow that enum.
constexpr std::array<const char*, kTotalDeSecoes> kTitulos = {
    "Medição", "Tempo", "Ferramentas", "Telas (a mesma tecla volta ao osciloscópio)", "Exibição", "Arquivos"};

// Ctrl separates the rows into two groups: with it held only `ctrl` rows pass, whatever Shift is.
// `qualquer` ignores Shift but still refuses Ctrl, so a plain letter does not also fire on Ctrl
// plus that letter.
bool modificadorConfere(Modificador m, const EstadoDoTeclado& teclado) {
    switch (m) {
        case Modificador::ctrl:
            return teclado.ctrl;
        case Modificador::semShift:
            return !teclado.ctrl && !teclado.shift;
        case Modificador::comShift:
            return !teclado.ctrl && teclado.shift;
        case Modificador::qualquer:
            return !teclado.ctrl;
    }
    // Reached only by a value outside the enum; such a row does not act.
    return false;
}

}  // namespace

// Flags are copied now, but `apertada` asks ImGui when called, so the result must be used in the
// same frame.
EstadoDoTeclado tecladoDoQuadro() {
    const ImGuiIO& io = ImGui::GetIO();
    EstadoDoTeclado t;
    t.digitando = io.WantTextInput;
    t.dialogo = ImGui::GetTopMostPopupModal() != nullptr;
    t.ctrl = io.KeyCtrl;
    t.shift = io.KeyShift;
    t.apertada = [](const char* nome, bool repete) {
        const int codigo = plataforma::codigoDaTecla(nome);
        // A negative code means the name has no key; testing it first keeps it away from
        // IsKeyPressed.
        return codigo >= 0 && ImGui::IsKeyPressed(codigo, repete);
    };
    return t;
}

std::vector<TeclaApertada> teclasApertadas(std::span<const Atalho> tabela, const EstadoDoTeclado& teclado) {
    std::vector<TeclaApertada> saida;
    // An empty std::function throws when called, so a state without a reader yields no keys.
    if (teclado.digitando || teclado.dialogo || !teclado.apertada) return saida;
    for (std::size_t i = 0; i < tabela.size(); ++i) {
        const Atalho& a = tabela[i];
        if (!modificadorConfere(a.modificador, teclado)) continue;
        // Two keys of one row pressed in the same frame give two entries with the same index and
        // different arguments.
        for (const TeclaDoAtalho& t : a.teclas) {
            if (!t.nome) break;
            if (teclado.apertada(t.nome, a.repete)) saida.push_back({i, t.argumento});
        }
    }
    return saida;
}

std::array<SecaoDeAtalhos, kTotalDeSecoes> secoesDeAtalhos(std::span<const Atalho> tabela) {
    std::array<SecaoDeAtalhos, kTotalDeSecoes> secoes;
    for (std::size_t s = 0; s < kTotalDeSecoes; ++s) secoes[s].titulo = kTitulos[s];
    // The lines keep the table's text pointers, not copies, so those strings must outlive the
    // sections.
    for (const Atalho& a : tabela) secoes[static_cast<std::size_t>(a.secao)].linhas.emplace_back(a.tecla, a.acao);
    return secoes;
}

void desenharSecoesDeAtalhos(std::span<const SecaoDeAtalhos> grupo, ImFont* negrito) {
    const float s = escalaDaInterface();
    for (const SecaoDeAtalhos& secao : grupo) {
        textoNaFonte(negrito, 17.0f, corTexto, secao.titulo);
        // The title doubles as the ImGui table id, so sections drawn in one window need distinct
        // titles.
        if (ImGui::BeginTable(secao.titulo, 2)) {
            ImGui::TableSetupColumn("tecla", ImGuiTableColumnFlags_WidthFixed, 200.0f * s);
            ImGui::TableSetupColumn("acao", ImGuiTableColumnFlags_WidthFixed, 300.0f * s);
            // Um texto mais largo que a coluna quebra na linha de baixo em vez de ser cortado.
            for (const auto& [tecla, acao] : secao.linhas) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                textoColoridoQuebrado(corDestaque, tecla);
                ImGui::TableNextColumn();
                textoColoridoQuebrado(corTexto, acao);
            }
            ImGui::EndTable();
        }
        ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
    }
}

void desenharJanelaDeAtalhos(bool* aberta, std::span<const SecaoDeAtalhos> secoes, ImFont* negrito) {
    if (!*aberta) return;
    const float s = escalaDaInterface();
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, corImGui(corFundoCampo));
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Atalhos", aberta, kFlags)) {
        if (ImGui::BeginTable("colunas", 2, ImGuiTableFlags_BordersInnerV)) {
            ImGui::TableSetupColumn("esq", ImGuiTableColumnFlags_WidthFixed, 515.0f * s);
            ImGui::TableSetupColumn("dir", ImGuiTableColumnFlags_WidthFixed, 530.0f * s);
            // With six sections the left column gets the first three; an odd count would put the
            // extra one on the right.
            const std::size_t meio = secoes.size() / 2;
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            desenharSecoesDeAtalhos(secoes.first(meio), negrito);
            ImGui::TableNextColumn();
            ImGui::Indent(12.0f * s);
            desenharSecoesDeAtalhos(secoes.subspan(meio), negrito);
            ImGui::Unindent(12.0f * s);
            ImGui::EndTable();
        }
    }
    // End and PopStyleColor run even when Begin returns false, as ImGui requires; skipping either
    // would unbalance its stacks.
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace tela
