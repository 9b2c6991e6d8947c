/*
 * Checks how captured samples become SVG text: the stretch shown, the grid step, the labels, the
 * number format and the finished drawing. The drawing tests build a synthetic capture with
 * CapturaDeTeste::feita, pass it to tela::ondasEmSvg and inspect the returned string. Two helpers
 * form a chain: curva cuts out the path of a trace and pontos turns it into coordinates, so the
 * trace is compared as numbers while grid lines and labels are compared as literal text. The
 * expected positions share one layout: a plot 898 wide from x 92, with lanes 150 high, 180 apart,
 * from y 30.
 */
#include "veiculos/ondas_svg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "testes/veiculos/captura_do_relatorio.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// O caminho da curva do primeiro canal desenhado.
// Sem std::regex: a recursão dela por caractere estoura a pilha num caminho longo.
std::string curva(const std::string& svg) {
    // The closing text starts with the quote that ends the d attribute, so a path counts as a
    // trace only if the fill attribute follows at once. Grid lines and steps have a stroke there
    // and are passed over.
    const std::string abre = "<path d=\"M", fecha = "\" fill=\"none\"";
    for (std::size_t p = svg.find(abre); p != std::string::npos; p = svg.find(abre, p + 1)) {
        // Goes back one character to keep the M, which pontos needs in order to find the first
        // point.
        const std::size_t inicio = p + abre.size() - 1;
        const std::size_t fim = svg.find('"', inicio);
        if (fim != std::string::npos && svg.compare(fim, fecha.size(), fecha) == 0)
            return svg.substr(inicio, fim - inicio);
    }
    // With no trace the result is empty, and pontos then gives an empty list.
    return {};
}

// Os pontos "x y" de um caminho.
std::vector<std::pair<double, double>> pontos(const std::string& caminho) {
    std::vector<std::pair<double, double>> r;
    // Each M or L starts a point. sscanf stops at the next letter, so the numbers of one point do
    // not run into the following command; a letter without two numbers after it is skipped.
    for (std::size_t p = caminho.find_first_of("ML"); p != std::string::npos; p = caminho.find_first_of("ML", p + 1)) {
        double x = 0.0, y = 0.0;
        if (std::sscanf(caminho.c_str() + p + 1, "%lf %lf", &x, &y) == 2) r.emplace_back(x, y);
    }
    return r;
}

// The window is turned into samples, 40 % of them before the trigger. For 0.5 s at 1 kHz and
// trigger 500 that is 500 samples, 200 of them before: 300 to 800, with fim one past the last.
// With trigger 100 the start would be -100, so the end is 400 and only then is the start raised to
// 0.
TEST(TrechoMostrado, JanelaEmVoltaDoDisparoLimitadaATruncada) {
    struct Caso {
        double janela;
        std::uint64_t disparo;
        std::uint64_t primeira, fim;
    };
    // 1000 amostras a 1 kHz, 40 % antes do disparo.
    for (const Caso c : {Caso{1.0, 500, 0, 1000},          // 1 s ou mais: a captura inteira
                         Caso{0.5, 500, 300, 800},         //
                         Caso{0.5, 100, 0, 400},           // o fim vem do começo antes de limitar
                         Caso{0.5, 900, 700, 1000},        //
                         Caso{0.0123, 500, 495, 507},      // 495,08 e 507,38 truncados
                         Caso{0.001, 500, 0, 1000},        // 499 e 500: menos de duas amostras
                         Caso{kNan, 500, 0, 1000}}) {
        const nucleo::Captura cap = CapturaDeTeste::feita(1, 1000, c.janela, 1000.0, c.disparo);
        const tela::Trecho t = tela::trechoMostrado(cap);
        EXPECT_EQ(t.primeira, c.primeira) << c.janela << " " << c.disparo;
        EXPECT_EQ(t.fim, c.fim) << c.janela << " " << c.disparo;
    }
}

// The raw step, range over divisions, is rounded up to the next 1, 2 or 5 times a power of ten: 10
// / 9 = 1.11 gives 2, and 7 / 5 = 1.4 gives 2. A raw step already on the scale stays, as 45 / 9 =
// 5. A zero, negative, infinite or NaN range gives 0, which callers must not use to advance a
// loop.
TEST(PassoRedondo, UmDoisOuCincoVezesPotenciaDeDez) {
    struct Caso {
        double faixa;
        int divisoes;
        double passo;
    };
    for (const Caso c : {Caso{1.0, 5, 0.2}, Caso{10.0, 9, 2.0}, Caso{0.05, 9, 0.01}, Caso{100.0, 5, 20.0},
                         Caso{7.0, 5, 2.0}, Caso{45.0, 9, 5.0}, Caso{0.0, 5, 0.0}, Caso{kNan, 5, 0.0},
                         Caso{-1.0, 5, 0.0}, Caso{kInf, 9, 0.0}}) {
        EXPECT_DOUBLE_EQ(tela::passoRedondo(c.faixa, c.divisoes), c.passo) << c.faixa;
    }
}

