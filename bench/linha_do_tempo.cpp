// A envoltória da linha do tempo de um histórico vivo cheio (2^26 amostras por canal)
// numa faixa de 1500 pixels: uma consulta aos resumos por coluna, a cada quadro; e um quadro
// inteiro da faixa com a barra de status, sem janela nem renderizador.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <cstdint>
#include <random>
#include <vector>

#include "tela/osciloscopio/barra_de_status.h"
#include "tela/osciloscopio/linha_do_tempo.h"
#include "tela/osciloscopio/tema.h"
#include "testes/tela/imgui_sem_janela.h"

namespace {

// Times three costs over one shared synthetic history: reducing it to one envelope column per
// pixel, producing its status text, and building a whole interface frame with both on screen. The
// history is built on the first request and then reused by the three benchmarks, which only read
// it. The frame benchmark refills the envelope before each draw, because the strip reads it
// through a pointer.
constexpr unsigned bitsVivo = 26;

nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = [] {
        nucleo::Historico novo(bitsVivo);
        nucleo::AjustesAquisicao ajustes;
        ajustes.canais[0].ligado = 1;
        novo.novoTrecho(1e6, 0.0, 1, ajustes);
        std::mt19937 g(1);
        // The distribution draws int because the standard does not allow an 8-bit type here; 0 to
        // 255 always fits the cast below.
        std::uniform_int_distribution<int> d(0, 255);
        std::vector<std::uint8_t> a(1 << 20);
        for (auto& x : a) x = static_cast<std::uint8_t>(d(g));
        // 2^26 / 2^20 + 3 gives 67 appends of the same block, three more than the nominal size.
        for (std::uint64_t i = 0; i < (std::uint64_t{1} << bitsVivo) / a.size() + 3; ++i)
            novo.acrescentar({a.data(), nullptr, nullptr, nullptr}, a.size());
        return novo;
    }();
    return h;
}

void envoltoriaDaFaixa(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    const double largura = static_cast<double>(estado.range(0));
    // Kept outside the loop so that successive passes can reuse its storage.
    std::vector<tela::ColunaDaEnvoltoria> colunas;
    for (auto _ : estado) {
        tela::envoltoria(h, 0, false, tela::amostrasPorBalde(h.fim() - h.primeiro(), largura), colunas);
        benchmark::DoNotOptimize(colunas.data());
    }
    estado.counters["colunas"] = static_cast<double>(colunas.size());
}
BENCHMARK(envoltoriaDaFaixa)->Arg(1500)->Unit(benchmark::kMicrosecond);

void resumoDaFaixa(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    for (auto _ : estado) {
        // Counting and formatting are timed together here; the frame benchmark does both once,
        // before its loop.
        const tela::ContaDoHistorico c = tela::contarHistorico(h);
        benchmark::DoNotOptimize(tela::resumoDoHistorico(c, false, false, 1000, 1.5));
    }
}
BENCHMARK(resumoDaFaixa)->Unit(benchmark::kMicrosecond);

void quadroDaFaixaEDaBarra(benchmark::State& estado) {
    const nucleo::Historico& h = historicoCheio();
    criarImGuiSemJanela(ImVec2(1600.0f, 900.0f));
    tela::trocarTema(false);
    std::vector<tela::ColunaDaEnvoltoria> colunas;
    tela::DadosDaLinhaDoTempo d;
    d.primeira = h.primeiro();
    d.fim = h.fim();
    // Only the address is stored, so colunas must outlive d and be filled before the strip is
    // drawn.
    d.envoltoria = &colunas;
    // Multiplying before dividing keeps the 20 marks evenly spread: i = 10 falls at half the span.
    // The flag alternates 0 and 1.
    for (std::uint64_t i = 0; i < 20; ++i) d.marcas.emplace_back(h.primeiro() + i * (h.fim() - h.primeiro()) / 20, i % 2);
    // The last 10,000 samples, 10 ms at 1 MSa/s.
    d.janela = {static_cast<double>(h.fim() - 10000), static_cast<double>(h.fim())};
    tela::DadosDaBarraDeStatus barra;
    barra.veiculo = "Gol 1.0 2012";
    barra.textoDaLinhaDoTempo = tela::resumoDoHistorico(tela::contarHistorico(h), false, false, 1000, 1.5);
    barra.esquerda.push_back({{{"T2-T1 ", tela::corTextoFraco}, {"1 ms", tela::corTexto}}, nullptr, ""});
    for (auto _ : estado) {
        ImGui::NewFrame();
        // Position and size apply to the next Begin, so they are set before it in each frame.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(1600.0f, 900.0f));
        ImGui::Begin("principal");
        tela::envoltoria(h, 0, false, tela::amostrasPorBalde(h.fim() - h.primeiro(), 1500.0), colunas);
        tela::desenharLinhaDoTempo(d, 1532.0f, 74.0f);
        tela::desenharBarraDeStatus(barra, 28.0f);
        ImGui::End();
        ImGui::Render();
    }
    ImGui::DestroyContext();
}
BENCHMARK(quadroDaFaixaEDaBarra)->Unit(benchmark::kMicrosecond);

}  // namespace
