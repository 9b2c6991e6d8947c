/*
 * Draws the about window and its logo, which is made of shapes in the window's draw list instead
 * of an image. desenharJanelaSobre lays out the logo, the table of rows and the buttons, then
 * returns the clicks of the frame in a PedidoDoSobre; copying and opening the folder are left to
 * the caller. Closing goes through the aberta reference instead. tracoDoLogo computes the line
 * relative to the logo's corner, and desenharLogo moves it to the cursor.
 */
#include "configuracoes/tela_sobre.h"

#include <cmath>
#include <string>

#include "nucleo/fabricante_do_programa.h"
#include "configuracoes/tela_texto.h"
#include "configuracoes/textos.h"
#include "tela/fila_de_botoes.h"
#include "tela/osciloscopio/controles.h"
#include "tela/osciloscopio/tema.h"

namespace tela {

namespace {

constexpr Cor kCorDoQuadrado = corRgb(0x15181B, 1.0f);  // (21, 24, 27)
constexpr Cor kCorDaGrade = corRgb(0x2B3137, 1.0f);     // (43, 49, 55)
constexpr Cor kCorDaBorda = corRgb(0x343B42, 1.0f);     // (52, 59, 66)
// Tied to the array of 30 points: five before the curve, 24 on it and one after. Changing it means
// changing the array size and the last index too.
constexpr int kPassosDaVolta = 24;

void tabelaDoSobre(const std::vector<LinhaDoSobre>& linhas, bool& copiarContato) {
    const float s = escalaDaInterface();
    // EndTable is due only when BeginTable returned true. On this early exit copiarContato keeps
    // the value it came with.
    if (!ImGui::BeginTable("##infoSobre", 2, ImGuiTableFlags_SizingFixedFit)) return;
    ImGui::TableSetupColumn("nome", ImGuiTableColumnFlags_WidthFixed, 170.0f * s);
    ImGui::TableSetupColumn("valor", ImGuiTableColumnFlags_WidthFixed, 520.0f * s);
    // Opens a row, writes the name and leaves the cursor in the second column, so whatever is
    // drawn after the call becomes the value.
    const auto rotulo = [](const std::string& texto) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        textoColorido(kCorApagadaDaAjuda, texto.c_str());
        ImGui::TableNextColumn();
    };
    for (const LinhaDoSobre& l : linhas) {
        rotulo(l.rotulo);
        // The wrap position is measured from the window, not from the column, hence the cursor
        // added to the column's width.
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 520.0f * s);
        ImGui::TextUnformatted(l.valor.c_str());
        ImGui::PopTextWrapPos();
    }
    rotulo("Proprietário");
    // The std::string copy provides the terminator and lives until the call returns.
    ImGui::TextUnformatted(std::string(nucleo::kNomeDoFabricante).c_str());
    rotulo("Contato");
    textoColorido(kCorAzulDaAjuda, std::string(nucleo::kContatoDoFabricante).c_str());
    ImGui::SameLine();
    // Assigned on every frame, so it is true just in the frame of the click.
    copiarContato = ImGui::SmallButton("Copiar##email");
    ImGui::EndTable();
}

}  // namespace

std::array<ImVec2, 30> tracoDoLogo(float lado) {
    const float d = 0.04f * lado, f = lado - 2.0f * d;
    const float esquerda = d + 0.12f * f, direita = d + 0.88f * f, w = direita - esquerda;
    const float meio = d + 0.5f * f, fundo = d + 0.72f * f, pico = d + 0.2f * f;
    std::array<ImVec2, 30> p{};
    p[0] = ImVec2(esquerda, meio);
    p[1] = ImVec2(esquerda + 0.22f * w, meio);
    p[2] = ImVec2(esquerda + 0.22f * w, fundo);
    p[3] = ImVec2(esquerda + 0.52f * w, fundo);
    p[4] = ImVec2(esquerda + 0.52f * w, pico);
    // Fills points 5 to 28. The curve goes from just after the peak to 80 % of the width, and
    // exp(-4.5) is about 0.011, so it ends almost at the middle: about 0.3 pixel above it for lado
    // 100.
    for (int j = 1; j <= kPassosDaVolta; ++j) {
        const float t = static_cast<float>(j) / kPassosDaVolta;
        p[static_cast<std::size_t>(4 + j)] =
            ImVec2(esquerda + (0.55f + 0.25f * t) * w, meio - std::exp(-4.5f * t) * (meio - pico));
    }
    p[29] = ImVec2(direita, meio);
    return p;
}

