// Um quadro da janela de novidades com todas as versões (760 x 680, as fontes do
// programa), ao lado do mesmo texto pelo quebra-linhas da própria biblioteca
// (ImGui::TextWrapped, sem negrito) na mesma janela.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include "configuracoes/tela_novidades.h"
#include "configuracoes/textos.h"
#include "plataforma/fonte.h"

namespace {

// ImGui sem janela, com as fontes da interface.
struct ComFontes {
    // Filled in the constructor body, since the atlas it loads into exists only after the context
    // is created.
    plataforma::FontesDaInterface fontes;
    ComFontes() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // With no ini file, window settings are neither read from disk nor saved, so runs do not
        // affect each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1366.0f, 768.0f);
        io.DeltaTime = 1.0f / 60.0f;
        fontes = plataforma::carregarFontes(*io.Fonts, 16.0f);
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect: it builds the font atlas, which a renderer would normally
        // trigger before the first frame. The returned pixels are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~ComFontes() { ImGui::DestroyContext(); }
};

void janelaDeNovidades(benchmark::State& estado) {
    ComFontes c;
    bool aberta = true;
    for (auto _ : estado) {
        ImGui::NewFrame();
        tela::desenharJanelaNovidades(false, "", aberta, c.fontes.regular, c.fontes.negrito);
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    // Read while c is still alive, because the draw data belongs to the context its destructor
    // destroys.
    estado.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}
BENCHMARK(janelaDeNovidades)->Unit(benchmark::kMicrosecond);

void mesmoTextoNaBiblioteca(benchmark::State& estado) {
    ComFontes c;
    for (auto _ : estado) {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize(ImVec2(760.0f, 680.0f));
        ImGui::Begin("Novidades do Ondaris");
        // The negative height leaves 40 pixels free at the bottom of the window.
        ImGui::BeginChild("texto", ImVec2(0.0f, -40.0f));
        for (const tela::Secao& s : tela::novidades()) {
            ImGui::TextWrapped("Versão %s", s.titulo.c_str());
            // The text goes in as an argument of "%s", so a percent sign in it is printed rather
            // than read as a format.
            for (const tela::ItemDeTexto& item : s.itens) ImGui::TextWrapped("%s", item.texto.c_str());
            ImGui::Separator();
        }
        ImGui::EndChild();
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
    estado.counters["vertices"] = static_cast<double>(ImGui::GetDrawData()->TotalVtxCount);
}
BENCHMARK(mesmoTextoNaBiblioteca)->Unit(benchmark::kMicrosecond);

}  // namespace
