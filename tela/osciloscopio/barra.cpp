/*
 * Draws the top bar as a single row, rebuilt on each frame in three passes: collect, measure,
 * draw. The middle items are gathered as closures with their labels or widths, measured at normal
 * text size, and handed to the plan that decides what shrinks when the row is too long. The text
 * scale of the plan is then set on the window, and the same list is drawn in the same order,
 * followed by the right end. Clicks leave through the callbacks in the actions struct or are
 * written to the fields the caller passed in. A measured width has to match what its closure
 * draws, or the plan and the screen disagree.
 */
#include "tela/osciloscopio/barra.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <imgui_internal.h>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "nucleo/texto.h"
#include "tela/modo_rapido.h"
#include "tela/osciloscopio/avisos.h"
#include "tela/osciloscopio/barra_apertada.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/janelas_da_barra.h"
#include "tela/osciloscopio/tema.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr float kAlturaDaBarra = 58.0f;
constexpr float kAlturaDoBotao = 36.0f;
constexpr const char* kModosDoDisparo[] = {"Livre", "Auto", "Normal"};
constexpr Cor kVermelhoDoFechar = corRgb(0xC42B1C, 1.0f);
constexpr const char* kPrefixoDoPerfil = "Perfil: ";
constexpr const char* kSimulacaoCurta = "Simulação";
constexpr float kRecuoMenor = 5.0f;  // recuo dos botões, em S, quando a barra não cabe

// Os textos da ponta direita já no plano da barra.
struct PontaDaBarra {
    // Relative to the window, not to the screen; the drawing code adds the window position before
    // using it in a draw list.
    float limite = 0.0f;  // x do limite à direita
    bool telaCheia = false;
    float ladoDoFechar = 0.0f;  // a altura de quadro do texto normal
    bool cortado = false;       // o meio não coube nem no último passo
    std::string rotulo;    // vazio: sinal real
    std::string indicador;
    std::string indicadorInteiro;  // o da dica
    Cor cor;
};

// Itens da barra numa linha só, todos centrados na altura dos botões.
class LinhaDaBarra {
public:
    // The top of the row is read here, so the object has to be created before the first item is
    // placed, while the cursor is still at the start of the bar.
    explicit LinhaDaBarra(float s) : s_(s), topo_(ImGui::GetCursorPosY()) {}

    // O próximo item, de altura h, na mesma linha e a `folga` do anterior (< 0: a normal).
    void proximo(float h, float folga = -1.0f) {
        // The first item has nothing to its left, so it starts the row instead of joining the item
        // before it.
        if (primeiro_) primeiro_ = false;
        else ImGui::SameLine(0.0f, folga);
        // With S = 1, an item 16 high goes (36 - 16) / 2 = 10 below the top. This must come after
        // SameLine, which sets the vertical position itself.
        ImGui::SetCursorPosY(topo_ + (kAlturaDoBotao * s_ - h) / 2.0f);
    }
    float topo() const { return topo_; }

private:
    float s_;
    float topo_;
    bool primeiro_ = true;
};

// A cor de estado fica também sob o mouse, um pouco mais clara.
void empilharCorDoBotao(const Cor& cor) {
    // Each channel moves 12% of the way to 1: 0.50 becomes 0.56, and 1 stays 1. Alpha is kept.
    const Cor clara{cor.r + (1.0f - cor.r) * 0.12f, cor.g + (1.0f - cor.g) * 0.12f, cor.b + (1.0f - cor.b) * 0.12f,
                    cor.a};
    // Two colours are pushed here and left on the stack; the caller has to pop exactly two after
    // drawing its button.
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(cor));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, corImGui(clara));
}

bool botaoColorido(const char* rotulo, const Cor& cor, float s) {
    empilharCorDoBotao(cor);
    // Width 0 lets ImGui size the button from its visible label plus the padding, which is how the
    // middle items are measured.
    const bool clicado = ImGui::Button(rotulo, ImVec2(0.0f, kAlturaDoBotao * s));
    ImGui::PopStyleColor(2);
    return clicado;
}

void dica(const char* texto) {
    // Refers to the last item submitted, so it must be called right after that item. The text goes
    // through "%s", so a percent sign in it is printed as it is.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", texto);
}

// O popup que o último botão abre, 4 x S abaixo dele; o menu é desenhado a cada quadro.
void popupDoBotao(bool clicado, const char* id, float s, const std::function<void()>& menu) {
    // The button's rectangle is read first, because any item or window submitted later would
    // replace it as the last item. The position is meant for the window the menu callback begins
    // next, and that popup has to use the same id in the same ID stack to open.
    const ImVec2 canto(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + 4.0f * s);
    if (clicado) ImGui::OpenPopup(id);
    ImGui::SetNextWindowPos(canto);
    menu();
}

