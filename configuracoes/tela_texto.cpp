/*
 * Draws the texts of the help windows: wrapped text in two fonts, the bullet and the news of each
 * version, with the colours that go with them. desenharNovidades picks the sections by version and
 * sends titles and items to desenharTexto, which takes positions from quebrarTexto and adds each
 * piece to the draw list. CoresDaAjuda works by scope: its colours stay pushed from constructor to
 * destructor, so it must be destroyed in the same ImGui frame.
 */
#include "configuracoes/tela_texto.h"

#include <cfloat>
#include <iterator>

#include "configuracoes/atualizador.h"
#include "configuracoes/texto_quebrado.h"

namespace tela {

namespace {

constexpr float kAlturaDaLinha = 1.15f;
constexpr float kRecuoDoItem = 18.0f;

ImFont* ouAFonteEmUso(ImFont* fonte) { return fonte ? fonte : ImGui::GetFont(); }

// Cor de cada parte, pela vaga da paleta escura.
struct CorDaParte {
    ImGuiCol parte;
    std::size_t vaga;
};
constexpr CorDaParte kPartes[] = {
    {ImGuiCol_Text, 7},         {ImGuiCol_TextDisabled, 8},     {ImGuiCol_Border, 3},
    {ImGuiCol_Separator, 3},    {ImGuiCol_PopupBg, 2},          {ImGuiCol_FrameBg, 2},
    {ImGuiCol_FrameBgHovered, 4}, {ImGuiCol_FrameBgActive, 5},  {ImGuiCol_Button, 2},
    {ImGuiCol_ButtonHovered, 4}, {ImGuiCol_ButtonActive, 5},    {ImGuiCol_TitleBg, 4},
    {ImGuiCol_TitleBgActive, 4}, {ImGuiCol_TitleBgCollapsed, 4}, {ImGuiCol_CheckMark, 12},
};

// Strict comparison of the parsed parts: a version is not newer than itself. desenharNovidades
// relies on this at both ends of its range.
bool maisNova(std::string_view a, std::string_view b) { return partesDaVersao(a) > partesDaVersao(b); }

}  // namespace

CoresDaAjuda::CoresDaAjuda() {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, corImGui(kCorFundoDaAjuda));
    // Reads the dark palette directly, so these colours do not follow the theme in use.
    for (const CorDaParte& p : kPartes) ImGui::PushStyleColor(p.parte, corImGui(paletaEscura[p.vaga]));
}

// The count must equal the pushes: the 15 entries of the table plus the window background.
CoresDaAjuda::~CoresDaAjuda() { ImGui::PopStyleColor(static_cast<int>(std::size(kPartes)) + 1); }

void desenharTexto(std::string_view texto, float largura, ImFont* regular, ImFont* negrito, float tamanho,
                   ImU32 cor) {
    regular = ouAFonteEmUso(regular);
    negrito = ouAFonteEmUso(negrito);
    const ImVec2 origem = ImGui::GetCursorScreenPos();
    ImDrawList* lista = ImGui::GetWindowDrawList();
    // Measured in the regular font and used for bold text too, so the gap between words stays
    // constant.
    const float espaco = regular->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, " ").x;
    const float alturaDaLinha = kAlturaDaLinha * tamanho;
    const auto fonteDe = [&](bool n) { return n ? negrito : regular; };
    // quebrarTexto gets one callback to measure and one to draw. Both choose the font through
    // fonteDe, otherwise bold pieces would be placed with the wrong width.
    const float y = quebrarTexto(
        texto, largura, espaco, alturaDaLinha,
        [&](std::string_view p, bool n) {
            return fonteDe(n)->CalcTextSizeA(tamanho, FLT_MAX, 0.0f, p.data(), p.data() + p.size()).x;
        },
        [&](std::string_view p, bool n, float x, float yLinha) {
            lista->AddText(fonteDe(n), tamanho, ImVec2(origem.x + x, origem.y + yLinha), cor, p.data(),
                           p.data() + p.size());
        });
    // AddText leaves the layout untouched, so the space is reserved here: y plus one more line.
    ImGui::Dummy(ImVec2(largura, y + alturaDaLinha));
}

void marcaDeItem() {
    const float s = escalaDaInterface();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    ImGui::GetWindowDrawList()->AddCircleFilled(ImVec2(p.x + 7.0f * s, p.y + 8.0f * s), 2.5f * s,
                                                corImGui32(kCorCinzaDaAjuda));
    // Advances by the indent without adding height, and SameLine with zero spacing leaves the
    // cursor exactly there. desenharTexto starts all its lines at the cursor, so wrapped lines
    // align past the bullet.
    ImGui::Dummy(ImVec2(kRecuoDoItem * s, 0.0f));
    ImGui::SameLine(0.0f, 0.0f);
}

int desenharNovidades(const std::vector<Secao>& secoes, std::string_view desde, std::string_view ate, float largura,
                      ImFont* regular, ImFont* negrito) {
    const float s = escalaDaInterface();
    const ImU32 texto = corImGui32(kCorTextoDaAjuda);
    int desenhadas = 0;
    for (const Secao& secao : secoes) {
        // The range leaves out desde and includes ate: with 1.2 and 1.4, sections 1.3 and 1.4 are
        // drawn, while 1.2 and 1.5 are not. An empty desde removes the lower limit.
        if (!desde.empty() && !maisNova(secao.versao, desde)) continue;
        if (maisNova(secao.versao, ate)) continue;
        // Tested before it is incremented, so the separator falls between sections and not above
        // the first.
        if (desenhadas++ > 0) {
            ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
            ImGui::Separator();
            ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        }
        desenharTexto("Versão " + secao.titulo, largura, negrito, negrito, 20.0f * s, corImGui32(kCorAzulDaAjuda));
        for (const ItemDeTexto& item : secao.itens) {
            if (item.tipo == 1) {
                ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
                desenharTexto("**" + item.texto + "**", largura, regular, negrito, 17.0f * s, texto);
            } else if (item.tipo == 2) {
                marcaDeItem();
                // The width loses the bullet's indent, which keeps the right edge in line with the
                // other texts.
                desenharTexto(item.texto, largura - kRecuoDoItem * s, regular, negrito, 16.0f * s, texto);
            } else {
                desenharTexto(item.texto, largura, regular, negrito, 16.0f * s, texto);
            }
        }
    }
    return desenhadas;
}

}  // namespace tela
