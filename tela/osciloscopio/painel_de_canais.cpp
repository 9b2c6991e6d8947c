/*
 * Draws the column of channel cards, the optional difference card and the popup with a channel's
 * full settings. desenharPainelDeCanais runs the frame: it places the cards, hands on a single
 * click once cliqueVencido returns it, then draws the popup and the badge below. Cards pass their
 * presses to apertoNoCartao instead of acting on them, and EstadoDosCartoes carries the requested
 * card, the open card and the card tops between those steps. The small controls inside a card
 * write to the profile directly or go through passoVdivDoCartao.
 */
#include "tela/osciloscopio/painel_de_canais.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/canais_na_tela.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/estado_dos_cartoes.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Card sizes before scaling. The mini cards multiply them by the interface scale and tamanhoMini,
// the full card by the interface scale alone.
constexpr float kLarguraDoMini = 120.0f;
constexpr float kAlturaDoMini = 64.0f;
constexpr float kEntreMinis = 8.0f;
constexpr float kLarguraDoCompleto = 480.0f;
constexpr float kAlturaDoCompleto = 190.0f;

// O cartão inteiro é um botão que os botões de dentro, desenhados depois, cobrem; ele
// reage ao apertar, para que o segundo aperto de um duplo clique chegue no mesmo quadro.
constexpr ImGuiButtonFlags kBotaoDoCartao = ImGuiButtonFlags_PressedOnClick | ImGuiButtonFlags_AllowItemOverlap;

// A null font falls back to ImGui's current one, so measuring and drawing agree on the same font.
ImFont* ou(ImFont* fonte) { return fonte ? fonte : ImGui::GetFont(); }

void texto(ImDrawList* d, ImFont* fonte, float tamanho, ImVec2 p, const Cor& cor, const std::string& t) {
    d->AddText(ou(fonte), tamanho, p, corImGui32(cor), t.c_str());
}

float larguraDoTexto(ImFont* fonte, float tamanho, const std::string& t) {
    return ou(fonte)->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, t.c_str()).x;
}

// Um botão invisível de cima a baixo de um retângulo na tela; verdadeiro ao clicar.
bool botaoEm(const char* id, ImVec2 canto, ImVec2 tamanho, bool* sobre) {
    // This moves the layout cursor, which is why the card puts it back at its own corner at the
    // end. Hover is read even for a disabled button, so the AC/DC pair can still explain why it
    // doesn't respond.
    ImGui::SetCursorScreenPos(canto);
    const bool clicado = ImGui::InvisibleButton(id, tamanho);
    *sobre = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled);
    return clicado;
}

// Cores de um mini cartão pelo estado: fundo, borda, título e segunda linha.
struct CoresDoMini {
    Cor fundo;
    Cor borda;
    Cor titulo;
    Cor segunda;
};

// A shown card is filled with the channel colour and written in the background colour; the other
// states keep a dark fill, and only that fill reacts to the mouse.
CoresDoMini coresDoMini(EstadoDoMiniCartao estado, const Cor& canal, bool sobre) {
    const Cor apagado = sobre ? corCampoSobre : corFundoCampo;
    switch (estado) {
    case EstadoDoMiniCartao::mostrado:
        return {canal, canal, corFundo, Cor{corFundo.r, corFundo.g, corFundo.b, 0.85f}};
    case EstadoDoMiniCartao::naoGravado:
        return {apagado, corBorda, canal, corTextoFraco};
    case EstadoDoMiniCartao::comDefeito:
        return {apagado, corTextoFraco, corTextoFraco, corRuim};
    case EstadoDoMiniCartao::desligado:
        break;
    }
    return {apagado, corBorda, canal, corTextoMedio};
}

