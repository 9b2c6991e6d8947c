/*
 * Holds the drawing pieces that the image popups share: fitted images, thumbnails, the
 * type/title/notes editor, and the frame of a modal popup with its title and button row. They keep
 * no state of their own and work on ImGui's current window and cursor, so the order of calls is
 * the layout. A popup starts with popupCentrado, subtracts alturaDaLinhaDeBaixo from its free
 * height, draws its content and closes with linhaDeBaixo and the buttons.
 */
#include "veiculos/tela_imagens.h"

#include "imgui_stdlib.h"

#include "tela/osciloscopio/tema.h"
#include "veiculos/imagens_em_cache.h"
#include "veiculos/medidas_das_imagens.h"

namespace tela {

Cor corDoTipo(int tipo) {
    switch (tipo) {
        case nucleo::correto: return corBom;
        case nucleo::defeito: return corRuim;
        case nucleo::nota: return corDoGrafico(graficoAzul);
        default: return corTextoFraco;
    }
}

void imagemAjustada(Textura textura, int largura, int altura, ImVec2 caixa) {
    const ImagemNaCaixa c = ajustarNaCaixa(largura, altura, caixa.x, caixa.y);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + c.margem);
    ImGui::Image(textura, ImVec2(c.largura, c.altura));
}

void imagemNaCaixa(ImDrawList* d, Textura textura, int largura, int altura, ImVec2 canto, ImVec2 caixa) {
    const ImagemNaCaixa c = ajustarNaCaixa(largura, altura, caixa.x, caixa.y);
    // Centres vertically by hand: in a box 100 high, an image fitted to 60 starts 20 below
    // `canto`.
    const ImVec2 a(canto.x + c.margem, canto.y + (caixa.y - c.altura) * 0.5f);
    d->AddImage(textura, a, ImVec2(a.x + c.largura, a.y + c.altura));
}

void desenharMiniatura(ImDrawList* d, const ImagemComPrevia& imagem, ImVec2 p, ImVec2 fim, float alturaDaImagem,
                       bool destacada, bool sobre, float raio, const char* esperando) {
    const float u = escalaDaInterface();
    d->AddRectFilled(p, fim,
                     destacada ? corImGui32(coresDosCanais[0], 0.22f)
                               : corImGui32(sobre ? corMiniaturaSobre : corFundoMiniatura),
                     raio);
    if (destacada) d->AddRect(p, fim, corImGui32(coresDosCanais[0]), raio, 0, 2.0f * u);
    if (imagem.textura) {
        // The corner radius doubles as the inset, so the preview stays clear of the rounded
        // corners: with raio 6, a card 200 wide leaves 188 for the image.
        imagemNaCaixa(d, imagem.textura, imagem.largura, imagem.altura, ImVec2(p.x + raio, p.y + raio),
                      ImVec2(fim.x - p.x - 2.0f * raio, alturaDaImagem - raio - 2.0f * u));
    } else {
        d->AddText(ImVec2(p.x + raio + 4.0f * u, p.y + alturaDaImagem * 0.5f - 8.0f * u), corImGui32(corTextoFraco),
                   semPreviaPossivel(imagem) ? "Sem prévia" : esperando);
    }
}

