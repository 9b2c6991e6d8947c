// As avaliações da bomba de combustível, da carga e da compressão sobre o maior trecho que um
// teste avalia (40.000.000 de códigos por canal), ao lado de uma cópia dos mesmos bytes com
// memcpy; a compressão ao lado da análise do perfil sozinha sobre os mesmos valores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <vector>

#include "guia/avaliar_compressao.h"
#include "guia/avaliar_guia.h"
#include "guia/catalogo_guias.h"

namespace {

constexpr std::size_t codigosDoTrecho = 40'000'000;
const nucleo::Escala escalaEmVolts{0.1, -1.0};
const nucleo::Escala escalaDoCh4{0.01, -1.28};
const nucleo::Escala escalaDaPinca{1.0, -16.0};

// Os sinais, em segundos de um trecho de 40 s; a outras taxas o mesmo desenho se estica.
constexpr double segundosDoDesenho = 40.0;

// Os códigos de f(t) com ruído de ±2 códigos, limitados a 1..254, à taxa dada.
std::vector<std::uint8_t> codigos(double taxa, const nucleo::Escala& escala, double (*f)(double)) {
    const double esticar = segundosDoDesenho * taxa / static_cast<double>(codigosDoTrecho);
    std::vector<std::uint8_t> c(codigosDoTrecho);
    std::uint32_t semente = 1;
    for (std::size_t i = 0; i < c.size(); ++i) {
        semente = semente * 1664525u + 1013904223u;
        const double s = static_cast<double>(i) / taxa * esticar;
        const double codigo = escala.codigo(f(s)) + static_cast<int>(semente >> 30) - 2;
        c[i] = static_cast<std::uint8_t>(std::clamp(std::round(codigo), 1.0, 254.0));
    }
    return c;
}

// Os tempos do desenho levados à taxa dada.
std::vector<double> tempos(double taxa, std::vector<double> t) {
    for (double& s : t) s *= static_cast<double>(codigosDoTrecho) / taxa / segundosDoDesenho;
    return t;
}

// Dez pedidos, a cada 4 s desde 1 s; a bomba liga 0,2 s depois de cada um por 0,8 s.
double bomba(double s) {
    const double depois = std::fmod(s - 1.0, 4.0);
    return s >= 1.0 && depois >= 0.2 && depois < 1.0 ? 12.4 : 0.0;
}

// Repouso até 2 s, marcha lenta até 6 s, acelerado até 38 s, marcha lenta até o fim.
double carga(double s) { return s < 2.0 ? 12.6 : s >= 6.0 && s < 38.0 ? 14.2 : 13.9; }
double ondulacao(double s) { return 0.3 * std::sin(2.0 * std::numbers::pi * 900.0 * s); }

// Partida de 4 cilindros a 250 rpm do segundo 1 ao 39, o 3º da ordem fraco, com a faísca do cilindro 1.
double corrente(double s) {
    if (s < 1.0 || s >= 39.0) return 0.0;
    const double x = (s - 1.0) * 250.0 * 4.0 / 120.0;
    const double fase = x - std::floor(x) - 0.5;
    const double forca = static_cast<long>(std::floor(x)) % 4 == 2 ? 0.7 : 1.0;
    return 100.0 + 50.0 * forca * (0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * fase));
}
double faisca(double s) {
    const double x = (s - 1.0) * 250.0 * 4.0 / 120.0;
    const bool pico = std::fabs(x - std::floor(x) - 0.5) < 0.002 && static_cast<long>(std::floor(x)) % 4 == 0;
    return s >= 1.0 && s < 39.0 && pico ? 10.0 : 0.0;
}

nucleo::EntradaGuia entrada(double taxa, const nucleo::Escala& escala, double (*f)(double)) {
    nucleo::EntradaGuia e;
    e.canais[2] = codigos(taxa, escala, f);
    e.escalas[2] = escala;
    e.taxa = taxa;
    return e;
}