// A defect and a channel that was not recorded come before the file test, because for them the
// usual click and wheel hints would not apply.
std::string dicaDoMini(const CanaisNaTela& canais, int canal, EstadoDoMiniCartao estado) {
    const std::string ch = nucleo::textoCH(canal);
    const std::string& nome = canais.perfil.canais[static_cast<std::size_t>(canal)].nome;
    if (estado == EstadoDoMiniCartao::comDefeito) {
        return ch + " marcado com defeito em Configurações > Preferências.\nDois cliques: abre o card.";
    }
    if (estado == EstadoDoMiniCartao::naoGravado) {
        return ch + " não foi gravado neste arquivo: não há o que mostrar nem ajustar.";
    }
    if (canais.vista.arquivo) {
        return ch + " " + nome +
               "\nClique: mostra ou oculta na tela (a gravação não muda).\nDois cliques: todos os ajustes do canal.\n"
               "Roda do mouse ou - e +: zoom do V/div. O funil liga o filtro automático.";
    }
    return ch + (nome.empty() ? "" : " " + nome) +
           "\nClique: liga ou desliga. Dois cliques: todos os ajustes do canal.\nRoda do mouse sobre o card: V/div. O "
           "funil liga o filtro automático.";
}

// The sign of the value carries the mode: negative is automatic, zero is no filter and positive is
// a fixed cutoff in Hz.
std::string dicaDoFiltro(double filtro) {
    std::string estado = "Sem filtro. Clique para ligar o filtro automático";
    if (filtro < 0.0) estado = "Filtro automático ligado. Clique para tirar o filtro";
    else if (filtro > 0.0)
        estado = "Filtro de " + nucleo::formatarCompacto(filtro, "Hz") + ". Clique para usar o filtro automático";
    return estado + "\nO filtro só muda o desenho e os valores das réguas e do mouse.";
}

// O funil do filtro automático, um quadrado de lado l no canto dado.
void funil(nucleo::CanalPerfil& c, ImVec2 canto, float l, float s, bool mostrado, const Cor& corDoCanal) {
    bool sobre = false;
    if (botaoEm("filtro", canto, ImVec2(l, l), &sobre)) c.filtro_hz = c.filtro_hz == -1.0 ? 0.0 : -1.0;
    if (sobre) ImGui::SetTooltip("%s", dicaDoFiltro(c.filtro_hz).c_str());
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 fim(canto.x + l, canto.y + l);
    const bool automatico = c.filtro_hz < 0.0;
    const bool fixo = c.filtro_hz > 0.0;
    // Automatic fills the square, a fixed cutoff only outlines it, and with no filter the square
    // is filled just under the mouse.
    if (automatico) d->AddRectFilled(canto, fim, corImGui32(mostrado ? corFundo : corBordaForte), 2.0f * s);
    else if (sobre)
        d->AddRectFilled(canto, fim, mostrado ? corImGui32(corFundo, 0.25f) : corImGui32(corCampoSobre), 2.0f * s);
    if (fixo) d->AddRect(canto, fim, corImGui32(mostrado ? corFundo : corTexto), 2.0f * s, 0, 1.3f * s);
    Cor icone = corTextoMedio;
    if (automatico) icone = mostrado ? corDoCanal : corTexto;
    else if (mostrado) icone = corFundo;
    else if (fixo) icone = corTexto;
    const float cx = canto.x + l / 2.0f;
    d->AddTriangleFilled(ImVec2(cx - 5.0f * s, canto.y + 4.5f * s), ImVec2(cx + 5.0f * s, canto.y + 4.5f * s),
                         ImVec2(cx, canto.y + 10.5f * s), corImGui32(icone));
    // The stem starts one unit above the tip of the triangle, so the two shapes join without a
    // gap.
    d->AddLine(ImVec2(cx, canto.y + 9.5f * s), ImVec2(cx, fim.y - 3.5f * s), corImGui32(icone), 2.0f * s);
}

