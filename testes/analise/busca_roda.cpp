// Busca de falhas num sinal lido como roda fônica 60-2.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "analise/medidas/busca_falhas.h"

using nucleo::Falha;
using nucleo::PulsoRoda;
using nucleo::ResultadoBusca;

namespace {

constexpr double taxa = 1e6;
constexpr double passo = 1e-3;  // um dente a 1000 rpm

// Intervalos de voltas de 60-2, em passos: 57 dentes de um passo e a falha de três;
// dentes(v) dá os dentes de um passo da volta v.
template <class Dentes>
std::vector<double> voltas(int n, Dentes dentes, int dentesNoFim = 20) {
    std::vector<double> v;
    for (int k = 0; k < n; ++k) {
        v.insert(v.end(), static_cast<std::size_t>(dentes(k)), 1.0);
        v.push_back(3.0);
    }
    v.insert(v.end(), static_cast<std::size_t>(dentesNoFim), 1.0);
    return v;
}
std::vector<double> voltas(int n) {
    return voltas(n, [](int) { return 57; });
}

// Pulsos em 5 ms mais os intervalos (em passos); largura(i) em segundos.
template <class Largura>
std::vector<PulsoRoda> pulsos(const std::vector<double>& passos, Largura largura) {
    std::vector<PulsoRoda> p;
    double t = 5e-3;
    for (std::size_t i = 0; i <= passos.size(); ++i) {
        p.push_back({t, largura(i)});
        if (i < passos.size()) t += passos[i] * passo;
    }
    return p;
}
std::vector<PulsoRoda> pulsos(const std::vector<double>& passos) {
    return pulsos(passos, [](std::size_t) { return 3e-4; });
}

ResultadoBusca buscar(const std::vector<PulsoRoda>& p, double aberto = 1.0) {
    return nucleo::procurarFalhas(p, p.back().inicio + aberto * passo, taxa, {}, {}, {});
}

std::vector<int> tipos(const ResultadoBusca& r) {
    std::vector<int> v;
    for (const Falha& f : r.falhas) v.push_back(f.tipo);
    return v;
}

// Leva o pulso i de um lugar: o intervalo antes cresce e o depois encolhe.
void deslocar(std::vector<double>& passos, std::size_t i, double quanto) {
    passos[i - 1] += quanto;
    passos[i] -= quanto;
}

TEST(BuscaNaRoda, FalhaSaudavelNaoConta) {
    const ResultadoBusca r = buscar(pulsos(voltas(8)));
    EXPECT_EQ(r.dentesDaRoda, 60);
    EXPECT_EQ(r.falhaDaRoda, 2);
    EXPECT_TRUE(r.falhas.empty());
}

TEST(BuscaNaRoda, DenteQueFaltaEParadaNoMeio) {
    std::vector<double> v = voltas(8);
    v[300] = 2.0;  // um dente some no meio da sexta volta
    v.erase(v.begin() + 301);
    v[400] = 20.0;  // o motor para um momento
    const std::vector<PulsoRoda> p = pulsos(v);
    const ResultadoBusca r = buscar(p);
    EXPECT_EQ(r.dentesDaRoda, 60);
    ASSERT_EQ(tipos(r), (std::vector<int>{nucleo::falhaFaltaramPulsos, nucleo::falhaPulsosSumiram}));
    EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[300].inicio);
    EXPECT_EQ(r.falhas[0].quantidade, 1);
    EXPECT_NEAR(r.falhas[0].valor, 2 * passo, 1e-12);
    EXPECT_NEAR(r.falhas[0].referencia, passo, 1e-12);
    EXPECT_DOUBLE_EQ(r.falhas[1].tempo, p[400].inicio);
    EXPECT_NEAR(r.falhas[1].valor, 20 * passo, 1e-12);
}

TEST(BuscaNaRoda, PulsoQueNaoEhDenteNaoTemLarguraJulgada) {
    std::vector<double> v = voltas(8);
    v[200] = 0.5;
    v.insert(v.begin() + 201, 0.5);
    const std::vector<PulsoRoda> p = pulsos(v, [](std::size_t i) { return i == 201 ? 2e-5 : 3e-4; });
    const ResultadoBusca r = buscar(p);
    EXPECT_EQ(r.dentesDaRoda, 60);
    ASSERT_EQ(tipos(r), (std::vector<int>{nucleo::falhaPulsoAMais}));
    EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[201].inicio);
    EXPECT_NEAR(r.falhas[0].valor, 0.5 * passo, 1e-12);
    EXPECT_NEAR(r.falhas[0].referencia, passo, 1e-12);  // passo do dente que o contém
}

TEST(BuscaNaRoda, DentesIrregularesContamO1oEO3o) {
    std::vector<double> v = voltas(8);
    deslocar(v, 201, 0.3);  // um dente fora do lugar: intervalos 1,3 e 0,7
    deslocar(v, 401, 0.3);  // dois: 1,3, 0,4 e 1,3
    deslocar(v, 402, -0.3);
    const std::vector<PulsoRoda> p = pulsos(v);
    const ResultadoBusca r = buscar(p);
    ASSERT_EQ(tipos(r), (std::vector<int>(3, nucleo::falhaForaDoRitmo)));
    EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[200].inicio);
    EXPECT_NEAR(r.falhas[0].valor, 1.3 * passo, 1e-12);
    EXPECT_DOUBLE_EQ(r.falhas[1].tempo, p[400].inicio);
    EXPECT_DOUBLE_EQ(r.falhas[2].tempo, p[402].inicio);
}

TEST(BuscaNaRoda, DuasVoltasRuinsSeguidas) {
    // A quinta e a sexta voltas têm um dente a menos, sem nenhum intervalo fora do passo.
    const std::vector<double> v = voltas(12, [](int k) { return k == 4 || k == 5 ? 56 : 57; });
    const std::vector<PulsoRoda> p = pulsos(v);
    const ResultadoBusca r = buscar(p);
    EXPECT_EQ(r.dentesDaRoda, 60);
    ASSERT_EQ(tipos(r), (std::vector<int>{nucleo::falhaFaltaramPulsos}));
    // Na falha que abre a segunda volta ruim, a que fecha a quinta lista de dentes.
    const std::size_t dente = 4 * 58 + 56;
    EXPECT_EQ(v[dente], 3.0);
    EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p[dente].inicio);
    EXPECT_EQ(r.falhas[0].quantidade, 2);
    EXPECT_NEAR(r.falhas[0].valor, 3 * passo, 1e-12);
    EXPECT_NEAR(r.falhas[0].referencia, passo, 1e-12);
}

TEST(BuscaNaRoda, ParadaNoFimSoDepoisDeOitoPassos) {
    const std::vector<PulsoRoda> p = pulsos(voltas(8));
    EXPECT_TRUE(buscar(p, 7.5).falhas.empty());  // fora da roda já seria parada
    const ResultadoBusca r = buscar(p, 8.5);
    ASSERT_EQ(tipos(r), (std::vector<int>{nucleo::falhaPulsosSumiram}));
    EXPECT_TRUE(r.falhas[0].ateOFim);
    EXPECT_DOUBLE_EQ(r.falhas[0].tempo, p.back().inicio);
}

}  // namespace
