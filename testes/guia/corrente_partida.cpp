// A corrente do motor de partida: as contas de série, a partida e o pico, as compressões, a roda e as fases.
#include "guia/corrente_partida.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "testes/guia/partida_sintetica.h"

namespace {

using Serie = std::vector<double>;

// Códigos de uma corrente i(t) em ampères, a 2 A por código com o zero no código 128.
const nucleo::Escala escalaDoTeste{2.0, -256.0};

std::vector<std::uint8_t> codigosDe(double taxa, double segundos, const std::function<double(double)>& corrente) {
    std::vector<std::uint8_t> c(static_cast<std::size_t>(std::llround(segundos * taxa)));
    for (std::size_t k = 0; k < c.size(); ++k)
        c[k] = teste::codigoDe(escalaDoTeste, corrente(static_cast<double>(k) / taxa));
    return c;
}

// Parada, e a partir de t0 uma partida de i ampères até t1.
std::function<double(double)> degrau(double t0, double t1, double i, double parada = 0.0) {
    return [=](double t) { return t >= t0 && t < t1 ? i : parada; };
}

TEST(MediaMovel, JanelaSempreDentroDaSerie) {
    const Serie serie{1, 2, 3, 4, 5, 6};
    struct Caso {
        std::size_t w;
        Serie esperado;
    };
    const Caso casos[] = {
        {3, {2, 2, 3, 4, 5, 5}},
        {4, {2.5, 2.5, 2.5, 3.5, 4.5, 4.5}},
        {0, serie},  // 0 conta como 1
        {1, serie},
        {10, Serie(6, 3.5)},  // limitada ao tamanho
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(nucleo::mediaMovel(serie, c.w), c.esperado) << c.w;
        const std::vector<float> f(serie.begin(), serie.end());
        EXPECT_EQ(nucleo::mediaMovel(f, c.w), std::vector<float>(c.esperado.begin(), c.esperado.end())) << c.w;
    }
    EXPECT_TRUE(nucleo::mediaMovel(Serie{}, 5).empty());
}

TEST(Quantil, IndiceArredondadoEMedianaDeCima) {
    const Serie onze{7, 3, 10, 0, 5, 9, 1, 8, 2, 6, 4};  // 0..10 fora de ordem
    struct Caso {
        double p, esperado;
    };
    // Índice min(trunc(10 x p + 0,5), 10).
    for (const Caso c : {Caso{0.02, 0}, {0.04, 0}, {0.05, 1}, {0.5, 5}, {0.98, 10}, {1.0, 10}})
        EXPECT_EQ(nucleo::quantil(onze, c.p), c.esperado) << c.p;
    EXPECT_EQ(nucleo::quantil({3, 1, 2, 4}, 0.5), 3.0);  // o mesmo elemento da mediana
    EXPECT_EQ(nucleo::quantil({}, 0.5), 0.0);
}

// Pulsos de altura alternada (a, b) a cada 100 pontos, em 1.200 pontos.
Serie pulsosAlternados(double a, double b) {
    Serie s(1200, 0.0);
    for (std::size_t k = 0; k * 100 + 50 < s.size(); ++k)
        for (std::size_t j = 45; j < 55; ++j) s[k * 100 + j] = k % 2 == 0 ? a : b;
    return s;
}

TEST(PeriodoPorAutocorrelacao, OMaisCurtoComMetadeDaForca) {
    Serie seno(1000);
    for (std::size_t i = 0; i < seno.size(); ++i) seno[i] = std::sin(2.0 * std::numbers::pi * i / 100.0);
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(seno, 30, 1500), 100u);
    // O retardo de 200 é o mais forte; o de 100 ganha com metade da força ou mais.
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(pulsosAlternados(1.0, 0.6), 30, 1500), 100u);
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(pulsosAlternados(1.0, 0.1), 30, 1500), 200u);

    // Ruído: a melhor correlação fica abaixo de 0,15 da variância.
    Serie ruido(2000);
    std::uint32_t semente = 99;
    for (double& v : ruido) {
        semente = semente * 1664525u + 1013904223u;
        v = static_cast<double>(semente >> 8);
    }
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(ruido, 30, 1500), 0u);
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(Serie(1000, 4.0), 30, 1500), 0u);  // variância 0
    // O retardo maior desce a n / 2: com 64 pontos, 30 + 2 não fica abaixo de 32.
    const Serie curta(seno.begin(), seno.begin() + 64);
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao(curta, 30, 1500), 0u);
    EXPECT_EQ(nucleo::periodoPorAutocorrelacao({}, 30, 1500), 0u);
}