// O par AC/DC no canto de cima à direita do cartão.
void parAcDc(nucleo::CanalPerfil& c, bool arquivo, ImVec2 fimDoCartao, float topo, float s, ImFont* negrito,
             bool mostrado, const Cor& corDoCanal, const Cor& segunda) {
    const float tamanho = 12.5f * s;
    // Both halves take the width of "AC" plus padding, so the dividing point doesn't depend on the
    // wider label.
    const float w = larguraDoTexto(negrito, tamanho, "AC") + 6.0f * s;
    const float h = tamanho + 3.0f * s;
    const float x0 = fimDoCartao.x - 5.0f * s - 2.0f * w;
    const float y0 = topo + 5.0f * s;
    ImDrawList* d = ImGui::GetWindowDrawList();
    constexpr const char* kRotulos[] = {"AC", "DC"};
    constexpr const char* kIds[] = {"ac", "dc"};
    // Profile values in label order: 1 is AC and 0 is DC.
    constexpr int kAcoplamentos[] = {1, 0};
    for (int k = 0; k < 2; ++k) {
        const ImVec2 canto(x0 + static_cast<float>(k) * w, y0);
        // With a file open the coupling belongs to the recording, so the click is blocked while
        // the drawing stays the same.
        ImGui::BeginDisabled(arquivo);
        bool sobre = false;
        if (botaoEm(kIds[k], canto, ImVec2(w, h), &sobre)) c.acoplamento = kAcoplamentos[k];
        ImGui::EndDisabled();
        if (sobre) {
            ImGui::SetTooltip("%s", arquivo  ? "Na gravação, a entrada não muda"
                                    : k == 0 ? "Entrada AC: só a parte do sinal que varia"
                                             : "Entrada DC: o sinal inteiro");
        }
        // Compared after the click is handled, so the highlight moves in the same frame. A
        // coupling other than 0 or 1 would highlight neither half.
        const bool escolhido = c.acoplamento == kAcoplamentos[k];
        if (escolhido) {
            d->AddRectFilled(canto, ImVec2(canto.x + w, canto.y + h), corImGui32(mostrado ? corFundo : corBordaForte));
        }
        const Cor cor = escolhido ? (mostrado ? corDoCanal : corTexto) : segunda;
        const float lt = larguraDoTexto(negrito, tamanho, kRotulos[k]);
        texto(d, negrito, tamanho, ImVec2(canto.x + (w - lt) / 2.0f, canto.y + 1.5f * s), cor, kRotulos[k]);
    }
    d->AddRect(ImVec2(x0, y0), ImVec2(x0 + 2.0f * w, y0 + h),
               mostrado ? corImGui32(corFundo, 0.55f) : corImGui32(corBordaForte), 2.0f * s);
}

// Um dos botões - e + do V/div na linha de baixo.
void botaoDoVdiv(CanaisNaTela& canais, int canal, bool mais, ImVec2 canto, float l, float s, bool mostrado,
                 bool inverter) {
    bool sobre = false;
    // With inverter off, the + button gives ampliar = false: a larger V/div and a smaller wave.
    // With inverter on, + gives true and the wave grows. The - button is the opposite in both
    // cases.
    const bool ampliar = mais == inverter;
    if (botaoEm(mais ? "mais" : "menos", canto, ImVec2(l, l), &sobre)) passoVdivDoCartao(canais, canal, ampliar);
    if (sobre) {
        const char* dica = canais.vista.arquivo
                               ? (ampliar ? "Zoom: V/div menor, a onda fica maior (a gravação não muda)"
                                          : "Zoom: V/div maior, a onda fica menor (a gravação não muda)")
                               : (ampliar ? "V/div menor: a onda fica maior" : "V/div maior: a onda fica menor");
        ImGui::SetTooltip("%s", dica);
    }
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 fim(canto.x + l, canto.y + l);
    const ImU32 fundo =
        mostrado ? corImGui32(corFundo, sobre ? 0.32f : 0.18f) : corImGui32(sobre ? corCampoSobre : corFundoBarra);
    d->AddRectFilled(canto, fim, fundo, 2.0f * s);
    d->AddRect(canto, fim, mostrado ? corImGui32(corFundo, 0.45f) : corImGui32(corBordaForte), 2.0f * s);
    const ImU32 traco = corImGui32(mostrado ? corFundo : corTexto);
    const ImVec2 centro(canto.x + l / 2.0f, canto.y + l / 2.0f);
    const float meio = 3.5f * s;
    d->AddLine(ImVec2(centro.x - meio, centro.y), ImVec2(centro.x + meio, centro.y), traco, 1.6f * s);
    // Both buttons share the horizontal stroke; the vertical one makes the plus.
    if (mais) d->AddLine(ImVec2(centro.x, centro.y - meio), ImVec2(centro.x, centro.y + meio), traco, 1.6f * s);
}

