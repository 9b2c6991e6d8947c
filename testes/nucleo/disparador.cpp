#include "nucleo/disparador.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "bench/disparo_anterior.h"
#include "testes/analise/roda_sintetica.h"

using nucleo::AjustesAquisicao;
using nucleo::Disparador;
using nucleo::Disparo;
using nucleo::Historico;

namespace {

using Posicoes = std::vector<std::uint64_t>;

// CH2 ligado a 1 V/div (índice 8), zero 127: 8/255 V por código.
struct Cena {
    Historico h;
    Disparador d;
    AjustesAquisicao ajustes;

    explicit Cena(double taxa = 1000.0, unsigned bits = 16) : h(bits) {
        ajustes.canais[1] = {1, 8, 127, 0};
        h.novoTrecho(taxa, 0.0, 0, ajustes);
    }
    void por(const std::vector<std::uint8_t>& v) { h.acrescentar({nullptr, v.data(), nullptr, nullptr}, v.size()); }
    Posicoes disparos(const Disparo& s, std::uint64_t inicio = 0) {
        d.atualizar(h, s, inicio);
        return {d.disparos().begin(), d.disparos().end()};
    }
};

Disparo disparo(double nivel = 1.0) {
    Disparo s;
    s.canal = 1;
    s.nivel = nivel;
    return s;
}

std::vector<std::uint8_t> triangulo(int periodos) {  // 60..199 subindo, 200..61 descendo
    std::vector<std::uint8_t> v;
    for (int p = 0; p < periodos; ++p) {
        for (int k = 0; k < 140; ++k) v.push_back(static_cast<std::uint8_t>(60 + k));
        for (int k = 0; k < 140; ++k) v.push_back(static_cast<std::uint8_t>(200 - k));
    }
    return v;
}

// Nível baixo com pulsos altos [início, início + largura).
std::vector<std::uint8_t> pulsos(std::size_t n, const std::vector<std::pair<std::size_t, std::size_t>>& lista) {
    std::vector<std::uint8_t> v(n, 100);
    for (auto [inicio, largura] : lista)
        for (std::size_t k = inicio; k < inicio + largura && k < n; ++k) v[k] = 200;
    return v;
}

TEST(Disparador, BordaENivelEmCodigos) {
    // 1 V: A = 1 / (8/255) + 127 = 158,875; invertido, 127 - 31,875 = 95,125.
    struct Caso {
        bool subida, inverter;
        Posicoes esperado;
    };
    const Caso casos[] = {
        {true, false, {99, 379}},    // sobe até 159, arma em <= 155
        {false, false, {182, 462}},  // desce até 158, arma em >= 162
        {true, true, {245, 525}},    // invertido: desce nos códigos até 95, arma em >= 99
        {false, true, {36, 316}},    // invertido, descida na tela: sobe até 96
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "subida " << c.subida << " inverter " << c.inverter);
        Cena cena;
        cena.por(triangulo(2));
        Disparo s = disparo();
        s.subida = c.subida;
        s.inverter = c.inverter;
        EXPECT_EQ(cena.disparos(s), c.esperado);
    }
}

TEST(Disparador, RampaArmaDeImediatoEDisparaEm159) {
    Cena cena;
    std::vector<std::uint8_t> v;
    for (int k = 0; k < 30; ++k) v.push_back(static_cast<std::uint8_t>(150 + k));
    cena.por(v);
    EXPECT_EQ(cena.disparos(disparo()), Posicoes{9});
}

TEST(Disparador, RetencaoEntreDisparos) {
    // Onda quadrada de período 6 a 1000 Sa/s: bordas de subida em 3, 9, 15...
    std::vector<std::uint8_t> v;
    for (int k = 0; k < 600; ++k) v.push_back(k % 6 < 3 ? 100 : 200);
    struct Caso {
        double retencao;
        std::uint64_t passo;
    };
    Cena cena;
    cena.por(v);
    for (const Caso c : {Caso{0.0, 6}, Caso{0.01, 12}, Caso{0.012, 12}, Caso{0.013, 18}, Caso{-1.0, 6}}) {
        SCOPED_TRACE(c.retencao);
        Disparo s = disparo();
        s.retencao = c.retencao;
        // Só a retenção mudou: a lista é refeita desde o começo do histórico.
        const Posicoes p = cena.disparos(s);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.front(), 3u);
        EXPECT_EQ(p.size(), (597 + c.passo - 1) / c.passo);
        for (std::size_t k = 1; k < p.size(); ++k) ASSERT_EQ(p[k] - p[k - 1], c.passo);
    }
}

