// Varredura do disparo por software (nucleo::Disparador) sobre um histórico de 2^26
// amostras: amostras por segundo num núcleo (precisa ficar acima de 500 milhões) e o pico
// de memória da lista de disparos (no ruído, que cruza o tempo todo, fica no limite dela).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "nucleo/disparador.h"
#include "nucleo/historico.h"

// Bytes alocados pelo operator new agora e o maior valor desde o último zerar.
std::atomic<std::size_t> bytesEmUso{0};
std::atomic<std::size_t> picoDeBytes{0};

void* operator new(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p) throw std::bad_alloc();
    const std::size_t agora = bytesEmUso += malloc_usable_size(p);
    std::size_t pico = picoDeBytes.load();
    while (agora > pico && !picoDeBytes.compare_exchange_weak(pico, agora)) {
    }
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    bytesEmUso -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr unsigned bits = 26;
constexpr double taxa = 1e6;

// CH1 a 1 V/div, zero 127; o sinal tem 2^26 amostras e enche o histórico.
nucleo::Historico historicoCom(const std::vector<std::uint8_t>& sinal) {
    nucleo::Historico h(bits);
    nucleo::AjustesAquisicao a;
    a.canais[0] = {1, 8, 127, 0};
    h.novoTrecho(taxa, 0.0, 0, a);
    h.acrescentar({sinal.data(), nullptr, nullptr, nullptr}, sinal.size());
    return h;
}

// Seno de 1 kHz e 3 V com ruído de dois códigos: um cruzamento a cada 1000 amostras.
const nucleo::Historico& historicoSeno() {
    static const nucleo::Historico h = [] {
        std::mt19937 g(1);
        std::vector<std::uint8_t> v(std::size_t{1} << bits);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double s = 127.0 + 95.6 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / taxa);
            v[i] = static_cast<std::uint8_t>(std::lround(s) + static_cast<long>(g() % 5) - 2);
        }
        return historicoCom(v);
    }();
    return h;
}

// Ruído em todos os 256 códigos: arma e cruza o tempo todo (o pior caso da varredura).
const nucleo::Historico& historicoRuido() {
    static const nucleo::Historico h = [] {
        std::mt19937 g(2);
        std::vector<std::uint8_t> v(std::size_t{1} << bits);
        for (auto& x : v) x = static_cast<std::uint8_t>(g());
        return historicoCom(v);
    }();
    return h;
}

// A varredura inteira desde o início, como depois de mudar o disparo.
void varrer(benchmark::State& estado, const nucleo::Historico& h, bool subida) {
    nucleo::Disparo d;
    d.canal = 0;
    d.nivel = 0.5;
    d.subida = subida;
    std::size_t disparos = 0;
    std::size_t pico = 0;
    for (auto _ : estado) {
        const std::size_t antes = bytesEmUso.load();
        picoDeBytes = antes;
        nucleo::Disparador disparador;
        disparos = disparador.atualizar(h, d, 0);
        benchmark::DoNotOptimize(disparos);
        pico = std::max(pico, picoDeBytes.load() - antes);
    }
    estado.counters["disparos"] = static_cast<double>(disparos);
    estado.counters["pico_MB"] = static_cast<double>(pico) / (1 << 20);
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * (h.fim() - h.primeiro())));
}

void senoSubida(benchmark::State& estado) { varrer(estado, historicoSeno(), true); }
void senoDescida(benchmark::State& estado) { varrer(estado, historicoSeno(), false); }
void ruidoSubida(benchmark::State& estado) { varrer(estado, historicoRuido(), true); }
BENCHMARK(senoSubida)->Unit(benchmark::kMillisecond);
BENCHMARK(senoDescida)->Unit(benchmark::kMillisecond);
BENCHMARK(ruidoSubida)->Unit(benchmark::kMillisecond);

}  // namespace