// Listras diagonais do cartão de um canal com defeito, presas ao cartão.
void listras(ImVec2 p0, ImVec2 p1, float s) {
    ImDrawList* d = ImGui::GetWindowDrawList();
    const float h = p1.y - p0.y;
    d->PushClipRect(p0, p1, true);
    // Starting one card height to the left lets the slanted lines reach the top left corner. On a
    // 120 x 64 card at scale 1, x runs from -64 to 116 in steps of 10, which makes 19 lines, and
    // the clip cuts what sticks out.
    for (float x = -h; x < p1.x - p0.x; x += 10.0f * s) {
        d->AddLine(ImVec2(p0.x + x, p1.y), ImVec2(p0.x + x + h, p0.y), corImGui32(corFundoBarra), 4.0f * s);
    }
    d->PopClipRect();
}

}  // namespace

// The card button is submitted first, the card is painted over its area, and the inner controls
// come last so they can take the mouse from it. The state is read once at the top, so fill, title
// and texts agree within the frame.
void desenharMiniCartao(CanaisNaTela& canais, EstadoDosCartoes& estado, const AparenciaDosCartoes& a, int canal,
                        const ImVec2& tamanho, double agora) {
    if (canal < 0 || canal >= nucleo::kCanais) return;
    const float s = escalaDaInterface() * a.tamanhoMini;
    const auto i = static_cast<std::size_t>(canal);
    nucleo::CanalPerfil& c = canais.perfil.canais[i];
    const Cor& corDoCanal = coresDosCanais[i];
    // The inner ids ("card", "filtro", "ac", "mais") repeat in every card; the channel number
    // makes them unique.
    ImGui::PushID(canal);
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const ImVec2 p1(p0.x + tamanho.x, p0.y + tamanho.y);
    // Kept so desenharCartaoCompleto can open the popup level with this card.
    estado.topoDosCartoes[i] = p0.y;

    const EstadoDoMiniCartao e = estadoDoMiniCartao(canais, canal);
    const bool mostrado = e == EstadoDoMiniCartao::mostrado;
    const bool apagado = e == EstadoDoMiniCartao::comDefeito || e == EstadoDoMiniCartao::naoGravado;
    if (ImGui::InvisibleButton("card", tamanho, kBotaoDoCartao)) {
        apertoNoCartao(estado, canal, ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left), agora);
    }
    // Together with the AllowItemOverlap flag, this lets the buttons submitted later over the same
    // area receive hover and clicks.
    ImGui::SetItemAllowOverlap();
    const bool sobre = ImGui::IsItemHovered();
    if (sobre) ImGui::SetTooltip("%s", dicaDoMini(canais, canal, e).c_str());

    const CoresDoMini cores = coresDoMini(e, corDoCanal, sobre);
    ImDrawList* d = ImGui::GetWindowDrawList();
    d->AddRectFilled(p0, p1, corImGui32(cores.fundo), 4.0f * s);
    // A shown card is already filled with the channel colour; the others get just a stripe of it
    // on the left edge.
    if (!mostrado) {
        d->AddRectFilled(p0, ImVec2(p0.x + 4.0f * s, p1.y), corImGui32(corDoCanal), 4.0f * s,
                         ImDrawFlags_RoundCornersLeft);
    }
    if (e == EstadoDoMiniCartao::comDefeito) listras(p0, p1, s);
    d->AddRect(p0, p1, corImGui32(cores.borda), 4.0f * s);
    if (estado.cartaoAberto == canal) {
        d->AddRect(ImVec2(p0.x - 2.0f * s, p0.y - 2.0f * s), ImVec2(p1.x + 2.0f * s, p1.y + 2.0f * s),
                   corImGui32(corTexto), 6.0f * s, 0, 2.0f * s);
    }

    const std::string titulo = nucleo::textoCH(canal);
    const float xTitulo = p0.x + (mostrado || e == EstadoDoMiniCartao::comDefeito ? 6.0f : 9.0f) * s;
    texto(d, a.fonteNegrito, 18.0f * s, ImVec2(xTitulo, p0.y + 5.0f * s), cores.titulo, titulo);
    const float fonteDeBaixo = 14.0f * s;
    const float baseDaLinha = p1.y - 5.0f * s;
    const float topoDaLinha = baseDaLinha - 17.0f * s;
    // A defective or unrecorded channel gets a notice in place of the funnel, the AC/DC pair, the
    // V/div and the wheel, so nothing on its card changes its settings.
    if (apagado) {
        const char* aviso = e == EstadoDoMiniCartao::comDefeito ? "com defeito" : "não gravado";
        texto(d, a.fonte, fonteDeBaixo, ImVec2(xTitulo, topoDaLinha + (17.0f * s - fonteDeBaixo) / 2.0f), cores.segunda,
              aviso);
    } else {
        const float l = 17.0f * s;
        funil(c, ImVec2(xTitulo + larguraDoTexto(a.fonteNegrito, 18.0f * s, titulo) + 5.0f * s, p0.y + 5.0f * s), l, s,
              mostrado, corDoCanal);
        parAcDc(c, canais.vista.arquivo, p1, p0.y, s, a.fonteNegrito, mostrado, corDoCanal, cores.segunda);

        const std::string vdiv = textoVdivDoCartao(canais, canal);
        // Room left for the V/div text: at scale 1 a 120-wide card leaves 120 - 10 - 40 = 70 with
        // the buttons and 106 without them.
        const float livre = tamanho.x - 10.0f * s - (a.botoesVdiv ? 40.0f : 4.0f) * s;
        float fonteDoVdiv = fonteDeBaixo;
        // First try the smaller fixed size; the proportional shrink below is only for text that is
        // still too wide.
        if (larguraDoTexto(a.fonte, fonteDoVdiv, vdiv) > livre) fonteDoVdiv = 12.0f * s;
        // Um texto que nem assim cabe diminui até caber, e o que sobrar fica cortado no vão.
        if (const float l12 = larguraDoTexto(a.fonte, fonteDoVdiv, vdiv); l12 > livre) {
            // Text 84 wide at size 12 with 70 free becomes 12 x 70 / 84 = 10. The floor of 8 keeps
            // it readable, and the clip rectangle cuts any excess.
            fonteDoVdiv = std::max(fonteDoVdiv * livre / l12, 8.0f * s);
        }
        const float lv = std::min(larguraDoTexto(a.fonte, fonteDoVdiv, vdiv), livre);
        const float xVdiv = a.botoesVdiv ? p0.x + (tamanho.x - lv) / 2.0f + 2.0f * s : xTitulo;
        d->PushClipRect(ImVec2(xVdiv, topoDaLinha), ImVec2(xVdiv + lv, topoDaLinha + l), true);
        texto(d, a.fonte, fonteDoVdiv, ImVec2(xVdiv, topoDaLinha + (17.0f * s - fonteDoVdiv) / 2.0f), cores.segunda,
              vdiv);
        d->PopClipRect();
        if (a.botoesVdiv) {
            botaoDoVdiv(canais, canal, false, ImVec2(p0.x + 9.0f * s, topoDaLinha), l, s, mostrado, a.inverterVdiv);
            botaoDoVdiv(canais, canal, true, ImVec2(p1.x - 5.0f * s - l, topoDaLinha), l, s, mostrado, a.inverterVdiv);
        }
        const ImGuiIO& io = ImGui::GetIO();
        // Tested against the rectangle and not the card's hover, because the mouse may be over one
        // of the inner buttons. Wheel up enlarges the wave whatever inverterVdiv says.
        if (io.MouseWheel != 0.0f && ImGui::IsWindowHovered() && ImRect(p0, p1).Contains(io.MousePos)) {
            passoVdivDoCartao(canais, canal, io.MouseWheel > 0.0f);
        }
    }
    // The inner buttons left the cursor wherever the last one was drawn; this returns it to the
    // card's bottom right corner.
    ImGui::SetCursorScreenPos(p1);
    ImGui::PopID();
}

