#include "tela/osciloscopio/barra.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "nucleo/ajustes_aquisicao.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/modo_rapido.h"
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

// Itens da barra numa linha só, todos centrados na altura dos botões.
class LinhaDaBarra {
public:
    explicit LinhaDaBarra(float s) : s_(s), topo_(ImGui::GetCursorPosY()) {}

    // O próximo item, de altura h, na mesma linha e a `folga` do anterior (< 0: a normal).
    void proximo(float h, float folga = -1.0f) {
        if (primeiro_) primeiro_ = false;
        else ImGui::SameLine(0.0f, folga);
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
    const Cor clara{cor.r + (1.0f - cor.r) * 0.12f, cor.g + (1.0f - cor.g) * 0.12f, cor.b + (1.0f - cor.b) * 0.12f,
                    cor.a};
    ImGui::PushStyleColor(ImGuiCol_Button, corImGui(cor));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, corImGui(clara));
}

bool botaoColorido(const char* rotulo, const Cor& cor, float s) {
    empilharCorDoBotao(cor);
    const bool clicado = ImGui::Button(rotulo, ImVec2(0.0f, kAlturaDoBotao * s));
    ImGui::PopStyleColor(2);
    return clicado;
}

void dica(const char* texto) {
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", texto);
}

// O popup que o último botão abre, 4 x S abaixo dele; o menu é desenhado a cada quadro.
void popupDoBotao(bool clicado, const char* id, float s, const std::function<void()>& menu) {
    const ImVec2 canto(ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + 4.0f * s);
    if (clicado) ImGui::OpenPopup(id);
    ImGui::SetNextWindowPos(canto);
    menu();
}

bool historicoAoVivoVazio(const VistaDoSinal& v) {
    return !v.historicoAoVivo || v.historicoAoVivo->fim() <= v.historicoAoVivo->primeiro();
}

void botaoDoMenuDeTelas(bool* mostrado, float s) {
    const float lado = ImGui::GetFrameHeight();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("menuTelas", ImVec2(lado, lado))) *mostrado = !*mostrado;
    const bool sobre = ImGui::IsItemHovered();
    ImDrawList* d = ImGui::GetWindowDrawList();
    d->AddRectFilled(p, ImVec2(p.x + lado, p.y + lado), corImGui32(sobre || *mostrado ? corCampoSobre : corFundoCampo),
                     3.0f * s);
    for (const float altura : {0.30f, 0.50f, 0.70f}) {
        const float y = p.y + altura * lado;
        d->AddLine(ImVec2(p.x + 0.27f * lado, y), ImVec2(p.x + 0.73f * lado, y), corImGui32(corTexto), 1.8f * s);
    }
    dica(*mostrado ? "Ocultar o menu de telas (C)" : "Mostrar o menu de telas (C)");
}

std::string dicaDoModoRapido(const VistaDoSinal& vista) {
    const nucleo::Perfil& p = *vista.perfil;
    const BaseDeTempoRapida base = baseDeTempoRapida(p.janela_s, p.canaisLigados());
    const double foto = base.taxa > 0.0 ? base.amostras / base.taxa : 0.0;
    return "Modo rápido ligado: " + nucleo::formatarCompacto(base.taxa, "Sa/s") + ", fotos de " +
           nucleo::formatarCompacto(foto, "s") + " (" + std::to_string(base.amostras) +
           " amostras por canal).\nCada foto é curta e há lacunas entre elas: até ~64 fotos por segundo.\nClique para "
           "voltar à captura contínua.";
}