// 1 MSa/s (40 s; blocos de 5.000 na série de 5 ms) e 10 kSa/s (4.000 s; 800.000 pontos na série).
const nucleo::EntradaGuia& trechoDaBomba(double taxa) {
    static std::map<double, nucleo::EntradaGuia> trechos;
    if (!trechos.contains(taxa)) {
        nucleo::EntradaGuia e = entrada(taxa, escalaEmVolts, bomba);
        for (int k = 0; k < 10; ++k) e.tempos.push_back(1.0 + 4.0 * k);
        e.tempos = tempos(taxa, e.tempos);
        trechos[taxa] = std::move(e);
    }
    return trechos[taxa];
}

const nucleo::EntradaGuia& trechoDaCarga(double taxa) {
    static std::map<double, nucleo::EntradaGuia> trechos;
    if (!trechos.contains(taxa)) {
        nucleo::EntradaGuia e = entrada(taxa, escalaEmVolts, carga);
        e.canais[3] = codigos(taxa, escalaDoCh4, ondulacao);
        e.escalas[3] = escalaDoCh4;
        e.tempos = tempos(taxa, {2.0, 6.0, 38.0});
        trechos[taxa] = std::move(e);
    }
    return trechos[taxa];
}

// Só a 1 MSa/s: 38 s de partida.
const nucleo::EntradaGuia& trechoDaPartida() {
    static const nucleo::EntradaGuia e = [] {
        nucleo::EntradaGuia p = entrada(1e6, escalaDaPinca, corrente);
        p.canais[3] = codigos(1e6, escalaEmVolts, faisca);
        p.escalas[3] = escalaEmVolts;
        p.motor.ordem = {1, 3, 4, 2};
        return p;
    }();
    return e;
}

void porCodigo(benchmark::State& estado) {
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations() * codigosDoTrecho));
}

// O limite: copiar os bytes de um canal.
void copiaMemcpy(benchmark::State& estado) {
    const std::vector<std::uint8_t>& origem = trechoDaBomba(1e6).canais[2];
    std::vector<std::uint8_t> destino(codigosDoTrecho);
    for (auto _ : estado) {
        std::memcpy(destino.data(), origem.data(), codigosDoTrecho);
        benchmark::ClobberMemory();
    }
    porCodigo(estado);
}
BENCHMARK(copiaMemcpy)->Unit(benchmark::kMillisecond);

void avaliar(benchmark::State& estado, int tipo, const nucleo::EntradaGuia& e) {
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::avaliarGuia(tipo, e));
    porCodigo(estado);
    estado.SetLabel(nucleo::avaliarGuia(tipo, e).resultado);
}

// Moto e carro (que procura também os blocos pulsados), à taxa dada.
void bombaDeCombustivel(benchmark::State& estado) {
    nucleo::EntradaGuia e = trechoDaBomba(static_cast<double>(estado.range(1)));
    e.carro = estado.range(0) != 0;
    avaliar(estado, nucleo::guiaBombaDeCombustivel, e);
}
BENCHMARK(bombaDeCombustivel)
    ->ArgNames({"carro", "taxa"})
    ->ArgsProduct({{0, 1}, {1'000'000, 10'000}})
    ->Unit(benchmark::kMillisecond);

// Com o CH4 da ondulação em 19.200.000 códigos da aceleração.
void sistemaDeCarga(benchmark::State& estado) {
    avaliar(estado, nucleo::guiaCarga, trechoDaCarga(static_cast<double>(estado.range(0))));
}
BENCHMARK(sistemaDeCarga)->ArgName("taxa")->Arg(1'000'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void compressao(benchmark::State& estado) { avaliar(estado, nucleo::guiaCompressao, trechoDaPartida()); }
BENCHMARK(compressao)->Unit(benchmark::kMillisecond);

// O par da compressão: a análise do perfil sozinha, sobre o mesmo pedido já convertido.
void compressaoSoAAnalise(benchmark::State& estado) {
    const nucleo::EntradaGuia& e = trechoDaPartida();
    const nucleo::PedidoDaCompressao p = nucleo::pedidoDaCompressao(e);
    for (auto _ : estado) benchmark::DoNotOptimize(nucleo::analisarPerfil(p.analise, p.series, e.taxa, p.unidades));
    porCodigo(estado);
    estado.SetLabel(nucleo::analisarPerfil(p.analise, p.series, e.taxa, p.unidades).titulo);
}
BENCHMARK(compressaoSoAAnalise)->Unit(benchmark::kMillisecond);

}  // namespace