void desenharLogo(float lado) {
    ImDrawList* lista = ImGui::GetWindowDrawList();
    const ImVec2 o = ImGui::GetCursorScreenPos();
    // d and f must match those in tracoDoLogo, or the line would no longer fit the square. m holds
    // the ends of the grid lines back from the border.
    const float d = 0.04f * lado, f = lado - 2.0f * d, m = 0.08f * lado, raio = 0.2f * lado;
    const ImVec2 a(o.x + d, o.y + d), b(o.x + d + f, o.y + d + f);
    lista->AddRectFilled(a, b, corImGui32(kCorDoQuadrado), raio);
    // Three lines each way cut the square into four: for lado 100 they fall at 27, 50 and 73.
    for (int i = 1; i <= 3; ++i) {
        const float k = d + static_cast<float>(i) * f / 4.0f;
        lista->AddLine(ImVec2(o.x + d + m, o.y + k), ImVec2(o.x + d + f - m, o.y + k), corImGui32(kCorDaGrade),
                       lado / 128.0f);
        lista->AddLine(ImVec2(o.x + k, o.y + d + m), ImVec2(o.x + k, o.y + d + f - m), corImGui32(kCorDaGrade),
                       lado / 128.0f);
    }
    // Shapes stack in the order they are added, so the border covers the grid and the trace goes
    // on top of both.
    lista->AddRect(a, b, corImGui32(kCorDaBorda), raio, 0, lado / 64.0f);
    std::array<ImVec2, 30> traco = tracoDoLogo(lado);
    for (ImVec2& p : traco) p = ImVec2(o.x + p.x, o.y + p.y);
    lista->AddPolyline(traco.data(), static_cast<int>(traco.size()), corImGui32(kCorAmbarDaAjuda), 0, 0.05f * lado);
    // Drawing in the list does not move the cursor; this reserves the space, so that SameLine can
    // place the title beside the logo.
    ImGui::Dummy(ImVec2(lado, lado));
}

PedidoDoSobre desenharJanelaSobre(const std::vector<LinhaDoSobre>& linhas, bool& aberta, ImFont* negrito) {
    PedidoDoSobre pedido;
    const float s = escalaDaInterface();
    // Centred only when the window appears, which lets the user drag it afterwards.
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    // Must exist before Begin, which already uses the background colour, and pops its colours when
    // the function returns, after End.
    const CoresDaAjuda cores;
    constexpr ImGuiWindowFlags kFlags =
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    // When Begin returns false the contents are skipped, but End is still called, as ImGui
    // requires.
    if (ImGui::Begin("Sobre o Ondaris", &aberta, kFlags)) {
        desenharLogo(96.0f * s);
        ImGui::SameLine(0.0f, 18.0f * s);
        ImGui::BeginGroup();
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
        textoNaFonte(negrito, 34.0f, kCorTextoDaAjuda, "Ondaris");
        textoColorido(kCorApagadaDaAjuda, "Osciloscópio automotivo para o Hantek 6074BE");
        textoColorido(kCorAmbarDaAjuda, ("Versão " + std::string(kVersaoDoPrograma)).c_str());
        ImGui::EndGroup();
        ImGui::Dummy(ImVec2(0.0f, 6.0f * s));
        ImGui::Separator();
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));

        tabelaDoSobre(linhas, pedido.copiarContato);

        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        ImGui::Separator();
        ImGui::Dummy(ImVec2(0.0f, 4.0f * s));
        ImGui::TextUnformatted(std::string(nucleo::kDireitosDoFabricante).c_str());
        textoColorido(kCorApagadaDaAjuda,
                      "Feito com Dear ImGui " IMGUI_VERSION ", de código aberto (licença MIT).");
        ImGui::Dummy(ImVec2(0.0f, 8.0f * s));
        pedido.copiarInformacoes = ImGui::Button("Copiar informações");
        if (ImGui::IsItemHovered())
            ImGui::SetTooltip("Copia a versão, o build, o aparelho e o sistema, para mandar junto ao pedir ajuda");
        ImGui::SameLine();
        pedido.abrirPastaDoPrograma = ImGui::Button("Abrir a pasta do programa");
        ImGui::SameLine();
        alinharADireita(larguraDoBotao("Fechar"));
        if (ImGui::Button("Fechar")) aberta = false;
    }
    ImGui::End();
    // Outside the block above, so the key works even when the contents are not drawn. The false
    // argument ignores key repeat.
    if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) aberta = false;
    return pedido;
}

}  // namespace tela