// The unit follows the interval and not the time itself, so the labels of one axis agree: 0.25 s
// within 1 s reads in ms, while 1.5 s within 2 s reads in s. The last case rounds to zero and must
// lose its minus sign.
TEST(RotuloDeTempo, UnidadePeloIntervaloSemZerosAMais) {
    struct Caso {
        double tempo, intervalo;
        const char* texto;
    };
    for (const Caso c : {Caso{0.25, 1.0, "250 ms"}, Caso{-0.0125, 0.05, "-12,5 ms"}, Caso{4.0, 10.0, "4 s"},
                         Caso{1.5, 2.0, "1,5 s"}, Caso{0.0005, 0.001, "500 µs"}, Caso{0.0, 0.05, "0 ms"},
                         Caso{-1e-7, 0.05, "0 ms"}}) {
        EXPECT_EQ(tela::rotuloDeTempo(c.tempo, c.intervalo), c.texto) << c.tempo;
    }
}

// The values include ties and signs where a hand-written formatter tends to differ: 2.25 is exact
// in binary and gives 2.2, and -0.04 keeps its sign as -0.0. The reference has a point only while
// the numeric locale of the process is "C".
TEST(NumeroSvg, ComoPrintfComPonto) {
    for (const double v : {0.0, 2.25, -0.04, 989.55, -12.345, 1e7, 0.05}) {
        char esperado[64];
        std::snprintf(esperado, sizeof esperado, "%.1f", v);
        EXPECT_EQ(tela::numeroSvg(v), esperado) << v;
    }
}

TEST(OndasEmSvg, FaixasEmpilhadasEAlturaDoDesenho) {
    struct Caso {
        int canais;
        std::vector<std::string> topos;
        const char* altura;
    };
    // The height is 28 + 180 per lane drawn: 208 for one, 748 for four, and 28 with no channel,
    // where only the time axis remains.
    for (const Caso& c : {Caso{1, {"30.0"}, "208.0"}, Caso{4, {"30.0", "210.0", "390.0", "570.0"}, "748.0"},
                          Caso{0, {}, "28.0"}}) {
        const std::string svg = tela::ondasEmSvg(CapturaDeTeste::feita(c.canais, 500, 0.5, 1000.0, 200), {});
        EXPECT_EQ(achados(svg, "<rect x=\"92.0\" y=\"([0-9.]+)\" width=\"898.0\" height=\"150.0\""), c.topos);
        EXPECT_EQ(achados(svg, "^<svg viewBox=\"0 0 1000 ([0-9.]+)\""), std::vector<std::string>{c.altura});
        EXPECT_GT(contar(svg, "text-anchor=\"middle\""), 0u) << "os rótulos do tempo ficam";
    }
    // Só um canal do meio gravado: ele fica no alto.
    nucleo::Captura cap = CapturaDeTeste::feita(3, 500, 0.5, 1000.0, 200);
    // A channel without samples takes no lane, yet the third keeps its own number and colour when
    // it moves up to y 30.
    cap.dados[0].clear();
    cap.dados[1].clear();
    const std::string svg = tela::ondasEmSvg(cap, {});
    EXPECT_NE(svg.find("fill=\"#0b7d68\" font-weight=\"600\">CH3 Sinal 3</text>"), std::string::npos);
    EXPECT_EQ(achados(svg, "<rect x=\"92.0\" y=\"([0-9.]+)\""), std::vector<std::string>{"30.0"});
}

TEST(OndasEmSvg, MenosDeDuasAmostrasNaoDesenha) {
    EXPECT_EQ(tela::ondasEmSvg(CapturaDeTeste::feita(1, 1, 1.0), {}), "");
    EXPECT_NE(tela::ondasEmSvg(CapturaDeTeste::feita(1, 2, 1.0), {}), "");
}

