/*
 * Draws the strip at the foot of the main viewport and the popup where its measurements are
 * chosen, and builds some of the texts that go there. The strip is rebuilt on each call from the
 * data passed in; a click on the vehicle or a right click comes back in a request struct, so the
 * caller decides what happens. Left items push one cursor rightwards and right items pull another
 * leftwards, with no check between the two. The popup edits the caller's map directly, and one
 * table feeds both its checkboxes and the name lookup.
 */
#include "tela/osciloscopio/barra_de_status.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "nucleo/formatacao.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

using T = nucleo::TipoMedida;

// The row order is the order of the checkboxes in the popup. nomeNaBarra and
// desenharMenuDasMedidas both walk this table, so a new row reaches both.
constexpr MedidaDaBarra kMedidas[] = {
    {T::Media, "Média", "média"},          {T::PicoAPico, "Pico a pico", "p-p"},
    {T::Minimo, "Mínimo", "mín."},         {T::Maximo, "Máximo", "máx."},
    {T::Frequencia, "Frequência", "freq."}, {T::CicloAlto, "Ciclo (duty)", "ciclo"},
};

// Measures with the current font, as escrever does, so a right-hand item placed by this width ends
// exactly at its edge.
float larguraDosPedacos(const std::vector<PedacoDeTexto>& pedacos) {
    float l = 0.0f;
    for (const PedacoDeTexto& p : pedacos) l += ImGui::CalcTextSize(p.texto.c_str()).x;
    return l;
}

// Escreve os pedaços a partir de x; devolve o x do fim.
float escrever(ImDrawList* d, float x, float y, const std::vector<PedacoDeTexto>& pedacos) {
    for (const PedacoDeTexto& p : pedacos) {
        d->AddText(ImVec2(x, y), corImGui32(p.cor), p.texto.c_str());
        x += ImGui::CalcTextSize(p.texto.c_str()).x;
    }
    return x;
}

void botaoComDica(const char* id, float x, float topo, float largura, float altura, const std::string& dica) {
    ImGui::SetCursorScreenPos(ImVec2(x, topo));
    // ImGui does not accept an invisible button of zero width, so an item with empty text still
    // gets one pixel. The click result is dropped: the button only gives the tooltip an area to
    // react to.
    ImGui::InvisibleButton(id, ImVec2(std::max(largura, 1.0f), altura));
    if (ImGui::IsItemHovered() && !dica.empty()) ImGui::SetTooltip("%s", dica.c_str());
}

}  // namespace

// The view points at a string literal of the table, so it stays valid after the call.
std::string_view nomeNaBarra(int tipo) {
    for (const MedidaDaBarra& m : kMedidas) {
        if (static_cast<int>(m.tipo) == tipo) return m.nome;
    }
    return {};
}

// Marking does not look for duplicates; the popup passes true only when the pair was not in the
// list.
void escolherMedida(std::vector<nucleo::ParMedida>& lista, nucleo::ParMedida par, bool marcar) {
    if (marcar) {
        lista.push_back(par);
    } else {
        std::erase(lista, par);
    }
}

int canalDaRotacao(const nucleo::Perfil& perfil) {
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& canal = perfil.canais[static_cast<std::size_t>(c)];
        // Leaving out the first letter makes the match work with a capital or a small V.
        if (canal.ligado && canal.nome.size() >= 10 && canal.nome.find("irabrequim") != std::string::npos) return c;
    }
    return -1;
}

std::string textoDasQuedas(std::int64_t quedas, std::int64_t perdas) {
    return "Quedas de USB: " + std::to_string(quedas) + "   Perdas: " + std::to_string(perdas);
}

std::string textoDoEspacoLivre(std::uint64_t livres) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%.1f GB livres", static_cast<double>(livres) / 1.0e9);
    return texto;
}

std::string textoDaGravacao(double segundos, std::uint64_t livres) {
    // The range is tested before the cast because converting a double that does not fit is
    // undefined. Negative, huge and NaN durations all show as 0:00.
    const long long s = segundos > 0.0 && segundos < 1.0e15 ? static_cast<long long>(segundos) : 0;
    char texto[48];
    // Minutes do not carry into hours: 3725.9 s is cut to 3725 and shows as 62:05.
    std::snprintf(texto, sizeof texto, "Gravando %lld:%02lld   ", s / 60, s % 60);
    return texto + textoDoEspacoLivre(livres);
}

