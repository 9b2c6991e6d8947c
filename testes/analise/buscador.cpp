#include "analise/medidas/buscador.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using nucleo::BuscaPerfil;
using nucleo::Buscador;
using nucleo::Historico;

namespace {

constexpr double taxa = 1e5;
constexpr std::size_t periodo = 100;  // amostras: um pulso por milissegundo
const nucleo::Escala escala{0.05, -6.35};

// Um canal com pulsos altos de 30 amostras a cada 1 ms; o relógio do tique é o
// argumento agora, e o orçamento de 1 s deixa as varreduras alcançarem o trecho.
struct Busca : ::testing::Test {
    Historico h{23};
    nucleo::AjustesAquisicao ajustes;
    Buscador b;
    BuscaPerfil busca;
    std::size_t escritas = 0;  // amostras já escritas, para os pulsos seguirem em fase

    Busca() {
        ajustes.canais[0] = {1, 8, 127, 0};
        h.novoTrecho(taxa, 0.0, 0, ajustes);
    }
    ~Busca() override {
        b.tarefa.esperar();
    }

    // n amostras; sem(k) tira o pulso k (contado desde o começo do trecho).
    template <class Sem>
    void acrescentar(std::size_t n, Sem sem) {
        std::vector<std::uint8_t> v(n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t k = escritas + i;
            v[i] = k % periodo >= 20 && k % periodo < 50 && !sem(k / periodo) ? 200 : 40;
        }
        h.acrescentar({v.data(), nullptr, nullptr, nullptr}, n);
        escritas += n;
    }
    void acrescentar(std::size_t n) {
        acrescentar(n, [](std::size_t) { return false; });
    }
    const nucleo::TrechoHist* trecho() const { return &h.trechos().back(); }
    bool passo(double agora, double orcamentoMs = 1000.0, int canal = 0) {
        return b.atualizar(h, trecho(), escala, canal, busca, agora, orcamentoMs);
    }
    // Um passo, a espera da busca lançada e o passo que a colhe.
    bool buscarEColher(double agora) {
        passo(agora);
        b.tarefa.esperar();
        return passo(agora + 0.01);
    }
};

TEST_F(Busca, AdotaUmaVezPorLancamentoESoComAmostrasNovas) {
    acrescentar(200000, [](std::size_t k) { return k == 700; });
    EXPECT_FALSE(passo(10.0));
    ASSERT_TRUE(b.tarefa.pendente());
    b.tarefa.esperar();
    EXPECT_TRUE(passo(10.1));
    ASSERT_TRUE(b.feito.pronto);
    EXPECT_EQ(b.feito.trecho, trecho()->primeiro);
    const nucleo::ResultadoBusca& r = b.feito.resultado;
    EXPECT_NEAR(r.intervaloTipico, 1e-3, 1e-6);
    ASSERT_EQ(r.falhas.size(), 1u);
    EXPECT_EQ(r.falhas[0].tipo, nucleo::falhaFaltaramPulsos);
    EXPECT_NEAR(r.falhas[0].tempo, 699.2e-3, 1e-5);

    // Parado: nada de novo, nem depois de 0,3 s.
    const std::int32_t geracao = b.geracao;
    EXPECT_FALSE(passo(11.0));
    EXPECT_FALSE(b.tarefa.pendente());
    EXPECT_EQ(b.geracao, geracao);

    acrescentar(1000);
    EXPECT_FALSE(passo(11.1));
    EXPECT_TRUE(b.tarefa.pendente());
}

TEST_F(Busca, AjusteMudadoNoMeioDescartaABuscaEEspera) {
    acrescentar(100000);
    passo(5.0);
    ASSERT_TRUE(b.tarefa.pendente());
    const nucleo::Tendencia* pulsos = b.varreduraDePulsos.get();
    const std::int32_t geracao = b.geracao;

    busca.manual = true;
    busca.tensao_max_v = 5.0;  // os pulsos chegam a 3,65 V
    acrescentar(1000);
    EXPECT_FALSE(passo(5.125));  // recomeça com os mesmos pulsos e uma varredura de máxima
    EXPECT_EQ(b.geracao, geracao + 1);
    EXPECT_EQ(b.varreduraDePulsos.get(), pulsos);
    ASSERT_NE(b.varreduraDaMaxima, nullptr);
    EXPECT_EQ(b.varreduraDaMinima, nullptr);
    EXPECT_FALSE(b.feito.pronto);
    b.tarefa.esperar();
    EXPECT_FALSE(passo(5.25));  // a busca velha é descartada; 0,3 s ainda não passaram
    EXPECT_FALSE(b.feito.pronto);
    EXPECT_FALSE(b.tarefa.pendente());
    EXPECT_TRUE(buscarEColher(5.5));
    EXPECT_TRUE(b.feito.resultado.falhas.empty());
    EXPECT_DOUBLE_EQ(b.feito.resultado.firmeAte, 1.01);  // por limites: o fim dos dados

    busca.tensao_max_v.reset();
    passo(6.0);
    EXPECT_EQ(b.varreduraDaMaxima, nullptr);
}

TEST_F(Busca, OutroCanalOuTrechoRecomecaAsVarreduras) {
    ajustes.canais[1] = {1, 8, 127, 0};
    h.novoTrecho(taxa, 0.0, 1, ajustes);
    acrescentar(100000);
    ASSERT_TRUE(buscarEColher(1.0));
    const std::int32_t geracao = b.geracao;

    EXPECT_FALSE(passo(2.0, 1000.0, 1));
    EXPECT_EQ(b.geracao, geracao + 1);
    EXPECT_EQ(b.canal, 1);
    EXPECT_FALSE(b.feito.pronto);
    EXPECT_TRUE(b.varreduraDePulsos->pontos.empty());  // canal 1 sem pulsos
    b.tarefa.esperar();

    // O canal desligado no trecho é como não ter trecho: nada roda.
    ajustes.canais[1].ligado = 0;
    h.novoTrecho(taxa, 1.0, 1, ajustes);
    acrescentar(1000);
    EXPECT_FALSE(passo(3.0, 1000.0, 1));
    EXPECT_EQ(b.trecho, nucleo::kSemTrecho);
    EXPECT_EQ(b.varreduraDePulsos, nullptr);
    EXPECT_FALSE(b.tarefa.pendente());
    EXPECT_FALSE(b.atualizar(h, nullptr, escala, 0, busca, 4.0, 1000.0));
}

TEST_F(Busca, NadaSeLancaAntesDeAsVarredurasAlcancarem) {
    acrescentar(std::size_t{1} << 21);
    int passos = 0;
    while (!b.tarefa.pendente() && passos < 100000) {
        passo(1.0 + passos, 1e-3);  // 1 µs: o prazo vence depois de uma rodada de 65.536 amostras
        ++passos;
    }
    // 32 rodadas do histograma e outras tantas dos pulsos, e só então a busca.
    EXPECT_GE(passos, 63);
    EXPECT_EQ(b.varreduraDePulsos->cursor, h.fim());
}

TEST(Buscador, JanelaDeTrintaSegundosGuardaQuarentaPulsos) {
    struct Caso {
        std::size_t pulsos;
        double segundos;  // entre um pulso e o seguinte
        std::uint64_t primeiro;
    };
    // 30 pulsos: todos; 1.000 com 100 nos últimos 30 s; 1.000 com só 10 neles: 40.
    const Caso casos[] = {{30, 1.0, 0}, {1000, 0.3, 900}, {1000, 3.0, 960}};
    for (const Caso& c : casos) {
        Buscador b(30.0);
        b.varreduraDePulsos = std::make_unique<nucleo::Tendencia>(0, nucleo::tendenciaPulsoBaixo);
        for (std::size_t i = 0; i < c.pulsos; ++i)
            b.varreduraDePulsos->pontos.push_back({0.05 + c.segundos * static_cast<double>(i), 1e-3});
        nucleo::TrechoHist t;
        t.primeiro = 1000;
        t.taxa = 1e4;
        const double ultimo = 0.05 + c.segundos * static_cast<double>(c.pulsos - 1);
        t.fim = t.primeiro + static_cast<std::uint64_t>((ultimo + 0.1) * t.taxa);
        const nucleo::EntradaBusca e = b.entradaDaBusca(t);
        EXPECT_EQ(e.primeiroPulso, c.primeiro);
        EXPECT_EQ(e.pulsos.size(), c.pulsos - c.primeiro);
        EXPECT_DOUBLE_EQ(e.pulsos.front().inicio, b.varreduraDePulsos->pontos[c.primeiro].tempo);
        EXPECT_EQ(e.trecho, 1000u);
    }
}

}  // namespace