// The limit is two points per unit of width, 2 x 898 = 1796. Up to it the samples are 0.5 apart;
// one sample more switches to 898 columns centred on 92.5, 93.5 and so on, each giving one point
// or two, hence the bounds 898 and 1796.
TEST(OndasEmSvg, AmostraPorAmostraAte1796DepoisEmColunas) {
    const std::vector<std::pair<double, double>> um = pontos(curva(tela::ondasEmSvg(CapturaDeTeste::feita(1, 1796, 2.0), {})));
    ASSERT_EQ(um.size(), 1796u);
    EXPECT_DOUBLE_EQ(um.front().first, 92.0);
    EXPECT_DOUBLE_EQ(um.back().first, 989.5);  // 1795/1796 da largura

    const std::vector<std::pair<double, double>> col = pontos(curva(tela::ondasEmSvg(CapturaDeTeste::feita(1, 1797, 2.0), {})));
    EXPECT_GE(col.size(), 898u);
    EXPECT_LE(col.size(), 1796u);
    EXPECT_DOUBLE_EQ(col.front().first, 92.5);
    EXPECT_DOUBLE_EQ(col.back().first, 989.5);
    for (const auto& p : col) EXPECT_EQ(std::fmod(p.first - 92.5, 1.0), 0.0) << p.first;
}

TEST(OndasEmSvg, ColunaComecaPeloExtremoMaisPertoDoAnterior) {
    // Quadrada de 10 amostras em 20 e 10 em 200, em colunas de 2,2 amostras: a coluna que
    // tem os dois níveis começa pelo nível em que a anterior terminou.
    const auto quadrada = [](std::uint64_t i) { return static_cast<std::uint8_t>(i / 10 % 2 ? 200 : 20); };
    const std::vector<std::pair<double, double>> p =
        pontos(curva(tela::ondasEmSvg(CapturaDeTeste::feita(1, 1976, 2.0, 1000.0, 0, quadrada), {})));
    std::size_t comDois = 0;
    for (std::size_t i = 2; i < p.size(); ++i) {
        // Keeps only the case where p[i - 1] opens a column of two points and p[i - 2] closes the
        // column before it. Those two must have the same height, otherwise the trace would gain a
        // false vertical stroke between columns.
        if (p[i].first != p[i - 1].first || p[i - 1].first == p[i - 2].first) continue;
        ++comDois;
        EXPECT_EQ(p[i - 1].second, p[i - 2].second) << "x " << p[i].first;
    }
    // Guards against a loop that compared nothing. The signal has 197 level changes, and only
    // those with both sides inside one column are counted.
    EXPECT_GT(comDois, 100u);
}

TEST(OndasEmSvg, SinalPlanoNoMeioEInvertidoEspelhado) {
    const auto plano = [](std::uint64_t) { return std::uint8_t{100}; };
    // 100 samples are drawn one by one and 4000 go through the columns, so both ways of drawing
    // must put a flat signal at 30 + 150 / 2 = 105.
    for (const std::uint64_t n : {100u, 4000u}) {
        const std::vector<std::pair<double, double>> p =
            pontos(curva(tela::ondasEmSvg(CapturaDeTeste::feita(1, n, 2.0, 1000.0, 0, plano), {})));
        ASSERT_FALSE(p.empty());
        for (const auto& q : p) EXPECT_DOUBLE_EQ(q.second, 105.0) << n;
    }

    nucleo::Captura normal = CapturaDeTeste::feita(1, 1000, 2.0);
    nucleo::Captura invertida = normal;
    invertida.perfil.canais[0].inverter = true;
    const auto a = pontos(curva(tela::ondasEmSvg(normal, {})));
    const auto b = pontos(curva(tela::ondasEmSvg(invertida, {})));
    ASSERT_EQ(a.size(), b.size());
    // Mirroring about y 105 makes each pair add up to 210. Both heights are rounded to one
    // decimal, so the sum may be off by 0.1; the tolerance is just above that.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i].second + b[i].second, 210.0, 0.11) << i;
}

TEST(OndasEmSvg, EscalaSemFaixaNaoTravaNemDaNumeroRuim) {
    // A probe factor of 0 leaves no value range to divide into grid lines, and 1e308 is near the
    // limit of a double. The trace must come out whole in both cases: 3000 samples of a sawtooth
    // give two different extremes in each of the 898 columns, 1796 points.
    for (const double ponta : {0.0, 1e308}) {
        nucleo::Captura cap = CapturaDeTeste::feita(1, 3000, 2.0);
        cap.perfil.canais[0].ponta = ponta;
        const std::string svg = tela::ondasEmSvg(cap, {kNan, 1.0});
        EXPECT_EQ(contar(svg, "<rect"), 1u) << ponta;
        EXPECT_EQ(svg.find("nan"), std::string::npos) << ponta;
        EXPECT_EQ(svg.find("inf"), std::string::npos) << ponta;
        EXPECT_EQ(pontos(curva(svg)).size(), 1796u) << ponta;
    }
}

