// A tabela "Mensagens": título, contagens, uma linha por mensagem que toca a janela
// visível e a ajuda do barramento.
#include <algorithm>
#include <array>
#include <string>

#include <imgui_internal.h>

#include "analise/medidas/barramento_textos.h"
#include "analise/medidas/tela_barramento.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr float kTamanhoDoTitulo = 15.0f;  // pixels, antes da escala da interface

// m.ok is decided first, so the outcome matters only for messages that are not ok, and among those
// only SemResposta is shown as a warning instead of an error.
const Cor& corDoEstado(const MensagemBarramento& m) {
    if (m.ok) return corBom;
    return m.desfecho == nucleo::DesfechoMensagem::SemResposta ? corAviso : corRuim;
}

void titulo(ImFont* fonteNegrito) {
    ImGui::Spacing();
    textoNaFonte(fonteNegrito, kTamanhoDoTitulo, corTexto, "Mensagens");
}

}  // namespace

// Returns the index of the clicked message in leitura.mensagens, not its row in the table, or
// nullopt when nothing was clicked in this frame. escolhida is compared with l.inicio + m.inicio,
// so the caller must pass a start on that same scale, not an index.
std::optional<std::size_t> desenharTabelaDoBarramento(const VistaDoSinal& vista, const LeituraNaTela& l,
                                                      std::uint64_t escolhida, ImFont* fonteNegrito) {
    titulo(fonteNegrito);
    // Stands in when there is no reading, so the texts below need no null test. It is declared at
    // function level because the reference must outlive the choice.
    const LeituraBarramento vazia;
    const LeituraBarramento& leitura = l.leitura ? *l.leitura : vazia;
    const ResumoDasMensagens r = resumirMensagens(l, vista.amostraDaVista, vista.inicioDaJanela, vista.fimDaJanela);
    // With no message in the window the function ends here, without the table and without the help
    // text.
    if (r.naTela.empty()) {
        textoColoridoQuebrado(corTextoFraco, textoSemMensagens(leitura).c_str());
        return std::nullopt;
    }
    textoColoridoQuebrado(corTextoFraco, textoDaContagem(r.naTela.size(), leitura.taxaDeBits).c_str());
    textoColoridoQuebrado(r.comErro > 0 ? corRuim : corBom, textoDosErros(r.comErro).c_str());
    if (r.semResposta > 0) textoColoridoQuebrado(corAviso, textoSemResposta(r.semResposta).c_str());

    const float s = escalaDaInterface();
    const int linhas = static_cast<int>(r.naTela.size());
    // A altura de uma linha da tabela, que não depende do espaço entre itens da janela.
    const float linha = ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().CellPadding.y;
    // Room for the rows plus the header and a small slack, up to a ceiling. At scale 1 with rows
    // of 20, three messages give 4 * 20 + 8 = 88; twelve would give 268 and are held at 260, and
    // the table scrolls.
    const float altura = std::min(260.0f * s, static_cast<float>(linhas + 1) * linha + 8.0f * s);
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerH |
                                       ImGuiTableFlags_SizingStretchProp | ImGuiTableFlags_ScrollY;
    std::optional<std::size_t> clicada;
    if (ImGui::BeginTable("mensagens", 4, kFlags, ImVec2(0.0f, altura))) {
        // Keeps the header row in place while the rows scroll.
        ImGui::TableSetupScrollFreeze(0, 1);
        for (const ColunaDaTabela& c : colunasDoBarramento(l.tipo)) {
            ImGui::TableSetupColumn(c.rotulo, ImGuiTableColumnFlags_WidthStretch, c.peso);
        }
        ImGui::TableHeadersRow();
        ImGuiListClipper recorte;
        // The clipper builds only the rows in sight and works out the others from one row height,
        // so every row must stay a single line of equal height.
        recorte.Begin(linhas);
        while (recorte.Step()) {
            for (int i = recorte.DisplayStart; i < recorte.DisplayEnd; ++i) {
                // The row number leads to the message through naTela; from here on k is the index
                // that counts.
                const std::size_t k = r.naTela[static_cast<std::size_t>(i)];
                const MensagemBarramento& m = leitura.mensagens[k];
                // Ao vivo o tempo da linha muda a cada quadro e as linhas sobem: a
                // identidade vem do começo da mensagem, e o clique vale já ao apertar.
                const std::uint64_t inicio = l.inicio + m.inicio;
                // Passed as text so that the id covers the whole 64-bit start, which the int form
                // of PushID could not hold.
                ImGui::PushID(std::to_string(inicio).c_str());
                ImGui::TableNextRow();
                ImGui::TableSetColumnIndex(0);
                // The fixed suffix takes the changing time out of the id, leaving the start pushed
                // above to tell the rows apart.
                const std::string tempo = textoDoTempo(tempoNoEixo(l, m.inicio, vista.amostraDaVista)) + "###linha";
                if (ImGui::Selectable(tempo.c_str(), inicio == escolhida,
                                      ImGuiSelectableFlags{ImGuiSelectableFlags_SpanAllColumns} |
                                          ImGuiSelectableFlags_SelectOnClick)) {
                    clicada = k;
                }
                ImGui::TableSetColumnIndex(1);
                if (m.descricao.empty()) textoColorido(corRuim, "?");
                else textoColorido(corTexto, m.descricao.c_str());
                ImGui::TableSetColumnIndex(2);
                textoColorido(corTexto, textoDosBytes(m).c_str());
                ImGui::TableSetColumnIndex(3);
                textoColorido(corDoEstado(m), m.estado.c_str());
                ImGui::PopID();
            }
        }
        ImGui::EndTable();
    }
    textoColoridoQuebrado(corTextoFraco, ajudaDoBarramento(l.tipo).c_str());
    return clicada;
}

}  // namespace tela
