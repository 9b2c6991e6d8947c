// As avaliações guiadas do sensor de rotação (Hall e indutivo), dos comandos de bico e bobina
// e da bateria sobre o maior trecho que um teste avalia: 40.000.000 de amostras por canal (40 s
// a 1 MSa/s, com ruído de alguns códigos). Ao lado, o detector de pulsos de comando sozinho,
// uma cópia com memcpy e uma soma simples dos mesmos bytes, na mesma execução.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "guia/avaliar_comando.h"
#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"
#include "testes/analise/roda_sintetica.h"

namespace {

constexpr double taxa = 1e6;
constexpr double segundos = 40.0;
constexpr std::size_t amostras = 40'000'000;
constexpr double rpm = 1000.0;

const nucleo::Escala escalaHall{1.0 / 32, -1.25};  // 0 V no código 40, 5 V no 200
const nucleo::Escala escalaDaLinha{0.1, -1.0};     // 0 V no código 10, 12 V no 130
const nucleo::Escala escalaIndutiva{0.05, -6.35};
const nucleo::Escala escalaDaBateria{0.08, -1.6};  // 12,6 V no código 177,5
const nucleo::Escala escalaDoTerra{1.0 / 64, -50.0 / 64};

// Uma linha de comando: pulsos de largura dada a cada período, em torno do repouso.
std::vector<std::uint8_t> linhaDeComando(std::uint8_t repouso, std::uint8_t ativo, double periodo, double largura) {
    std::vector<std::uint8_t> v(amostras, repouso);
    for (double t = 0.01; t + largura < segundos; t += periodo)
        std::fill_n(v.begin() + static_cast<std::ptrdiff_t>(t * taxa), static_cast<std::size_t>(largura * taxa), ativo);
    return teste::comRuido(std::move(v));
}

const std::vector<std::uint8_t>& virabrequim() {
    static const std::vector<std::uint8_t> v =
        teste::comRuido(teste::rodaSintetica(taxa, segundos, [](double) { return rpm; }));
    return v;
}

// CH2 na roda; CH3 o bico, um pulso a cada duas voltas; CH4 a bobina tipo A, um a cada volta.
const nucleo::EntradaGuia& motorComComando() {
    static const nucleo::EntradaGuia e = [] {
        nucleo::EntradaGuia m;
        m.taxa = taxa;
        m.escalas = {escalaHall, escalaHall, escalaDaLinha, escalaDaLinha};
        m.canais[1] = virabrequim();
        m.canais[2] = linhaDeComando(130, 14, 0.12, 0.003);
        m.canais[3] = linhaDeComando(130, 14, 0.06, 0.003);
        return m;
    }();
    return e;
}

// CH2 na roda e CH4 na bobina tipo B (0 V com pulsos de 5 V).
const nucleo::EntradaGuia& motorComBobinaB() {
    static const nucleo::EntradaGuia e = [] {
        nucleo::EntradaGuia m;
        m.taxa = taxa;
        m.escalas = {escalaHall, escalaHall, escalaDaLinha, escalaDaLinha};
        m.canais[1] = virabrequim();
        m.canais[3] = linhaDeComando(10, 60, 0.06, 0.002);
        return m;
    }();
    return e;
}

// O sensor indutivo entre os dois fios, metade da onda em cada um.
const nucleo::EntradaGuia& sensorIndutivo() {
    static const nucleo::EntradaGuia e = [] {
        teste::RodaIndutiva roda;
        roda.taxa = taxa;
        roda.segundos = segundos;
        roda.rpm = rpm;
        roda.voltsPor1000rpm = 2.5;
        std::vector<float> metade = roda.valores();
        for (float& x : metade) x *= 0.5f;
        nucleo::EntradaGuia m;
        m.taxa = taxa;
        m.escalas[1] = m.escalas[2] = escalaIndutiva;
        m.canais[1] = teste::comRuido(teste::codigosDe(metade, escalaIndutiva));
        for (float& x : metade) x = -x;
        m.canais[2] = teste::comRuido(teste::codigosDe(metade, escalaIndutiva));
        return m;
    }();
    return e;
}

// 2 s em 12,6 V, 5 s de partida em 10 V com a ondulação das compressões, e o motor pegando em
// 14 V; o terra do motor sobe 0,2 V na partida.
const nucleo::EntradaGuia& bateriaNaPartida() {
    static const nucleo::EntradaGuia e = [] {
        nucleo::EntradaGuia m;
        m.taxa = taxa;
        m.escalas[2] = escalaDaBateria;
        m.escalas[3] = escalaDoTerra;
        std::vector<std::uint8_t> bateria(amostras), terra(amostras);
        for (std::size_t k = 0; k < amostras; ++k) {
            const double t = static_cast<double>(k) / taxa;
            const bool naPartida = t >= 2.0 && t < 7.0;
            const double volts = naPartida ? 10.0 + 0.4 * std::sin(2.0 * M_PI * 8.0 * t) : t < 2.0 ? 12.6 : 14.0;
            bateria[k] = static_cast<std::uint8_t>(std::lround(escalaDaBateria.codigo(volts)));
            terra[k] = static_cast<std::uint8_t>(std::lround(escalaDoTerra.codigo(naPartida ? 0.2 : 0.0)));
        }
        m.canais[2] = teste::comRuido(std::move(bateria));
        m.canais[3] = teste::comRuido(std::move(terra));
        return m;
    }();
    return e;
}

void porAmostra(benchmark::State& estado) {
    estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * amostras));
}