bool historicoAoVivoVazio(const VistaDoSinal& v) {
    // A missing history counts as empty, and so does one whose end does not pass its first
    // position: first 100 and end 100 hold nothing.
    return !v.historicoAoVivo || v.historicoAoVivo->fim() <= v.historicoAoVivo->primeiro();
}

void botaoDoMenuDeTelas(bool* mostrado, float s) {
    const float lado = ImGui::GetFrameHeight();
    // Taken before the button, which moves the cursor; the background and the three strokes are
    // then painted by hand over the same square.
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // The flag flips before the painting below, so the background and the tip already show the new
    // state in the frame of the click.
    if (ImGui::InvisibleButton("menuTelas", ImVec2(lado, lado))) *mostrado = !*mostrado;
    const bool sobre = ImGui::IsItemHovered();
    ImDrawList* d = ImGui::GetWindowDrawList();
    d->AddRectFilled(p, ImVec2(p.x + lado, p.y + lado), corImGui32(sobre || *mostrado ? corCampoSobre : corFundoCampo),
                     3.0f * s);
    // Heights as fractions of the side: for a side of 20, the strokes lie at 6, 10 and 14.
    for (const float altura : {0.30f, 0.50f, 0.70f}) {
        const float y = p.y + altura * lado;
        d->AddLine(ImVec2(p.x + 0.27f * lado, y), ImVec2(p.x + 0.73f * lado, y), corImGui32(corTexto), 1.8f * s);
    }
    dica(*mostrado ? "Ocultar o menu de telas (C)" : "Mostrar o menu de telas (C)");
}

std::string dicaDoModoRapido(const VistaDoSinal& vista) {
    const nucleo::Perfil& p = *vista.perfil;
    const BaseDeTempoRapida base = baseDeTempoRapida(p.janela_s, p.canaisLigados());
    // Duration of one capture: 1000 samples at 1 GSa/s last 1 µs. A rate of zero gives 0 instead
    // of a division by zero.
    const double foto = base.taxa > 0.0 ? base.amostras / base.taxa : 0.0;
    return "Modo rápido ligado: " + nucleo::formatarCompacto(base.taxa, "Sa/s") + ", fotos de " +
           nucleo::formatarCompacto(foto, "s") + " (" + std::to_string(base.amostras) +
           " amostras por canal).\nCada foto é curta e há lacunas entre elas: até ~64 fotos por segundo.\nClique para "
           "voltar à captura contínua.";
}

// Um item do meio da barra (itens 4 a 20), medido antes de desenhar: um botão mede o
// texto visível do rótulo mais o recuo dos dois lados; os outros têm largura fixa.
struct ItemDoMeio {
    // The same string the button draws, including its "##" suffix; the hidden part is left out
    // when measuring. Empty means the width comes from the next field.
    std::string rotulo;
    float largura = 0.0f;       // sem rótulo; com `comOTexto`, diminui com o texto da barra
    bool comOTexto = false;
    float folga = -1.0f;        // distância do anterior; < 0: a normal
    bool poeALinha = false;     // o próprio item se põe na linha (o botão de atualização)
    // Runs after the plan is made, with its text scale already set. It may hold references to the
    // arguments of the bar's drawing function, so the list must not outlive that call.
    std::function<void()> desenhar;
};

// A escala do texto da barra neste quadro (a do plano).
float escalaDoTexto() { return ImGui::GetCurrentWindow()->FontWindowScale; }

// As larguras do meio para o plano, no texto de tamanho normal.
void medirMeio(const std::vector<ItemDoMeio>& itens, MedidasDaBarra& m) {
    for (const ItemDoMeio& item : itens) {
        // Without a label the item takes no room, and counting its gap would make the row look
        // longer than it is. It stays in the list, so its callback still runs.
        if (item.poeALinha && item.rotulo.empty()) continue;  // não desenha nada agora
        m.meioFixo += item.folga < 0.0f ? ImGui::GetStyle().ItemSpacing.x : item.folga;
        if (!item.rotulo.empty()) {
            // The last argument stops the measure at "##": "Voltar##perfil" counts as "Voltar".
            // Padding is not included here, and the number of buttons goes to the plan separately.
            m.meioTextos += ImGui::CalcTextSize(item.rotulo.c_str(), nullptr, true).x;
            ++m.meioBotoes;
        } else if (item.comOTexto) {
            m.meioComOTexto += item.largura;
        } else {
            m.meioFixo += item.largura;
        }
    }
}

