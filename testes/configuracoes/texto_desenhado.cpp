// A quebra de linhas com "**" de negrito, o texto desenhado num quadro sem janela e os
// limites de versão das novidades desenhadas.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "configuracoes/tela_texto.h"
#include "configuracoes/texto_quebrado.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Palavras de 10 px por byte (15 em negrito), espaço de 5 px, linhas de 20 px.
struct Palavra {
    std::string texto;
    bool negrito;
    float x, y;
    // Compares x and y exactly. This works because the widths, the 5 px space and the 20 px lines
    // give small whole numbers, which a float stores without rounding.
    bool operator==(const Palavra&) const = default;
};

std::vector<Palavra> quebrar(std::string_view texto, float largura, float* yFinal = nullptr, int* medidas = nullptr) {
    std::vector<Palavra> saida;
    int vezes = 0;
    const float y = tela::quebrarTexto(
        texto, largura, 5.0f, 20.0f,
        [&](std::string_view p, bool n) {
            // Counts the calls of the measuring callback, so that a test can require a single
            // measure per word.
            ++vezes;
            return static_cast<float>(p.size()) * (n ? 15.0f : 10.0f);
        },
        [&](std::string_view p, bool n, float x, float yLinha) { saida.push_back({std::string(p), n, x, yLinha}); });
    if (yFinal) *yFinal = y;
    if (medidas) *medidas = vezes;
    return saida;
}

