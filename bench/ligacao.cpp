// Vazão da ligação: o que o processo de aquisição publicou na memória compartilhada
// puxado para o histórico vivo (2^26 amostras por canal), quatro canais ligados, em tiques
// de n amostras por canal: a primeira carga (histórico novo, até encher o anel) e o regime
// (anel dando a volta; precisa ficar acima de 4 GB/s), ao lado do memcpy dos mesmos blocos.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "nucleo/historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/atomico.h"
#include "plataforma/memoria_compartilhada.h"

namespace {

constexpr unsigned kBits = 26;

// Sem iniciar o filho: o próprio medidor faz o papel do processo de aquisição.
struct Cena {
    nucleo::LigacaoAquisicao ligacao{"/nao/existe/aquisicao", true};
    plataforma::MemoriaCompartilhada escritor;
    nucleo::MemoriaAquisicao* m = nullptr;
    std::uint64_t total = 0;

    bool abrir() {
        std::string erro;
        if (!ligacao.aberta() || !escritor.abrir(ligacao.nomeDaMemoria(), nucleo::tamanhoMemoria, erro)) return false;
        m = static_cast<nucleo::MemoriaAquisicao*>(escritor.dados());
        std::mt19937 g(1);
        for (auto& anel : m->aneis)
            for (auto& x : anel) x = static_cast<std::uint8_t>(g());
        novoTrecho();
        return true;
    }
    // Um evento de ajustes na posição atual: o próximo tique abre um trecho.
    void novoTrecho() {
        nucleo::EventoAquisicao e;
        e.posicao = total;
        e.valor = 1e8;
        for (auto& c : e.ajustes.canais) c.ligado = 1;
        std::memcpy(&m->eventos[eventos % nucleo::eventosNoAnel], &e, sizeof e);
        plataforma::gravarAtomico(m->numEventos, ++eventos);
    }
    std::uint32_t eventos = 0;
    // Um tique do programa principal: n amostras novas por canal (o anel dá a volta sozinho).
    void tique(nucleo::Historico& h, std::uint64_t n) {
        total += n;
        plataforma::gravarAtomico(m->totalAmostras, total);
        ligacao.lerAmostras(h);
    }
};

void bytes(benchmark::State& estado, std::uint64_t amostras) {
    estado.SetBytesProcessed(static_cast<std::int64_t>(amostras) * 4);
}

// Histórico novo a cada volta, cheio uma vez; a alocação fica fora da medida e, com o segundo
// argumento 1, também as páginas tocadas antes (como o programa faz com o histórico vivo).
void primeiraCarga(benchmark::State& estado) {
    Cena cena;
    if (!cena.abrir()) return estado.SkipWithError("memória compartilhada indisponível");
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    std::uint64_t feitas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto h = std::make_unique<nucleo::Historico>(kBits);
        if (estado.range(1) != 0) h->tocarPaginas();
        cena.novoTrecho();
        cena.tique(*h, 0);
        estado.ResumeTiming();
        for (std::uint64_t k = 0; k < (std::uint64_t{1} << kBits); k += n) cena.tique(*h, n);
        feitas += std::uint64_t{1} << kBits;
        estado.PauseTiming();
        h.reset();
        estado.ResumeTiming();
    }
    bytes(estado, feitas);
}
BENCHMARK(primeiraCarga)->ArgsProduct({{1 << 16, 1 << 20}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// O custo de tocar as páginas do histórico vivo na abertura do programa (256 MiB).
void tocarPaginas(benchmark::State& estado) {
    for (auto _ : estado) {
        estado.PauseTiming();
        auto h = std::make_unique<nucleo::Historico>(kBits);
        estado.ResumeTiming();
        h->tocarPaginas();
        estado.PauseTiming();
        h.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(tocarPaginas)->Unit(benchmark::kMillisecond)->Iterations(3);

// O anel do histórico já deu a volta: o regime de cada tique.
void regime(benchmark::State& estado) {
    Cena cena;
    if (!cena.abrir()) return estado.SkipWithError("memória compartilhada indisponível");
    nucleo::Historico h(kBits);
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    for (std::uint64_t k = 0; k <= (std::uint64_t{1} << kBits); k += n) cena.tique(h, n);
    for (auto _ : estado) cena.tique(h, n);
    benchmark::DoNotOptimize(h.fim());
    bytes(estado, static_cast<std::uint64_t>(estado.iterations()) * n);
}
BENCHMARK(regime)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// O par: memcpy dos mesmos blocos do anel compartilhado para quatro anéis de 2^26 já tocados.
void memcpyDosBlocos(benchmark::State& estado) {
    Cena cena;
    if (!cena.abrir()) return estado.SkipWithError("memória compartilhada indisponível");
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    std::vector<std::vector<std::uint8_t>> destinos(4, std::vector<std::uint8_t>(std::size_t{1} << kBits, 1));
    std::uint64_t origem = 0;
    std::uint64_t destino = 0;
    for (auto _ : estado) {
        for (std::uint64_t feitas = 0; feitas < n;) {
            const std::uint64_t o = origem % nucleo::amostrasPorAnel;
            const std::uint64_t d = destino % destinos[0].size();
            const std::uint64_t k = std::min({n - feitas, nucleo::amostrasPorAnel - o, destinos[0].size() - d});
            for (int c = 0; c < 4; ++c) std::memcpy(destinos[c].data() + d, &cena.m->aneis[c][o], k);
            origem += k;
            destino += k;
            feitas += k;
        }
        benchmark::DoNotOptimize(destinos[0].data());
    }
    bytes(estado, static_cast<std::uint64_t>(estado.iterations()) * n);
}
BENCHMARK(memcpyDosBlocos)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