TEST(Disparador, InicioLimitadoDepoisTudo) {
    Cena cena;
    std::vector<std::uint8_t> v;
    for (int k = 0; k < 600; ++k) v.push_back(k % 6 < 3 ? 100 : 200);
    cena.por(v);
    const Disparo s = disparo(1.5);  // outro nível: recomeça do início dado
    EXPECT_EQ(cena.disparos(s, 300).front(), 303u);
    cena.por(v);
    const Posicoes mesmoInicio = cena.disparos(s, 300);  // segue de onde parou
    EXPECT_EQ(mesmoInicio.front(), 303u);
    EXPECT_EQ(mesmoInicio.back(), 1197u);
    EXPECT_EQ(mesmoInicio.size(), 150u);
    const Posicoes tudo = cena.disparos(s, 0);
    EXPECT_EQ(tudo.front(), 3u);
    EXPECT_EQ(tudo.size(), 200u);
}

TEST(Disparador, LarguraDoPulso) {
    // 1 MSa/s, limite 1 ms = 1000 amostras: um pulso de 600 e outro de 1500.
    const std::vector<std::uint8_t> v = pulsos(6000, {{1000, 600}, {3600, 1500}});
    Disparo curto = disparo();
    curto.largura = 1;
    curto.larguraS = 0.001;
    Disparo longo = curto;
    longo.largura = 2;
    {
        Cena cena(1e6);
        cena.por(v);
        EXPECT_EQ(cena.disparos(curto), Posicoes{1000});
    }
    // O longo dispara assim que passa de 1000 amostras, antes de o pulso acabar.
    Cena cena(1e6);
    cena.por({v.begin(), v.begin() + 4601});
    EXPECT_TRUE(cena.disparos(longo).empty());
    cena.por({v.begin() + 4601, v.begin() + 4602});
    EXPECT_EQ(cena.disparos(longo), Posicoes{3600});
    cena.por({v.begin() + 4602, v.end()});
    EXPECT_EQ(cena.disparos(longo), Posicoes{3600});
}

TEST(Disparador, PrimeiroDenteDepoisDaFalha) {
    const double taxa = 100e3;
    const std::vector<std::uint8_t> v = teste::rodaSintetica(taxa, 4.0, [](double) { return 1500.0; });
    // Esperado: as bordas de subida que vêm depois de um intervalo maior que dois passos.
    Posicoes esperado;
    std::uint64_t anterior = 0;
    bool primeira = true;
    for (std::size_t k = 1; k < v.size(); ++k) {
        if (!(v[k - 1] < 127 && v[k] >= 127)) continue;
        if (!primeira && k - anterior > 2 * 67) esperado.push_back(k);
        primeira = false;
        anterior = k;
    }
    ASSERT_GE(esperado.size(), 99u);

    Cena cena(taxa, 20);
    Disparo s = disparo(0.0);  // código 127
    s.naFalha = true;
    // Em pedaços, como a cada tique.
    for (std::size_t i = 0; i < v.size(); i += 7919) {
        cena.por({v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(std::min(v.size(), i + 7919))});
        cena.d.atualizar(cena.h, s, 0);
    }
    EXPECT_EQ(cena.disparos(s), esperado);
}

