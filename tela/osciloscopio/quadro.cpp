// O quadro inteiro da janela principal: tema, consultas do que roda em segundo
// plano, barra de cima, avisos, corpo da tela em vigor, barra de status, janelas
// soltas, a mensagem e a confirmação pendente.
#include <algorithm>

#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/menu_de_telas.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr ImGuiWindowFlags kSemRolagem = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;

// Faixa estreita no lugar do painel da direita recolhido, com o botão que o mostra.
void painelRecolhido(App& app, float largura, float s) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    // A child without a border ignores WindowPadding unless AlwaysUseWindowPadding is set. The
    // padding of 2 on each side is why the button is `largura` less 4: at scale 1, a strip of 30
    // holds a button of 26.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2.0f * s, 12.0f * s));
    ImGui::BeginChild("painelRecolhido", ImVec2(largura, ImGui::GetContentRegionAvail().y), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding);
    if (botaoSetas("mostrar", false, ImVec2(largura - 4.0f * s, 26.0f * s))) app.painel_direito = true;
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Mostrar o painel da direita (medições, disparo, réguas e os outros grupos)");
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();
}

// Coluna do gráfico (ou da tela em vigor) com a barra da gravação e a linha do tempo.
void colunaDaTela(App& app, float largura, float alturaDaGravacao, float s) {
    // The 74 is the height given to linhaDoTempo below, and both must change together. At scale 1,
    // with 700 px available and a recording bar of 68, the screen gets 700 - 74 - 68 = 558; with
    // the bar closed its height comes in as 0.
    const float altura = ImGui::GetContentRegionAvail().y - 74.0f * s - alturaDaGravacao;
    switch (app.telaAtual) {
        case 1: app.telaRoda(largura, altura); break;
        case 2: app.telaCiclos(largura, altura); break;
        case 3: app.telaTendencia(largura, altura); break;
        // Screens 4, 5 and 6 also land here: they show the graph next to the panel that corpo has
        // already drawn for them.
        default: app.graficos(largura, altura); break;
    }
    if (app.gravacaoAberta) app.barraDaGravacao(largura, alturaDaGravacao);
    app.linhaDoTempo(largura, 74.0f * s);
}

// Larguras da coluna da tela e do painel da direita, para centrar a mensagem.
struct LargurasDoCorpo {
    float coluna = 0.0f;
    float direita = 0.0f;
};

// Lays the body out from left to right, each part taking its width from what the earlier ones
// left. The right panel is drawn last but its width is settled first, because the column has to
// leave room for it.
LargurasDoCorpo corpo(App& app, float s) {
    LargurasDoCorpo l;
    // Leaves 28 at the bottom for the status bar, the same height that quadro passes to
    // barraDeStatus.
    ImGui::BeginChild("corpo", ImVec2(0.0f, ImGui::GetContentRegionAvail().y - 28.0f * s), false, kSemRolagem);
    const bool direita = app.mostrarPaineis && app.telaAtual == 0;
    const float larguraDaDireita = direita ? (app.painel_direito ? 320.0f : 30.0f) * s : 0.0f;
    const float alturaDaGravacao = app.gravacaoAberta ? 68.0f * s : 0.0f;
    const bool cartoes = app.mostrarPaineis && app.mostraPainelDeCanais();
    if (app.mostrarPaineis && app.menu_telas) app.menuDeTelas(!cartoes);
    if (cartoes) {
        app.painelCanais(app.larguraDoPainelDeCanais());
        ImGui::SameLine(0.0f, 0.0f);
    }
    if (app.telaAtual == 4 || app.telaAtual == 5 || app.telaAtual == 6) {
        // Half of the remaining width, up to 470: at scale 1, 800 px left give 400, and 1200 give
        // 470.
        const ImVec2 painel(std::min(ImGui::GetContentRegionAvail().x * 0.5f, 470.0f * s),
                            ImGui::GetContentRegionAvail().y);
        ImGui::BeginChild("painelDaTela", painel, false, kSemRolagem);
        if (app.telaAtual == 5) app.painelGuia(painel.x, painel.y);
        if (app.telaAtual == 4) app.painelBusca(painel.x, painel.y);
        if (app.telaAtual == 6) app.telaVeiculos(painel.x, painel.y);
        ImGui::EndChild();
        ImGui::SameLine(0.0f, 0.0f);
    }

    const float largura = ImGui::GetContentRegionAvail().x - larguraDaDireita;
    l.coluna = largura;
    l.direita = larguraDaDireita;
    // Screen 7 takes all the remaining space and skips the column and the timeline. This exit has
    // to close "corpo" itself, and it comes before the PushStyleVar below, so there is no style to
    // pop.
    if (app.telaAtual == 7) {
        app.telaConfig(ImGui::GetContentRegionAvail());
        ImGui::EndChild();
        return l;
    }
    // With zero spacing the heights worked out in colunaDaTela add up without gaps. The group
    // turns the stacked pieces into one item, so that SameLine puts the right panel beside the
    // whole column and not just beside the timeline.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0.0f, 0.0f));
    ImGui::BeginGroup();
    colunaDaTela(app, largura, alturaDaGravacao, s);
    ImGui::EndGroup();
    if (direita) {
        ImGui::SameLine(0.0f, 0.0f);
        if (app.painel_direito) {
            app.painelDireito(larguraDaDireita, ImGui::GetContentRegionAvail().y);
        } else {
            painelRecolhido(app, larguraDaDireita, s);
        }
    }
    ImGui::PopStyleVar();
    ImGui::EndChild();
    return l;
}