void controlesDeAquisicao(const VistaDoSinal& vista, const DadosDaBarra& dados, const AcoesDaBarra& acoes,
                          LinhaDaBarra& linha, float s) {
    const float h = kAlturaDoBotao * s;
    if (dados.perfilAnterior) {
        linha.proximo(h);
        if (botaoColorido("Voltar##perfil", corFundoCampo, s)) acoes.voltarAoPerfilAnterior();
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("Voltar ao perfil anterior: %s", dados.perfilAnterior->nome.c_str());
    }
    linha.proximo(h, 20.0f * s);
    const bool vazio = historicoAoVivoVazio(vista);
    if (vista.arquivo) {
        if (botaoColorido("Fechar arquivo", corCampoSobre, s)) acoes.fecharArquivo();
    } else {
        const bool rodando = vista.rodando;
        if (botaoColorido(rodando ? "Parar###rodar" : "Rodar###rodar", rodando ? corBotaoBom : corBotaoRuim, s)) {
            acoes.rodar(!rodando);
        }
        if (!rodando && !vazio) {
            dica("Continua a aquisição, somando ao histórico que já está guardado (Espaço)");
        }
        if (!rodando && !vazio) {
            linha.proximo(h);
            if (botaoColorido("Nova aquisição", corFundoCampo, s)) acoes.novaAquisicao();
            dica(
                "Apaga o histórico desta pausa para trás e começa a aquisição do zero (Shift+Espaço).\nO que você "
                "quer guardar, salve antes.");
        }
    }

    linha.proximo(h);
    const bool armado = vista.aguardandoDisparoUnico;
    if (botaoDaBarra(armado ? "Aguardando disparo###single" : "Single###single", corBotaoAviso, armado)) {
        if (armado) acoes.rodar(false);
        else acoes.disparoUnico();
    }
    dica("Captura uma vez no próximo disparo, para e salva sozinho (S)");

    linha.proximo(h);
    ImGui::BeginDisabled(vista.arquivo);
    if (botaoDaBarra("Rápido###rapido", corBotaoDestaque, dados.modoRapido)) acoes.mudarModoRapido(!dados.modoRapido);
    if (ImGui::IsItemHovered()) {
        if (dados.modoRapido) {
            ImGui::SetTooltip("%s", dicaDoModoRapido(vista).c_str());
        } else {
            ImGui::SetTooltip(
                "Modo rápido: fotos curtas em alta taxa (até 1 GSa/s com 1 canal, 500 MSa/s com 2, "
                "250 MSa/s com 3 ou 4),\ncom o disparo do próprio aparelho. Guarda as fotos no histórico, "
                "com lacunas entre elas.");
        }
    }

    linha.proximo(h);
    const char* rotuloDoAjuste = dados.ajustando ? "Ajustando...###ajustar" : "Ajustar###ajustar";
    if (botaoColorido(rotuloDoAjuste, dados.ajustando ? corBotaoAviso : corFundoCampo, s)) acoes.alternarAjuste();
    if (dados.ajustando) dica("Clique para cancelar");
    else if (dados.ajusteMantemVdiv)
        dica("Escolhe sozinho posição, tempo e disparo dos canais ligados (A). O V/div só aumenta: Preferências");
    else dica("Escolhe sozinho V/div, posição, tempo e disparo dos canais ligados (A)");

    if (dados.podeDesfazerAjuste && !dados.ajustando) {
        linha.proximo(h);
        if (botaoColorido("Desfazer##ajuste", corFundoCampo, s)) acoes.desfazerAjuste();
        dica("Volta V/div, posição, tempo e disparo de antes do ajuste automático ou da correção da escala");
    }
    ImGui::EndDisabled();
}

// Modo do disparo e tempo na tela, com o recuo que os deixa da altura dos botões.
void tempoEDisparo(const VistaDoSinal& vista, const DadosDaBarra& dados, const CamposDaBarra& campos,
                   const AcoesDaBarra& acoes, LinhaDaBarra& linha, float s) {
    const float h = kAlturaDoBotao * s;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(10.0f * s, (h - ImGui::GetFontSize()) / 2.0f));
    linha.proximo(h);
    ImGui::SetNextItemWidth(105.0f * s);
    const int modo = std::clamp(*campos.modoDoDisparo, 0, 2);
    if (ImGui::BeginCombo("##modo", kModosDoDisparo[modo])) {
        for (int i = 0; i < 3; ++i) {
            if (ImGui::Selectable(kModosDoDisparo[i], i == modo)) *campos.modoDoDisparo = i;
        }
        ImGui::EndCombo();
    }
    dica(
        "Livre: sem disparo\nAuto: usa o disparo e, se não houver, mostra assim mesmo\nNormal: só atualiza quando há "
        "disparo");

    const double janela = vista.perfil->janela_s;
    const std::vector<double> escolhas = janelasDaBarra(dados.modoRapido, dados.janelaMaxima);
    const std::optional<double> menor = janelaMenor(escolhas, janela);
    const std::optional<double> maior = janelaMaior(escolhas, janela);
    // Com "pref_inverter_vdiv" o "-" alonga e o "+" encurta.
    const auto passo = [&](const char* rotulo, bool encurtar) {
        const std::optional<double>& alvo = encurtar ? menor : maior;
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0.0f, ImGui::GetStyle().FramePadding.y));
        ImGui::BeginDisabled(!alvo);
        if (ImGui::Button(rotulo, ImVec2(h, h)) && alvo) acoes.mudarJanela(*alvo);
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        dica(encurtar ? "Menos tempo na tela: a onda fica mais esticada"
                      : "Mais tempo na tela: a onda fica mais apertada");
    };
    linha.proximo(h);
    passo("-##tempo", !dados.inverterVdiv);
    linha.proximo(h, 4.0f * s);
    ImGui::SetNextItemWidth(110.0f * s);
    if (ImGui::BeginCombo("##janela", nucleo::formatarCompacto(janela, "s").c_str(), ImGuiComboFlags_HeightLarge)) {
        for (const double v : escolhas) {
            if (ImGui::Selectable(nucleo::formatarCompacto(v, "s").c_str(), janelaEscolhida(janela, v))) {
                acoes.mudarJanela(v);
            }
        }
        ImGui::EndCombo();
    }
    dica("Tempo mostrado na tela");
    linha.proximo(h, 4.0f * s);
    passo("+##tempo", dados.inverterVdiv);
    ImGui::PopStyleVar();
}