TEST(Disparador, PosicoesProcuradas) {
    Cena cena;
    cena.por(pulsos(300, {{50, 10}, {150, 10}, {250, 10}}));
    ASSERT_EQ(cena.disparos(disparo()), (Posicoes{50, 150, 250}));
    std::uint64_t p = 0;
    EXPECT_TRUE(cena.d.ultimoAte(100, 200, p));
    EXPECT_EQ(p, 150u);
    EXPECT_FALSE(cena.d.primeiroEntre(160, 240, p));
    EXPECT_TRUE(cena.d.primeiroEntre(150, 150, p));
    EXPECT_EQ(p, 150u);
    EXPECT_TRUE(cena.d.primeiroEntre(0, 1000, p));
    EXPECT_EQ(p, 50u);
    EXPECT_TRUE(cena.d.ultimoAte(0, 1000, p));
    EXPECT_EQ(p, 250u);
    EXPECT_FALSE(cena.d.ultimoAte(251, 1000, p));
    EXPECT_FALSE(cena.d.ultimoAte(0, 49, p));
}

TEST(Disparador, TrechoNovoComecaLimpoECanalDesligadoNaoDispara) {
    Cena cena;
    cena.por(std::vector<std::uint8_t>(100, 100));  // armado no fim do primeiro trecho
    AjustesAquisicao desligado = cena.ajustes;
    desligado.canais[1].ligado = 0;
    cena.h.novoTrecho(1000.0, 1.0, 1, desligado);
    cena.por(pulsos(300, {{50, 10}}));
    EXPECT_TRUE(cena.disparos(disparo()).empty());
    cena.h.novoTrecho(1000.0, 2.0, 1, cena.ajustes);
    cena.por(pulsos(300, {{0, 10}, {100, 10}}));  // começa alto: sem armar antes, não conta
    EXPECT_EQ(cena.disparos(disparo()), Posicoes{500});
}

TEST(Disparador, NivelForaDoAlcanceOuIndefinido) {
    Cena cena;
    cena.por(triangulo(2));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double nivel : {1000.0, -1000.0, nan, std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(cena.disparos(disparo(nivel)).empty()) << nivel;
        Disparo s = disparo(nivel);
        s.subida = false;
        EXPECT_TRUE(cena.disparos(s).empty()) << nivel;
    }
    Disparo semPonta = disparo(0.0);
    semPonta.ponta = 0.0;  // 0 V / 0 V por código
    EXPECT_TRUE(cena.disparos(semPonta).empty());
    Disparo canalInexistente = disparo();
    canalInexistente.canal = 7;
    EXPECT_TRUE(cena.disparos(canalInexistente).empty());
    Disparo retencaoEnorme = disparo();
    retencaoEnorme.retencao = 1e300;
    EXPECT_EQ(cena.disparos(retencaoEnorme), Posicoes{99});
}

TEST(Disparador, AosPoucosIgualAUmaVezSoEDescartaOQueSaiu) {
    // Anel pequeno dando várias voltas; pedaços de tamanhos sorteados.
    std::mt19937 g(7);
    std::uniform_int_distribution<std::size_t> tamanho(1, 3000);
    std::vector<std::pair<std::size_t, std::size_t>> lista;
    // Nenhum pulso começa numa borda de bloco: lá pode cair o mais antigo guardado, e a
    // varredura nova não conta um pulso que já começa alto.
    for (std::size_t i = 37; i < 40000; i += 90 + i % 53) lista.push_back({i % 256 ? i : i + 1, 5 + i % 11});
    const std::vector<std::uint8_t> v = pulsos(40000, lista);
    Cena cena(1000.0, 12);
    const Disparo s = disparo();
    for (std::size_t i = 0; i < v.size();) {
        const std::size_t n = std::min(tamanho(g), v.size() - i);
        cena.por({v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i + n)});
        cena.d.atualizar(cena.h, s, 0);
        i += n;
    }
    const Posicoes aosPoucos = cena.disparos(s);
    ASSERT_FALSE(aosPoucos.empty());
    EXPECT_GE(aosPoucos.front(), cena.h.primeiro());
    // Uma varredura nova do mesmo histórico.
    Disparador novo;
    novo.atualizar(cena.h, s, 0);
    EXPECT_EQ(Posicoes(novo.disparos().begin(), novo.disparos().end()), aosPoucos);
}

}  // namespace

