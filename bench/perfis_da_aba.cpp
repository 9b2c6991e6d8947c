// O que um quadro da aba "Perfis" custa: a aba inteira (a lista dos 62 prontos com a marca
// de alterado, que compara o texto de cada um com o original, e o editor) e só as linhas da
// lista, ao lado de copiar a lista dos prontos (o par: uma cópia de cada perfil por quadro).
// O limite é o quadro de 25 ms.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "bench/imgui_sem_tela.h"
#include "configuracoes/perfis.h"
#include "configuracoes/tela_perfis.h"
#include "nucleo/perfis_prontos.h"

namespace {

std::vector<nucleo::Perfil> perfisDoUsuario() {
    std::vector<nucleo::Perfil> meus(20, nucleo::perfisProntos().front());
    for (std::size_t j = 0; j < meus.size(); ++j) meus[j].nome = "Meu perfil " + std::to_string(j);
    return meus;
}

void quadroDaAbaPerfis(benchmark::State& estado) {
    ImGuiSemTela semTela(ImVec2(1366.0f, 768.0f));
    const std::vector<nucleo::Perfil> originais = nucleo::perfisProntos();
    const std::vector<nucleo::Perfil> prontos = originais;
    const std::vector<nucleo::Perfil> meus = perfisDoUsuario();
    const std::string emVigor = "Uso geral";
    int indice = -1, pendente = -1;
    nucleo::Perfil emEdicao;
    std::string busca;
    tela::EdicaoDosPerfis edicao{indice, pendente, emEdicao, busca};
    const auto nada = [] {};
    tela::AcoesDosPerfis acoes{
        [&](int i) {
            indice = i;
            emEdicao = tela::perfilPorIndice(prontos, meus, i);
        },
        [] { return true; }, nada, nada, nada, nada,
        [&] { tela::desenharEditorDePerfil(emEdicao, true, tela::PartesDoEditor{0, nada, nullptr, nullptr}); }};
    for (auto _ : estado) {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        tela::desenharTelaPerfis({prontos, meus, originais, emVigor}, edicao, acoes, nullptr, ImVec2(1340.0f, 600.0f));
        ImGui::End();
        ImGui::Render();
    }
}
BENCHMARK(quadroDaAbaPerfis)->Unit(benchmark::kMicrosecond);

void linhasDaListaDosPerfis(benchmark::State& estado) {
    const std::vector<nucleo::Perfil> originais = nucleo::perfisProntos();
    const std::vector<nucleo::Perfil> meus = perfisDoUsuario();
    for (auto _ : estado) benchmark::DoNotOptimize(tela::linhasDaLista(originais, meus, originais, ""));
}
BENCHMARK(linhasDaListaDosPerfis)->Unit(benchmark::kMicrosecond);

void copiarListaDosProntos(benchmark::State& estado) {
    const std::vector<nucleo::Perfil> originais = nucleo::perfisProntos();
    for (auto _ : estado) {
        std::vector<nucleo::Perfil> copia = originais;
        benchmark::DoNotOptimize(copia.data());
    }
}
BENCHMARK(copiarListaDosProntos)->Unit(benchmark::kMicrosecond);

}  // namespace
