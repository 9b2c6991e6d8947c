// O quadro inteiro da janela principal: tema, consultas do que roda em segundo
// plano, barra de cima, avisos, corpo da tela em vigor (pela tabela das telas),
// barra de status, atalhos e as janelas soltas (pela tabela das janelas).
#include <algorithm>
#include <optional>

#include "tela/app.h"
#include "tela/app_tabelas.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/tema.h"
#include "veiculos/imagens_do_perfil.h"

namespace tela {

namespace {

constexpr ImGuiWindowFlags kSemRolagem = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// Coluna da tela em vigor com a barra da gravação e a linha do tempo.
void colunaDaTela(App& app, const TelaDoPrograma& tela, float largura, float alturaDaGravacao, float s) {
    // Takes the fixed strips off first, and the body gets the rest. With 700 pixels free, scale 1
    // and the recording bar open at 68, the body gets 700 - 74 - 68 = 558.
    const float altura = ImGui::GetContentRegionAvail().y - 74.0f * s - alturaDaGravacao;
    tela.corpo(app, largura, altura);
    if (app.gravacaoAberta) app.barraDaGravacao(largura, alturaDaGravacao);
    app.linhaDoTempo(largura, 74.0f * s);
}

// Lays the body out from left to right: screen menu, channel cards, the screen's left panel, main
// column and right panel. Each piece reads the space left by the ones before it, so the order
// can't be changed freely. The widths returned serve the loose windows.
LargurasDoCorpo corpo(App& app, float s) {
    const TelaDoPrograma& tela = telaDoPrograma(app.telaAtual);
    LargurasDoCorpo l;
    // The 28 kept free here is the height quadro gives to barraDeStatus; both must change
    // together.
    ImGui::BeginChild("corpo", ImVec2(0.0f, ImGui::GetContentRegionAvail().y - 28.0f * s), false, kSemRolagem);
    const bool direita = app.mostrarPaineis && tela.painelDireito;
    // 320 for the open panel, 30 for the collapsed strip, 0 when the screen has no right panel or
    // the panels are hidden.
    const float larguraDaDireita = direita ? (app.painel_direito ? 320.0f : 30.0f) * s : 0.0f;
    const float alturaDaGravacao = app.gravacaoAberta ? 68.0f * s : 0.0f;
    const bool cartoes = app.mostrarPaineis && app.mostraPainelDeCanais();
    if (app.mostrarPaineis && app.menu_telas) app.menuDeTelas(!cartoes);
    if (cartoes) {
        app.painelCanais(app.larguraDoPainelDeCanais());
        ImGui::SameLine(0.0f, 0.0f);
    }
    if (tela.painelEsquerdo) {
        // Half of the remaining width, up to a limit: at scale 1, 800 free pixels give 400, while
        // 1200 give 470 and not 600.
        const ImVec2 painel(std::min(ImGui::GetContentRegionAvail().x * 0.5f, 470.0f * s),
                            ImGui::GetContentRegionAvail().y);
        ImGui::BeginChild("painelDaTela", painel, false, kSemRolagem);
        tela.painelEsquerdo(app, painel.x, painel.y);
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 0.0f);
    }

    // Read only now, after the left pieces have taken their share of the line.
    const float largura = ImGui::GetContentRegionAvail().x - larguraDaDireita;
    l.coluna = largura;
    l.direita = larguraDaDireita;
    // Screens without a timeline take the whole remaining area and leave early, so this path needs
    // its own EndChild.
    if (!tela.comLinhaDoTempo) {
        const ImVec2 tamanho = ImGui::GetContentRegionAvail();
        tela.corpo(app, tamanho.x, tamanho.y);
        ImGui::EndChild();
        return l;
    }
    // With no spacing between items, the heights computed in colunaDaTela add up exactly to the
    // space available.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::BeginGroup();
    colunaDaTela(app, tela, largura, alturaDaGravacao, s);
    ImGui::EndGroup();
    if (direita) {
        ImGui::SameLine(0.0f, 0.0f);
        if (app.painel_direito) {
            app.painelDireito(larguraDaDireita, ImGui::GetContentRegionAvail().y);
        } else {
            desenharPainelRecolhido(&app.painel_direito, larguraDaDireita);
        }
    }
    ImGui::PopStyleVar();
    ImGui::EndChild();
    return l;
}

// As janelas soltas na ordem da tabela; as que pedem a galeria fechada olham se ela
// está aberta uma vez, ao chegar a primeira delas.
void janelas(App& app, const LargurasDoCorpo& larguras) {
    std::optional<bool> galeriaAberta;
    for (const JanelaSolta& janela : janelasSoltas()) {
        if (janela.semGaleria) {
            if (!galeriaAberta) galeriaAberta = !app.galeria.perfil.empty();
            // Skips just this window; those that don't ask for a closed gallery are still drawn.
            if (*galeriaAberta) continue;
        }
        janela.desenhar(app, larguras);
    }
}

}  // namespace

// The order of a frame: collect and reset, measure, draw, and at the end send the acquisition
// request. Measuring comes before drawing so that the panels show the results of this same frame.
void App::quadro() {
    previasNoQuadro = 0;
    colherPrevias();
    // Emptied before the drawing, so that a value from the last frame does not stay in the status
    // bar after the mouse has left.
    estadoDaBarraDeStatus.valoresSobOMouse.clear();
    estadoDaBarraDeStatus.temValoresSobOMouse = false;
    trocarTema(pref_grafico_claro);
    aplicarCoresDosCanais(pref_cor_ch);
    if (capturarTelaParaImagem) {
        // Cleared as soon as it is taken, so one request gives one capture.
        capturarTelaParaImagem = false;
        capturaDeTelaPedida = nucleo::pastaImagens(opcoes.pastaDeDados) / "tela provisoria.png";
    }
    aplicarEstilo();

    verificarSalvamento();
    // Dragging the trigger line sets this again during the drawing. verificarSalvamento comes
    // before the reset and so still runs with the value of the previous frame.
    editandoDisparo = false;
    medirAgora();
    medirReferencia();
    passoGuia();
    // Waits until no item is active, so that typing or dragging does not write to disk on every
    // frame.
    if ((anotacaoAlterada || marcasAlteradas) && !ImGui::IsAnyItemActive()) salvarAnotacaoAberta();

    const float s = escalaDaInterface();
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vista->Pos);
    ImGui::SetNextWindowSize(vista->Size);
    // ImGui reads the window padding in Begin, so the zero padding is pushed before it and popped
    // right after. The padding pushed next is for the windows opened inside this one.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    if (fonte) ImGui::PushFont(fonte);
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("principal", nullptr, kFlags);
    ImGui::PopStyleVar();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f * s, 10.0f * s));

    barra();
    avisos();
    const LargurasDoCorpo larguras = corpo(*this, s);
    barraDeStatus(28.0f * s);
    tratarAtalhos();
    janelas(*this, larguras);

    ImGui::PopStyleVar();
    ImGui::End();
    if (fonte) ImGui::PopFont();
    // While an item is held or edited the request waits, so the intermediate values of a drag are
    // not sent.
    if (!ImGui::IsAnyItemActive()) enviarPedidoAquisicao();
}

}  // namespace tela
