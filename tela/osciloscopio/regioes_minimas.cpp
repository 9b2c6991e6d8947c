// Versões mínimas das regiões da tela do osciloscópio que ainda vão ser completadas:
// cada uma ocupa o seu lugar no quadro e desenha só o essencial.
#include <string>

#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "tela/app.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

// The colour stays pushed until fimDoFilho, so the two must be paired. ImGui requires EndChild
// whatever BeginChild returned, which is why the result is not looked at.
void filhoComFundo(const char* id, const ImVec2& tamanho, const Cor& fundo) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(fundo));
    ImGui::BeginChild(id, tamanho, false, ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
}

void fimDoFilho() {
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

}  // namespace

bool botaoSetas(const char* id, bool recolher, const ImVec2& tamanho) {
    ImGui::PushID(id);
    const bool clicado = ImGui::Button("##setas", tamanho);
    ImGui::PopID();
    // These read the rectangle of the last item, so no other widget may come between the button
    // and this line.
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    // The arrows scale with the button: at 26 px high, h is 4.68 and each arrow is 2h, about 9.4
    // px, tall. `sentido` moves the tip to the right when `recolher` is true and to the left
    // otherwise.
    const float meio = (a.y + b.y) / 2.0f, h = (b.y - a.y) * 0.18f;
    const float centro = (a.x + b.x) / 2.0f, sentido = recolher ? 1.0f : -1.0f;
    ImDrawList* d = ImGui::GetWindowDrawList();
    for (const float x : {centro - h * 0.6f, centro + h * 0.6f}) {
        d->AddLine(ImVec2(x - sentido * h * 0.5f, meio - h), ImVec2(x + sentido * h * 0.5f, meio),
                   corImGui32(corTexto), 1.5f);
        d->AddLine(ImVec2(x + sentido * h * 0.5f, meio), ImVec2(x - sentido * h * 0.5f, meio + h),
                   corImGui32(corTexto), 1.5f);
    }
    return clicado;
}

// Nome do perfil à esquerda; rótulo da simulação e indicador da fonte à direita.
void App::barra() {
    const float s = escalaDaInterface();
    filhoComFundo("barra", ImVec2(0.0f, 40.0f * s), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(14.0f * s, (40.0f * s - ImGui::GetTextLineHeight()) / 2.0f));
    if (fonteNegrito) ImGui::PushFont(fonteNegrito);
    ImGui::TextUnformatted(perfil.nome.c_str());
    if (fonteNegrito) ImGui::PopFont();
    if (!perfil.categoria.empty()) {
        ImGui::SameLine();
        textoColorido(corTextoFraco, perfil.categoria.c_str());
    }

    const IndicadorDaFonte indicador = indicadorDaFonte(*this);
    // The right side is placed backwards from this edge, so both texts are measured before being
    // drawn. At scale 1, with a window of 1000, an indicator text of 80 and a label of 60: the
    // edge is 982, the indicator block takes 102 and starts at 880, and the label runs from 802 to
    // 862, 18 px before it.
    const float direita = ImGui::GetWindowWidth() - 18.0f * s;
    const float largura = 22.0f * s + ImGui::CalcTextSize(indicador.texto.c_str()).x;
    const std::string rotulo = rotuloDaSimulacao(*this);
    if (!rotulo.empty()) {
        ImGui::SameLine(direita - largura - 18.0f * s - ImGui::CalcTextSize(rotulo.c_str()).x);
        textoColorido(corAviso, rotulo.c_str());
    }
    ImGui::SameLine(direita - largura);
    // Draw lists work in screen coordinates, unlike SetCursorPos, so the circle needs the screen
    // position of the cursor. The text then starts 16 to the right, clear of the circle.
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float meio = p.y + ImGui::GetTextLineHeight() / 2.0f;
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(p.x + 5.0f * s, meio + 1.0f * s), 4.5f * s,
                                                corImGui32(indicador.cor));
    ImGui::SetCursorScreenPos(ImVec2(p.x + 16.0f * s, p.y));
    ImGui::TextUnformatted(indicador.texto.c_str());
    fimDoFilho();
}

void App::avisos() {}

void App::menuDeTelas(bool) {}

// Screens 6 and 7 go without the channel cards, and corpo leaves that width to the other parts.
bool App::mostraPainelDeCanais() const { return telaAtual >= 0 && telaAtual <= 5; }

// 120 for each unit of the preference plus a fixed 16: a preference of 1 gives 136 px at scale 1.
float App::larguraDoPainelDeCanais() const { return (pref_tamanho_mini * 120.0f + 16.0f) * escalaDaInterface(); }

// Os canais ligados, cada um na sua cor, com o V/div.
void App::painelCanais(float largura) {
    const float s = escalaDaInterface();
    filhoComFundo("canais", ImVec2(largura, 0.0f), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(8.0f * s, 10.0f * s));
    // The group makes its starting x the left margin of every line inside; SetCursorPos alone
    // would indent only the first one.
    ImGui::BeginGroup();
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& canal = perfil.canais[static_cast<std::size_t>(c)];
        if (!canal.ligado) continue;
        textoColorido(coresDosCanais[static_cast<std::size_t>(c)], nucleo::textoCH(c).c_str());
        // The volts per division are multiplied by `ponta` before being formatted: 0.5 with a
        // `ponta` of 10 is shown as 5, in the channel's unit.
        const std::string vdiv =
            nucleo::formatarCompacto(nucleo::voltsPorDivisao(canal.volt_div) * canal.ponta, canal.textoUnidade());
        textoColorido(corTextoFraco, (vdiv + "/div").c_str());
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
    }
    ImGui::EndGroup();
    fimDoFilho();
}

void App::linhaDoTempo(float largura, float altura) {
    // The empty child still takes up its size, which keeps the column at the height that
    // colunaDaTela reserved.
    filhoComFundo("linhaDoTempo", ImVec2(largura, altura), corFundoGrafico);
    fimDoFilho();
}

void App::painelDireito(float largura, float altura) {
    const float s = escalaDaInterface();
    filhoComFundo("painelDireito", ImVec2(largura, altura), corFundoBarra);
    ImGui::SetCursorPos(ImVec2(8.0f * s, 8.0f * s));
    // The other half of the switch is in painelRecolhido, which sets the flag back to true. The
    // width for this frame is already settled in corpo, so the change shows in the next one.
    if (botaoSetas("recolher", true, ImVec2(26.0f * s, 26.0f * s))) painel_direito = false;
    fimDoFilho();
}

void App::barraDeStatus(float altura) {
    filhoComFundo("status", ImVec2(0.0f, altura), corFundoBarra);
    fimDoFilho();
}

void App::tratarAtalhos() {}

void App::janelaDeAtalhos() {}

void App::janelaEscolhaPerfil() {}

void App::desenharOndasAcumuladas(int, bool) {}

void App::sobreposicoesDoGrafico(int, bool, bool) {}

void App::leituraSobOMouse(const std::vector<int>&, bool, bool) {}

void App::marcarLimite(int) {}

void App::rotulosNaTela(const ImVec2&, const ImVec2&) {}

bool App::mouseSobreRotulos() const { return false; }

}  // namespace tela
