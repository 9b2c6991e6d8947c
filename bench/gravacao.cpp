// A gravação longa: alimentar o gravador a partir do histórico ao vivo (bytes por canal por
// segundo; precisa ficar acima de 1 GB/s), o escritor com uma parte de 30 s a 500 kAm/s em
// quatro canais, resumos incluídos (60 MB; acima de 200 MB/s), numa pasta em memória e na
// temporária do disco, a cópia do índice de 1200 partes que a carga leva para a tarefa e a
// faixa da barra refeita para essas partes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>

#include "bench/pasta_em_memoria.h"
#include "nucleo/historico.h"
#include "plataforma/processo.h"
#include "tela/gravacao/barra_da_gravacao.h"
#include "tela/gravacao/gravador.h"
#include "tela/gravacao/indice_gravacao.h"

namespace {

constexpr double kTaxa = 500'000.0;
constexpr double kSegundosPorParte = 30.0;
constexpr std::uint64_t kAmostrasDaParte = 15'000'000;

nucleo::AjustesAquisicao quatroCanais() {
    nucleo::AjustesAquisicao a;
    for (auto& c : a.canais) c.ligado = 1;
    return a;
}

// Códigos aleatórios para os quatro canais, reaproveitados a cada acréscimo.
const std::vector<std::uint8_t>& ruido() {
    static const std::vector<std::uint8_t> r = [] {
        std::vector<std::uint8_t> v(std::size_t{1} << 22);
        std::mt19937 g(7);
        for (auto& x : v) x = static_cast<std::uint8_t>(g());
        return v;
    }();
    return r;
}

void acrescentar(nucleo::Historico& h, std::uint64_t n) {
    const std::uint8_t* p = ruido().data();
    for (std::uint64_t feitas = 0; feitas < n;) {
        const std::uint64_t k = std::min<std::uint64_t>(n - feitas, ruido().size() / 4);
        h.acrescentar({p, p + k, p + 2 * k, p + 3 * k}, k);
        feitas += k;
    }
}

tela::ConsultaDeEspaco espacoSobrando() {
    return [](const std::filesystem::path&) { return std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max()); };
}