// Pontos: parada (0), partida (10) em trechos, limiar 5, a 1.000 pontos por segundo.
Serie media50(std::initializer_list<std::pair<double, std::size_t>> trechos) {
    Serie s;
    for (const auto& [valor, pontos] : trechos) s.insert(s.end(), pontos, valor);
    return s;
}

TEST(PartidasNaMedia, BuracosDuracaoEEscolha) {
    struct Caso {
        const char* nome;
        Serie s50;
        int contadas;
        std::size_t primeiro, ultimo;
    };
    const Caso casos[] = {
        {"buraco de 149 pontos junta", media50({{0, 100}, {10, 400}, {0, 149}, {10, 400}, {0, 200}}), 1, 100, 1048},
        {"buraco de 150 separa; a primeira das iguais", media50({{0, 100}, {10, 400}, {0, 150}, {10, 400}, {0, 200}}),
         2, 100, 499},
        {"no limiar não é partida", media50({{0, 100}, {10, 400}, {5, 150}, {10, 400}}), 2, 100, 499},
        {"a mais longa", media50({{0, 100}, {10, 400}, {0, 300}, {10, 500}}), 2, 800, 1299},
        {"300 pontos contam", media50({{0, 100}, {10, 300}, {0, 200}}), 1, 100, 399},
        {"299 não", media50({{0, 100}, {10, 299}, {0, 200}}), 0, 0, 0},
        {"0,2 s não", media50({{0, 100}, {10, 200}, {0, 200}, {10, 200}}), 0, 0, 0},
        {"até o fim da série", media50({{0, 10}, {10, 1000}}), 1, 10, 1009},
    };
    for (const Caso& c : casos) {
        const nucleo::PartidasNaMedia p = nucleo::partidasNaMedia(c.s50, 5.0, 1, 1000.0);
        EXPECT_EQ(p.contadas, c.contadas) << c.nome;
        EXPECT_EQ(p.primeiro, c.primeiro) << c.nome;
        EXPECT_EQ(p.ultimo, c.ultimo) << c.nome;
    }
    // Com 10 amostras por ponto a 1.000 por segundo, 30 pontos já são 0,3 s.
    EXPECT_EQ(nucleo::partidasNaMedia(media50({{0, 10}, {10, 30}, {0, 200}}), 5.0, 10, 1'000.0).contadas, 1);
    EXPECT_EQ(nucleo::partidasNaMedia(media50({{0, 10}, {10, 29}, {0, 200}}), 5.0, 10, 1'000.0).contadas, 0);
}

// Corcovas triangulares de altura 10 e meia largura 20 nos centros dados, sobre 0.
Serie corcovas(std::size_t n, std::initializer_list<std::pair<std::size_t, double>> centros) {
    Serie s(n, 0.0);
    for (const auto& [centro, altura] : centros)
        for (std::size_t i = 0; i < n; ++i) {
            const double d = std::fabs(static_cast<double>(i) - static_cast<double>(centro));
            s[i] = std::max(s[i], altura * std::max(0.0, 1.0 - d / 20.0));
        }
    return s;
}

TEST(PicosDasCompressoes, MeioDoPlatoEPoda) {
    // A corcova de 150 tem o topo plano de 140 a 160 (a até 0,3 do máximo, que está em 145);
    // a de 450 tem menos da metade da altura mediana.
    Serie s = corcovas(500, {{50, 10}, {150, 10}, {250, 10}, {350, 10}, {450, 3}});
    for (std::size_t i = 140; i <= 160; ++i) s[i] = 9.8;
    s[145] = 10.0;
    EXPECT_EQ(nucleo::picosDasCompressoes(s, 100), (std::vector<std::size_t>{50, 150, 250, 350}));
    // Picos a menos de 2 pontos das pontas ficam de fora.
    const Serie pontas = corcovas(400, {{1, 10}, {101, 10}, {201, 10}, {301, 10}, {398, 10}});
    EXPECT_EQ(nucleo::picosDasCompressoes(pontas, 100), (std::vector<std::size_t>{101, 201, 301}));
    // Um pico só fica: a análise não tem compressões.
    const Serie um = corcovas(200, {{1, 10}, {101, 10}, {198, 10}});
    EXPECT_EQ(nucleo::picosDasCompressoes(um, 100), (std::vector<std::size_t>{101}));
}

TEST(AnaliseCorrentePartida, DuasCompressoesSemVariacao) {
    // 60 rpm em 1,5 s: duas compressões na fase firme, uma subida só.
    teste::Partida p;
    p.rpm = 60;
    p.girando = 1.5;
    p.ckp = false;
    const nucleo::EntradaGuia e = teste::partidaSintetica(p);
    const nucleo::AnaliseCorrentePartida a =
        nucleo::analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], 4, nullptr);
    ASSERT_EQ(a.compressoes.size(), 2u);
    EXPECT_NEAR(a.compressoes[1] - a.compressoes[0], 0.5, 0.002);
    EXPECT_NEAR(a.compressoesPorSegundo, 2.0, 0.01);
    EXPECT_FALSE(a.compressaoSaturada);
    EXPECT_EQ(a.variacaoCompressoes, -1.0);
    EXPECT_EQ(a.fases.size(), 2u);
}

TEST(InterpolarNaTabela, ForaDaTabelaENosIguais) {
    const Serie x{1, 2, 2, 4}, y{10, 20, 30, 50};
    struct Caso {
        double q, esperado;
    };
    for (const Caso c : {Caso{1, 10}, {1.5, 15}, {3, 40}, {4, 50}, {0.999, -1}, {4.001, -1}})
        EXPECT_DOUBLE_EQ(nucleo::interpolarNaTabela(x, y, c.q), c.esperado) << c.q;
    // Dois x iguais não dividem por zero: a guarda de 1e-12 dá a ponta de cima.
    EXPECT_DOUBLE_EQ(nucleo::interpolarNaTabela(Serie{5, 5}, Serie{1, 3}, 5), 1.0);
    EXPECT_EQ(nucleo::interpolarNaTabela(Serie{5}, Serie{1}, 5), -1.0);
    EXPECT_EQ(nucleo::interpolarNaTabela(Serie{}, Serie{}, 0), -1.0);
}

TEST(NomeDaFase, QuatroTemposEVazioForaDeles) {
    EXPECT_EQ(nucleo::nomeDaFase(nucleo::faseCompressao), "compressão");
    EXPECT_EQ(nucleo::nomeDaFase(nucleo::faseExpansao), "expansão");
    EXPECT_EQ(nucleo::nomeDaFase(nucleo::faseEscape), "escape");
    EXPECT_EQ(nucleo::nomeDaFase(nucleo::faseAdmissao), "admissão");
    EXPECT_EQ(nucleo::nomeDaFase(-1), "");
    EXPECT_EQ(nucleo::nomeDaFase(4), "");
}

TEST(AnaliseCorrentePartida, BlocoDe1msPelaTaxa) {
    // A partida começa 3 amostras depois de um múltiplo de 10: com blocos de 10 amostras o início
    // cai no bloco; com blocos de 1, na amostra.
    struct Caso {
        double taxa;
        std::uint64_t inicio;
    };
    for (const Caso c : {Caso{10'000, 10'000}, {1'400, 1'403}, {400, 403}}) {
        const double t0 = (std::floor(c.taxa) + 3.0) / c.taxa;
        const auto codigos = codigosDe(c.taxa, 3.0, degrau(t0, t0 + 1.5, 100.0));
        const nucleo::AnaliseCorrentePartida a =
            nucleo::analisarCorrentePartida(codigos, c.taxa, escalaDoTeste, 4, nullptr);
        EXPECT_TRUE(a.encontrada) << c.taxa;
        EXPECT_EQ(a.inicio, c.inicio) << c.taxa;
    }
}

TEST(AnaliseCorrentePartida, MeioSegundoNoMinimo) {
    const auto forte = degrau(0.1, 1.0, 200.0);
    const nucleo::AnaliseCorrentePartida curta =
        nucleo::analisarCorrentePartida(codigosDe(10'000, 0.49, forte), 10'000, escalaDoTeste, 4, nullptr);
    EXPECT_FALSE(curta.encontrada);
    EXPECT_EQ(curta.fundoDeEscala, 0.0);  // voltou no estado inicial
    EXPECT_EQ(curta.variacaoCompressoes, -1.0);
    EXPECT_EQ(curta.lamelaDiferente, -1);
    EXPECT_EQ(curta.anguloCompressao, -1.0);
    const nucleo::AnaliseCorrentePartida meio =
        nucleo::analisarCorrentePartida(codigosDe(10'000, 0.5, forte), 10'000, escalaDoTeste, 4, nullptr);
    EXPECT_EQ(meio.fundoDeEscala, 254.0);  // I(255), e a partida de 0,4 s contou
    EXPECT_EQ(meio.partidas, 1);
    EXPECT_TRUE(nucleo::analisarCorrentePartida({}, 10'000, escalaDoTeste, 4, nullptr).fundoDeEscala == 0.0);
    EXPECT_FALSE(
        nucleo::analisarCorrentePartida(codigosDe(10'000, 1.0, forte), 0.0, escalaDoTeste, 4, nullptr).encontrada);
}

TEST(AnaliseCorrentePartida, PincaAoContrarioESemSubida) {
    struct Caso {
        const char* nome;
        double partida, parada;
        bool invertida, encontrada;
    };
    const Caso casos[] = {
        {"-150 A com 2 A parada", -150.0, 2.0, true, true},
        {"-3 A", -3.0, 2.0, false, false},
        {"sobe 6 A", 8.0, 2.0, false, false},
    };
    for (const Caso& c : casos) {
        const auto codigos = codigosDe(10'000, 4.0, degrau(1.0, 3.0, c.partida, c.parada));
        const nucleo::AnaliseCorrentePartida a =
            nucleo::analisarCorrentePartida(codigos, 10'000, escalaDoTeste, 4, nullptr);
        EXPECT_EQ(a.invertida, c.invertida) << c.nome;
        EXPECT_EQ(a.encontrada, c.encontrada) << c.nome;
        if (!c.encontrada) {
            EXPECT_EQ(a.partidas, 0) << c.nome;
        }
        if (c.invertida) {
            EXPECT_DOUBLE_EQ(a.correnteMedia, 150.0);
            EXPECT_DOUBLE_EQ(a.fundoDeEscala, 256.0);  // I(0) com o sinal trocado
        }
    }
}

TEST(AnaliseCorrentePartida, FaseFirmeDe02sOuMenosFicaComAMediaDaPartida) {
    // Um pico de 250 A nos primeiros 0,1 s e 100 A depois: a média da partida inteira inclui o pico.
    const auto comPico = [](double fim) {
        return [fim](double t) { return t >= 1.0 && t < fim ? (t < 1.1 ? 250.0 : 100.0) : 0.0; };
    };
    const nucleo::AnaliseCorrentePartida meio =
        nucleo::analisarCorrentePartida(codigosDe(10'000, 2.0, comPico(1.5)), 10'000, escalaDoTeste, 4, nullptr);
    EXPECT_EQ(meio.fim - meio.inicio, 5'000u);
    EXPECT_DOUBLE_EQ(meio.correnteMedia, 130.0);
    EXPECT_TRUE(meio.compressoes.empty());
    EXPECT_FALSE(meio.amostragemBaixa);  // o comutador nem foi visto
    const nucleo::AnaliseCorrentePartida longa =
        nucleo::analisarCorrentePartida(codigosDe(10'000, 2.0, comPico(1.6)), 10'000, escalaDoTeste, 4, nullptr);
    EXPECT_DOUBLE_EQ(longa.correnteMedia, 100.0);  // fase firme de 0,25 s
    EXPECT_TRUE(longa.amostragemBaixa);
}

TEST(AnaliseCorrentePartida, RodaSoConfirmadaEmVariasVoltas) {
    const nucleo::EntradaGuia e = teste::partidaSintetica({});
    const std::vector<std::uint8_t>& ckp = e.canais[0];
    nucleo::AnaliseRoda roda = nucleo::analisarRoda(ckp.data(), ckp.size(), e.taxa, e.escalas[0]);
    ASSERT_EQ(roda.estado, nucleo::rodaConfirmada);
    const auto analisar = [&] { return nucleo::analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], 4, &roda); };
    const nucleo::AnaliseCorrentePartida confirmada = analisar();
    EXPECT_TRUE(confirmada.usaRoda);
    EXPECT_NEAR(confirmada.rpmPelaRoda, 200.0, 0.5);
    EXPECT_NEAR(confirmada.dentesPorCompressao, 30.0, 0.5);
    EXPECT_GT(confirmada.dentesNaPartida, 700);
    // Quatro cilindros: as compressões caem em dois lugares da volta, a 180° um do outro, e o
    // ângulo é o do primeiro.
    EXPECT_NEAR(confirmada.anguloCompressao, 43.0, 2.0);
    EXPECT_LT(confirmada.desvioAngulo, 3.0);

    roda.estado = nucleo::rodaUmaVolta;
    const nucleo::AnaliseCorrentePartida umaVolta = analisar();
    EXPECT_FALSE(umaVolta.usaRoda);
    EXPECT_EQ(umaVolta.rpmPelaRoda, 0.0);
    EXPECT_EQ(umaVolta.dentesNaPartida, 0);
    EXPECT_EQ(umaVolta.dentesPorCompressao, 0.0);
    EXPECT_EQ(umaVolta.anguloCompressao, -1.0);
}

TEST(AnaliseCorrentePartida, AnguloPelaMediaCircular) {
    // Um cilindro com a compressão logo na falha da roda: ângulos dos dois lados de 0°.
    teste::Partida p;
    p.cilindros = 1;
    p.faseDaRoda = 0.0;
    p.laminaRuim = 1.0;
    const nucleo::EntradaGuia e = teste::partidaSintetica(p);
    const nucleo::AnaliseRoda roda = nucleo::analisarRoda(e.canais[0].data(), e.canais[0].size(), e.taxa, e.escalas[0]);
    const nucleo::AnaliseCorrentePartida a =
        nucleo::analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], 1, &roda);
    ASSERT_GE(a.compressoes.size(), 5u);
    // Sem a média circular, ângulos de 359° e 1° dariam 180° e um desvio de 179°.
    EXPECT_TRUE(a.anguloCompressao < 8.0 || a.anguloCompressao > 352.0) << a.anguloCompressao;
    EXPECT_LT(a.desvioAngulo, 8.0);
    EXPECT_NEAR(a.dentesPorCompressao, 120.0, 0.5);  // duas voltas por compressão
}

TEST(AnaliseCorrentePartida, FasesDeUmCilindroPeloTempoSemRodaNemLaminas) {
    teste::Partida p;
    p.cilindros = 1;
    p.taxa = 20'000;  // amostragem baixa: sem tabela de lâminas
    p.ckp = false;
    const nucleo::EntradaGuia e = teste::partidaSintetica(p);
    const nucleo::AnaliseCorrentePartida a =
        nucleo::analisarCorrentePartida(e.canais[1], e.taxa, e.escalas[1], 1, nullptr);
    EXPECT_TRUE(a.amostragemBaixa);
    const std::vector<double>& t = a.compressoes;
    ASSERT_GE(t.size(), 5u);
    // Cada compressão k: expansão, escape, admissão e compressão em quartos até a próxima; a última
    // usa o intervalo de antes; tudo cortado na fase firme.
    const double de = static_cast<double>(a.inicio) / e.taxa + 0.3, ate = static_cast<double>(a.fim) / e.taxa - 0.05;
    std::vector<nucleo::FaseMotor> esperadas;
    const auto por = [&](double inicio, double fim, int tipo) {
        inicio = std::max(inicio, de);
        fim = std::min(fim, ate);
        if (fim > inicio) esperadas.push_back({inicio, fim, tipo});
    };
    const auto em = [&](std::size_t k, double f) {
        const std::size_t j = std::min(k, t.size() - 2);
        return t[k] + f * (t[j + 1] - t[j]);
    };
    por(em(0, -0.25), t[0], nucleo::faseCompressao);
    for (std::size_t k = 0; k < t.size(); ++k) {
        por(t[k], em(k, 0.25), nucleo::faseExpansao);
        por(em(k, 0.25), em(k, 0.5), nucleo::faseEscape);
        por(em(k, 0.5), em(k, 0.75), nucleo::faseAdmissao);
        por(em(k, 0.75), k + 1 < t.size() ? t[k + 1] : em(k, 1.0), nucleo::faseCompressao);
    }
    ASSERT_EQ(a.fases.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_NEAR(a.fases[i].inicio, esperadas[i].inicio, 1e-9) << i;
        EXPECT_NEAR(a.fases[i].fim, esperadas[i].fim, 1e-9) << i;
        EXPECT_EQ(a.fases[i].tipo, esperadas[i].tipo) << i;
    }
}

}  // namespace