void itensDeAquisicao(const VistaDoSinal& vista, const DadosDaBarra& dados, const AcoesDaBarra& acoes, float s,
                      std::vector<ItemDoMeio>& itens) {
    // Without a previous profile the button is not in the list at all, so it is neither measured
    // nor drawn.
    if (dados.perfilAnterior) {
        itens.push_back({"Voltar##perfil", 0.0f, false, -1.0f, false, [&dados, &acoes, s] {
                             if (botaoColorido("Voltar##perfil", corFundoCampo, s)) acoes.voltarAoPerfilAnterior();
                             if (ImGui::IsItemHovered())
                                 ImGui::SetTooltip("Voltar ao perfil anterior: %s", dados.perfilAnterior->nome.c_str());
                         }});
    }
    const bool vazio = historicoAoVivoVazio(vista);
    if (vista.arquivo) {
        itens.push_back({"Fechar arquivo", 0.0f, false, 20.0f * s, false, [&acoes, s] {
                             if (botaoColorido("Fechar arquivo", corCampoSobre, s)) acoes.fecharArquivo();
                         }});
    } else {
        const bool rodando = vista.rodando;
        // With "###" the id comes from what follows it, so the button remains the same one for
        // ImGui when its text changes between the two labels. The closure keeps just the pointer,
        // which stays valid because both labels are literals.
        const char* rotulo = rodando ? "Parar###rodar" : "Rodar###rodar";
        itens.push_back({rotulo, 0.0f, false, 20.0f * s, false, [&acoes, rodando, vazio, rotulo, s] {
                             // Asks for the opposite of the state captured when the list was
                             // built, the same state that chose the label and the colour.
                             if (botaoColorido(rotulo, rodando ? corBotaoBom : corBotaoRuim, s)) acoes.rodar(!rodando);
                             if (!rodando && !vazio)
                                 dica("Continua a aquisição, somando ao histórico que já está guardado (Espaço)");
                         }});
        // Offered only while stopped with something in the live history; with an empty one, the
        // run button alone is enough to start.
        if (!rodando && !vazio) {
            itens.push_back({"Nova aquisição", 0.0f, false, -1.0f, false, [&acoes, s] {
                                 if (botaoColorido("Nova aquisição", corFundoCampo, s)) acoes.novaAquisicao();
                                 dica("Apaga o histórico desta pausa para trás e começa a aquisição do zero "
                                      "(Shift+Espaço).\nO que você quer guardar, salve antes.");
                             }});
        }
    }

    const bool armado = vista.aguardandoDisparoUnico;
    const char* single = armado ? "Aguardando disparo###single" : "Single###single";
    itens.push_back({single, 0.0f, false, -1.0f, false, [&acoes, armado, single] {
                         // The state colour appears only while waiting for the trigger. A click in
                         // that state stops the acquisition instead of arming it again.
                         if (botaoDaBarra(single, corBotaoAviso, armado)) {
                             if (armado) acoes.rodar(false);
                             else acoes.disparoUnico();
                         }
                         dica("Captura uma vez no próximo disparo, para e salva sozinho (S)");
                     }});

    itens.push_back({"Rápido###rapido", 0.0f, false, -1.0f, false, [&vista, &dados, &acoes] {
                         ImGui::BeginDisabled(vista.arquivo);
                         if (botaoDaBarra("Rápido###rapido", corBotaoDestaque, dados.modoRapido))
                             acoes.mudarModoRapido(!dados.modoRapido);
                         ImGui::EndDisabled();
                         // ImGui does not report a disabled item as hovered unless asked to, so
                         // with a file open there is no tip here. Returning early also avoids
                         // building the long text when nobody is pointing at the button.
                         if (!ImGui::IsItemHovered()) return;
                         if (dados.modoRapido) {
                             ImGui::SetTooltip("%s", dicaDoModoRapido(vista).c_str());
                         } else {
                             ImGui::SetTooltip(
                                 "Modo rápido: fotos curtas em alta taxa (até 1 GSa/s com 1 canal, 500 MSa/s com 2, "
                                 "250 MSa/s com 3 ou 4),\ncom o disparo do próprio aparelho. Guarda as fotos no "
                                 "histórico, com lacunas entre elas.");
                         }
                     }});

    const char* ajuste = dados.ajustando ? "Ajustando...###ajustar" : "Ajustar###ajustar";
    itens.push_back({ajuste, 0.0f, false, -1.0f, false, [&vista, &dados, &acoes, ajuste, s] {
                         ImGui::BeginDisabled(vista.arquivo);
                         if (botaoColorido(ajuste, dados.ajustando ? corBotaoAviso : corFundoCampo, s))
                             acoes.alternarAjuste();
                         ImGui::EndDisabled();
                         if (dados.ajustando) dica("Clique para cancelar");
                         else if (dados.ajusteMantemVdiv)
                             dica("Escolhe sozinho posição, tempo e disparo dos canais ligados (A). O V/div só "
                                  "aumenta: Preferências");
                         else dica("Escolhe sozinho V/div, posição, tempo e disparo dos canais ligados (A)");
                     }});

    // Hidden while an adjustment is running, when the button before it serves to cancel.
    if (dados.podeDesfazerAjuste && !dados.ajustando) {
        itens.push_back({"Desfazer##ajuste", 0.0f, false, -1.0f, false, [&vista, &acoes, s] {
                             ImGui::BeginDisabled(vista.arquivo);
                             if (botaoColorido("Desfazer##ajuste", corFundoCampo, s)) acoes.desfazerAjuste();
                             ImGui::EndDisabled();
                             dica("Volta V/div, posição, tempo e disparo de antes do ajuste automático ou da "
                                  "correção da escala");
                         }});
    }
}

