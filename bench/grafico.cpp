// Custo de desenhar uma onda decimada (3.200 pontos mín./máx.) num gráfico de 1.600 pixels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include <imgui.h>

#include "bench/imgui_sem_tela.h"
#include "grafico/grafico.h"

namespace {

constexpr int kLargura = 1600;

// Dois pontos por coluna: mínimo e máximo de um sinal com ruído.
void ondaMinMax(std::vector<double>& x, std::vector<double>& y) {
    std::mt19937 g(7);
    std::uniform_real_distribution<double> ruido(0.0, 0.3);
    for (int i = 0; i < kLargura; ++i) {
        const double t = (i + 0.5) / kLargura * 0.01;
        const double base = std::sin(t * 2000.0);
        x.push_back(t);
        y.push_back(base - ruido(g));
        x.push_back(t);
        y.push_back(base + ruido(g));
    }
}

template <class Itens>
void quadro(double& inicio, double& fim, Itens&& itens) {
    quadroComGrafico("##onda", ImVec2(kLargura, 300), inicio, fim, -1.5, 1.5, itens);
}

// Quadro com o gráfico vazio: a parte fixa do custo.
void graficoVazio(benchmark::State& estado) {
    ImGuiSemTela imgui;
    double inicio = 0.0, fim = 0.01;
    for (auto _ : estado) quadro(inicio, fim, [] {});
}
BENCHMARK(graficoVazio);

void linhaMinMax3200(benchmark::State& estado) {
    ImGuiSemTela imgui;
    std::vector<double> x, y;
    ondaMinMax(x, y);
    double inicio = 0.0, fim = 0.01;
    const grafico::EstiloLinha estilo{ImVec4(0.43f, 0.70f, 0.95f, 1.0f), 2.25f};
    for (auto _ : estado) {
        quadro(inicio, fim, [&] { grafico::linha("##o", x.data(), y.data(), static_cast<int>(x.size()), estilo); });
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(x.size()));
}
BENCHMARK(linhaMinMax3200);

}  // namespace
