// O que a tela da roda decide sem a App: o canal do virabrequim, o trecho analisado,
// a volta mostrada, a curva de rotação e a tarefa com a cópia em pedaços.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analise/roda/regras_da_roda.h"
#include "analise/roda/tarefa_roda.h"
#include "nucleo/perfil.h"
#include "testes/analise/roda_sintetica.h"

namespace {

using nucleo::Historico;
using nucleo::ResultadoRoda;

struct CanalDoPerfil {
    bool ligado;
    const char* nome;
};

nucleo::Perfil perfilCom(std::array<CanalDoPerfil, 4> canais, int disparo) {
    nucleo::Perfil p;
    for (std::size_t c = 0; c < canais.size(); ++c) {
        p.canais[c].ligado = canais[c].ligado;
        p.canais[c].nome = canais[c].nome;
    }
    p.disparo_canal = disparo;
    return p;
}

TEST(CanalDoVirabrequim, EscolhidoNomeDisparoPrimeiroLigadoDisparo) {
    struct Caso {
        std::array<CanalDoPerfil, 4> canais;
        int disparo;
        int escolhido;
        int esperado;
    };
    const Caso casos[] = {
        {{{{true, "Fase"}, {true, "Virabrequim CKP"}, {false, ""}, {false, ""}}}, 0, -1, 1},
        {{{{true, "Fase"}, {false, ""}, {true, "sensor virabrequim"}, {false, ""}}}, 0, -1, 2},
        // O nome vale só com o canal ligado; "VIRABREQUIM" em maiúsculas não entra.
        {{{{true, "Fase"}, {false, "Virabrequim"}, {true, "VIRABREQUIM"}, {false, ""}}}, 2, -1, 2},
        {{{{true, "Fase"}, {true, "Virabrequim"}, {true, "Bico"}, {false, ""}}}, 0, 2, 2},
        // Escolhido e agora desligado: volta à regra do nome.
        {{{{true, "Fase"}, {true, "Virabrequim"}, {false, "Bico"}, {false, ""}}}, 0, 2, 1},
        {{{{true, "Fase"}, {true, "Rotação"}, {false, ""}, {false, ""}}}, 1, -1, 1},
        {{{{false, ""}, {false, ""}, {true, "Bico"}, {true, "Bobina"}}}, 0, -1, 2},
        {{{{false, ""}, {false, ""}, {false, ""}, {false, ""}}}, 3, 1, 3},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(nucleo::canalDoVirabrequim(perfilCom(c.canais, c.disparo), c.escolhido), c.esperado)
            << "disparo " << c.disparo << " escolhido " << c.escolhido;
    }
}

// Um histórico de 2^16 amostras com um trecho de 1000 amostras por segundo, CH1 ligado.
struct HistoricoDaRoda {
    Historico h{16};
    explicit HistoricoDaRoda(std::uint64_t amostras, double taxa = 1000.0) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = 1;
        h.novoTrecho(taxa, 100.0, 0, a);
        const std::vector<std::uint8_t> v(static_cast<std::size_t>(amostras), 40);
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, amostras);
    }
    const nucleo::TrechoHist& g() const { return h.trechos().back(); }
};

TEST(TrechoDaRoda, UltimosSegundosOuCentradoNaVistaNuncaAntesDosDados) {
    HistoricoDaRoda t(30000);  // 30 s
    struct Caso {
        double periodo;
        bool parada;
        std::uint64_t vista;
        std::uint64_t inicio, fim;
    };
    const Caso casos[] = {
        {4.0, false, 500, 26000, 30000},   // seguindo: os últimos 4 s, onde estiver a vista
        {4.0, true, 500, 0, 4000},         // 0,5 s depois do começo: não começa antes dos dados
        {4.0, true, 15000, 13000, 17000},  // centrado na vista
        {4.0, true, 29500, 26000, 30000},  // perto do fim: os últimos
        {60.0, true, 15000, 0, 30000},     // maior que o trecho: tudo
        {0.0, false, 0, 30000, 30000},
    };
    for (const Caso& c : casos) {
        const nucleo::IntervaloDeAmostras r = nucleo::trechoDaRoda(t.h, t.g(), c.periodo, c.parada, c.vista);
        EXPECT_EQ(r.inicio, c.inicio) << c.periodo << " " << c.vista;
        EXPECT_EQ(r.fim, c.fim) << c.periodo << " " << c.vista;
    }
    // Amostras velhas já sobrescritas no anel: o trecho começa na mais velha guardada.
    HistoricoDaRoda cheio(70000);
    const nucleo::IntervaloDeAmostras r = nucleo::trechoDaRoda(cheio.h, cheio.g(), 30.0, true, 5000);
    EXPECT_EQ(r.inicio, cheio.h.primeiro());
    EXPECT_EQ(r.fim, cheio.h.primeiro() + 30000);
}