// Uma avaliação inteira; confere o título, para medir o caminho certo.
void avaliar(benchmark::State& estado, int tipo, const nucleo::EntradaGuia& (*entrada)(), const char* titulo) {
    const nucleo::EntradaGuia& e = entrada();
    for (auto _ : estado) {
        const nucleo::ResultadoGuia r = nucleo::avaliarGuia(tipo, e);
        if (r.resultado != titulo) {
            estado.SkipWithError(("veio \"" + r.resultado + "\"").c_str());
            break;
        }
        benchmark::DoNotOptimize(r);
    }
    porAmostra(estado);
}
BENCHMARK_CAPTURE(avaliar, sensorHall, nucleo::guiaSensorHall, motorComComando, "Sinal normal neste teste")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, sensorIndutivo, nucleo::guiaSensorIndutivo, sensorIndutivo, "Sinal normal neste teste")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, comandoDoBico, nucleo::guiaComandoBico, motorComComando, "A central comanda o bico")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, bobinaTipoA, nucleo::guiaBobinaTipoA, motorComComando, "A central comanda a bobina")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, bobinaTipoB, nucleo::guiaBobinaTipoB, motorComBobinaB, "A central comanda a bobina")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, bicoEBobina, nucleo::guiaBicoEBobina, motorComComando,
                  "A central comanda o bico e a bobina")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(avaliar, bateria, nucleo::guiaBateria, bateriaNaPartida, "A bateria aguentou esta partida")
    ->Unit(benchmark::kMillisecond);

// O detector sozinho sobre a linha do bico.
void detectarPulsosDeComando(benchmark::State& estado) {
    const std::vector<std::uint8_t>& bico = motorComComando().canais[2];
    for (auto _ : estado) {
        const nucleo::PulsosDeComando p = nucleo::detectarPulsosDeComando(bico, taxa, escalaDaLinha, true);
        if (p.situacao != nucleo::comandoComPulsos) {
            estado.SkipWithError("sem os pulsos do bico");
            break;
        }
        benchmark::DoNotOptimize(p);
    }
    porAmostra(estado);
}
BENCHMARK(detectarPulsosDeComando)->Unit(benchmark::kMillisecond);

// Os limites: copiar os mesmos bytes, e uma passada que lê cada byte uma vez.
void copiaMemcpy(benchmark::State& estado) {
    const std::vector<std::uint8_t>& bico = motorComComando().canais[2];
    std::vector<std::uint8_t> destino(amostras);
    for (auto _ : estado) {
        std::memcpy(destino.data(), bico.data(), amostras);
        benchmark::ClobberMemory();
    }
    porAmostra(estado);
}
BENCHMARK(copiaMemcpy)->Unit(benchmark::kMillisecond);

void somaSimples(benchmark::State& estado) {
    const std::vector<std::uint8_t>& bico = motorComComando().canais[2];
    for (auto _ : estado) {
        std::uint64_t soma = 0;
        for (const std::uint8_t c : bico) soma += c;
        benchmark::DoNotOptimize(soma);
    }
    porAmostra(estado);
}
BENCHMARK(somaSimples)->Unit(benchmark::kMillisecond);

}  // namespace
