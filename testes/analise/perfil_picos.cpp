// Picos e faísca da ignição.
#include <gtest/gtest.h>

#include "nucleo/tipo_analise.h"
#include "testes/analise/perfil_sinais.h"

using namespace perfil_teste;
using nucleo::ResultadoAnalise;

namespace {

constexpr double kTaxa = 1e6;

// Pulsos retangulares (altura, largura em amostras) separados por 100 amostras em zero.
std::vector<double> pulsos(const std::vector<std::pair<double, std::size_t>>& lista) {
    std::vector<double> v(100, 0.0);
    for (const auto& [altura, largura] : lista) {
        v.insert(v.end(), largura, altura);
        v.insert(v.end(), 100, 0.0);
    }
    return v;
}

TEST(AnalisePicos, CorridasCortadasNasPontasNaoContam) {
    std::vector<double> v(20, 12.0);  // começa dentro de um pico
    const std::vector<double> meio = pulsos({{10, 20}, {10, 20}, {10, 20}, {9, 20}});
    v.insert(v.end(), meio.begin(), meio.end());
    v.insert(v.end(), 20, 11.0);  // termina dentro de outro
    const ResultadoAnalise r = analisarTipo(nucleo::analisePicos, v, kTaxa);
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Maior pico", "Picos"}));
    EXPECT_EQ(linha(r, "Maior pico")->medido, "12,0 V");
    EXPECT_EQ(linha(r, "Picos")->medido, "4, de 9,0 V a 10,0 V");
    EXPECT_EQ(linha(r, "Picos")->nota, 1);
    EXPECT_EQ(r.titulo, "Pico de 12,0 V");
    EXPECT_TRUE(r.dica.empty());
}

TEST(AnalisePicos, EspiculasEstreitasSaemDosPicos) {
    const std::vector<double> v = pulsos({{10, 20}, {15, 1}, {10, 20}, {10, 20}, {15, 1}, {10, 20}});
    const ResultadoAnalise r = analisarTipo(nucleo::analisePicos, v, kTaxa, "A");
    EXPECT_EQ(linha(r, "Corrente máxima")->medido, "15,0 A");
    EXPECT_EQ(linha(r, "Picos")->medido, "4, de 10,0 A a 10,0 A");
    EXPECT_EQ(r.titulo, "Corrente máxima de 15,0 A");
}

TEST(AnalisePicos, PicosParecidos) {
    // Um abaixo de 85% do maior em quatro é aceitável; dois não.
    EXPECT_EQ(linha(analisarTipo(nucleo::analisePicos, pulsos({{10, 20}, {10, 20}, {10, 20}, {8, 20}}), kTaxa), "Picos")
                  ->nota,
              1);
    const ResultadoAnalise dois =
        analisarTipo(nucleo::analisePicos, pulsos({{10, 20}, {8, 20}, {10, 20}, {8, 20}}), kTaxa);
    EXPECT_EQ(linha(dois, "Picos")->nota, 2);
    EXPECT_EQ(dois.nota, 2);
    // Com menos de quatro picos não há linha de comparação.
    EXPECT_EQ(linha(analisarTipo(nucleo::analisePicos, pulsos({{10, 20}, {10, 20}, {10, 20}}), kTaxa), "Picos"),
              nullptr);
}

// Corrente de bobina pela pinça, em códigos de 8 bits (0,0627 A por código) com um ruído de um
// ou dois códigos: na subida lenta, o ruído cruza o limiar de 50% várias vezes. Só conta um pico
// quando o sinal desce três códigos abaixo do limiar; antes, cada cruzamento era um pico de 3,6 A.
TEST(AnalisePicos, RuidoNoLimiarNaoViraPico) {
    constexpr double passo = 0.0627451;
    std::uint32_t semente = 7;
    const std::vector<double> v = amostrar(0.026, 5e5, [&](double t) {
        const double fase = t - 0.005 * std::floor(t / 0.005) - 0.001;
        const double corrente = fase > 0.0 && fase < 0.003 ? 8.5 * (1.0 - std::exp(-fase / 0.0017)) : 0.0;
        semente = semente * 1664525u + 1013904223u;
        const double ruido = static_cast<double>(semente >> 30) - 1.5;  // -1,5 a 1,5 códigos
        return std::round(corrente / passo + ruido) * passo;
    });
    const ResultadoAnalise r = analisarTipo(nucleo::analisePicos, v, 5e5, "A");
    ASSERT_NE(linha(r, "Picos"), nullptr) << r.titulo;
    EXPECT_EQ(linha(r, "Picos")->medido, "5, de 7,2 A a 7,2 A");
    EXPECT_EQ(linha(r, "Picos")->nota, 1);
    EXPECT_EQ(r.nota, 1);
}

// O topo da escala vem de quem conhece os códigos; sem ele (como no teste guiado) não há linha.
TEST(AnalisePicos, PicoCortadoNoTopoDaEscala) {
    nucleo::AnalisePerfil p;
    p.tipo = nucleo::analisePicos;
    p.a = 1;
    nucleo::SeriesDosCanais series;
    series[1] = pulsos({{10, 20}, {10, 20}, {10, 20}, {10, 20}});
    struct Caso {
        std::string unidade;
        std::optional<double> teto;
        bool cortado;
        std::string esperado;
    };
    const Caso casos[] = {
        {"A", 10.0, true, "use a faixa maior da pinça"},
        {"V", 10.0, true, "aumente o V/div ou use atenuador"},
        {"V", 10.5, false, ""},
        {"V", std::nullopt, false, ""},
    };
    for (const Caso& c : casos) {
        nucleo::UnidadesDosCanais unidades;
        unidades[1] = c.unidade;
        nucleo::TetosDosCanais tetos;
        tetos[1] = c.teto;
        tetos[0] = 1.0;  // o de outro canal não conta
        const ResultadoAnalise r = nucleo::analisarPerfil(p, series, kTaxa, unidades, tetos);
        const nucleo::LinhaResultado* escala = linha(r, "Escala");
        ASSERT_EQ(escala != nullptr, c.cortado) << c.unidade;
        if (!escala) continue;
        EXPECT_EQ(itens(r).back(), "Escala");
        EXPECT_EQ(escala->nota, 3);
        EXPECT_EQ(escala->medido, "pico cortado");
        EXPECT_EQ(escala->esperado, c.esperado);
        EXPECT_EQ(r.nota, 3);
    }
    EXPECT_EQ(linha(nucleo::analisarPerfil(p, series, kTaxa, {}), "Escala"), nullptr);
}

struct Faisca {
    double pico = 350.0;        // amostra do disparo
    std::size_t queima = 1500;  // amostras da linha de queima depois do disparo
    double linha = 40.0;
    double toque = 20.0;  // amplitude da oscilação de 5 kHz depois da queima
};

// Disparos a cada 10 ms a 1 MS/s: o pico numa amostra, a linha de queima e a oscilação.
std::vector<double> faiscas(const std::vector<Faisca>& lista, std::size_t intervalo = 10000) {
    std::vector<double> v(2000, 0.0);
    for (const Faisca& f : lista) {
        std::vector<double> d(intervalo, 0.0);
        d[0] = f.pico;
        for (std::size_t i = 1; i < f.queima && i < d.size(); ++i) d[i] = f.linha;
        for (std::size_t i = f.queima; i < f.queima + 1500 && i < d.size(); ++i) {
            const double t = static_cast<double>(i - f.queima) / kTaxa;
            d[i] = f.toque * std::exp(-t / 0.001) * std::sin(2.0 * std::numbers::pi * 5000.0 * t + 0.3);
        }
        v.insert(v.end(), d.begin(), d.end());
    }
    return v;
}

TEST(AnaliseFaisca, PrimarioComQueimaBoa) {
    const std::vector<Faisca> cinco(5, Faisca{});
    const ResultadoAnalise r = analisarTipo(nucleo::analiseIgnicao, faiscas(cinco), kTaxa);
    EXPECT_EQ(itens(r), (std::vector<std::string>{"Disparos analisados", "Pico da faísca (maior)", "Tempo de queima",
                                                  "Queima mais curta / mais longa", "Oscilações depois da queima"}));
    EXPECT_EQ(linha(r, "Disparos analisados")->medido, "5");
    EXPECT_EQ(linha(r, "Pico da faísca (maior)")->medido, "350 V");
    EXPECT_EQ(linha(r, "Pico da faísca (maior)")->nota, 1);
    // A linha de 1,5 ms sai da média móvel de 50 us um pouco depois.
    EXPECT_EQ(linha(r, "Tempo de queima")->medido.rfind("1,5", 0), 0u);
    EXPECT_EQ(linha(r, "Tempo de queima")->nota, 1);
    EXPECT_EQ(linha(r, "Queima mais curta / mais longa")->nota, 1);
    EXPECT_EQ(linha(r, "Oscilações depois da queima")->nota, 1);
    EXPECT_EQ(r.titulo.rfind("Queima de " + linha(r, "Tempo de queima")->medido + ", com ", 0), 0u);
    EXPECT_EQ(r.dica.rfind("Pico baixo com queima longa", 0), 0u);
    EXPECT_EQ(r.nota, 1);

    // Invertida (para baixo) dá o mesmo.
    std::vector<double> invertida = faiscas(cinco);
    for (double& x : invertida) x = -x;
    const ResultadoAnalise i = analisarTipo(nucleo::analiseIgnicao, invertida, kTaxa);
    ASSERT_EQ(i.linhas.size(), r.linhas.size());
    for (std::size_t k = 0; k < r.linhas.size(); ++k) EXPECT_EQ(i.linhas[k].medido, r.linhas[k].medido);
    EXPECT_EQ(i.titulo, r.titulo);
}

TEST(AnaliseFaisca, CasosDaSonda) {
    struct Caso {
        double pico;
        std::string unidade;
        std::string item;
        std::string medido;
        int nota;
    };
    const Caso casos[] = {
        {2000.0, "V", "Pico da faísca (maior)", "2000 V", 2},
        {2001.0, "V", "Tensão de disparo (maior)", "2,0 kV", 2},
        {12000.0, "V", "Tensão de disparo (maior)", "12,0 kV", 1},
        {100.0, "V", "Linha de disparo (maior)", "100,00 V", 0},
        {350.0, "kV", "Linha de disparo (maior)", "350,00 kV", 0},
    };
    for (const Caso& c : casos) {
        Faisca f;
        f.pico = c.pico;
        const ResultadoAnalise r = analisarTipo(nucleo::analiseIgnicao, faiscas({f, f}), kTaxa, c.unidade);
        const nucleo::LinhaResultado* l = linha(r, c.item);
        ASSERT_NE(l, nullptr) << c.pico;
        EXPECT_EQ(l->medido, c.medido);
        EXPECT_EQ(l->nota, c.nota) << c.pico;
    }
}

TEST(AnaliseFaisca, LimitesDoTempoDeQueima) {
    // Tempo = (amostras da linha + 25) / taxa.
    struct Caso {
        std::size_t queima;
        int nota;
        std::string titulo;
    };
    const Caso casos[] = {
        {775, 1, ""},
        {2475, 1, ""},
        {765, 2, "Queima curta (790 µs): resistência alta no cabo, vela ou mistura pobre"},
        {2975, 2, "Queima longa (3,00 ms): vela com folga pequena ou em curto"},
    };
    for (const Caso& c : casos) {
        Faisca f;
        f.queima = c.queima;
        f.toque = 0.0;
        const ResultadoAnalise r = analisarTipo(nucleo::analiseIgnicao, faiscas({f, f, f}), kTaxa);
        EXPECT_EQ(linha(r, "Tempo de queima")->nota, c.nota) << c.queima;
        EXPECT_EQ(r.titulo, c.titulo.empty() ? "Poucas oscilações: confira a bobina (espiras em curto)" : c.titulo);
    }
}

TEST(AnaliseFaisca, SemDisparoOuSemQueima) {
    // Três disparos a 1 ms um do outro contam como um só.
    std::vector<double> v(30000, 0.0);
    for (std::size_t i : {5000u, 6000u, 7000u}) v[i] = 300.0;
    const ResultadoAnalise um = analisarTipo(nucleo::analiseIgnicao, v, kTaxa);
    EXPECT_EQ(linha(um, "Disparos analisados")->medido, "1");
    EXPECT_EQ(um.titulo, "Disparo visto, sem linha de queima clara");
    EXPECT_EQ(um.dica, "Aumente a escala do canal para a linha de queima ficar maior, ou aproxime a sonda.");

    // A queima não cai à metade em 6 ms.
    Faisca longa;
    longa.queima = 8000;
    EXPECT_EQ(analisarTipo(nucleo::analiseIgnicao, faiscas({longa}), kTaxa).titulo,
              "Disparo visto, sem linha de queima clara");

    // Disparo perto demais do fim: não conta.
    std::vector<double> fim(3000, 0.0);
    fim[2500] = 300.0;
    const ResultadoAnalise nenhum = analisarTipo(nucleo::analiseIgnicao, fim, kTaxa);
    EXPECT_EQ(nenhum.titulo, "Nenhum disparo na tela");
    EXPECT_EQ(nenhum.dica, "Encoste a sonda na bobina e dispare na subida do sinal, com 5 a 10 ms na tela.");
    EXPECT_TRUE(nenhum.linhas.empty());

    // Menos de 64 valores, ou nada acima da mediana: sem veredito.
    EXPECT_EQ(analisarTipo(nucleo::analiseIgnicao, std::vector<double>(63, 1.0), kTaxa).titulo,
              "Não consegui analisar este trecho");
    EXPECT_EQ(analisarTipo(nucleo::analiseIgnicao, std::vector<double>(500, 3.0), kTaxa).titulo,
              "Não consegui analisar este trecho");
}

}  // namespace