// Cada volta acrescenta n amostras por canal e alimenta; só a alimentação é medida. O disco
// "cheio" faz o escritor descartar as partes: aqui só conta a thread da interface.
void alimentar(benchmark::State& estado) {
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    const std::filesystem::path pasta = pastaEmMemoria();
    nucleo::Historico h(26);
    h.novoTrecho(kTaxa, 1.7e9, 0, quatroCanais());
    tela::ConfigGravacao config;
    config.segundosPorParte = kSegundosPorParte;
    tela::Gravador g(pasta / "g", config, [](const std::filesystem::path&) { return std::optional<std::uint64_t>(0); });
    nucleo::Perfil perfil;
    g.alimentar(h, perfil);
    for (auto _ : estado) {
        estado.PauseTiming();
        acrescentar(h, n);
        estado.ResumeTiming();
        g.alimentar(h, perfil);
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(n));  // por canal
    g.parar();
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(alimentar)->Arg(25'000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// O par: memcpy das mesmas amostras novas de cada canal do anel para quatro partes já tocadas.
void alimentarPar(benchmark::State& estado) {
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    nucleo::Historico h(26);
    h.novoTrecho(kTaxa, 1.7e9, 0, quatroCanais());
    std::vector<std::vector<std::uint8_t>> partes(4, std::vector<std::uint8_t>(kAmostrasDaParte, 1));
    std::uint64_t naParte = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        const std::uint64_t de = h.fim();
        acrescentar(h, n);
        estado.ResumeTiming();
        for (std::uint64_t feitas = 0; feitas < n;) {
            const std::uint64_t pos = (de + feitas) & h.mascara();
            if (naParte == kAmostrasDaParte) naParte = 0;
            const std::uint64_t k = std::min({n - feitas, h.capacidade() - pos, kAmostrasDaParte - naParte});
            for (int c = 0; c < 4; ++c) std::memcpy(partes[c].data() + naParte, h.anel(c) + pos, k);
            naParte += k;
            feitas += k;
        }
        benchmark::DoNotOptimize(partes[0].data());
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(n));  // por canal
}
BENCHMARK(alimentarPar)->Arg(25'000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Uma parte inteira tomada (fora da medida), depois parar e esperar o escritor: resumos e arquivo.
void escreverParte(benchmark::State& estado, const std::filesystem::path& pasta) {
    nucleo::Historico h(25);
    h.novoTrecho(kTaxa, 1.7e9, 0, quatroCanais());
    nucleo::Perfil perfil;
    int volta = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        tela::ConfigGravacao config;
        config.segundosPorParte = kSegundosPorParte * 2;  // a parte só fecha no parar
        tela::Gravador g(pasta / std::to_string(volta++), config, espacoSobrando());
        g.alimentar(h, perfil);
        acrescentar(h, kAmostrasDaParte);
        g.alimentar(h, perfil);
        estado.ResumeTiming();
        g.parar();
        while (!g.estado().terminou) std::this_thread::yield();
        estado.PauseTiming();
        if (g.estado().partes != 1) estado.SkipWithError("a parte não foi gravada");
        std::error_code ec;
        std::filesystem::remove_all(g.pasta(), ec);
        estado.ResumeTiming();
    }
    estado.SetBytesProcessed(estado.iterations() * static_cast<std::int64_t>(4 * kAmostrasDaParte));
}

void escreverParteNaMemoria(benchmark::State& estado) {
    const std::filesystem::path pasta = pastaEmMemoria();
    escreverParte(estado, pasta);
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(escreverParteNaMemoria)->Unit(benchmark::kMillisecond)->UseRealTime();

void escreverParteNoDisco(benchmark::State& estado) {
    const std::filesystem::path pasta =
        std::filesystem::temp_directory_path() / ("ondaris_bench_disco_" + std::to_string(plataforma::idDoProcesso()));
    escreverParte(estado, pasta);
    std::error_code ec;
    std::filesystem::remove_all(pasta, ec);
}
BENCHMARK(escreverParteNoDisco)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1200 partes (10 horas de partes de 30 s) com perfil e resumos, como o índice as guarda.
tela::IndiceGravacao indiceDeDezHoras() {
    tela::IndiceGravacao indice;
    indice.pasta = "/gravacoes/SIMULACAO_2024-01-01_10-00-00_Uso_geral";
    for (int k = 0; k < 1200; ++k) {
        tela::ParteGravacao p;
        p.caminho = indice.pasta / ("parte_" + std::to_string(k + 1) + ".vtl");
        p.cabecalho.perfil.nome = "Uso geral";
        p.cabecalho.taxa = kTaxa;
        p.cabecalho.amostras = kAmostrasDaParte;
        p.cabecalho.parte.numero = k + 1;
        p.cabecalho.parte.t0 = 30.0 * k;
        p.cabecalho.parte.continua = k > 0;
        for (auto& r : p.cabecalho.parte.resumo) r.assign(60, static_cast<std::uint16_t>(0x8040 + k % 16));
        indice.partes.push_back(std::move(p));
    }
    return indice;
}

void copiarIndice(benchmark::State& estado) {
    const tela::IndiceGravacao indice = indiceDeDezHoras();
    for (auto _ : estado) {
        tela::IndiceGravacao copia = indice;
        benchmark::DoNotOptimize(copia.partes.data());
    }
}
BENCHMARK(copiarIndice)->Unit(benchmark::kMicrosecond);

void refazerFaixa(benchmark::State& estado) {
    const tela::IndiceGravacao indice = indiceDeDezHoras();
    tela::FaixaDaGravacao faixa;
    int largura = 1500;
    for (auto _ : estado) {
        tela::atualizarFaixa(faixa, indice, largura, 0, false);
        largura ^= 1;  // outra largura: refaz a cada volta
        benchmark::DoNotOptimize(faixa.resumo.data());
    }
}
BENCHMARK(refazerFaixa)->Unit(benchmark::kMicrosecond);

}  // namespace