// Resultado com voltas cujos dentes de falha estão em 1, 2, 3 ... s de uma análise que
// começou na amostra 10.000, a 1000 amostras por segundo.
ResultadoRoda resultadoComVoltas(int voltas, std::int32_t estado = nucleo::rodaConfirmada) {
    ResultadoRoda r;
    r.primeiraAmostra = 10000;
    r.taxa = 1000.0;
    r.analise.estado = estado;
    for (int i = 0; i < voltas; ++i) {
        nucleo::DenteRoda d;
        d.tempo = 1.0 + i;
        d.falha = true;
        r.analise.dentes.push_back(d);
        r.analise.voltas.push_back({static_cast<std::uint64_t>(i), 1, 1.0, 60.0, 0, 0, 0, true});
    }
    return r;
}

TEST(VoltaMostrada, BaseNaVistaParadaOuAMaisNova) {
    const ResultadoRoda r = resultadoComVoltas(4);
    struct Caso {
        bool parada;
        std::uint64_t vista;
        std::int32_t desvio;
        int base, mostrada;
    };
    const Caso casos[] = {
        {false, 0, 0, 3, 3},       // seguindo: a mais nova
        {true, 12500, 0, 1, 1},    // 2,5 s: depois da falha da segunda volta
        {true, 12000, 0, 1, 1},    // exatamente na falha
        {true, 11999, 0, 0, 0},
        {true, 10200, 0, 0, 0},    // antes da segunda volta
        {true, 500, 0, 0, 0},      // antes do trecho analisado: a primeira, nunca a mais nova
        {true, 90000, 0, 3, 3},
        {true, 12500, 1, 1, 2},
        {true, 12500, -5, 1, 0},   // desvios presos às voltas que há
        {false, 0, 7, 3, 3},
    };
    for (const Caso& c : casos) {
        const nucleo::VoltaMostrada v = nucleo::voltaMostrada(r, c.parada, c.vista, c.desvio);
        EXPECT_EQ(v.total, 4);
        EXPECT_EQ(v.base, c.base) << c.vista << " " << c.desvio;
        EXPECT_EQ(v.mostrada, c.mostrada) << c.vista << " " << c.desvio;
    }
    // Voltas que discordam não se leem: nenhuma volta.
    const nucleo::VoltaMostrada discordantes =
        nucleo::voltaMostrada(resultadoComVoltas(3, nucleo::rodaVoltasDiscordantes), true, 12500, 1);
    EXPECT_EQ(discordantes.total, 0);
    EXPECT_EQ(discordantes.mostrada, 0);
}

TEST(CurvaDaRotacao, QuebraNasParadasSemFalhaNemForaDoPadraoEReduzPorColuna) {
    nucleo::AnaliseRoda a;
    auto dente = [&](double t, double rpm, bool falha = false, bool fora = false, bool girando = true) {
        nucleo::DenteRoda d;
        d.tempo = t;
        d.rpm = rpm;
        d.falha = falha;
        d.foraDoPadrao = fora;
        d.girando = girando;
        a.dentes.push_back(d);
    };
    dente(0.1, 400.0);
    dente(0.2, 900.0, true);         // falha: fora
    dente(0.3, 410.0);
    dente(0.4, 1.0, false, true);    // fora do padrão: fora
    dente(0.5, 0.0, false, false, false);  // parada: quebra
    dente(0.6, 420.0);
    dente(0.7, 0.0);                 // sem rotação: fora
    std::vector<double> xs, ys;
    nucleo::FaixaDaCurva f = nucleo::curvaDaRotacao(a, 0.01, xs, ys);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs, (std::vector<double>{0.1, 0.3, 0.5, 0.6}));
    EXPECT_EQ(ys[0], 400.0);
    EXPECT_TRUE(std::isnan(ys[2]));
    EXPECT_FALSE(f.vazia);
    EXPECT_EQ(f.menor, 400.0);
    EXPECT_EQ(f.maior, 420.0);

    // Colunas de 1 s: os três primeiros pontos viram o menor e o maior, na ordem do tempo;
    // a parada continua quebrando a linha.
    f = nucleo::curvaDaRotacao(a, 1.0, xs, ys);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs, (std::vector<double>{0.1, 0.3, 0.5, 0.6}));
    a.dentes.insert(a.dentes.begin() + 1, a.dentes[0]);
    a.dentes[1].tempo = 0.15;
    a.dentes[1].rpm = 405.0;
    f = nucleo::curvaDaRotacao(a, 1.0, xs, ys);
    EXPECT_EQ(xs, (std::vector<double>{0.1, 0.3, 0.5, 0.6}));  // 0,15 s some entre o menor e o maior

    EXPECT_TRUE(nucleo::curvaDaRotacao(nucleo::AnaliseRoda{}, 1.0, xs, ys).vazia);
    EXPECT_TRUE(xs.empty());
}

// A tarefa da tela sobre um histórico com um sinal Hall 60-2 no CH1.
struct TarefaDaTela {
    Historico h{22};
    nucleo::Tarefa<ResultadoRoda> tarefa;
    double inicio = 0.0;
    nucleo::CopiaDaRoda copia;
    ResultadoRoda resultado;