// Shares the press handling of the channel cards under its own card number. A double click also
// calls ajustesDaDiferenca at once, since its settings live in the right-hand panel and not in the
// popup.
void desenharCartaoDaDiferenca(const nucleo::Perfil& perfil, EstadoDosCartoes& estado, const AparenciaDosCartoes& a,
                               const AcoesDosCartoes& acoes, const ImVec2& tamanho, double agora) {
    const float s = escalaDaInterface() * a.tamanhoMini;
    ImGui::PushID("dif");
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const ImVec2 p1(p0.x + tamanho.x, p0.y + tamanho.y);
    if (ImGui::InvisibleButton("card", tamanho, kBotaoDoCartao)) {
        const bool duplo = ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
        apertoNoCartao(estado, kCartaoDaDiferenca, duplo, agora);
        if (duplo) acoes.ajustesDaDiferenca();
    }
    ImGui::SetItemAllowOverlap();
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip(
            "Canal calculado: um canal menos o outro.\nClique: liga ou desliga (tecla D). Dois cliques: "
            "os ajustes, no painel da direita.");
    }
    ImDrawList* d = ImGui::GetWindowDrawList();
    d->AddRectFilled(p0, p1, corImGui32(corDiferenca), 4.0f * s);
    d->AddRect(p0, p1, corImGui32(corDiferenca), 4.0f * s);
    texto(d, a.fonteNegrito, 18.0f * s, ImVec2(p0.x + 6.0f * s, p0.y + 5.0f * s), corFundo, "A - B");
    const float fonte = 14.0f * s;
    texto(d, a.fonte, fonte, ImVec2(p0.x + 6.0f * s, p1.y - 5.0f * s - fonte - s),
          Cor{corFundo.r, corFundo.g, corFundo.b, 0.85f},
          nucleo::textoCH(perfil.diferenca.a) + " - " + nucleo::textoCH(perfil.diferenca.b));
    ImGui::SetCursorScreenPos(p1);
    ImGui::PopID();
}

