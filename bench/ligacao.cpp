// Vazão da ligação: o que o processo de aquisição publicou na memória compartilhada
// puxado para o histórico vivo (2^26 amostras por canal), quatro canais ligados.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "nucleo/historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/atomico.h"
#include "plataforma/memoria_compartilhada.h"

namespace {

void puxar(benchmark::State& estado) {
    // Sem iniciar o filho: o próprio medidor faz o papel do processo de aquisição.
    nucleo::LigacaoAquisicao ligacao("/nao/existe/aquisicao", true);
    nucleo::Historico historico(26);
    plataforma::MemoriaCompartilhada escritor;
    std::string erro;
    if (!ligacao.aberta() || !escritor.abrir(ligacao.nomeDaMemoria(), nucleo::tamanhoMemoria, erro)) {
        estado.SkipWithError("memória compartilhada indisponível");
        return;
    }
    auto& m = *static_cast<nucleo::MemoriaAquisicao*>(escritor.dados());
    std::mt19937 g(1);
    for (auto& anel : m.aneis)
        for (auto& x : anel) x = static_cast<std::uint8_t>(g());

    nucleo::EventoAquisicao inicio;
    inicio.valor = 1e8;
    for (auto& c : inicio.ajustes.canais) c.ligado = 1;
    std::memcpy(&m.eventos[0], &inicio, sizeof inicio);
    plataforma::gravarAtomico(m.numEventos, 1u);

    // Um tique do programa principal: n amostras novas por canal (o anel dá a volta sozinho).
    const auto n = static_cast<std::uint64_t>(estado.range(0));
    std::uint64_t total = 0;
    for (auto _ : estado) {
        total += n;
        plataforma::gravarAtomico(m.totalAmostras, total);
        ligacao.lerAmostras(historico);
    }
    benchmark::DoNotOptimize(historico.fim());
    estado.SetBytesProcessed(static_cast<std::int64_t>(estado.iterations()) * static_cast<std::int64_t>(n) * 4);
}

}  // namespace

BENCHMARK(puxar)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);
