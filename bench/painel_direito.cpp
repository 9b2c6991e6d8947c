// Custo de um quadro do painel da direita com tudo aberto: doze medições em quatro
// tabelas, os dez cabeçalhos com resumo, o disparo com o limite do pulso e o atraso
// entre canais, sem janela nem renderizador.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/cabecalho_de_grupo.h"
#include "tela/osciloscopio/painel_atraso.h"
#include "tela/osciloscopio/painel_direito.h"
#include "tela/osciloscopio/painel_disparo.h"
#include "tela/osciloscopio/painel_medicoes.h"
#include "tela/osciloscopio/resumos_dos_grupos.h"

namespace {

// Times the CPU work of building one frame, from NewFrame to the vertex data that Render leaves
// behind. The profile, the measured values and the open flags are set up once before the loop, and
// the panel functions receive pointers to them, so whatever they change carries over to the next
// iteration. The callback given to desenharPainelDireito draws the measurements first and then the
// headings, two of which are followed by their own panel.
void painelDireito(benchmark::State& state) {
    const ImGuiSemTela tela;
    nucleo::Perfil perfil;
    for (nucleo::CanalPerfil& c : perfil.canais) c.ligado = true;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        for (const int k : {2, 7, 9}) perfil.medicoes.emplace_back(c, k);
    }
    perfil.disparo_largura = 1;
    perfil.disparo_largura_s = 0.001;
    perfil.atraso = {true, 0, 1, true, false};
    nucleo::MedidasAtraso atraso{5, 1e-3, 0.9e-3, 1.1e-3, 1e-6};
    bool painel = true;
    std::int32_t ultimoModo = 1;
    bool editando = false;
    tela::ContextoDoDisparo contexto;
    contexto.taxaDaVista = 1e6;
    nucleo::MedidasCanal medidas;
    medidas.frequencia = 1234.5;
    medidas.pulsoAlto = 2e-4;
    medidas.maximo = 5.0;
    tela::EntradaDasMedicoes entrada;
    entrada.titulo = "Medições da janela";
    // The channel number is ignored, so the four tables show the same values; medidas is captured
    // by reference and has to outlive entrada.
    entrada.valor = [&](int, int k) { return nucleo::formatarMedida(medidas, static_cast<nucleo::TipoMedida>(k), 0.02, "V"); };
    entrada.comReferencia = [](int c) { return c == 0; };
    entrada.valorDaReferencia = [&](int, int k) -> std::optional<std::string> {
        return nucleo::formatarMedida(medidas, static_cast<nucleo::TipoMedida>(k), 0.02, "V").texto();
    };
    std::array<bool, 10> abertos{};
    // The empty braces above leave all ten flags false; set to true, they let the loop below reach
    // the panels under headings 0 and 2.
    abertos.fill(true);
    const char* titulos[] = {"Disparo", "Sinal de Referência", "Réguas", "Graus do motor", "Imagens do perfil",
                             "Diferença", "Ondas acumuladas", "Frequências", "Marcas", "Análise"};

    for (auto _ : state) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("principal", nullptr, ImGuiWindowFlags_NoDecoration);
        tela::desenharPainelDireito(320.0f, 1000.0f, [&] {
            tela::painelMedicoes(&perfil, &painel, entrada);
            for (std::size_t g = 0; g < abertos.size(); ++g) {
                // The trigger summary is built again for each heading, whatever its title, so a
                // frame pays for ten of them.
                const tela::ResumoDoGrupo r = tela::resumoDoDisparo(perfil);
                if (!tela::desenharCabecalhoDeGrupo(&abertos[g], titulos[g], r, nullptr, nullptr)) continue;
                if (g == 0) tela::painelDisparo(&perfil, &ultimoModo, &editando, contexto);
                if (g == 2) tela::painelAtraso(&perfil, &atraso, nullptr);
            }
        });
        ImGui::End();
        // Render closes the frame and fills the draw data, so GetDrawData is read only after it.
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }
}
BENCHMARK(painelDireito)->Unit(benchmark::kMicrosecond);

}  // namespace