// Modo do disparo e tempo na tela, com o recuo que os deixa da altura dos botões.
void itensDoTempo(const VistaDoSinal& vista, const DadosDaBarra& dados, const CamposDaBarra& campos,
                  const AcoesDaBarra& acoes, float s, std::vector<ItemDoMeio>& itens) {
    const float h = kAlturaDoBotao * s;
    const auto recuoDosCombos = [h, s] {
        // Makes a combo as tall as the buttons: with h = 36 and a font of 16, the padding is 10
        // above and below, and 10 + 16 + 10 = 36. The font size is read when the item is drawn, so
        // it follows the plan's scale. Each use leaves one style variable to be popped.
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10.0f * s, (h - ImGui::GetFontSize()) / 2.0f));
    };
    // Declared at the normal size and marked as following the text; the closure multiplies the
    // same 105 x S by the current text scale, so the measured and the drawn width agree.
    itens.push_back({"", 105.0f * s, true, -1.0f, false, [&campos, recuoDosCombos, s] {
                         recuoDosCombos();
                         ImGui::SetNextItemWidth(105.0f * s * escalaDoTexto());
                         // Keeps the index inside the table of three names: a stored 7 is shown as
                         // the last one. The stored value itself changes only when the user picks
                         // an entry.
                         const int modo = std::clamp(*campos.modoDoDisparo, 0, 2);
                         if (ImGui::BeginCombo("##modo", kModosDoDisparo[modo])) {
                             for (int i = 0; i < 3; ++i) {
                                 if (ImGui::Selectable(kModosDoDisparo[i], i == modo)) *campos.modoDoDisparo = i;
                             }
                             ImGui::EndCombo();
                         }
                         ImGui::PopStyleVar();
                         dica("Livre: sem disparo\nAuto: usa o disparo e, se não houver, mostra assim mesmo\nNormal: "
                              "só atualiza quando há disparo");
                     }});

    const double janela = vista.perfil->janela_s;
    // The combo's closure runs after this function has returned, so it shares ownership of the
    // list. Copying the closure then copies a pointer and not the vector.
    auto escolhas = std::make_shared<const std::vector<double>>(janelasDaBarra(dados.modoRapido, dados.janelaMaxima));
    const std::optional<double> menor = janelaMenor(*escolhas, janela);
    const std::optional<double> maior = janelaMaior(*escolhas, janela);
    // Com "pref_inverter_vdiv" o "-" alonga e o "+" encurta.
    const auto passo = [&acoes, menor, maior, h](const char* rotulo, bool encurtar) {
        return [&acoes, menor, maior, h, rotulo, encurtar] {
            const std::optional<double>& alvo = encurtar ? menor : maior;
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, (h - ImGui::GetFontSize()) / 2.0f));
            ImGui::BeginDisabled(!alvo);
            // The button is a square of side h whatever the text scale, which is why it is
            // measured as a fixed width. The test on the target protects the dereference when
            // there is no neighbouring window on that side.
            if (ImGui::Button(rotulo, ImVec2(h, h)) && alvo) acoes.mudarJanela(*alvo);
            ImGui::EndDisabled();
            ImGui::PopStyleVar();
            dica(encurtar ? "Menos tempo na tela: a onda fica mais esticada"
                          : "Mais tempo na tela: a onda fica mais apertada");
        };
    };
    // The two buttons receive opposite values: without the inversion, "-" gets true here and
    // shortens the window, while "+" gets false and lengthens it.
    itens.push_back({"", h, false, -1.0f, false, passo("-##tempo", !dados.inverterVdiv)});
    itens.push_back({"", 110.0f * s, true, 4.0f * s, false, [&acoes, recuoDosCombos, escolhas, janela, s] {
                         recuoDosCombos();
                         ImGui::SetNextItemWidth(110.0f * s * escalaDoTexto());
                         // The closed combo shows the current window itself, so the value appears
                         // even if it is not one of the choices.
                         if (ImGui::BeginCombo("##janela", nucleo::formatarCompacto(janela, "s").c_str(),
                                               ImGuiComboFlags_HeightLarge)) {
                             for (const double v : *escolhas) {
                                 if (ImGui::Selectable(nucleo::formatarCompacto(v, "s").c_str(),
                                                       janelaEscolhida(janela, v))) {
                                     acoes.mudarJanela(v);
                                 }
                             }
                             ImGui::EndCombo();
                         }
                         ImGui::PopStyleVar();
                         dica("Tempo mostrado na tela");
                     }});
    itens.push_back({"", h, false, 4.0f * s, false, passo("+##tempo", dados.inverterVdiv)});
}