TEST(OndasEmSvg, PassosSoEmJanelaLongaSemOsQueNaoSaoFinitos) {
    // 2 s a 1 kHz; o passo 3 em 0,5 s.
    const std::string svg = tela::ondasEmSvg(CapturaDeTeste::feita(1, 2000, 2.0), {kNan, kInf, 0.5, -1.0});
    EXPECT_EQ(contar(svg, "stroke-dasharray=\"4 4\""), 2u);
    EXPECT_NE(svg.find("<path d=\"M316.5 30.0V180.0\" stroke=\"#7d878f\" stroke-dasharray=\"4 4\"/>"
                       "<text x=\"321.5\" y=\"105.0\" font-weight=\"600\">3</text>\n"),
              std::string::npos);
    EXPECT_NE(svg.find("<path d=\"M92.0 30.0V180.0\" stroke=\"#7d878f\" stroke-dasharray=\"4 4\"/>"
                       "<text x=\"97.0\" y=\"105.0\" font-weight=\"600\">4</text>"),
              std::string::npos) << "antes do começo fica no começo";
    EXPECT_NE(svg.find("<path d=\"M92.0 30.0V180.0\" stroke=\"#dde2e6\"/>"), std::string::npos) << "o 0 fica claro";

    // The step at 0.5 s lies inside the stretch shown, 0.3 to 0.8 s, so it is the length of the
    // window that leaves it out.
    const std::string curta = tela::ondasEmSvg(CapturaDeTeste::feita(1, 1000, 0.5, 1000.0, 500), {0.5});
    EXPECT_EQ(contar(curta, "stroke-dasharray"), 0u);
}

TEST(OndasEmSvg, JanelaCurtaComTempoDoDisparo) {
    // 0,05 s a 10 kHz com 40 % antes: de -20 ms a 30 ms, linha escura no disparo.
    const std::string svg = tela::ondasEmSvg(CapturaDeTeste::feita(1, 1000, 0.05, 10000.0, 500), {});
    // The trigger is 40 % into the plot: 92 + 0.4 x 898 = 451.2. Of the six time lines, 10 ms
    // apart, this one is dark and the other five are light.
    EXPECT_NE(svg.find("<path d=\"M451.2 30.0V180.0\" stroke=\"#7d878f\"/>\n"), std::string::npos);
    EXPECT_EQ(contar(svg, "V180.0\" stroke=\"#dde2e6\"/>\n"), 5u);
    EXPECT_EQ(achados(svg, "y=\"200.0\" text-anchor=\"[a-z]+\">([^<]*)</text>"),
              (std::vector<std::string>{"-20 ms", "-10 ms", "0 ms", "10 ms", "20 ms", "30 ms"}));
    // The last label is anchored at its end, because centred on x 990 it would spread past the
    // plot.
    EXPECT_NE(svg.find("<text x=\"990.0\" y=\"200.0\" text-anchor=\"end\">30 ms</text>"), std::string::npos);
}

TEST(OndasEmSvg, RotulosDosValoresComUnidadeEscapada) {
    nucleo::Captura cap = CapturaDeTeste::feita(2, 500, 0.5, 1000.0, 200);
    cap.perfil.canais[0].nome = "<b>\"&'";
    cap.perfil.canais[1].pinca = true;
    cap.perfil.canais[0].unidade = "<u>";
    cap.perfil.canais[0].volts_por_unidade = 1.0;
    const std::string svg = tela::ondasEmSvg(cap, {});
    EXPECT_NE(svg.find(">CH1 &lt;b&gt;&quot;&amp;'</text>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#7d878f\"/><text x=\"84.0\" y=\""), std::string::npos);
    EXPECT_NE(svg.find("text-anchor=\"end\">0 &lt;u&gt;</text>"), std::string::npos);
    EXPECT_NE(svg.find("text-anchor=\"end\">0 A</text>"), std::string::npos);
    // The unit goes through escaping like the name; a raw tag here would become markup in the
    // report that embeds the drawing.
    EXPECT_EQ(svg.find("<u>"), std::string::npos);
}

}  // namespace
