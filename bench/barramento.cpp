// Decodificação dos barramentos sobre capturas longas da demonstração a 10 MS/s. O
// contador "Mamostras" é milhões de amostras decodificadas por segundo; a comparação do CAN
// com o sigrok-cli fica em comparar_can_sigrok.sh.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "analise/medidas/barramento_can.h"
#include "analise/medidas/barramento_em_segundo_plano.h"
#include "analise/medidas/barramento_lin.h"
#include "analise/medidas/barramento_linha_k.h"
#include "bench/captura_barramento.h"
#include "nucleo/tipo_analise.h"

namespace {

constexpr double kTaxa = 10e6;

const std::vector<std::uint8_t>& captura(const medicao::RedeDemo& rede, std::int64_t amostras) {
    static std::map<std::pair<const medicao::RedeDemo*, std::int64_t>, std::vector<std::uint8_t>> guardadas;
    auto& c = guardadas[{&rede, amostras}];
    if (c.empty()) c = medicao::capturaDemo(rede, static_cast<std::size_t>(amostras), kTaxa);
    return c;
}

template <typename Decodificar>
void medir(benchmark::State& estado, const medicao::RedeDemo& rede, Decodificar decodificar) {
    const std::vector<std::uint8_t>& codigos = captura(rede, estado.range(0));
    std::size_t mensagens = 0;
    for (auto _ : estado) {
        const nucleo::LeituraBarramento r = decodificar(codigos);
        mensagens = r.mensagens.size();
        benchmark::DoNotOptimize(mensagens);
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
    estado.counters["Mamostras"] = benchmark::Counter(static_cast<double>(estado.range(0)) / 1e6,
                                                 benchmark::Counter::kIsIterationInvariantRate);
    estado.counters["mensagens"] = static_cast<double>(mensagens);
}

void can(benchmark::State& estado) {
    medir(estado, medicao::kCanDemo, [](const auto& c) { return nucleo::decodificarCan(c, kTaxa); });
}
void lin(benchmark::State& estado) {
    medir(estado, medicao::kLinDemo, [](const auto& c) { return nucleo::decodificarLin(c, kTaxa); });
}
void linhaK(benchmark::State& estado) {
    medir(estado, medicao::kKwpDemo, [](const auto& c) { return nucleo::decodificarLinhaK(c, kTaxa, false); });
}
void mutII(benchmark::State& estado) {
    medir(estado, medicao::kMutDemo, [](const auto& c) { return nucleo::decodificarLinhaK(c, kTaxa, true); });
}

// O custo de um quadro da tela com a faixa de um milhão de códigos a decodificar: o
// primeiro copia um pedaço; o segundo copia o resto e lança a tarefa (sem esperá-la).
void quadrosDaCopia(benchmark::State& estado) {
    static const nucleo::Historico historico = [] {
        nucleo::Historico h(21);
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        h.novoTrecho(kTaxa, 0.0, 0, a);
        const std::vector<std::uint8_t>& c = captura(medicao::kCanDemo, 1'000'000);
        h.acrescentar({c.data(), nullptr, nullptr, nullptr}, c.size());
        return h;
    }();
    tela::PlanoDoBarramento plano;
    plano.decodifica = true;
    plano.taxa = kTaxa;
    plano.chave = {nucleo::analiseCan, false, 0, 0, 1'000'000, 0};
    const bool segundo = estado.range(0) == 2;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto d = std::make_unique<tela::DecodificacaoDoBarramento>();
        if (segundo) d->avancar(plano, {}, historico);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(d->avancar(plano, {}, historico));
        estado.PauseTiming();
        d.reset();  // espera a tarefa, fora da medida
        estado.ResumeTiming();
    }
}

// 1 milhão (o trecho da tela), 10 milhões e 100 milhões de amostras.
BENCHMARK(can)->Arg(1'000'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(lin)->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(linhaK)->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(mutII)->Arg(1'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(quadrosDaCopia)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