void botaoDoTema(bool* claro, const AcoesDaBarra& acoes, float s) {
    const float lado = kAlturaDoBotao * s;
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::Button("##fundoGrafico", ImVec2(lado, lado))) {
        *claro = !*claro;
        acoes.salvarConfiguracaoSePersistente();
    }
    dica(*claro ? "Tema escuro" : "Tema claro");
    ImDrawList* d = ImGui::GetWindowDrawList();
    const ImVec2 centro(p.x + lado / 2.0f, p.y + lado / 2.0f);
    const float raio = 8.5f * s;
    d->PathArcTo(centro, raio, -std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float> / 2.0f);
    d->PathFillConvex(corImGui32(corTexto));
    d->AddCircle(centro, raio, corImGui32(corTexto), 0, 1.6f * s);
}

void popupDaFonte(const VistaDoSinal& vista, const AcoesDaBarra& acoes) {
    if (!ImGui::BeginPopup("fonte")) return;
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

// O rótulo da simulação e o indicador da fonte na ponta direita, e o botão de fechar em
// tela cheia.
void pontaDireita(const VistaDoSinal& vista, const DadosDaBarra& dados, const AcoesDaBarra& acoes, LinhaDaBarra& linha,
                  float s) {
    const bool telaCheia = acoes.tela.pedidos && acoes.tela.pedidos->telaCheia;
    const float lado = ImGui::GetFrameHeight();
    const float limite = ImGui::GetWindowWidth() - 18.0f * s - (telaCheia ? lado + 8.0f * s : 0.0f);
    const IndicadorDaFonte indicador = indicadorDaFonte(vista, *dados.aquisicao);
    const float H = 22.0f * s + ImGui::CalcTextSize(indicador.texto.c_str()).x;

    linha.proximo(ImGui::GetTextLineHeight());
    const float cursor = ImGui::GetCursorPosX();
    const float meio = linha.topo() + kAlturaDoBotao * s / 2.0f;
    const float topoDoTexto = meio - ImGui::GetTextLineHeight() / 2.0f;
    const ImVec2 origem = ImGui::GetWindowPos();
    ImDrawList* d = ImGui::GetWindowDrawList();
    std::string rotulo = rotuloDaSimulacao(vista);
    if (!rotulo.empty()) {
        float L = 18.0f * s + ImGui::CalcTextSize(rotulo.c_str()).x;
        if (cursor > limite - H - L) {
            rotulo = "Simulação";
            L = 18.0f * s + ImGui::CalcTextSize(rotulo.c_str()).x;
        }
        if (cursor < limite - H - L) {
            d->AddText(ImVec2(origem.x + limite - H - L, origem.y + topoDoTexto), corImGui32(corAviso), rotulo.c_str());
        }
    }

    const float inicio = std::max(limite - H, cursor + 10.0f * s);
    d->AddCircleFilled(ImVec2(origem.x + inicio + 5.0f * s, origem.y + meio + 1.0f * s), 4.5f * s,
                       corImGui32(indicador.cor));
    d->AddText(ImVec2(origem.x + inicio + 16.0f * s, origem.y + topoDoTexto), corImGui32(corTexto),
               indicador.texto.c_str());
    ImGui::SetCursorPos(ImVec2(inicio, topoDoTexto));
    const bool clicado = ImGui::InvisibleButton("conexao", ImVec2(H, ImGui::GetFontSize()));
    if (ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s\nClique para trocar entre aparelho e demonstração", indicador.texto.c_str());
    }
    if (clicado) ImGui::OpenPopup("fonte");
    // Na ponta direita o popup fica sob o indicador, encostado na borda direita dele.
    ImGui::SetNextWindowPos(ImVec2(ImGui::GetItemRectMax().x, ImGui::GetItemRectMax().y + 4.0f * s), ImGuiCond_Always,
                            ImVec2(1.0f, 0.0f));
    popupDaFonte(vista, acoes);

    if (!telaCheia) return;
    ImGui::SetCursorPos(ImVec2(ImGui::GetWindowWidth() - 8.0f * s - lado, meio - lado / 2.0f));
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("fechar", ImVec2(lado, lado))) acoes.tela.pedidos->sair = true;
    const bool sobre = ImGui::IsItemHovered();
    dica("Fechar o programa (Alt+F4)");
    if (sobre) d->AddRectFilled(p, ImVec2(p.x + lado, p.y + lado), corImGui32(kVermelhoDoFechar), 4.0f * s);
    const ImU32 cruz = sobre ? IM_COL32(255, 255, 255, 255) : corImGui32(corTexto);
    const float a = 0.32f * lado, b = lado - a;
    d->AddLine(ImVec2(p.x + a, p.y + a), ImVec2(p.x + b, p.y + b), cruz, 1.6f * s);
    d->AddLine(ImVec2(p.x + a, p.y + b), ImVec2(p.x + b, p.y + a), cruz, 1.6f * s);
}

}  // namespace

