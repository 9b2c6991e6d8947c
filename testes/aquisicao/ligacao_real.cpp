// A ligação do programa principal com o programa "aquisicao" de verdade, em demonstração.
#include "nucleo/ligacao_aquisicao.h"

#include <gtest/gtest.h>

#include <memory>

#include "nucleo/historico.h"
#include "principal_apoio.h"

using namespace principal_teste;
using nucleo::SituacaoAquisicao;

namespace {

void sinal(int pid, const char* qual) {
    plataforma::Processo kill;
    std::string erro;
    ASSERT_TRUE(kill.iniciar("/bin/sh", {"-c", std::string("kill -") + qual + " " + std::to_string(pid)}, erro)) << erro;
    ASSERT_TRUE(kill.esperar(5000));
}

struct Ligada {
    nucleo::LigacaoAquisicao ligacao{programa(), true};
    nucleo::Historico historico{20};
    plataforma::MemoriaCompartilhada olho;  // só para ver pulso e total
    nucleo::MemoriaAquisicao* m = nullptr;

    Ligada() {
        std::string erro;
        EXPECT_TRUE(ligacao.aberta());
        EXPECT_TRUE(olho.abrir(ligacao.nomeDaMemoria(), nucleo::tamanhoMemoria, erro)) << erro;
        m = static_cast<nucleo::MemoriaAquisicao*>(olho.dados());
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        a.baseTempo = 21;
        ligacao.enviarAjustes(a);
    }
    // Tiques de 20 ms, como o programa principal, até a condição valer.
    bool ateQue(const std::function<bool()>& condicao, unsigned ms) {
        return principal_teste::ateQue(
            [&] {
                ligacao.atualizar(historico);
                plataforma::dormirMs(18);
                return condicao();
            },
            ms);
    }
    std::int32_t pulso() const { return plataforma::lerAtomico(m->pulso); }
    std::uint64_t total() const { return plataforma::lerAtomico(m->totalAmostras); }
    bool adquirindo() const { return ligacao.estado().estado == SituacaoAquisicao::adquirindo; }
};

}  // namespace

TEST(LigacaoReal, DemonstracaoSupervisionadaReiniciadaEEncerrada) {
    std::string nome;
    int ultimoFilho = 0;
    {
        Ligada l;
        ASSERT_TRUE(l.ateQue([&] { return l.adquirindo(); }, 5000)) << l.ligacao.estado().mensagem;
        const std::int32_t pulso = l.pulso();
        const std::uint64_t total = l.total();
        ASSERT_TRUE(l.ateQue([&] { return l.pulso() > pulso + 20 && l.historico.fim() > total + 2500; }, 5000));
        EXPECT_EQ(l.ligacao.reiniciosContados(), 0);

        // Morto de repente: outro filho uns 2 s depois, com o reinício contado, e o total segue.
        const int primeiro = l.ligacao.pidDoFilho();
        sinal(primeiro, "9");
        const std::uint64_t morte = plataforma::tiquesMs();
        ASSERT_TRUE(l.ateQue([&] { return l.ligacao.pidDoFilho() > 0 && l.ligacao.pidDoFilho() != primeiro; }, 6000));
        EXPECT_GE(plataforma::tiquesMs() - morte, nucleo::LigacaoAquisicao::esperaReinicioMs - 100);
        EXPECT_EQ(l.ligacao.reiniciosContados(), 1);
        const std::uint64_t antes = l.total();
        ASSERT_TRUE(l.ateQue([&] { return l.adquirindo() && l.total() > antes + 2500; }, 5000));
        EXPECT_GE(l.historico.fim(), antes);

        // Parado (sem pulso): morto uns 8 s depois do último pulso e trocado 2 s depois.
        const int segundo = l.ligacao.pidDoFilho();
        sinal(segundo, "STOP");
        const std::uint64_t parada = plataforma::tiquesMs();
        ASSERT_TRUE(l.ateQue([&] { return !plataforma::processoExiste(segundo); }, 12000));
        const std::uint64_t morto = plataforma::tiquesMs();
        EXPECT_GE(morto - parada, nucleo::LigacaoAquisicao::semPulsoMs - 100);
        ASSERT_TRUE(l.ateQue([&] { return l.ligacao.pidDoFilho() > 0 && l.ligacao.pidDoFilho() != segundo; }, 6000));
        EXPECT_GE(plataforma::tiquesMs() - morto, nucleo::LigacaoAquisicao::esperaReinicioMs - 100);
        EXPECT_EQ(l.ligacao.reiniciosContados(), 2);
        ASSERT_TRUE(l.ateQue([&] { return l.adquirindo(); }, 5000));

        nome = l.ligacao.nomeDaMemoria();
        ultimoFilho = l.ligacao.pidDoFilho();
    }
    // Fim da ligação: nem filho nem bloco de memória ficam para trás.
    EXPECT_FALSE(plataforma::processoExiste(ultimoFilho));
    EXPECT_FALSE(plataforma::memoriaExiste(nome));
}
