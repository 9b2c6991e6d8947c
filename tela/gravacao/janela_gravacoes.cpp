/*
 * Draws the modal list of stored recordings and reports what the user picked in that frame. The
 * texts are built by two functions free of ImGui calls, while the row drawing and the vehicle name
 * lookup come from the caller. Choosing a row or closing ends the popup; asking for the folder
 * leaves it open.
 */
#include "tela/gravacao/janela_gravacoes.h"

#include <algorithm>

#include <imgui.h>

#include "tela/gravacao/textos_gravacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr const char* kNomeDaJanela = "Gravações longas";

}  // namespace

LinhaDaGravacao linhaDaGravacao(const ItemGravacao& item, const std::string& nomeDoVeiculo) {
    LinhaDaGravacao linha;
    linha.titulo = textoDataHora(item.instante) + "  " + item.perfil;
    linha.subtitulo = textoDuracao(item.duracao) + "  |  " + textoEmDisco(item.bytes);
    // nomeDoVeiculo counts only when the recording has a vehicle, so the caller may pass an empty
    // name otherwise.
    if (!item.veiculo.empty()) linha.subtitulo += "  |  " + nomeDoVeiculo;
    if (item.simulado) linha.etiqueta = "simulação";
    return linha;
}

std::string textoDasGravacoes(const std::vector<ItemGravacao>& lista, std::uint64_t livre) {
    if (lista.empty()) return "Nenhuma ainda. Com o sinal passando, aperte Gravar, na barra de cima.";
    std::uint64_t ocupam = 0;
    for (const ItemGravacao& item : lista) ocupam += item.bytes;
    return "Ocupam " + textoEmDisco(ocupam) + ". Livre no disco: " + textoEmDisco(livre) + ". Para apagar, use a pasta.";
}

EscolhaNasGravacoes desenharJanelaGravacoes(const std::vector<ItemGravacao>& lista, std::uint64_t livre, bool abrir,
                                           const NomeDoVeiculo& nomeDoVeiculo, const DesenharLinha& linha,
                                           bool* aberta) {
    EscolhaNasGravacoes escolha;
    // Needed just to open: ImGui then keeps the popup until it is closed below.
    if (abrir) ImGui::OpenPopup(kNomeDaJanela);
    const float u = escalaDaInterface();
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vista->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(620.0f * u, std::min(560.0f * u, 0.8f * vista->Size.y)));
    *aberta = ImGui::BeginPopupModal(kNomeDaJanela, nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    if (!*aberta) return escolha;

    textoColoridoQuebrado(corTextoFraco, textoDasGravacoes(lista, livre).c_str());
    const ImGuiStyle& estilo = ImGui::GetStyle();
    // Height kept free under the list: the buttons, the 2 and 6 unit gaps with 2 to spare for the
    // separator, and the four spacings between these items. Changing the footer means changing
    // this sum.
    const float embaixo = ImGui::GetFrameHeight() + 10.0f * u + 4.0f * estilo.ItemSpacing.y;
    ImGui::BeginChild("lista", ImVec2(0.0f, ImGui::GetContentRegionAvail().y - embaixo));
    ImGuiListClipper recorte;
    // The clipper works out the visible rows from this fixed height, so linha has to draw rows 56
    // units tall or the scrolling drifts.
    recorte.Begin(static_cast<int>(lista.size()), 56.0f * u + estilo.ItemSpacing.y);
    while (recorte.Step()) {
        for (int i = recorte.DisplayStart; i < recorte.DisplayEnd; ++i) {
            const ItemGravacao& item = lista[static_cast<std::size_t>(i)];
            // The index tells apart rows whose texts are equal.
            ImGui::PushID(i);
            if (linha(linhaDaGravacao(item, item.veiculo.empty() ? std::string() : nomeDoVeiculo(item.veiculo))))
                escolha.gravacao = static_cast<std::size_t>(i);
            ImGui::PopID();
        }
    }
    ImGui::EndChild();

    ImGui::Dummy(ImVec2(0.0f, 2.0f * u));
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0.0f, 6.0f * u));
    const float botoes = 140.0f * u + estilo.ItemSpacing.x + 120.0f * u;
    // Right-aligns the pair of buttons; the max keeps them from starting left of the cursor in a
    // narrow window.
    ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), ImGui::GetWindowContentRegionMax().x - botoes));
    if (ImGui::Button("Abrir a pasta", ImVec2(140.0f * u, 0.0f))) escolha.abrirPasta = true;
    ImGui::SameLine();
    const bool fechar = ImGui::Button("Fechar", ImVec2(120.0f * u, 0.0f)) ||
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    // aberta stays true for this frame and turns false on the next call, unless abrir is set
    // again.
    if (fechar || escolha.gravacao) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return escolha;
}

}  // namespace tela