bool botaoDaBarra(const char* rotulo, const Cor& cor, bool ativo) {
    if (ativo) empilharCorDoBotao(cor);
    const bool clicado = ImGui::Button(rotulo, ImVec2(0.0f, kAlturaDoBotao * escalaDaInterface()));
    if (ativo) ImGui::PopStyleColor(2);
    return clicado;
}

void escolherFonte(bool demonstracao, const VistaDoSinal& vista, const AcoesDaBarra& acoes) {
    if (demonstracao == vista.demonstracao) return;
    auto trocar = [fechar = acoes.fecharArquivo, trocarFonte = acoes.trocarFonte, demonstracao] {
        fechar();
        trocarFonte(demonstracao);
    };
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
    LinhaDaBarra linha(s);

    linha.proximo(ImGui::GetFrameHeight());
    botaoDoMenuDeTelas(campos.menuTelas, s);
    const ImVec2 nome = tamanhoNaFonte(dados.fonteNegrito, 18.0f, "Ondaris");
    linha.proximo(nome.y, 12.0f * s);
    textoNaFonte(dados.fonteNegrito, 18.0f, corTexto, "Ondaris");

    linha.proximo(h, 24.0f * s);
    const std::string perfil = "Perfil: " + vista.perfil->nome + "###perfil";
    popupDoBotao(botaoColorido(perfil.c_str(), corFundoCampo, s), "menuPerfil", s, acoes.menuPerfil);

    controlesDeAquisicao(vista, dados, acoes, linha, s);
    tempoEDisparo(vista, dados, campos, acoes, linha, s);

    linha.proximo(h);
    popupDoBotao(botaoColorido("Salvar", corFundoCampo, s), "menuSalvar", s, acoes.menuSalvar);
    acoes.janelaRecorte();
    linha.proximo(h);
    popupDoBotao(botaoColorido("Abrir", corFundoCampo, s), "menuAbrir", s, acoes.menuAbrir);
    linha.proximo(h);
    acoes.botaoGravar();
    linha.proximo(h);
    popupDoBotao(botaoColorido("Mais", corFundoCampo, s), "menuMais", s, acoes.menuMais);
    linha.proximo(h);
    botaoDoTema(campos.temaClaro, acoes, s);
    acoes.botaoAtualizacao();

    pontaDireita(vista, dados, acoes, linha, s);
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

}  // namespace tela
