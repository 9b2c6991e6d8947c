// Síntese dos sinais da demonstração: quantas vezes o tempo real o gerador anda
// nas taxas da fonte de demonstração. O contador "x_tempo_real" é segundos simulados
// por segundo de relógio (precisa ficar acima de 20).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "aquisicao/base_tempo.h"
#include "aquisicao/demo_veiculo.h"
#include "aquisicao/fonte_demo.h"
#include "nucleo/opcoes_demo.h"

namespace {

// Taxas da rolagem que a demonstração usa: 250 amostras por divisão de 200 us/div
// (passo 15, 1,25 MS/s, o mais rápido dos perfis) a 20 ms/div (passo 21, 12,5 kS/s).
constexpr int passoMaisRapido = 15;
constexpr int passoMaisLento = 21;

double taxaDoPasso(std::int64_t passo) {
    return aquisicao::amostrasPorDivisaoRolagem / aquisicao::segundosPorDivisao(static_cast<int>(passo));
}

void contarTempoReal(benchmark::State& estado, double amostras, double segundosSimulados) {
    estado.SetItemsProcessed(static_cast<std::int64_t>(amostras));
    estado.counters["x_tempo_real"] = benchmark::Counter(segundosSimulados, benchmark::Counter::kIsRate);
}

// Só o gerador, em lotes de 4096 passos de 1 / taxa, como a fonte o usa.
void sintetizar(benchmark::State& estado, aquisicao::GeradorDemo g, double taxa) {
    const double dt = 1.0 / taxa;
    std::vector<std::array<double, 4>> lote(4096);
    for (auto _ : estado) {
        g.avancar(dt, lote);
        benchmark::DoNotOptimize(lote.data());
    }
    const auto amostras = static_cast<double>(estado.iterations()) * static_cast<double>(lote.size());
    contarTempoReal(estado, amostras, amostras * dt);
}

nucleo::OpcoesDemo opcoesDoCenario(std::int64_t cenario) {
    nucleo::OpcoesDemo o;
    o.cenario = static_cast<std::int32_t>(cenario);
    o.variante = cenario == 1;
    o.defeito = cenario == 0 ? 12 : 0;  // com ruído no sensor: o caso que mais sorteia
    o.pontaA = 1;
    o.pontaB = 1;
    return o;
}

nucleo::OpcoesDemo opcoesDoModelo(std::int64_t modelo, std::int64_t variante) {
    nucleo::OpcoesDemo o;
    o.modelo = static_cast<std::int32_t>(modelo);
    o.variante = variante != 0;
    o.saidaA = 1;
    o.saidaB = 2;
    o.saidaC = 3;
    o.pontaA = 1;
    o.pontaB = 1;
    return o;
}

aquisicao::GeradorDemo geradorCom(const nucleo::OpcoesDemo& o) {
    aquisicao::GeradorDemo g;
    g.definirOpcoes(o);
    return g;
}

// A fonte inteira (gerador e conversão em códigos) com um relógio falso: cada iteração
// avança o relógio o bastante para uma leitura cheia no modo rolagem, ou 1 ms no modo
// bloco (o laço de aquisição lê a cada milissegundo); tempo real é o desse relógio.
void fonte(benchmark::State& estado, const nucleo::OpcoesDemo& o, int passo, bool bloco) {
    double agora = 0.0;
    aquisicao::Demo demo([&agora] { return agora; });
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    a.canais[1].vdiv = 9;
    a.baseTempo = passo;
    a.opcoesDemo = nucleo::empacotarOpcoesDemo(o);
    a.modoRapido = bloco ? 1 : 0;
    a.nivelDisparo = 131;  // descida dos dentes da roda fônica no CH2
    a.bordaDescida = 1;
    double taxa = 0.0;
    std::string erro;
    if (!demo.aplicar(a, taxa, erro)) {
        estado.SkipWithError(erro.c_str());
        return;
    }
    const double passoDoRelogio = bloco ? 1e-3 : aquisicao::Demo::maximoPorLeitura / taxa;
    aquisicao::Canais canais;
    double amostras = 0.0;
    for (auto _ : estado) {
        agora += passoDoRelogio;
        amostras += demo.ler(canais).amostras;
        benchmark::DoNotOptimize(canais[0].data());
    }
    contarTempoReal(estado, amostras, agora);
}

// Cenários 0..5 sem modelo, só o gerador, nas taxas de 1,25 MS/s, 500 kS/s e 12,5 kS/s.
void cenario(benchmark::State& estado) {
    sintetizar(estado, geradorCom(opcoesDoCenario(estado.range(0))), taxaDoPasso(estado.range(1)));
}
BENCHMARK(cenario)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {15, 16, 21}});

// Cada modelo de sinal sobre o cenário 0, só o gerador.
void modelo(benchmark::State& estado) {
    sintetizar(estado, geradorCom(opcoesDoModelo(estado.range(0), estado.range(1))), taxaDoPasso(estado.range(2)));
}
BENCHMARK(modelo)->ArgsProduct({benchmark::CreateDenseRange(1, 31, 1), {0, 1}, {15, 16}});

// A fonte em rolagem com a conversão em códigos: cenários em todas as taxas da demonstração.
void fonteCenario(benchmark::State& estado) {
    fonte(estado, opcoesDoCenario(estado.range(0)), static_cast<int>(estado.range(1)), false);
}
BENCHMARK(fonteCenario)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, benchmark::CreateDenseRange(passoMaisRapido, passoMaisLento, 1)});

// A fonte em rolagem com cada modelo, na taxa mais alta.
void fonteModelo(benchmark::State& estado) {
    fonte(estado, opcoesDoModelo(estado.range(0), estado.range(1)), passoMaisRapido, false);
}
BENCHMARK(fonteModelo)->ArgsProduct({benchmark::CreateDenseRange(1, 31, 1), {0, 1}});

// Blocos disparados a 500 kS/s (500 us/div) e 62,5 MS/s (5 us/div): busca e bloco.
void fonteBloco(benchmark::State& estado) {
    fonte(estado, opcoesDoCenario(estado.range(0)), static_cast<int>(estado.range(1)), true);
}
BENCHMARK(fonteBloco)->ArgsProduct({{0, 5}, {10, 16}});

}  // namespace