void botaoDoTema(bool* claro, const AcoesDaBarra& acoes, float s) {
    const float lado = kAlturaDoBotao * s;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::Button("##fundoGrafico", ImVec2(lado, lado))) {
        *claro = !*claro;
        // Called after the flag has flipped, so whatever reads it while saving finds the new
        // theme.
        acoes.salvarConfiguracaoSePersistente();
    }
    dica(*claro ? "Tema escuro" : "Tema claro");
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 centro(p.x + lado / 2.0f, p.y + lado / 2.0f);
    const float raio = 8.5f * s;
    // The arc from -90 to +90 degrees closes into the right half of a disc, and the circle drawn
    // afterwards outlines the whole of it.
    d->PathArcTo(centro, raio, -std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float> / 2.0f);
    d->PathFillConvex(corImGui32(corTexto));
    d->AddCircle(centro, raio, corImGui32(corTexto), 0, 1.6f * s);
}

// "Salvar", "Abrir", gravar, "Mais", o tema e a atualização.
void itensDosMenus(const DadosDaBarra& dados, const CamposDaBarra& campos, const AcoesDaBarra& acoes, float s,
                   std::vector<ItemDoMeio>& itens) {
    itens.push_back({"Salvar", 0.0f, false, -1.0f, false, [&acoes, s] {
                         popupDoBotao(botaoColorido("Salvar", corFundoCampo, s), "menuSalvar", s, acoes.menuSalvar);
                         // Called on each frame, outside the menu and after it, and not just when
                         // the button is clicked.
                         acoes.janelaRecorte();
                     }});
    itens.push_back({"Abrir", 0.0f, false, -1.0f, false, [&acoes, s] {
                         popupDoBotao(botaoColorido("Abrir", corFundoCampo, s), "menuAbrir", s, acoes.menuAbrir);
                     }});
    // The callback draws the button by itself, so this label has to be the text it shows;
    // otherwise the measured width would be wrong.
    itens.push_back({dados.rotuloDoGravar, 0.0f, false, -1.0f, false, [&acoes] { acoes.botaoGravar(); }});
    itens.push_back({"Mais", 0.0f, false, -1.0f, false, [&acoes, s] {
                         popupDoBotao(botaoColorido("Mais", corFundoCampo, s), "menuMais", s, acoes.menuMais);
                     }});
    itens.push_back({"", kAlturaDoBotao * s, false, -1.0f, false, [&campos, &acoes, s] { botaoDoTema(campos.temaClaro, acoes, s); }});
    // Chamado a cada quadro, mesmo sem botão: ele dá as respostas das consultas.
    itens.push_back({dados.rotuloDaAtualizacao, 0.0f, false, -1.0f, true, [&acoes] { acoes.botaoAtualizacao(); }});
}

void popupDaFonte(const VistaDoSinal& vista, const AcoesDaBarra& acoes) {
    // EndPopup may be called only when BeginPopup returned true, hence the early exit while the
    // popup is closed.
    if (!ImGui::BeginPopup("fonte")) return;
    // Choosing the source already in use does nothing, because the function called here returns at
    // once in that case.
    if (ImGui::MenuItem("Aparelho Hantek", nullptr, !vista.demonstracao)) escolherFonte(false, vista, acoes);
    if (ImGui::MenuItem("Demonstração (sinais simulados)", nullptr, vista.demonstracao)) {
        escolherFonte(true, vista, acoes);
    }
    textoColorido(corTextoFraco, "Trocar apaga o histórico que não foi salvo.");
    if (vista.demonstracao) {
        ImGui::Separator();
        acoes.menuDemo();
    }
    ImGui::EndPopup();
}