    TarefaDaTela(double taxa, double segundos, bool ch1Ligado = true) {
        nucleo::AjustesAquisicao a;
        a.canais[0].ligado = ch1Ligado;
        h.novoTrecho(taxa, 0.0, 0, a);
        const std::vector<std::uint8_t> v = teste::rodaSintetica(taxa, segundos, [](double) { return 900.0; });
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, v.size());
    }
    nucleo::PedidoDaRoda pedido(double agora, std::int32_t geracao = 7) const {
        nucleo::PedidoDaRoda p;
        p.historico = &h;
        p.trecho = &h.trechos().back();
        p.escala = {0.05, -6.35};
        p.periodo = 30.0;
        p.geracao = geracao;
        p.agora = agora;
        return p;
    }
    void passo(const nucleo::PedidoDaRoda& p) { nucleo::passoDaRoda(p, tarefa, inicio, copia, resultado); }
};

TEST(TarefaDaRoda, CanalDesligadoDaOResultadoVazioNaHoraSemTarefa) {
    TarefaDaTela t(100000.0, 1.0, false);
    t.resultado.analise.estado = nucleo::rodaConfirmada;
    t.passo(t.pedido(10.0));
    EXPECT_EQ(t.resultado.analise.estado, nucleo::rodaSemDados);
    EXPECT_EQ(t.resultado.geracao, 7);
    EXPECT_EQ(t.resultado.taxa, 1.0);
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_FALSE(t.copia.ativa);
}

TEST(TarefaDaRoda, CopiaEmPedacosUmaTarefaPorVezANoMaximoACada025s) {
    // 15 s a 100 kS/s: 1,5 milhão de amostras, dois quadros de cópia.
    TarefaDaTela t(100000.0, 15.0);
    t.passo(t.pedido(10.0));
    EXPECT_TRUE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_EQ(t.copia.codigos->size(), nucleo::kAmostrasDaRodaPorQuadro);
    const std::vector<std::uint8_t>* codigos = t.copia.codigos.get();
    t.passo(t.pedido(10.01));
    EXPECT_FALSE(t.copia.ativa);
    ASSERT_TRUE(t.tarefa.pendente());
    t.tarefa.esperar();
    t.passo(t.pedido(10.02));  // colhe; cedo demais para outra
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_FALSE(t.copia.ativa);
    const ResultadoRoda& r = t.resultado;
    EXPECT_EQ(r.analise.estado, nucleo::rodaConfirmada);
    EXPECT_EQ(r.analise.dentesPorVolta, 60);
    EXPECT_NEAR(r.analise.rpmMedia, 900.0, 1.0);
    EXPECT_EQ(r.primeiraAmostra, 0u);
    EXPECT_EQ(r.duracao, 15.0);
    EXPECT_EQ(r.geracao, 7);
    t.passo(t.pedido(10.25));
    EXPECT_TRUE(t.copia.ativa);
    EXPECT_EQ(t.copia.codigos.get(), codigos);  // o mesmo vetor, já com as páginas do trecho
    EXPECT_GE(t.copia.codigos->capacity(), std::size_t{1500000});
}

TEST(TarefaDaRoda, GeracaoVelhaSomeNaCopiaENaColheita) {
    TarefaDaTela t(100000.0, 15.0);
    t.passo(t.pedido(10.0));
    ASSERT_TRUE(t.copia.ativa);
    t.passo(t.pedido(10.01, 8));  // as análises foram limpas no meio da cópia
    EXPECT_FALSE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
    EXPECT_TRUE(t.copia.codigos->empty());

    t.passo(t.pedido(10.3, 8));
    t.passo(t.pedido(10.31, 8));
    ASSERT_TRUE(t.tarefa.pendente());
    t.tarefa.esperar();
    t.resultado = ResultadoRoda{};
    t.resultado.geracao = 9;
    t.passo(t.pedido(10.32, 9));  // terminou numa geração velha: some
    EXPECT_EQ(t.resultado.analise.estado, nucleo::rodaSemDados);
    EXPECT_EQ(t.resultado.geracao, 9);
}

TEST(TarefaDaRoda, TrechoQueSaiDoAnelNoMeioDaCopiaSePerde) {
    TarefaDaTela t(100000.0, 15.0);
    t.passo(t.pedido(10.0));
    ASSERT_TRUE(t.copia.ativa);
    // Chegam amostras que sobrescrevem o começo do trecho ainda por copiar.
    const std::vector<std::uint8_t> mais(std::size_t{4} << 20, 40);
    t.h.acrescentar({mais.data(), nullptr, nullptr, nullptr}, mais.size());
    t.passo(t.pedido(10.01));
    EXPECT_FALSE(t.copia.ativa);
    EXPECT_FALSE(t.tarefa.pendente());
}

}  // namespace
