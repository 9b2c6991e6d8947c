/*
 * Turns key names into SDL key codes, and checks that injected mouse, text, key and wheel input
 * reaches ImGui as if a user had given it. An injection goes to the test window and ImGui sees it
 * in a later quadro(), which runs the desenho lambda for one frame, so a check needs its frames
 * drawn first. The lambdas add up clicks, keys and wheel turns in variables of the test. A press
 * and its release take a frame each, even when injected together.
 */
#include <gtest/gtest.h>

#include <string>

#include "plataforma/entrada.h"
#include "testes/tela/janela_de_teste.h"

// Códigos da SDL (os do USB HID): A = 4, 1 = 30, 0 = 39, Enter = 40, Space = 44, F1 = 58.
TEST(Teclas, NomesDoImGuiViramCodigosDaSdl) {
    // Digits run from 1 = 30 to 9 = 38 and then 0 = 39, and F12 = 69 is followed by F13 = 104, so
    // neither group is one plain offset from its first name.
    const struct {
        const char* nome;
        int codigo;
    } casos[] = {
        {"A", 4},          {"Z", 29},          {"1", 30},         {"9", 38},         {"0", 39},
        {"Enter", 40},     {"Escape", 41},     {"Backspace", 42}, {"Tab", 43},       {"Space", 44},
        {"F1", 58},        {"F12", 69},        {"F13", 104},      {"F24", 115},      {"LeftArrow", 80},
        {"DownArrow", 81}, {"PageUp", 75},     {"Delete", 76},    {"Keypad1", 89},   {"Keypad0", 98},
        {"KeypadEnter", 88}, {"LeftCtrl", 224}, {"RightSuper", 231}, {"Menu", 101},  {"GraveAccent", 53},
        {"Oem102", 100},   {"AppBack", 270},
        // Maiúsculas contam, e nomes fora da lista ou sem tecla de teclado não dão nada.
        {"enter", -1},     {"a", -1},          {"F0", -1},        {"F25", -1},       {"F01", -1},
        {"Keypad10", -1},  {"Return", -1},     {"", -1},          {"GamepadStart", -1}, {"MouseLeft", -1},
        {"ModCtrl", -1},   {"F1 ", -1},
    };
    for (const auto& c : casos) EXPECT_EQ(plataforma::codigoDaTecla(c.nome), c.codigo) << c.nome;
}

TEST(EntradaInjetada, CliqueNoBotaoPelaPosicao) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    int cliques = 0;
    ImVec2 centro;
    const auto desenho = [&] {
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::SetNextWindowSize(ImVec2(300, 200));
        ImGui::Begin("Teste");
        if (ImGui::Button("Aperte", ImVec2(120, 40))) ++cliques;
        // Known only after the button has been drawn once, hence the frames before the first
        // injection.
        centro = ImVec2((ImGui::GetItemRectMin().x + ImGui::GetItemRectMax().x) / 2,
                        (ImGui::GetItemRectMin().y + ImGui::GetItemRectMax().y) / 2);
        ImGui::End();
    };
    j.quadro(desenho);
    j.quadro(desenho);
    // Mouse, aperta e solta no mesmo quadro: o clique ainda conta.
    j.janela.injetarMouse(centro.x, centro.y);
    j.janela.injetarBotao(0, true);
    j.janela.injetarBotao(0, false);
    j.quadro(desenho);
    j.quadro(desenho);
    EXPECT_EQ(cliques, 1);
    // Cada passo no seu quadro.
    j.janela.injetarBotao(0, true);
    j.quadro(desenho);
    EXPECT_TRUE(ImGui::IsMouseDown(0));
    j.janela.injetarBotao(0, false);
    j.quadro(desenho);
    EXPECT_EQ(cliques, 2);
    // Fora do botão não clica.
    j.janela.injetarMouse(20, 20);
    // (20, 20) lies outside the window, which starts at (100, 100).
    j.janela.injetarBotao(0, true);
    j.janela.injetarBotao(0, false);
    j.quadro(desenho);
    j.quadro(desenho);
    EXPECT_EQ(cliques, 2);
    EXPECT_FLOAT_EQ(ImGui::GetIO().MousePos.x, 20);
}

TEST(EntradaInjetada, TextoTeclaERoda) {
    JanelaDeTeste j;
    CRIAR_JANELA_OU_PULAR(j);
    std::string texto;
    int enters = 0, f1 = 0;
    float roda = 0;
    bool focar = true;
    const auto desenho = [&] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(400, 200));
        ImGui::Begin("Teste");
        if (focar) ImGui::SetKeyboardFocusHere();
        focar = false;
        char buffer[256] = {};
        // copy() writes no terminator: the zeroed buffer and the byte kept back give InputText its
        // ending zero.
        texto.copy(buffer, sizeof buffer - 1);
        if (ImGui::InputText("##t", buffer, sizeof buffer)) texto = buffer;
        ImGui::End();
        // The false turns key repeat off, so a key held over several frames counts once.
        if (ImGui::IsKeyPressed(plataforma::codigoDaTecla("Enter"), false)) ++enters;
        if (ImGui::IsKeyPressed(plataforma::codigoDaTecla("F1"), false)) ++f1;
        roda += ImGui::GetIO().MouseWheel;
    };
    j.quadro(desenho);
    j.quadro(desenho);
    ASSERT_TRUE(ImGui::IsAnyItemActive());
    // Texto com espaço, acentos e mais do que cabe num evento de texto.
    const std::string digitado = "Ação de teste com acentuação: ç ã é ü — fim";
    j.janela.injetarTexto(digitado);
    j.quadro(desenho);
    EXPECT_EQ(texto, digitado);

    // Duas teclas injetadas juntas: cada uma aperta num quadro e solta no seguinte.
    EXPECT_TRUE(j.janela.injetarTecla("Enter"));
    EXPECT_TRUE(j.janela.injetarTecla("Enter"));
    EXPECT_TRUE(j.janela.injetarTecla("F1"));
    EXPECT_FALSE(j.janela.injetarTecla("enter"));
    // Three keys at two frames each take 6; the other 2 leave room to spare and would show an
    // extra press.
    for (int i = 0; i < 8; ++i) j.quadro(desenho);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(f1, 1);

    j.janela.injetarRoda(2);
    j.janela.injetarRoda(-0.5f);
    // Both turns fall in the same frame and add up: 2 - 0.5 = 1.5.
    j.quadro(desenho);
    EXPECT_FLOAT_EQ(roda, 1.5f);
}