// Caixa da mensagem centrada sobre a coluna do gráfico; some quando passa do seu tempo.
void mensagemNaTela(App& app, const LargurasDoCorpo& l, float s) {
    if (app.textoMensagem.empty()) return;
    // The ticks are divided by 1000 before the comparison, so `fimDaMensagem` has to be on that
    // same scale. Clearing the text is what ends the message, since an empty text means there is
    // none.
    if (static_cast<double>(plataforma::tiquesMs() / 1000) > app.fimDaMensagem) {
        app.textoMensagem.clear();
        return;
    }
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    const ImVec2 tamanho = ImGui::CalcTextSize(app.textoMensagem.c_str());
    // The column ends at the right edge less `l.direita`; half the column and half the box go back
    // from there, 16 being the inner margin. At scale 1 with a view of 1280 starting at 0, a right
    // panel of 320, a column of 800 and a text of 200, x is 444 and the box ends at 676, centred
    // on 560 like the column.
    const float x = vista->Pos.x + vista->Size.x - l.direita - (tamanho.x + l.coluna) / 2.0f - 16.0f * s;
    const float y = vista->Pos.y + vista->Size.y - 130.0f * s;
    // The foreground list is painted over all windows, so the message is not hidden by one opened
    // above the graph.
    ImDrawList* d = ImGui::GetForegroundDrawList();
    const ImVec2 fim(x + tamanho.x + 32.0f * s, y + tamanho.y + 18.0f * s);
    d->AddRectFilled(ImVec2(x, y), fim, corImGui32(corCampoSobre), 5.0f * s);
    d->AddRect(ImVec2(x, y), fim, corImGui32(app.mensagemDeErro ? corRuim : corBom), 5.0f * s, 0, 1.0f);
    d->AddText(ImVec2(x + 16.0f * s, y + 9.0f * s), corImGui32(corTexto), app.textoMensagem.c_str());
}

}  // namespace

// The order matters: values that last one frame are reset and the theme applied before anything is
// drawn, the measurements run before the regions, and the message waits for the widths that corpo
// returns.
void App::quadro() {
    previasNoQuadro = 0;
    estadoDaBarraDeStatus.valoresSobOMouse.clear();
    estadoDaBarraDeStatus.valoresDoQuadro = false;
    trocarTema(pref_grafico_claro);
    aplicarCoresDosCanais(pref_cor_ch);
    // The request is cleared as soon as it becomes a path, so one request gives one capture.
    if (capturarTelaParaImagem) {
        capturarTelaParaImagem = false;
        capturaDeTelaPedida = opcoes.pastaDeDados / "imagens" / "tela provisoria.png";
    }
    aplicarEstilo();

    verificarSalvamento();
    editandoDisparo = false;
    medirAgora();
    medirReferencia();
    passoGuia();
    // Waits until no widget is active, so that typing or dragging does not save in every frame.
    if ((anotacaoAlterada || marcasAlteradas) && !ImGui::IsAnyItemActive()) salvarAnotacaoAberta();

    const float s = escalaDaInterface();
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vista->Pos);
    ImGui::SetNextWindowSize(vista->Size);
    // Begin reads the padding, so zero applies to the main window only; it is then replaced by 14
    // x 10 for the windows opened inside, popped at the end of the frame.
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
    janelaDeAtalhos();
    janelaSobre();
    janelaNovidades();
    janelaAtualizacao();
    janelaDica();
    janelaReferencia();
    janelaEditarFicha();
    janelaRelatorio();
    janelaGravacoes();
    janelaEscolhaPerfil();
    mensagemNaTela(*this, larguras, s);
    janelaGaleria();
    // While the gallery has a profile, these three windows are held back.
    if (galeriaDoPerfil.empty()) {
        janelaBancoImagens();
        janelaGuardarImagem();
        janelaConfirmacao();
    }

    ImGui::PopStyleVar();
    ImGui::End();
    if (fonte) ImGui::PopFont();
    // Runs in each frame without an active widget, so a control being dragged has its value sent
    // only after it is released.
    if (!ImGui::IsAnyItemActive()) enviarPedidoAquisicao();
}

}  // namespace tela
