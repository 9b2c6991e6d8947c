// Tendências alcançando um trecho cheio de 2^26 amostras com quatro medidas (rotação,
// pulso baixo, intervalo e tensão mínima), 7 ms por quadro de 60 Hz, como na tela.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "analise/medidas/tendencia.h"
#include "testes/analise/roda_sintetica.h"

namespace {

// Measures how long the trends take to work through a history that is already full, and how much
// of that time falls on the interface thread. historicoCheio builds three noisy channels, and
// alcancarTrecho calls atualizarNoPrazo once per simulated frame until it reports nothing left,
// sleeping out the rest of each frame. Time inside the calls and total time are kept apart, since
// the sleeps count only in the latter.
constexpr unsigned bits = 26;
constexpr std::uint64_t amostras = std::uint64_t{1} << bits;
constexpr double orcamentoMs = 7.0;
constexpr auto quadro = std::chrono::microseconds(16667);
const nucleo::Escala escala{0.05, -6.35};

// Ruído de alguns códigos, como o de um sinal de verdade.
void comRuido(std::vector<std::uint8_t>& v, std::uint32_t semente) {
    for (std::uint8_t& c : v) {
        // The top three bits give 0 to 7, so the noise is -4 to 3. The clamp matters at the ends:
        // code 2 with noise -4 becomes 0, where a plain cast of -2 would wrap to 254. Fixed seeds
        // make each run see the same signal.
        semente = semente * 1664525u + 1013904223u;
        c = static_cast<std::uint8_t>(std::clamp(c + static_cast<int>(semente >> 29) - 4, 0, 255));
    }
}

// CH1 roda fônica 60-2 entre 800 e 3000 rpm, CH2 pulsos de 1 kHz, CH3 tensão de bateria ondulando.
nucleo::Historico historicoCheio(double taxa) {
    // 2^26 samples last about 134 s at 500,000 per second and 6.7 s at 10 million.
    const double segundos = static_cast<double>(amostras) / taxa;
    // The speed starts at 800 rpm, reaches 3000 halfway and returns to 800 at the end. The extra
    // second leaves a surplus for resize to cut, instead of zeros to fill in.
    std::vector<std::uint8_t> roda = teste::rodaSintetica(
        taxa, segundos + 1.0, [segundos](double t) { return 800.0 + 2200.0 * (0.5 - 0.5 * std::cos(6.28 * t / segundos)); });
    roda.resize(amostras);
    std::vector<std::uint8_t> pulsos(amostras);
    std::vector<std::uint8_t> bateria(amostras);
    for (std::uint64_t i = 0; i < amostras; ++i) {
        const double t = static_cast<double>(i) / taxa;
        // High for 0.3 ms of each 1 ms: at 500,000 samples per second, about 150 samples in 500.
        pulsos[i] = std::fmod(t, 1e-3) < 3e-4 ? 200 : 40;
        bateria[i] = static_cast<std::uint8_t>(180.0 + 20.0 * std::sin(6.28 * 7.0 * t));
    }
    comRuido(roda, 1);
    comRuido(pulsos, 2);
    comRuido(bateria, 3);

    nucleo::AjustesAquisicao ajustes;
    for (int c = 0; c < 3; ++c) ajustes.canais[static_cast<std::size_t>(c)].ligado = 1;
    nucleo::Historico h(bits);
    h.novoTrecho(taxa, 0.0, 0, ajustes);
    h.acrescentar({roda.data(), pulsos.data(), bateria.data(), nullptr}, amostras);
    return h;
}

void alcancarTrecho(benchmark::State& estado) {
    const double taxa = static_cast<double>(estado.range(0));
    const nucleo::Historico h = historicoCheio(taxa);
    const nucleo::TrechoHist& trecho = h.trechos().back();
    using Relogio = std::chrono::steady_clock;
    for (auto _ : estado) {
        std::vector<nucleo::Tendencia> tendencias;
        tendencias.emplace_back(0, nucleo::tendenciaRotacao);
        tendencias.emplace_back(0, nucleo::tendenciaPulsoBaixo);
        tendencias.emplace_back(1, nucleo::tendenciaIntervalo);
        tendencias.emplace_back(2, nucleo::tendenciaTensaoMinima);
        std::vector<nucleo::TendenciaNoTrecho> lista;
        // lista holds pointers to the elements of tendencias, so it is filled only after the last
        // emplace_back; growing the vector later could move them.
        for (nucleo::Tendencia& t : tendencias) lista.push_back({&t, escala});

        std::int64_t quadros = 0;
        double msNaInterface = 0.0;
        double maiorQuadroMs = 0.0;
        std::int64_t quadrosSoComAnalise = 0;
        const auto inicio = Relogio::now();
        bool resta = true;
        while (resta) {
            const auto comeco = Relogio::now();
            resta = nucleo::atualizarNoPrazo(lista, h, trecho, orcamentoMs);
            const double ms = std::chrono::duration<double, std::milli>(Relogio::now() - comeco).count();
            msNaInterface += ms;
            maiorQuadroMs = std::max(maiorQuadroMs, ms);
            ++quadros;
            // Frames in which the call returned almost at once, with next to no work done on this
            // thread.
            if (ms < 0.1) ++quadrosSoComAnalise;
            // Counted from the frame's start, so the work is included in the 16.667 ms; a call
            // that overran it is followed by no sleep.
            std::this_thread::sleep_until(comeco + quadro);
        }
        const double total = std::chrono::duration<double>(Relogio::now() - inicio).count();
        if (tendencias[0].pontos.empty() || tendencias[1].pontos.empty() || tendencias[3].pontos.empty()) {
            estado.SkipWithError("tendência sem pontos");
            break;
        }
        estado.counters["quadros"] = static_cast<double>(quadros);
        estado.counters["quadros_so_analise"] = static_cast<double>(quadrosSoComAnalise);
        estado.counters["ms_interface"] = msNaInterface;
        estado.counters["maior_quadro_ms"] = maiorQuadroMs;
        // Each of the four trends covers all the samples, hence the factor 4: 1000 ms in the calls
        // would give about 268,000 samples per ms.
        estado.counters["amostras_por_ms"] = 4.0 * static_cast<double>(amostras) / msNaInterface;
        estado.counters["segundos"] = total;
        estado.counters["voltas"] = static_cast<double>(tendencias[0].pontos.size());
    }
}
// One iteration already goes through the whole stretch. Real time is needed because the sleeps
// between frames use almost no CPU time.
BENCHMARK(alcancarTrecho)->Arg(500000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
