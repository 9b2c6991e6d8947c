// A linha de cima da tela das tendências: o menu que escolhe as medidas (fica aberto
// a cada clique) e a escolha do período mostrado.
#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <string>

#include "analise/medidas/tela_tendencia.h"
#include "nucleo/formatacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr std::array<double, 5> kPeriodos = {5.0, 10.0, 30.0, 60.0, 120.0};
// O período da lista que está a menos disto do mostrado aparece marcado.
constexpr double kPertoDoMostrado = 0.01;

void medidasDoCanal(const nucleo::Perfil& perfil, int canal, const nucleo::ChavesDeTendencia& mostradas,
                    const EstadoDaTendencia& estado) {
    // ImGui wants EndMenu only when BeginMenu returned true, so a closed submenu leaves here at
    // once.
    if (!ImGui::BeginMenu(nucleo::rotuloDoCanal(perfil, canal).c_str())) return;
    for (int tipo = 0; tipo < nucleo::kTiposDeTendencia; ++tipo) {
        const nucleo::ChaveTendencia chave{canal, tipo};
        const bool marcada = nucleo::acharTendencia(mostradas.begin(), mostradas.end(), chave) != mostradas.end();
        // The flag covers this one item and is popped right after it, so other items in the popup
        // keep their usual closing.
        ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
        // Greyed items are those podeAlternarMedida refuses: with 4 measures shown the unmarked
        // ones, with 1 shown the marked one, so the list can't be emptied here.
        if (ImGui::MenuItem(nucleo::nomeDaTendencia(tipo), nullptr, marcada, podeAlternarMedida(mostradas, chave))) {
            *estado.escolhidas = alternarMedida(mostradas, chave);
        }
        ImGui::PopItemFlag();
        if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            ImGui::SetTooltip("%s", nucleo::descricaoDaTendencia(tipo));
    }
    ImGui::EndMenu();
}

}  // namespace

void menuDasMedidas(const nucleo::Perfil& perfil, const EstadoDaTendencia& estado) {
    if (ImGui::Button("Escolher medidas")) ImGui::OpenPopup("escolherTendencias");
    if (!ImGui::BeginPopup("escolherTendencias")) return;
    // The ticks come from the measures on screen rather than from the profile's own list. A click
    // therefore writes the whole shown list plus or minus one key, even when it came from the
    // defaults.
    const nucleo::ChavesDeTendencia mostradas = chavesDe(*estado.tendencias);
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (perfil.canais[static_cast<std::size_t>(c)].ligado) medidasDoCanal(perfil, c, mostradas, estado);
    }
    textoColorido(corTextoFraco, ("Até " + std::to_string(nucleo::kMaxTendencias) + " medidas").c_str());
    ImGui::EndPopup();
}

void escolhaDoPeriodo(const TemposDaTendencia& tempos, const EstadoDaTendencia& estado) {
    const float s = escalaDaInterface();
    ImGui::AlignTextToFramePadding();
    textoColorido(corTextoFraco, "Mostrar");
    ImGui::SameLine();
    const double mostrado = *estado.fim - *estado.inicio;
    const std::string previa =
        *estado.tudo ? std::string("Tudo") : nucleo::formatarCompacto(std::round(mostrado * 100.0) / 100.0, "s");
    ImGui::SetNextItemWidth(110.0f * s);
    if (!ImGui::BeginCombo("##periodo", previa.c_str())) return;
    for (double x : kPeriodos) {
        // With 9.995 s shown, 10 s is marked, since the difference of 0.005 is within the
        // tolerance.
        const bool marcado = !*estado.tudo && std::fabs(x - mostrado) <= kPertoDoMostrado;
        if (ImGui::Selectable(nucleo::formatarCompacto(x, "s").c_str(), marcado)) {
            *estado.periodo = x;
            *estado.tudo = false;
            // Storing the length isn't enough: with the acquisition stopped in the same trecho,
            // periodoDoQuadro leaves the range as it is, so the new one is set here.
            mostrarPeriodo(tempos, x, estado);
        }
    }
    // Only the flag changes; periodoDoQuadro turns it into a range, and the chosen length stays
    // stored.
    if (ImGui::Selectable("Tudo", *estado.tudo)) *estado.tudo = true;
    ImGui::EndCombo();
}

}  // namespace tela