bool editarImagem(nucleo::ImagemPerfil& imagem, float alturaDasNotas, const char* exemplo, bool focarTitulo) {
    const float u = escalaDaInterface();
    bool mudou = false;
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Tipo");
    ImGui::SameLine(80.0f * u);
    ImGui::SetNextItemWidth(200.0f * u);
    if (ImGui::BeginCombo("##tipo", nucleo::nomeTipoImagem(imagem.tipo))) {
        for (int t = nucleo::correto; t <= nucleo::outro; ++t) {
            // Selectable also reports a click on the type already chosen; the second test keeps
            // that from counting as a change.
            if (ImGui::Selectable(nucleo::nomeTipoImagem(t), imagem.tipo == t) && imagem.tipo != t) {
                imagem.tipo = t;
                mudou = true;
            }
        }
        ImGui::EndCombo();
    }
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Título");
    ImGui::SameLine(80.0f * u);
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    // Focus goes to the next widget submitted, so this has to stay directly before the title
    // field.
    if (focarTitulo) ImGui::SetKeyboardFocusHere();
    mudou |= ImGui::InputTextWithHint("##titulo", "Ex.: marcha lenta, motor quente", &imagem.titulo);
    ImGui::TextUnformatted("Anotações e observações");
    // Taken before the field is drawn, since the field moves the cursor and the example text below
    // needs its top left corner.
    const ImVec2 canto = ImGui::GetCursorScreenPos();
    mudou |= ImGui::InputTextMultiline("##notas", &imagem.texto,
                                       ImVec2(ImGui::GetContentRegionAvail().x, alturaDasNotas));
    // The multiline field has no hint of its own, so the example is painted over it. It goes away
    // as soon as the field is active, even before a letter is typed.
    if (imagem.texto.empty() && !ImGui::IsItemActive()) {
        ImGui::GetWindowDrawList()->AddText(ImVec2(canto.x + 8.0f * u, canto.y + 6.0f * u),
                                            corImGui32(corTextoFraco), exemplo);
    }
    return mudou;
}

float larguraDosBotoes(std::initializer_list<const char*> textos) {
    const ImGuiStyle& estilo = ImGui::GetStyle();
    float w = 0.0f;
    // Each text brings its padding and one spacing, and the last spacing is taken off at the end,
    // so the list needs at least one text. Widths 50 and 60 with padding 8 and spacing 10 give 76
    // + 86 - 10 = 152.
    for (const char* t : textos) w += ImGui::CalcTextSize(t).x + estilo.FramePadding.x * 2.0f + estilo.ItemSpacing.x;
    return w - estilo.ItemSpacing.x;
}

// While a text field is active, Escape belongs to that field and must not close the popup too. The
// final false turns off key repeat, so a held key counts once.
bool escapeLivre() { return !ImGui::IsAnyItemActive() && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false); }

bool popupCentrado(const char* id, float fracaoLargura, float fracaoAltura, bool& apareceu) {
    apareceu = false;
    // OpenPopup runs only on the frame that finds the popup closed. A caller that goes on calling
    // this after closing the popup opens it again.
    if (!ImGui::IsPopupOpen(id)) {
        ImGui::OpenPopup(id);
        apareceu = true;
    }
    const ImGuiViewport* vista = ImGui::GetMainViewport();
    ImGui::SetNextWindowSize(ImVec2(vista->Size.x * fracaoLargura, vista->Size.y * fracaoAltura));
    // The position is the middle of the main window and the pivot 0.5, 0.5 puts the popup's own
    // middle there; set on each call, it follows a resized window.
    ImGui::SetNextWindowPos(ImVec2(vista->Pos.x + vista->Size.x * 0.5f, vista->Pos.y + vista->Size.y * 0.5f),
                            ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    return ImGui::BeginPopupModal(id, nullptr,
                                  ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings);
}

// Callers subtract this height before the row exists, so it must change together with the gaps in
// linhaDeBaixo, or the buttons no longer fit.
float alturaDaLinhaDeBaixo() {
    return ImGui::GetFrameHeight() + 10.0f * escalaDaInterface() + 4.0f * ImGui::GetStyle().ItemSpacing.y;
}

void linhaDeBaixo() {
    const float u = escalaDaInterface();
    ImGui::Dummy(ImVec2(0.0f, 2.0f * u));
    ImGui::Separator();
    ImGui::Dummy(ImVec2(0.0f, 6.0f * u));
}

void titulo(ImFont* negrito, const std::string& texto) {
    ImFont* f = negrito ? negrito : ImGui::GetFont();
    ImGui::PushFont(f);
    const float u = escalaDaInterface();
    ImGui::GetWindowDrawList()->AddText(f, 18.0f * u, ImGui::GetCursorScreenPos(), corImGui32(corTexto),
                                        texto.c_str());
    // Text sent to the draw list takes no room in the layout. The Dummy reserves its measured
    // size, with a width limit so large that the title doesn't wrap.
    ImGui::Dummy(ImVec2(f->CalcTextSizeA(18.0f * u, 1e9f, 0.0f, texto.c_str()).x, 18.0f * u));
    ImGui::PopFont();
}

}  // namespace tela
