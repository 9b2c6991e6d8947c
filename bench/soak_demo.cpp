// Prova longa da demonstração pela ligação de verdade: o programa "aquisicao" desta
// pasta em modo demo, puxado para um histórico vivo a cada 50 ms como o programa
// principal faz. No fim mostra situação, amostras, perdas, quedas e reinícios.
// Uso: soak_demo [segundos=600] [modelo=8] [passo da base de tempo=15]
#include <cstdint>
#include <cstdio>

#include "bench/prova_longa.h"
#include "nucleo/historico.h"
#include "nucleo/ligacao_aquisicao.h"
#include "plataforma/relogio.h"

namespace {

double taxaAtual(const nucleo::Historico& h) { return h.trechos().empty() ? 0.0 : h.trechos().back().taxa; }

void mostrar(const char* rotulo, const nucleo::LigacaoAquisicao& ligacao, const nucleo::Historico& h,
             double segundosAdquirindo) {
    const nucleo::EstadoAquisicao e = ligacao.estado();
    const double esperadas = taxaAtual(h) * segundosAdquirindo;
    std::printf("%s situacao %d \"%s\" amostras %llu esperadas %.0f taxa %.0f perdas %d quedas %d reinicios %d\n",
                rotulo, static_cast<int>(e.estado), e.mensagem.c_str(), static_cast<unsigned long long>(h.fim()),
                esperadas, taxaAtual(h), e.perdas, e.quedas, e.reinicios);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int segundos = 600, modelo = 8, baseTempo = 15;
    if ((argc > 1 && !lerInteiro(argv[1], 1, 86400, segundos)) || (argc > 2 && !lerInteiro(argv[2], 0, 31, modelo)) ||
        (argc > 3 && !lerInteiro(argv[3], 15, 21, baseTempo)) || argc > 4) {
        std::fprintf(stderr, "uso: soak_demo [segundos=600] [modelo 0..31=8] [passo da base de tempo 15..21=15]\n");
        return 2;
    }

    nucleo::LigacaoAquisicao ligacao(nucleo::LigacaoAquisicao::programaPadrao(), true);
    if (!ligacao.aberta()) {
        std::fprintf(stderr, "soak_demo: memória compartilhada indisponível\n");
        return 1;
    }
    nucleo::Historico historico(26);
    ligacao.enviarAjustes(ajustesDaProva(modelo, baseTempo));

    const std::uint64_t inicio = plataforma::tiquesMs();
    const std::uint64_t fim = inicio + static_cast<std::uint64_t>(segundos) * 1000;
    std::uint64_t primeiraAmostra = 0;  // instante em que a primeira amostra chegou
    std::uint64_t proximoRelato = inicio + 60000;
    for (std::uint64_t agora = inicio; agora < fim; agora = plataforma::tiquesMs()) {
        ligacao.atualizar(historico);
        if (primeiraAmostra == 0 && historico.fim() > 0) primeiraAmostra = agora;
        if (agora >= proximoRelato) {
            mostrar("andamento:", ligacao, historico, primeiraAmostra ? (agora - primeiraAmostra) / 1000.0 : 0.0);
            proximoRelato += 60000;
        }
        plataforma::dormirMs(50);
    }
    const std::uint64_t agora = plataforma::tiquesMs();
    mostrar("fim:", ligacao, historico, primeiraAmostra ? (agora - primeiraAmostra) / 1000.0 : 0.0);
    const nucleo::EstadoAquisicao e = ligacao.estado();
    return e.perdas == 0 && e.reinicios == 0 && e.estado == nucleo::SituacaoAquisicao::adquirindo ? 0 : 1;
}
