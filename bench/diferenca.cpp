// A curva do canal diferença num quadro sobre o histórico vivo cheio (2^26 amostras, 50 s a
// 1,34 MS/s, CH1 menos CH2) num gráfico de 1400 pixels, com os dois caches já em dia: sem
// filtro e com o filtro forte (1 kHz) sobre a bruta. O argumento é a janela em ms: o custo
// deve seguir os pixels, não as amostras na janela.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "analise/medidas/tela_onda_diferenca.h"
#include "bench/historico_de_senoides.h"
#include "nucleo/diferenca.h"
#include "nucleo/historico.h"
#include "nucleo/perfil.h"
#include "tela/vista_do_sinal.h"

namespace {

constexpr double kTaxa = kTaxaDoHistoricoCheio;
constexpr float kLargura = 1400.0f;

nucleo::Perfil perfilDaDiferenca() {
    nucleo::Perfil p;
    for (int c = 0; c < 2; ++c) {
        p.canais[static_cast<std::size_t>(c)].ligado = true;
        p.canais[static_cast<std::size_t>(c)].ponta = 1.0;
    }
    p.diferenca.ligado = true;
    p.diferenca.a = 0;
    p.diferenca.b = 1;
    return p;
}

// Histórico cheio e dando a volta: duas senoides com ruído, defasadas.
nucleo::Historico& historicoCheio() {
    static nucleo::Historico h = historicoDeSenoides(2, 0.2);
    return h;
}

void curva(benchmark::State& estado, double filtro) {
    nucleo::Perfil perfil = perfilDaDiferenca();
    perfil.diferenca.filtro_hz = filtro;
    const nucleo::Historico& h = historicoCheio();
    tela::VistaDoSinal vista;
    vista.historico = &h;
    vista.perfil = &perfil;
    vista.vistaPosicionada = true;
    vista.amostraDaVista = h.fim() - 1;
    vista.inicioDaJanela = -static_cast<double>(estado.range(0)) / 1000.0;
    vista.fimDaJanela = 0.0;

    // Os caches em dia fora da medição, como depois de uns quadros.
    std::array<nucleo::CacheFiltro, 2> caches;
    const nucleo::ParDiferenca par(perfil);
    caches[0].prepararDiferenca(h, par, 0.0, 1e9);
    if (filtro > 0.0) caches[1].prepararDiferenca(h, par, filtro, 1e9);
    std::vector<nucleo::PontoFiltro> pontos;
    std::vector<double> xs, ys;
    std::vector<tela::TrechoNaJanela> trechos;
    const tela::BuffersDaDiferenca buffers{&caches, &pontos, &xs, &ys, &trechos};
    std::size_t total = 0;
    for (auto _ : estado) {
        total = 0;
        tela::passadasDaDiferenca(vista, true, buffers, kLargura,
                                  [&](const tela::PassadaDaDiferenca& p) { total += p.xs->size(); });
        benchmark::DoNotOptimize(total);
    }
    estado.counters["pontos"] = static_cast<double>(total);
}

void diferencaSemFiltro(benchmark::State& estado) { curva(estado, 0.0); }
BENCHMARK(diferencaSemFiltro)->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

void diferencaFiltrada(benchmark::State& estado) { curva(estado, 1000.0); }
BENCHMARK(diferencaFiltrada)->Arg(10)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);

}  // namespace