// With 70 px, "dois" ends at 65 and the space moves the next word to 70; "tres" would end at 110,
// so it goes to x 0, y 20. Only the space character separates words: a tab or a line break stays
// inside the word. Each "**" switches bold and takes no width, and bold that is not closed lasts
// to the end of the text.
TEST(QuebrarTexto, PalavrasNegritoELinhas) {
    struct Caso {
        const char* texto;
        float largura;
        std::vector<Palavra> palavras;
    };
    // A word wider than the line is kept whole: after "x" it goes down to y 20, but as the first
    // word it stays at y 0. Spaces count one by one, so "  a   b" puts "a" at 2 x 5 = 10 and "b"
    // at 20 + 15 = 35.
    const Caso casos[] = {
        {"um dois tres", 200.0f, {{"um", false, 0, 0}, {"dois", false, 25, 0}, {"tres", false, 70, 0}}},
        {"um dois tres", 70.0f, {{"um", false, 0, 0}, {"dois", false, 25, 0}, {"tres", false, 0, 20}}},
        {"a **b** c", 200.0f, {{"a", false, 0, 0}, {"b", true, 15, 0}, {"c", false, 35, 0}}},
        {"ab**cd**ef", 200.0f, {{"ab", false, 0, 0}, {"cd", true, 20, 0}, {"ef", false, 50, 0}}},
        {"a **b c", 200.0f, {{"a", false, 0, 0}, {"b", true, 15, 0}, {"c", true, 35, 0}}},
        {"x muitolongo y", 50.0f, {{"x", false, 0, 0}, {"muitolongo", false, 0, 20}, {"y", false, 0, 40}}},
        {"muitolongo", 50.0f, {{"muitolongo", false, 0, 0}}},
        {"  a   b", 200.0f, {{"a", false, 10, 0}, {"b", false, 35, 0}}},
        {"a\tb\nc", 200.0f, {{"a\tb\nc", false, 0, 0}}},
        {"***", 200.0f, {{"*", true, 0, 0}}},
        {"** **", 200.0f, {}},
        {"", 200.0f, {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(quebrar(c.texto, c.largura), c.palavras) << c.texto;
}

TEST(QuebrarTexto, UmaMedidaPorPalavraEOYDaUltimaLinha) {
    float y = -1.0f;
    int medidas = 0;
    quebrar("uma duas **tres** quatro cinco seis", 60.0f, &y, &medidas);
    EXPECT_EQ(medidas, 6);
    EXPECT_FLOAT_EQ(y, 100.0f);  // seis linhas: nenhuma palavra cabe ao lado de outra
    quebrar("", 60.0f, &y);
    // Text without words ends on the first line.
    EXPECT_FLOAT_EQ(y, 0.0f);
}

// Um quadro sem janela com uma janela sem margens e `corpo` dentro.
template <class Corpo>
void quadro(Corpo&& corpo) {
    quadroNaJanela(ImVec2(800.0f, 600.0f), ImVec2(-1.0f, -1.0f), false, corpo);
}

TEST(DesenharTexto, ReservaALarguraETodasAsLinhas) {
    criarImGuiSemJanela(ImVec2(800.0f, 600.0f));
    ImVec2 umaLinha, quatro, vazio;
    quadro([&] {
        tela::desenharTexto("curto", 300.0f, nullptr, nullptr, 20.0f, IM_COL32_WHITE);
        // Read right after the drawing call, because ImGui returns the size of the last item
        // submitted.
        umaLinha = ImGui::GetItemRectSize();
        // Cada palavra é mais larga que metade da largura: uma por linha.
        tela::desenharTexto("MMMMMM **MMMMMM** MMMMMM MMMMMM", 100.0f, nullptr, nullptr, 20.0f, IM_COL32_WHITE);
        quatro = ImGui::GetItemRectSize();
        tela::desenharTexto("", 50.0f, nullptr, nullptr, 20.0f, IM_COL32_WHITE);
        vazio = ImGui::GetItemRectSize();
    });
    // The item takes the whole width asked for, however short the text is.
    EXPECT_FLOAT_EQ(umaLinha.x, 300.0f);
    EXPECT_FLOAT_EQ(umaLinha.y, 23.0f);
    EXPECT_FLOAT_EQ(quatro.x, 100.0f);
    EXPECT_FLOAT_EQ(quatro.y, 4.0f * 23.0f);
    // Empty text still takes the height of one line.
    EXPECT_FLOAT_EQ(vazio.y, 23.0f);
    ImGui::DestroyContext();
}

// Versions compare as numbers, part by part. From 1.9.0 to 1.24.0 one section is drawn; compared
// as text, "1.24.0" would come before "1.9.0" and none would be. An empty lower limit excludes
// nothing.
TEST(DesenharNovidades, ExcluiADeBaixoEIncluiADeCima) {
    const std::vector<tela::Secao> secoes = tela::lerSecoes(
        "## 1.25.1 (19/12/2026)\n### A\n- um\n## 1.25.0 (19/12/2026)\n- dois\n## 1.24.0\nparágrafo\n"
        "## 1.9.0\n- três\n");
    struct Caso {
        const char* desde;
        const char* ate;
        int desenhadas;
    };
    const Caso casos[] = {
        {"", "1.25.1", 4},      {"1.24.0", "1.25.1", 2}, {"1.25.1", "1.25.1", 0}, {"9.0.0", "1.25.1", 0},
        {"0.0.0", "1.25.1", 4}, {"", "1.24.0", 2},       {"1.9.0", "1.24.0", 1},  {"1.10.0", "1.25.0", 2},
    };
    criarImGuiSemJanela(ImVec2(800.0f, 600.0f));
    for (const Caso& c : casos) {
        // Starts at -1 so that a body that does not run also fails the cases that expect 0.
        int desenhadas = -1;
        quadro([&] { desenhadas = tela::desenharNovidades(secoes, c.desde, c.ate, 500.0f, nullptr, nullptr); });
        EXPECT_EQ(desenhadas, c.desenhadas) << c.desde << " .. " << c.ate;
    }
    int todas = 0;
    quadro([&] { todas = tela::desenharNovidades(tela::novidades(), "", tela::kVersaoDoPrograma, 500.0f, nullptr, nullptr); });
    // Getting all 12 sections also shows that no listed version is above kVersaoDoPrograma.
    EXPECT_EQ(todas, 12);
    ImGui::DestroyContext();
}

}  // namespace