// O rótulo da simulação e o indicador da fonte na ponta direita, com os textos do plano,
// e o botão de fechar em tela cheia.
void pontaDireita(const VistaDoSinal& vista, const AcoesDaBarra& acoes, const PontaDaBarra& ponta, LinhaDaBarra& linha,
                  float s) {
    // Room for the dot and the text: 16 x S before the text and 6 x S after it. With S = 1, a text
    // 100 wide and the limit at 1000, H is 122, so the block starts at 878 and the text at 894.
    const float H = 22.0f * s + ImGui::CalcTextSize(ponta.indicador.c_str()).x;
    linha.proximo(ImGui::GetTextLineHeight());
    // Where the next item would start, that is, just past the middle of the bar. It is the
    // reference for knowing whether the label fits, so the middle must already be drawn.
    const float cursor = ImGui::GetCursorPosX();
    const float meio = linha.topo() + kAlturaDoBotao * s / 2.0f;
    const float topoDoTexto = meio - ImGui::GetTextLineHeight() / 2.0f;
    // The draw list works in screen coordinates, while the limit and the cursor are relative to
    // the window; adding this origin converts one to the other.
    const ImVec2 origem = ImGui::GetWindowPos();
    ImDrawList* d = ImGui::GetWindowDrawList();
    if (!ponta.rotulo.empty()) {
        const float L = 18.0f * s + ImGui::CalcTextSize(ponta.rotulo.c_str()).x;
        // Drawn if it starts to the right of the cursor: with limit 1000, H 122 and L 78 it starts
        // at 800, so a cursor at 700 leaves room. When the middle is clipped, the cursor may lie
        // beyond the visible part, so the test is skipped.
        if (cursor < ponta.limite - H - L || ponta.cortado) {
            d->AddText(ImVec2(origem.x + ponta.limite - H - L, origem.y + topoDoTexto), corImGui32(corAviso),
                       ponta.rotulo.c_str());
        }
    }

    // O plano deixa o cursor a 10 x S antes do indicador, ou corta o meio antes dele.
    const float inicio = ponta.limite - H;
    d->AddCircleFilled(ImVec2(origem.x + inicio + 5.0f * s, origem.y + meio + 1.0f * s), 4.5f * s,
                       corImGui32(ponta.cor));
    d->AddText(ImVec2(origem.x + inicio + 16.0f * s, origem.y + topoDoTexto), corImGui32(corTexto),
               ponta.indicador.c_str());
    // Dot and text are only painted; this invisible button over them provides the hover and the
    // click.
    ImGui::SetCursorPos(ImVec2(inicio, topoDoTexto));
    const bool clicado = ImGui::InvisibleButton("conexao", ImVec2(H, ImGui::GetFontSize()));
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s\nClique para trocar entre aparelho e demonstração", ponta.indicadorInteiro.c_str());
    }
    if (clicado) ImGui::OpenPopup("fonte");
    // Na ponta direita o popup fica sob o indicador, encostado na borda direita dele.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y + 4.0f * s), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    popupDaFonte(vista, acoes);

    if (!ponta.telaCheia) return;
    const float lado = ponta.ladoDoFechar;
    // With S = 1, a window 1000 wide and a side of 20, the button goes from 972 to 992. The limit
    // of the indicator is then 954, which leaves 18 between them.
    ImGui::SetCursorPos(ImVec2(ImGui::GetWindowWidth() - 8.0f * s - lado, meio - lado / 2.0f));
    const ImVec2 p = ImGui::GetCursorScreenPos();
    // The pointer can be used without a test here: full screen is set only when it is not null.
    if (ImGui::InvisibleButton("fechar", ImVec2(lado, lado))) acoes.tela.pedidos->sair = true;
    const bool sobre = ImGui::IsItemHovered();
    dica("Fechar o programa (Alt+F4)");
    // Painted once the hover is known and before the two strokes, so the cross stays on top of the
    // red.
    if (sobre) d->AddRectFilled(p, ImVec2(p.x + lado, p.y + lado), corImGui32(kVermelhoDoFechar), 4.0f * s);
    const ImU32 cruz = sobre ? IM_COL32(255, 255, 255, 255) : corImGui32(corTexto);
    const float a = 0.32f * lado, b = lado - a;
    d->AddLine(ImVec2(p.x + a, p.y + a), ImVec2(p.x + b, p.y + b), cruz, 1.6f * s);
    d->AddLine(ImVec2(p.x + a, p.y + b), ImVec2(p.x + b, p.y + a), cruz, 1.6f * s);
}

// Measures at the window's current text scale, so the same string gives another width after the
// plan's scale is set. Unlike the measure of the buttons, it includes anything after "##".
float larguraDoTexto(const std::string& texto) { return ImGui::CalcTextSize(texto.c_str()).x; }