PedidoDaBarraDeStatus desenharBarraDeStatus(const DadosDaBarraDeStatus& dados, float altura) {
    const float s = escalaDaInterface();
    const float g = 14.0f * s;
    PedidoDaBarraDeStatus pedido;
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    const ImVec2 canto(vista->Pos.x, vista->Pos.y + vista->Size.y - altura);
    ImGui::SetCursorScreenPos(canto);
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::BeginChild("status", ImVec2(vista->Size.x, altura), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float esquerda = canto.x, direita = canto.x + vista->Size.x, topo = canto.y;
    d->AddLine(ImVec2(esquerda, topo), ImVec2(direita, topo), corImGui32(corBorda));
    const float y = topo + (altura - ImGui::GetFontSize()) / 2.0f;
    // Gap, line, gap: each separator moves the cursor by 2 x g, 28 pixels when S is 1. The
    // direction is 1 for the left cursor and -1 for the right one.
    const auto separador = [&](float& x, float sentido) {
        x += sentido * g;
        d->AddLine(ImVec2(x, topo + 6.0f * s), ImVec2(x, topo + altura - 6.0f * s), corImGui32(corBorda));
        x += sentido * g;
    };

    float x = esquerda + g;
    const bool comVeiculo = !dados.veiculo.empty();
    const char* rotulo = comVeiculo ? "Veículo: " : "Nenhum veículo em uso";
    const float larguraDoRotulo = ImGui::CalcTextSize(rotulo).x;
    // Capped so that a long name cannot fill the strip: with S at 1, a label of 60 and a name of
    // 500 take 420 instead of 560, and the clip rectangle below cuts the rest.
    const float larguraDoVeiculo =
        std::min(420.0f * s, larguraDoRotulo + (comVeiculo ? ImGui::CalcTextSize(dados.veiculo.c_str()).x : 0.0f));
    ImGui::SetCursorScreenPos(ImVec2(x, topo));
    // The button comes before the text because the colour of the label depends on whether the
    // mouse is over it.
    pedido.veiculo = ImGui::InvisibleButton("veiculo", ImVec2(std::max(larguraDoVeiculo, 1.0f), altura));
    const bool sobre = ImGui::IsItemHovered();
    if (sobre) {
        ImGui::SetTooltip(
            "%s", comVeiculo ? ("O que você salvar vai para: " + dados.veiculo + ". Clique para abrir a ficha.").c_str()
                             : "Clique para escolher um veículo em Veículos: o que você salvar vai "
                               "para a pasta dele.");
    }
    d->PushClipRect(ImVec2(x, topo), ImVec2(x + larguraDoVeiculo, topo + altura), true);
    d->AddText(ImVec2(x, y), corImGui32(sobre ? corTexto : corTextoFraco), rotulo);
    if (comVeiculo) d->AddText(ImVec2(x + larguraDoRotulo, y), corImGui32(corBom), dados.veiculo.c_str());
    d->PopClipRect();
    x += larguraDoVeiculo;
    separador(x, 1.0f);
    if (!dados.textoDaLinhaDoTempo.empty()) {
        d->AddText(ImVec2(x, y), corImGui32(corTextoFraco), dados.textoDaLinhaDoTempo.c_str());
        x += ImGui::CalcTextSize(dados.textoDaLinhaDoTempo.c_str()).x;
    }
    for (const ItemDaBarra& item : dados.esquerda) {
        separador(x, 1.0f);
        const float inicio = x;
        x = escrever(d, x, y, item.pedacos);
        if (item.botao) botaoComDica(item.botao, inicio, topo, x - inicio, altura, item.dica);
    }

    // At the top of each turn xd is the right edge of the next item, so the first item of the list
    // sits closest to the window border.
    float xd = direita - g;
    for (const ItemDaBarra& item : dados.direita) {
        xd -= larguraDosPedacos(item.pedacos);
        escrever(d, xd, y, item.pedacos);
        if (item.botao) botaoComDica(item.botao, xd, topo, larguraDosPedacos(item.pedacos), altura, item.dica);
        separador(xd, -1.0f);
    }
    // Asked before EndChild because it refers to the current window. The first flag keeps the
    // answer valid while a button of the strip is being held.
    pedido.menu =
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem | ImGuiHoveredFlags_ChildWindows) &&
        ImGui::IsMouseClicked(ImGuiMouseButton_Right);
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
    return pedido;
}

bool desenharMenuDasMedidas(std::map<std::string, std::vector<nucleo::ParMedida>>& mapa, const std::string& perfil,
                            const std::array<bool, nucleo::kCanais>& ligados) {
    if (!ImGui::BeginPopup("menuStatus")) return false;
    const float s = escalaDaInterface();
    textoColorido(corTextoFraco, ("Medidas na barra de status, para o perfil " + perfil).c_str());
    ImGui::Separator();
    // Indexing creates an empty list for a profile that has none; the erase at the end removes it
    // again if nothing was ticked.
    std::vector<nucleo::ParMedida>& lista = mapa[perfil];
    bool mudou = false;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        // Pairs of a channel that is off stay in the list untouched and still keep it from
        // counting as empty.
        if (!ligados[static_cast<std::size_t>(c)]) continue;
        // The checkbox labels repeat for each channel, and ImGui builds ids from labels, so the
        // channel number keeps them apart.
        ImGui::PushID(c);
        ImGui::AlignTextToFramePadding();
        textoColorido(coresDosCanais[static_cast<std::size_t>(c)], nucleo::textoCH(c).c_str());
        for (const MedidaDaBarra& m : kMedidas) {
            ImGui::SameLine(0.0f, 14.0f * s);
            const nucleo::ParMedida par{c, static_cast<int>(m.tipo)};
            bool marcada = std::find(lista.begin(), lista.end(), par) != lista.end();
            if (ImGui::Checkbox(m.rotulo, &marcada)) {
                escolherMedida(lista, par, marcada);
                mudou = true;
            }
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    textoColorido(corTextoFraco,
                  "Valem as medições da janela, as mesmas do painel da direita. O valor sob o mouse, a rotação (com "
                  "o canal do");
    textoColorido(corTextoFraco,
                  "virabrequim), as réguas, a gravação e as quedas de USB aparecem sozinhos, quando houver.");
    // Must follow the last use of lista, since erasing the entry destroys the list it refers to.
    if (lista.empty()) mapa.erase(perfil);
    ImGui::EndPopup();
    return mudou;
}

}  // namespace tela
