#include "tela/osciloscopio/anotacoes_na_tela.h"

#include <cmath>
#include <string>

#include "imgui_stdlib.h"
#include "nucleo/paleta.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr int kPontosDaElipse = 72;

ImVec2 emPixels(const AnotacaoNaTela& a, Ponto c, float s, float la, float lb) {
    const Ponto p = pontoDaAnotacao(a, c, s, la, lb);
    return {p.x, p.y};
}

void desenharTexto(ImDrawList* lista, AnotacaoNaTela& a, Ponto c, float s, ImFont* fonte, ImU32 cor) {
    const float tamanho = a.tamanho * s;
    const char* texto = a.texto.empty() ? " " : a.texto.c_str();
    const ImVec2 t = fonte->CalcTextSizeA(tamanho, 1e9f, 0.0f, texto);
    a.meiaLargura = t.x / 2.0f / s + 4.0f;
    a.meiaAltura = t.y / 2.0f / s + 2.0f;
    const int antes = lista->VtxBuffer.Size;
    lista->AddText(fonte, tamanho, ImVec2(c.x - t.x / 2.0f, c.y - t.y / 2.0f), cor, a.texto.c_str());
    const float cs = std::cos(a.angulo);
    const float sn = std::sin(a.angulo);
    for (int i = antes; i < lista->VtxBuffer.Size; ++i) {
        ImVec2& v = lista->VtxBuffer[i].pos;
        const float dx = v.x - c.x;
        const float dy = v.y - c.y;
        v = ImVec2(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs);
    }
}

void desenharUma(ImDrawList* lista, AnotacaoNaTela& a, Ponto c, float s, ImFont* fonte) {
    const ImU32 cor = ImGui::ColorConvertFloat4ToU32(ImVec4(a.cor[0], a.cor[1], a.cor[2], a.cor[3]));
    const float t = a.espessura * s;
    const float l = a.meiaLargura;
    const float h = a.meiaAltura;
    switch (a.tipo) {
        case TipoAnotacao::texto: desenharTexto(lista, a, c, s, fonte, cor); break;
        case TipoAnotacao::seta: {
            const float cabeca = std::min(a.espessura * 3.5f + 6.0f, l);
            lista->AddLine(emPixels(a, c, s, -l, 0.0f), emPixels(a, c, s, l - 0.8f * cabeca, 0.0f), cor, t);
            lista->AddTriangleFilled(emPixels(a, c, s, l, 0.0f), emPixels(a, c, s, l - 1.4f * cabeca, 0.75f * cabeca),
                                     emPixels(a, c, s, l - 1.4f * cabeca, -0.75f * cabeca), cor);
            break;
        }
        case TipoAnotacao::linha: lista->AddLine(emPixels(a, c, s, -l, 0.0f), emPixels(a, c, s, l, 0.0f), cor, t); break;
        case TipoAnotacao::retangulo:
        case TipoAnotacao::quadrado: {
            const ImVec2 p[] = {emPixels(a, c, s, -l, -h), emPixels(a, c, s, l, -h), emPixels(a, c, s, l, h),
                                emPixels(a, c, s, -l, h)};
            lista->AddPolyline(p, 4, cor, ImDrawFlags_Closed, t);
            break;
        }
        case TipoAnotacao::circulo:
        case TipoAnotacao::elipse: {
            ImVec2 p[kPontosDaElipse];
            for (int i = 0; i < kPontosDaElipse; ++i) {
                const float th = static_cast<float>(i) * 2.0f * 3.14159265f / kPontosDaElipse;
                p[i] = emPixels(a, c, s, l * std::cos(th), h * std::sin(th));
            }
            lista->AddPolyline(p, kPontosDaElipse, cor, ImDrawFlags_Closed, t);
            break;
        }
    }
}

}  // namespace

bool textoVazio(const std::string& texto) { return texto.find_first_not_of(" \t\r\n") == std::string::npos; }

int desenharAnotacoes(std::vector<AnotacaoNaTela>& anotacoes, const AreaDosRotulos& area, ImFont* negrito,
                      bool reageAoMouse) {
    const float s = escalaDaInterface();
    ImFont* fonte = negrito != nullptr ? negrito : ImGui::GetFont();
    ImDrawList* lista = ImGui::GetWindowDrawList();
    for (AnotacaoNaTela& a : anotacoes) {
        desenharUma(lista, a, {area.esquerda + area.largura * a.x, area.topo + area.altura * a.y}, s, fonte);
    }
    if (!reageAoMouse) return -1;
    const ImVec2 m = ImGui::GetMousePos();
    for (int i = static_cast<int>(anotacoes.size()) - 1; i >= 0; --i) {
        const AnotacaoNaTela& a = anotacoes[static_cast<std::size_t>(i)];
        const Ponto c{area.esquerda + area.largura * a.x, area.topo + area.altura * a.y};
        if (acertaAnotacao(a, pontoLocal(a, c, s, {m.x, m.y}))) return i;
    }
    return -1;
}

std::optional<TipoAnotacao> itensDeNovaAnotacao(bool mostradas) {
    std::optional<TipoAnotacao> tipo;
    ImGui::BeginDisabled(!mostradas);
    if (ImGui::MenuItem("Adicionar texto aqui")) tipo = TipoAnotacao::texto;
    if (ImGui::BeginMenu("Adicionar desenho aqui")) {
        for (TipoAnotacao t : {TipoAnotacao::seta, TipoAnotacao::linha, TipoAnotacao::retangulo, TipoAnotacao::quadrado,
                               TipoAnotacao::circulo, TipoAnotacao::elipse}) {
            if (ImGui::MenuItem(nomeDaAnotacao(t))) tipo = t;
        }
        ImGui::EndMenu();
    }
    ImGui::EndDisabled();
    if (!mostradas) ImGui::TextColored(corImGui(corTextoFraco), "Pare o osciloscópio, com sinal na tela, para anotar");
    return tipo;
}

bool editorDaAnotacao(AnotacaoNaTela& a, bool abrir) {
    if (abrir) ImGui::OpenPopup("editarAnotacao");
    if (!ImGui::BeginPopup("editarAnotacao")) return false;
    const float s = escalaDaInterface();
    const bool escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    bool pronto = escape;
    if (!escape) {
        ImGui::PushItemWidth(300.0f * s);
        if (a.tipo == TipoAnotacao::texto) {
            ImGui::TextUnformatted("Texto da anotação");
            if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
            ImGui::InputTextMultiline("##texto", &a.texto, ImVec2(300.0f * s, 80.0f * s));
            ImGui::SliderFloat("##tam", &a.tamanho, 10.0f, 160.0f, "Tamanho %.0f");
        } else {
            ImGui::TextUnformatted(nomeDaAnotacao(a.tipo));
            ImGui::SliderFloat("##esp", &a.espessura, 1.0f, 10.0f, "Espessura %.0f");
        }
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        ImGui::TextUnformatted(a.tipo == TipoAnotacao::texto ? "Cor do texto" : "Cor do desenho");
        ImGui::ColorEdit4("##livre", a.cor.data(), ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_DisplayHex);
        ImGui::PopItemWidth();
        pronto = ImGui::Button("Pronto");
    }
    if (pronto) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return pronto;
}

}  // namespace tela