// O texto na largura do plano (na escala do texto da barra), inteiro quando cabe: o do
// perfil perde o fim; o do indicador, o meio, mais perto do começo, para o fim de um
// nome de arquivo (a hora, o perfil, a extensão) ficar à vista.
std::string textoNaLargura(const std::string& texto, float largura) {
    // The slack of 0.01 keeps a text whose width equals the planned one from being cut because of
    // rounding.
    return encurtarTexto(texto, largura + 0.01f, larguraDoTexto);
}

std::string textoNaLarguraPeloMeio(const std::string& texto, float largura) {
    if (larguraDoTexto(texto) <= largura + 0.01f) return texto;
    // The cut is moved to the start of a character, so neither half begins or ends with part of
    // one.
    std::string comeco = texto.substr(0, nucleo::inicioDoCaractere(texto, texto.size() / 2));
    std::string fim = texto.substr(comeco.size());
    // Tira um caractere inteiro de cada vez até caber com "...": o fim guarda o dobro do começo.
    while (!comeco.empty() || !fim.empty()) {
        // Lengths are in bytes. With 6 and 6, the start drops to 2 before the end loses its first
        // character, since 2 x 2 is less than 6. An empty start never gets here while the end has
        // text, so the subtraction below does not go under zero.
        if (2 * comeco.size() >= fim.size()) {
            comeco.resize(nucleo::inicioDoCaractere(comeco, comeco.size() - 1));
        } else {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so the two bytes of "ç" leave
            // together.
            std::size_t n = 1;
            while (n < fim.size() && (static_cast<unsigned char>(fim[n]) & 0xC0) == 0x80) ++n;
            fim.erase(0, n);
        }
        if (larguraDoTexto(comeco + "..." + fim) <= largura + 0.01f) break;
    }
    // If not even one character fits, both halves end up empty and the result is just "...".
    return comeco + "..." + fim;
}

}  // namespace

bool botaoDaBarra(const char* rotulo, const Cor& cor, bool ativo) {
    if (ativo) empilharCorDoBotao(cor);
    const bool clicado = ImGui::Button(rotulo, ImVec2(0.0f, kAlturaDoBotao * escalaDaInterface()));
    // Popped under the same condition as the push; an inactive button uses the colours of the
    // current style and leaves the stack untouched.
    if (ativo) ImGui::PopStyleColor(2);
    return clicado;
}

void escolherFonte(bool demonstracao, const VistaDoSinal& vista, const AcoesDaBarra& acoes) {
    if (demonstracao == vista.demonstracao) return;
    // Holds copies of the two callbacks instead of a reference to the actions, since the
    // confirmation receives it to run later, possibly after this call has ended. The file is
    // closed before the source changes.
    auto trocar = [fechar = acoes.fecharArquivo, trocarFonte = acoes.trocarFonte, demonstracao] {
        fechar();
        trocarFonte(demonstracao);
    };
    // With nothing to lose, the change happens at once, without a question.
    if (historicoAoVivoVazio(vista)) {
        trocar();
        return;
    }
    acoes.tela.pedirConfirmacao(demonstracao ? "Usar a demonstração" : "Usar o aparelho Hantek",
                                "Trocar a fonte do sinal apaga o histórico guardado até agora. O que ainda não foi "
                                "salvo se perde.",
                                "Apagar e trocar", std::move(trocar));
}