// Turns a pending request into an open popup, then draws it while it stays open. It must run
// inside the panel's child window, because the position comes from GetWindowPos.
void desenharCartaoCompleto(EstadoDosCartoes& estado, const AparenciaDosCartoes& a, const AcoesDosCartoes& acoes,
                            float largura) {
    const float S = escalaDaInterface();
    if (estado.cartaoPedido >= 0 && estado.cartaoPedido < nucleo::kCanais) {
        estado.cartaoAberto = estado.cartaoPedido;
        estado.cartaoPedido = kNenhumCartao;
        ImGui::OpenPopup("cartaoCompleto");
    }
    // A request outside the channel range is discarded here, so it cannot linger until a later
    // frame.
    estado.cartaoPedido = kNenhumCartao;
    if (estado.cartaoAberto < 0 || estado.cartaoAberto >= nucleo::kCanais) return;
    const int canal = estado.cartaoAberto;
    const auto i = static_cast<std::size_t>(canal);
    const Cor& corDoCanal = coresDosCanais[i];
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    const float fundoDaTela = vista->Pos.y + vista->Size.y;
    // Level with the card, but raised when it would run off the bottom. At scale 1 on a screen
    // ending at 1080 the limit is 1080 - 250 - 10 = 820, so a card at 850 opens the popup at 820.
    const float y = std::min(estado.topoDosCartoes[i], fundoDaTela - (kAlturaDoCompleto + 60.0f) * S - 10.0f * S);
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetWindowPos().x + largura + 6.0f * S, y), ImGuiCond_Appearing);
    ImGui::PushStyleColor(ImGuiCol_PopupBg, corImGui(corFundoCampo));
    ImGui::PushStyleColor(ImGuiCol_Border, corImGui(corDoCanal));
    ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1.5f * S);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(10.0f * S, 8.0f * S));
    const bool aberto = ImGui::BeginPopup("cartaoCompleto", ImGuiWindowFlags_AlwaysAutoResize);
    // Popped before the early return, so the style stacks stay balanced whether or not the popup
    // is open. BeginPopup has already used the values.
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(2);
    if (!aberto) {
        // ImGui can close the popup by itself, for example on a click outside it. Clearing the
        // number here also removes the ring around the mini card.
        estado.cartaoAberto = kNenhumCartao;
        return;
    }
    textoNaFonte(a.fonteNegrito, 16.0f, corDoCanal, nucleo::textoCH(canal).c_str());
    ImGui::SameLine();
    textoColorido(corTextoFraco, "ajustes do canal");
    const float lado = ImGui::GetFrameHeight();
    ImGui::SameLine(kLarguraDoCompleto * S + ImGui::GetStyle().WindowPadding.x - lado);
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    // Closing doesn't end this frame's drawing: the rest is still submitted up to EndPopup, and
    // cartaoAberto is cleared on the next call, when BeginPopup returns false.
    if (ImGui::InvisibleButton("fechar", ImVec2(lado, lado))) ImGui::CloseCurrentPopup();
    ImDrawList* d = ImGui::GetWindowDrawList();
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("Fechar (Esc)");
        d->AddRectFilled(canto, ImVec2(canto.x + lado, canto.y + lado), corImGui32(corCampoSobre), 3.0f * S);
    }
    const ImVec2 centro(canto.x + lado / 2.0f, canto.y + lado / 2.0f);
    const float meio = 5.0f * S;
    d->AddLine(ImVec2(centro.x - meio, centro.y - meio), ImVec2(centro.x + meio, centro.y + meio), corImGui32(corTexto),
               1.6f * S);
    d->AddLine(ImVec2(centro.x - meio, centro.y + meio), ImVec2(centro.x + meio, centro.y - meio), corImGui32(corTexto),
               1.6f * S);

    acoes.cartao(canal, ImVec2(kLarguraDoCompleto * S, kAlturaDoCompleto * S));
    // While a field is being edited, Esc belongs to that field; the popup closes only when no item
    // is active and the focus is in it or its children.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false) && !ImGui::IsAnyItemActive() &&
        ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows)) {
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void desenharPainelDeCanais(CanaisNaTela& canais, EstadoDosCartoes& estado, const AparenciaDosCartoes& a,
                            const AcoesDosCartoes& acoes, float largura, double agora) {
    const float S = escalaDaInterface();
    const float s = S * a.tamanhoMini;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    // Zero padding lets the card positions count from the panel's edge. It is popped right after
    // BeginChild so that popups and tooltips keep the normal padding.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::BeginChild("painelCanais", ImVec2(largura, 0.0f), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    const ImVec2 tamanho(kLarguraDoMini * s, kAlturaDoMini * s);
    const float x = (largura - tamanho.x) / 2.0f;
    // Top of the nth card: at scale 1 they fall at 10, 82, 154 and so on, 72 apart.
    const auto lugar = [&](int n) { return 10.0f * s + static_cast<float>(n) * (kAlturaDoMini + kEntreMinis) * s; };
    int cartoes = 0;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        ImGui::SetCursorPos(ImVec2(x, lugar(cartoes++)));
        desenharMiniCartao(canais, estado, a, c, tamanho, agora);
    }
    // The difference card takes the slot after the channels, and cartoes grows with it, so the
    // badge below moves down by itself.
    if (canais.perfil.diferenca.ligado) {
        ImGui::SetCursorPos(ImVec2(x, lugar(cartoes++)));
        desenharCartaoDaDiferenca(canais.perfil, estado, a, acoes, tamanho, agora);
    }
    // A press on a card is only recorded by apertoNoCartao; the click action runs here, outside
    // the card loop and at most once per frame.
    const int vencido = cliqueVencido(estado, agora, ImGui::GetIO().MouseDoubleClickTime);
    if (vencido != kNenhumCartao) acoes.clique(vencido);
    // After the cards, so a request made by a press in this frame opens at once with the card top
    // already updated.
    desenharCartaoCompleto(estado, a, acoes, largura);
    ImGui::SetCursorPos(ImVec2(0.0f, lugar(cartoes) + 2.0f * S));
    acoes.seloDoVigia(largura);
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

}  // namespace tela