namespace {

// No ruído, que cruza o tempo todo, ficam só os últimos maximoDisparos, os mesmos que a
// varredura da segunda metade acha no fim dela.
TEST(Disparador, RuidoGuardaSoOsUltimosDoLimite) {
    std::mt19937 g(3);
    std::vector<std::uint8_t> v(std::size_t{1} << 24);
    for (auto& x : v) x = static_cast<std::uint8_t>(g());
    Cena cena(1000.0, 24);
    cena.por(v);
    const Posicoes todos = cena.disparos(disparo(0.0));
    ASSERT_EQ(todos.size(), Disparador::maximoDisparos);
    Disparador metade;
    metade.atualizar(cena.h, disparo(0.0), cena.h.fim() / 2);
    ASSERT_GE(metade.disparos().size(), Disparador::maximoDisparos);
    EXPECT_EQ(todos, Posicoes(metade.disparos().begin(), metade.disparos().end()));
}

}  // namespace

namespace {

// Nível em códigos de um trecho, pela mesma conta do disparador.
int nivelEmCodigos(const Disparo& s, const nucleo::CanalAquisicao& canal, bool desce) {
    const double a = std::clamp(s.nivel / nucleo::escalaEmVolts(canal.vdiv, canal.zero, s.ponta, s.inverter).ganho +
                                    canal.zero,
                                -100.0, 400.0);
    return static_cast<int>(desce ? std::floor(a) : std::ceil(a));
}

// Sinais sorteados (ruído em toda a faixa, seno com ruído, degraus perto do nível, códigos
// grudados em 0 e 255), níveis dentro e fora da faixa, as duas bordas, canal invertido,
// retenção e trechos com outro zero, entregues em tiques de tamanhos sorteados: as posições
// são as da varredura código a código de antes.
TEST(Disparador, SorteiosIguaisAVarreduraCodigoACodigo) {
    std::mt19937 g(35);
    for (int rodada = 0; rodada < 60; ++rodada) {
        Historico h(18);
        Disparador d;
        Disparo s = disparo(std::uniform_real_distribution<double>(-6.0, 6.0)(g));
        s.subida = g() % 2;
        s.inverter = g() % 4 == 0;
        s.retencao = g() % 3 == 0 ? static_cast<double>(g() % 40) / 1000.0 : 0.0;
        const bool desce = s.inverter == s.subida;
        std::vector<std::uint64_t> esperado;
        for (int t = 0; t < 3; ++t) {
            AjustesAquisicao a;
            a.canais[1] = {1, 8, static_cast<std::int32_t>(100 + g() % 60), 0};
            h.novoTrecho(1000.0, t, 0, a);
            const int tipo = static_cast<int>(g() % 4);
            std::vector<std::uint8_t> v(5000 + g() % 20000);
            for (std::size_t i = 0; i < v.size(); ++i) {
                const auto r = static_cast<int>(g() % 256);
                const double seno = 128.0 + 120.0 * std::sin(static_cast<double>(i) * 0.01);
                const int c = tipo == 0   ? r
                              : tipo == 1 ? static_cast<int>(seno) + r % 5 - 2
                              : tipo == 2 ? 140 + static_cast<int>((i / 37) % 12) - 6
                                          : (r < 128 ? 0 : 255);
                v[i] = static_cast<std::uint8_t>(std::clamp(c, 0, 255));
            }
            referencia::EstadoDaBorda e;
            referencia::varrerBordasAnterior(v.data(), v.size(), h.fim(), nivelEmCodigos(s, a.canais[1], desce), desce,
                                             static_cast<std::uint64_t>(s.retencao * 1000.0), e, esperado);
            for (std::size_t i = 0; i < v.size();) {
                const std::size_t n = std::min<std::size_t>(1 + g() % 3000, v.size() - i);
                h.acrescentar({nullptr, v.data() + i, nullptr, nullptr}, n);
                d.atualizar(h, s, 0);
                i += n;
            }
        }
        ASSERT_EQ(Posicoes(d.disparos().begin(), d.disparos().end()), esperado)
            << "rodada " << rodada << " nível " << s.nivel << (desce ? " descida" : " subida");
    }
}

}  // namespace