void desenharBarra(const VistaDoSinal& vista, const DadosDaBarra& dados, const CamposDaBarra& campos,
                   const AcoesDaBarra& acoes) {
    const float s = escalaDaInterface();
    const float h = kAlturaDoBotao * s;
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::BeginChild("barra", ImVec2(0.0f, kAlturaDaBarra * s), false,
                      ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                          ImGuiWindowFlags_NoScrollWithMouse);
    // A escala do texto fica na janela de um quadro para o outro: tudo se mede no normal.
    ImGui::SetWindowFontScale(1.0f);
    const float lado = ImGui::GetFrameHeight();
    PontaDaBarra ponta;
    // A missing request structure counts as not being in full screen, so the close button is
    // neither drawn nor given room.
    ponta.telaCheia = acoes.tela.pedidos && acoes.tela.pedidos->telaCheia;
    ponta.ladoDoFechar = lado;
    ponta.limite = ImGui::GetWindowWidth() - 18.0f * s - (ponta.telaCheia ? lado + 8.0f * s : 0.0f);

    // The order of the three calls below is the order on the screen, from left to right.
    std::vector<ItemDoMeio> meio;
    itensDeAquisicao(vista, dados, acoes, s, meio);
    itensDoTempo(vista, dados, campos, acoes, s, meio);
    itensDosMenus(dados, campos, acoes, s, meio);

    // Tudo medido antes de desenhar, no texto normal: o plano diz o que encolhe quando a
    // barra não cabe.
    const IndicadorDaFonte indicador = indicadorDaFonte(vista, *dados.aquisicao);
    const std::string simulacao = rotuloDaSimulacao(vista);
    const std::string& nomeDoPerfil = vista.perfil->nome;
    MedidasDaBarra m;
    m.escala = s;
    m.inicio = ImGui::GetCursorPosX();
    m.limite = ponta.limite;
    m.botaoDeTelas = lado;
    m.nome = tamanhoNaFonte(dados.fonteNegrito, 18.0f, "Ondaris").x;
    m.recuo = ImGui::GetStyle().FramePadding.x;
    m.recuoMenor = kRecuoMenor * s;
    m.perfilPrefixo = larguraDoTexto(kPrefixoDoPerfil);
    m.perfilNome = larguraDoTexto(nomeDoPerfil);
    medirMeio(meio, m);
    // Without a simulation the label's widths keep their defaults, and the plan gets no measured
    // text for it.
    if (!simulacao.empty()) {
        m.rotulo = larguraDoTexto(simulacao);
        m.rotuloCurto = larguraDoTexto(kSimulacaoCurta);
    }
    m.indicadorTexto = larguraDoTexto(indicador.texto);
    const PlanoDaBarra plano = planejarBarra(m);
    // From here on the texts are measured at the plan's scale. The planned widths refer to that
    // scale, so the indicator and the profile name must be shortened after this line and not
    // before.
    ImGui::SetWindowFontScale(plano.texto);
    ponta.rotulo = simulacao.empty() ? "" : plano.rotuloCurto ? kSimulacaoCurta : simulacao;
    ponta.indicador = textoNaLarguraPeloMeio(indicador.texto, plano.indicadorTexto);
    ponta.indicadorInteiro = indicador.texto;
    ponta.cor = indicador.cor;
    ponta.cortado = !plano.cabe;
    const float recuoMenor = m.recuoMenor;

    // Nem no último passo: o meio fica cortado antes do rótulo, e a ponta, inteira.
    if (ponta.cortado) {
        // Where the middle must end so as not to touch the right end. With S = 1, limit 1000,
        // indicator 100 and label 60: 1000 - 22 - 100 - 78 - 10 = 790.
        const float antes = ponta.limite - 22.0f * s - larguraDoTexto(ponta.indicador) -
                            (ponta.rotulo.empty() ? 0.0f : 18.0f * s + larguraDoTexto(ponta.rotulo)) - 10.0f * s;
        const ImVec2 origem = ImGui::GetWindowPos();
        ImGui::PushClipRect(origem, ImVec2(origem.x + antes, origem.y + kAlturaDaBarra * s), true);
    }
    LinhaDaBarra linha(s);
    linha.proximo(lado);
    botaoDoMenuDeTelas(campos.menuTelas, s);
    if (!plano.semNome) {
        const ImVec2 nome = tamanhoNaFonte(dados.fonteNegrito, 18.0f, "Ondaris");
        linha.proximo(nome.y, 12.0f * s);
        textoNaFonte(dados.fonteNegrito, 18.0f, corTexto, "Ondaris");
    }
    linha.proximo(h, (plano.semNome ? 12.0f : 24.0f) * s);
    // Applies to the profile button and the middle items, and is undone before the right end is
    // drawn. Only the horizontal padding changes.
    if (plano.recuoMenor) {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(recuoMenor, ImGui::GetStyle().FramePadding.y));
    }
    const std::string nomeNaBarra = textoNaLargura(nomeDoPerfil, plano.perfilNome);
    // The fixed id after "###" keeps the popup tied to the same button when the profile changes or
    // its name is shortened.
    const std::string perfil = kPrefixoDoPerfil + nomeNaBarra + "###perfil";
    popupDoBotao(botaoColorido(perfil.c_str(), corFundoCampo, s), "menuPerfil", s, acoes.menuPerfil);
    if (nomeNaBarra != nomeDoPerfil && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", nomeDoPerfil.c_str());
    for (const ItemDoMeio& item : meio) {
        // An item that places itself is skipped here, because it may draw nothing; moving the
        // cursor for it would leave an empty gap in the row.
        if (!item.poeALinha) linha.proximo(h, item.folga);
        item.desenhar();
    }
    if (plano.recuoMenor) ImGui::PopStyleVar();
    // The clip has to end before the right end is drawn, since that part lies beyond the clipped
    // area and must appear whole.
    if (ponta.cortado) ImGui::PopClipRect();

    pontaDireita(vista, acoes, ponta, linha, s);
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

}  // namespace tela
