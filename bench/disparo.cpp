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

#include "bench/disparo_anterior.h"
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

// Os pares, no mesmo nível em códigos (0,5 V a 1 V/div, zero 127: código 143): a varredura de
// antes, código a código, e a mesma regra num laço escalar sem saltos.
constexpr int kNivelEmCodigos = 143;

void anterior(benchmark::State& estado, const nucleo::Historico& h) {
    std::vector<std::uint64_t> disparos;
    for (auto _ : estado) {
        disparos.clear();
        referencia::EstadoDaBorda e;
        referencia::varrerBordasAnterior(h.anel(0), h.fim(), 0, kNivelEmCodigos, false, 0, e, disparos);
        benchmark::DoNotOptimize(disparos.data());
    }
    estado.counters["disparos"] = static_cast<double>(disparos.size());
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * h.fim()));
}

void semSaltos(benchmark::State& estado, const nucleo::Historico& h) {
    std::vector<std::uint64_t> disparos(h.fim());
    std::uint64_t n = 0;
    for (auto _ : estado) {
        referencia::EstadoDaBorda e;
        n = referencia::varrerBordasSemSaltos(h.anel(0), h.fim(), 0, kNivelEmCodigos, false, e, disparos.data());
        benchmark::DoNotOptimize(disparos.data());
    }
    estado.counters["disparos"] = static_cast<double>(n);
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * h.fim()));
}

void senoSubidaAnterior(benchmark::State& estado) { anterior(estado, historicoSeno()); }
void ruidoSubidaAnterior(benchmark::State& estado) { anterior(estado, historicoRuido()); }
void ruidoSubidaSemSaltos(benchmark::State& estado) { semSaltos(estado, historicoRuido()); }
BENCHMARK(senoSubidaAnterior)->Unit(benchmark::kMillisecond);
BENCHMARK(ruidoSubidaAnterior)->Unit(benchmark::kMillisecond);
BENCHMARK(ruidoSubidaSemSaltos)->Unit(benchmark::kMillisecond);

// Os disparos a mais do seno com ruído: o seno limpo cruza o nível subindo 67.109 vezes em 2^26
// amostras, e a regra dá 72.487. O ruído de ±2 códigos tem 4 de pico a pico, o mesmo da histerese:
// perto do nível ele ainda desce ao limiar de armar (4 abaixo) depois de um disparo, e dispara de
// novo poucas amostras depois na subida, ou sobe de volta ao nível logo depois de armar na
// descida. Os contadores separam os dois casos; com os 67.109 eles somam os 72.487.
void bordasDoSeno(benchmark::State& estado) {
    const nucleo::Historico& h = historicoSeno();
    std::uint64_t bordas = 0;
    std::uint64_t periodosComMaisDeUm = 0;
    std::uint64_t naDescida = 0;
    for (auto _ : estado) {
        std::vector<std::uint64_t> disparos;
        referencia::EstadoDaBorda e;
        referencia::varrerBordasAnterior(h.anel(0), h.fim(), 0, kNivelEmCodigos, false, 0, e, disparos);
        bordas = 0;
        periodosComMaisDeUm = 0;
        for (std::uint64_t i = 1; i < h.fim(); ++i) {
            const double antes = 127.0 + 95.6 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i - 1) / taxa);
            const double agora = 127.0 + 95.6 * std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(i) / taxa);
            bordas += antes < kNivelEmCodigos && agora >= kNivelEmCodigos;
        }
        naDescida = 0;
        for (std::size_t k = 1; k < disparos.size(); ++k)
            periodosComMaisDeUm += disparos[k] - disparos[k - 1] <= 10;
        for (const std::uint64_t d : disparos)
            naDescida += std::cos(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(d) / taxa) < 0.0;
        benchmark::DoNotOptimize(bordas);
    }
    estado.counters["bordas_do_seno"] = static_cast<double>(bordas);
    estado.counters["disparos_ate_10_amostras_do_anterior"] = static_cast<double>(periodosComMaisDeUm);
    estado.counters["disparos_com_o_seno_descendo"] = static_cast<double>(naDescida);
}
BENCHMARK(bordasDoSeno)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
