#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "plataforma/relogio.h"
#include "tela/app.h"
#include "tela/osciloscopio/indicador_da_fonte.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

void aplicarCores() {
    ImGuiStyle& estilo = ImGui::GetStyle();
    estilo.Colors[ImGuiCol_WindowBg] = corImGui(corFundo);
    estilo.Colors[ImGuiCol_ChildBg] = corImGui(corFundo);
    estilo.Colors[ImGuiCol_PopupBg] = corImGui(corFundoBarra);
    estilo.Colors[ImGuiCol_Text] = corImGui(corTexto);
    estilo.Colors[ImGuiCol_TextDisabled] = corImGui(corTextoFraco);
    estilo.Colors[ImGuiCol_Border] = corImGui(corBorda);
    estilo.Colors[ImGuiCol_Separator] = corImGui(corBorda);
    estilo.Colors[ImGuiCol_Button] = corImGui(corFundoCampo);
    estilo.Colors[ImGuiCol_ButtonHovered] = corImGui(corCampoSobre);
    estilo.Colors[ImGuiCol_ButtonActive] = corImGui(corCampoAtivo);
    estilo.Colors[ImGuiCol_ModalWindowDimBg] = corImGui(corVeu);
}

void textoFraco(const std::string& texto) {
    ImGui::PushStyleColor(ImGuiCol_Text, corImGui(corTextoFraco));
    ImGui::TextUnformatted(texto.c_str());
    ImGui::PopStyleColor();
}

// Nome do perfil à esquerda; rótulo da simulação e indicador da fonte à direita.
void barraSuperior(const App& app, float s) {
    ImGui::PushStyleColor(ImGuiCol_ChildBg, corImGui(corFundoBarra));
    ImGui::BeginChild("barra", ImVec2(0.0f, 40.0f * s), false, ImGuiWindowFlags_NoScrollbar);
    ImGui::SetCursorPos(ImVec2(14.0f * s, (40.0f * s - ImGui::GetTextLineHeight()) / 2.0f));
    if (app.fonteNegrito) ImGui::PushFont(app.fonteNegrito);
    ImGui::TextUnformatted(app.perfil.nome.c_str());
    if (app.fonteNegrito) ImGui::PopFont();
    if (!app.perfil.categoria.empty()) {
        ImGui::SameLine();
        textoFraco(app.perfil.categoria);
    }

    const IndicadorDaFonte indicador = indicadorDaFonte(app);
    const float direita = ImGui::GetWindowWidth() - 18.0f * s;
    const float largura = 22.0f * s + ImGui::CalcTextSize(indicador.texto.c_str()).x;
    const std::string rotulo = rotuloDaSimulacao(app);
    if (!rotulo.empty()) {
        const float x = direita - largura - 18.0f * s - ImGui::CalcTextSize(rotulo.c_str()).x;
        ImGui::SameLine(x);
        ImGui::PushStyleColor(ImGuiCol_Text, corImGui(corAviso));
        ImGui::TextUnformatted(rotulo.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::SameLine(direita - largura);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float meio = p.y + ImGui::GetTextLineHeight() / 2.0f;
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(p.x + 5.0f * s, meio + 1.0f * s), 4.5f * s,
                                                corImGui32(indicador.cor));
    ImGui::SetCursorScreenPos(ImVec2(p.x + 16.0f * s, p.y));
    ImGui::TextUnformatted(indicador.texto.c_str());
    ImGui::EndChild();
    ImGui::PopStyleColor();
}

// O que chega do processo de aquisição e os canais ligados do perfil.
void corpo(const App& app, float s) {
    ImGui::BeginChild("corpo", ImVec2(0.0f, 0.0f), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::Dummy(ImVec2(0.0f, 10.0f * s));
    ImGui::Indent(14.0f * s);
    if (!app.perfil.aviso.empty()) {
        ImGui::PushTextWrapPos(ImGui::GetContentRegionAvail().x);
        textoFraco(app.perfil.aviso);
        ImGui::PopTextWrapPos();
        ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
    }
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::CanalPerfil& canal = app.perfil.canais[static_cast<std::size_t>(c)];
        if (!canal.ligado) continue;
        const std::string vdiv =
            nucleo::formatarComPrefixo(nucleo::voltsPorDivisao(canal.volt_div) * canal.ponta, "V", 3).texto();
        ImGui::Text("%s  %s  %s/div", nucleo::textoCH(c).c_str(), canal.nome.c_str(), vdiv.c_str());
    }
    ImGui::Dummy(ImVec2(0.0f, 8.0f * s));

    const nucleo::Historico& h = *app.historico;
    ImGui::Text("Histórico ao vivo: %llu amostras por canal em %zu trechos",
                static_cast<unsigned long long>(h.fim() - h.primeiro()), h.trechos().size());
    if (!h.trechos().empty()) {
        const std::string taxa = nucleo::formatarComPrefixo(h.trechos().back().taxa, "Sa/s", 3).texto();
        ImGui::Text("Taxa de amostragem: %s", taxa.c_str());
    }
    if (!app.eventosRecentes.empty()) {
        ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
        for (const std::string& linha : app.eventosRecentes) textoFraco(linha);
    }
    ImGui::Unindent(14.0f * s);
    ImGui::EndChild();
}

}  // namespace

void App::quadro() {
    trocarTema(pref_grafico_claro);
    aplicarCores();
    const float s = escalaDaInterface();
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vista->Pos);
    ImGui::SetNextWindowSize(vista->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    if (fonte) ImGui::PushFont(fonte);
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoCollapse |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("principal", nullptr, kFlags);
    ImGui::PopStyleVar();
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(14.0f * s, 10.0f * s));

    barraSuperior(*this, s);
    corpo(*this, s);

    if (!textoMensagem.empty() && static_cast<double>(plataforma::tiquesMs() / 1000) > fimDaMensagem) {
        textoMensagem.clear();
    }
    if (!textoMensagem.empty()) {
        const ImVec2 tamanho = ImGui::CalcTextSize(textoMensagem.c_str());
        const float x = vista->Pos.x + vista->Size.x - (tamanho.x + vista->Size.x) / 2.0f - 16.0f * s;
        const float y = vista->Pos.y + vista->Size.y - 130.0f * s;
        ImDrawList* d = ImGui::GetForegroundDrawList();
        const ImVec2 fim(x + tamanho.x + 32.0f * s, y + tamanho.y + 18.0f * s);
        d->AddRectFilled(ImVec2(x, y), fim, corImGui32(corCampoSobre), 5.0f * s);
        d->AddRect(ImVec2(x, y), fim, corImGui32(mensagemDeErro ? corRuim : corBom), 5.0f * s, 0, 1.0f);
        d->AddText(ImVec2(x + 16.0f * s, y + 9.0f * s), corImGui32(corTexto), textoMensagem.c_str());
    }

    janelaConfirmacao();
    ImGui::PopStyleVar();
    ImGui::End();
    if (fonte) ImGui::PopFont();
}

}  // namespace tela
