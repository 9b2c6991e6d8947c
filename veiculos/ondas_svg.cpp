/*
 * Draws the shown part of a capture as SVG text. ondasEmSvg picks the samples with trechoMostrado,
 * sets up one time axis from them, and has desenharFaixa append one band per recorded channel,
 * each placed under the last through the shared fundo. Inside a band the extremes of the codes fix
 * the value range, the range fixes the grid step, and CaminhoSvg turns samples into path points.
 * The time labels and the outer svg tag come last, because they depend on the final fundo.
 */
#include "veiculos/ondas_svg.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <utility>

#include "nucleo/captura.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "veiculos/escapar_html.h"

namespace tela {

namespace {

constexpr double kEsquerda = 92.0;
constexpr double kLargura = 898.0;
constexpr double kAlturaDaFaixa = 150.0;
constexpr double kAcimaDaFaixa = 30.0;
constexpr double kAncoraNoFim = 965.0;
constexpr double kCodigosMinimos = 40.0;
constexpr double kMargem = 0.06;
// Both ways of drawing share this cap: one point per sample up to 1796 samples, or 898 columns
// with at most two points each.
constexpr std::uint64_t kUmPorUm = 1796;
constexpr std::uint64_t kColunas = 898;
// Linhas de grade de um eixo: os passos dão no máximo 10; o limite só segura números absurdos.
constexpr int kMaisLinhas = 64;
constexpr std::array<const char*, 4> kCores = {"#1f6fb5", "#a66a00", "#0b7d68", "#b03a78"};
constexpr const char* kGrade = "#dde2e6";
constexpr const char* kEscura = "#7d878f";

bool finito(double v) { return std::isfinite(v); }

// Os múltiplos k do passo com k x passo entre minimo e maximo, no máximo `limite`
// deles; nenhum quando o passo não é positivo e finito.
std::vector<double> multiplosNaFaixa(double minimo, double maximo, double passo, int limite) {
    // The whole numbers k are returned rather than k x passo, so callers can test k == 0.0
    // exactly. From 4.3 to 9.2 with step 2, ceil(2.15) gives 3 and the list is 3, 4 (lines at 6
    // and 8).
    std::vector<double> ks;
    if (!(passo > 0.0) || !finito(passo)) return ks;
    const double primeiro = std::ceil(minimo / passo);
    if (!finito(primeiro)) return ks;
    for (int i = 0; i < limite; ++i) {
        const double k = primeiro + i;
        if (k * passo > maximo) break;
        ks.push_back(k);
    }
    return ks;
}

// A escala do canal, ou a plana em 0 quando algum código daria um valor que não é finito.
nucleo::Escala escalaDesenhavel(const nucleo::CanalPerfil& canal) {
    const nucleo::Escala e = canal.escala();
    if (!finito(e.valor(0.0)) || !finito(e.valor(255.0))) return nucleo::Escala{0.0, 0.0};
    return e;
}

// Eixo do tempo da parte mostrada: x(t) leva [t0, t1] a [92, 990].
struct EixoDoTempo {
    // origem is the sample that counts as t = 0. With origem 5000, taxa 1000 and samples 4875 to
    // 5375, t0 is -0.125 s and intervalo 0.5 s, so t = 0 lands at 0.25 x 898 + 92 = 316.5.
    double origem = 0.0;
    double taxa = 1.0;
    double t0 = 0.0;
    double intervalo = 1.0;

    double tempo(std::uint64_t i) const { return (static_cast<double>(i) - origem) / taxa; }
    double x(double t) const { return (t - t0) / intervalo * kLargura + kEsquerda; }
};

// Os valores da faixa: pelo menos 40 códigos, mais 6 % de cada lado; sempre maximo > minimo.
void valoresDaFaixa(int menor, int maior, const nucleo::Escala& e, FaixaSvg& faixa) {
    double baixo = std::min(e.valor(menor), e.valor(maior));
    double alto = std::max(e.valor(menor), e.valor(maior));
    const double minimo = std::fabs(e.ganho) * kCodigosMinimos;
    // A nearly flat signal is widened around its centre so that small ripple does not fill the
    // band. With a gain of 0.1 the minimum is 4.0: a span of 1.0 grows by 1.5 on each side, and
    // the margin then adds 0.24 more.
    if (alto - baixo < minimo) {
        const double falta = minimo - (alto - baixo);
        baixo -= falta / 2.0;
        alto += falta / 2.0;
    }
    const double margem = (alto - baixo) * kMargem;
    baixo -= margem;
    alto += margem;
    // With zero gain the span is still 0, and FaixaSvg::y divides by it. The range becomes the
    // centre plus and minus 1, or a thousandth of the centre when that is more; the negated test
    // also catches NaN.
    if (!(alto - baixo > 0.0) || !finito(alto - baixo)) {
        const double centro = finito(baixo) ? baixo : 0.0;
        const double meia = std::max(1.0, std::fabs(centro) * 1e-3);
        baixo = centro - meia;
        alto = centro + meia;
    }
    faixa.minimo = baixo;
    faixa.maximo = alto;
}

void curvaUmPorUm(std::span<const std::uint8_t> codigos, std::uint64_t primeira, const EixoDoTempo& eixo,
                  const nucleo::Escala& e, CaminhoSvg& curva) {
    for (std::uint64_t i = 0; i < codigos.size(); ++i) curva.ponto(eixo.x(eixo.tempo(primeira + i)), e.valor(codigos[i]));
}

// 898 colunas, cada uma um traço do extremo mais perto de onde a anterior terminou ao outro.
void curvaEmColunas(std::span<const std::uint8_t> codigos, const nucleo::Escala& e, CaminhoSvg& curva) {
    // Called with more than 1796 codes, so each column has at least two. Integer division makes
    // the columns meet without gap or overlap: with 2000 codes, column 0 takes 0 and 1, column 4
    // takes 8, 9 and 10.
    const std::uint64_t n = codigos.size();
    int anterior = codigos[0];
    for (std::uint64_t c = 0; c < kColunas; ++c) {
        const std::uint64_t de = c * n / kColunas;
        const std::uint64_t ate = (c + 1) * n / kColunas;
        const auto [baixo, alto] = extremosDosCodigos(codigos.subspan(de, ate - de));
        // After ending at 100, a column from 90 to 120 goes to 90 first (distance 10 against 20)
        // and then up to 120, which keeps the join between columns short. A tie starts at the low
        // end.
        const bool altoPrimeiro = std::abs(alto - anterior) < std::abs(baixo - anterior);
        const int primeiro = altoPrimeiro ? alto : baixo;
        const int outro = altoPrimeiro ? baixo : alto;
        // The columns cover the same samples as the time axis, so counting them from 92 agrees
        // with eixo.x; 0.5 centres the stroke.
        const double x = static_cast<double>(c) + kEsquerda + 0.5;
        curva.ponto(x, e.valor(primeiro));
        if (outro != primeiro) curva.ponto(x, e.valor(outro));
        anterior = outro;
    }
}

// The tag is left open so that callers can add attributes; they must close it.
std::string linhaVertical(double x, double topo, const char* cor) {
    return "<path d=\"M" + numeroSvg(x) + " " + numeroSvg(topo) + "V" + numeroSvg(topo + kAlturaDaFaixa) +
           "\" stroke=\"" + cor + "\"";
}

// Uma faixa inteira: rótulo, moldura, grades, passos e curva.
void desenharFaixa(std::string& svg, int canal, const nucleo::CanalPerfil& perfil, std::span<const std::uint8_t> codigos,
                   std::uint64_t primeira, const EixoDoTempo& eixo, bool janelaLonga,
                   const std::vector<double>& passos, double& fundo) {
    const nucleo::Escala e = escalaDesenhavel(perfil);
    const auto [menor, maior] = extremosDosCodigos(codigos);
    // fundo arrives as the bottom of the previous band and leaves as the bottom of this one: the
    // first band goes from 30 to 180, the second from 210 to 360.
    const double topo = fundo + kAcimaDaFaixa;
    FaixaSvg faixa;
    faixa.base = topo + kAlturaDaFaixa;
    valoresDaFaixa(menor, maior, e, faixa);
    fundo = faixa.base;

    const std::string cor = kCores[static_cast<std::size_t>(canal)];
    svg += "<text x=\"" + numeroSvg(kEsquerda) + "\" y=\"" + numeroSvg(topo - 8.0) + "\" fill=\"" + cor +
           "\" font-weight=\"600\">CH" + std::to_string(canal + 1) + " " + escaparHtml(perfil.nome) + "</text>\n";
    // SVG paints in document order: the white frame must precede the grid lines, and the curve
    // comes last to stay on top.
    svg += "<rect x=\"" + numeroSvg(kEsquerda) + "\" y=\"" + numeroSvg(topo) + "\" width=\"" + numeroSvg(kLargura) +
           "\" height=\"" + numeroSvg(kAlturaDaFaixa) + "\" fill=\"#fff\" stroke=\"#9aa4ad\"/>\n";

    const std::string unidade = perfil.textoUnidade();
    const double passo = passoRedondo(faixa.maximo - faixa.minimo, 5);
    for (const double k : multiplosNaFaixa(faixa.minimo, faixa.maximo, passo, kMaisLinhas)) {
        const double y = faixa.y(k * passo);
        const std::string rotulo = k == 0.0 ? "0 " + unidade : nucleo::formatarCompacto(k * passo, unidade);
        svg += "<path d=\"M" + numeroSvg(kEsquerda) + " " + numeroSvg(y) + "H" + numeroSvg(kEsquerda + kLargura) +
               "\" stroke=\"" + (k == 0.0 ? kEscura : kGrade) + "\"/>";
        svg += "<text x=\"" + numeroSvg(84.0) + "\" y=\"" + numeroSvg(y + 5.0) + "\" text-anchor=\"end\">" +
               escaparHtml(rotulo) + "</text>\n";
    }

    const double passoDoTempo = passoRedondo(eixo.intervalo, 9);
    // Zero is darker in a short window because there it is the trigger; in a long one it is just
    // the start of the capture.
    for (const double k : multiplosNaFaixa(eixo.t0, eixo.t0 + eixo.intervalo, passoDoTempo, kMaisLinhas))
        svg += linhaVertical(eixo.x(k * passoDoTempo), topo, k == 0.0 && !janelaLonga ? kEscura : kGrade) + "/>\n";

    if (janelaLonga) {
        for (std::size_t i = 0; i < passos.size(); ++i) {
            if (!finito(passos[i])) continue;
            const double x = eixo.x(std::max(eixo.t0, passos[i]));
            svg += linhaVertical(x, topo, kEscura) + " stroke-dasharray=\"4 4\"/>";
            svg += "<text x=\"" + numeroSvg(x + 5.0) + "\" y=\"" + numeroSvg(topo + 75.0) + "\" font-weight=\"600\">" +
                   std::to_string(i + 1) + "</text>\n";
        }
    }

    CaminhoSvg curva{{}, faixa};
    curva.texto.reserve(2 * kUmPorUm * 14);
    if (codigos.size() <= kUmPorUm)
        curvaUmPorUm(codigos, primeira, eixo, e, curva);
    else
        curvaEmColunas(codigos, e, curva);
    svg += "<path d=\"" + curva.texto + "\" fill=\"none\" stroke=\"" + cor +
           "\" stroke-width=\"1.6\" stroke-linejoin=\"round\"/>\n";
}

}  // namespace

std::string numeroSvg(double valor) {
    std::array<char, 400> buffer{};
    const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor, std::chars_format::fixed, 1);
    return std::string(buffer.data(), r.ptr);
}

void CaminhoSvg::ponto(double x, double valor) {
    texto += texto.empty() ? "M" : "L";
    texto += numeroSvg(x);
    texto += ' ';
    texto += numeroSvg(faixa.y(valor));
}

double passoRedondo(double faixa, int divisoes) {
    if (!(faixa > 0.0) || !finito(faixa) || divisoes <= 0) return 0.0;
    // p is the power of 10 at or below the ideal step. For 4.48 in 5 divisions the ideal is 0.896
    // and p is 0.1; steps of 0.1, 0.2 and 0.5 give more than 5 divisions, so the result is 10 x p
    // = 1.
    const double p = std::pow(10.0, std::floor(std::log10(faixa / divisoes)));
    if (!(p > 0.0) || !finito(p)) return 0.0;
    for (const double m : {1.0, 2.0, 5.0})
        if (faixa / (m * p) <= divisoes) return m * p;
    return 10.0 * p;
}

std::pair<int, int> extremosDosCodigos(std::span<const std::uint8_t> codigos) {
    std::uint8_t menor = 255;
    std::uint8_t maior = 0;
    for (const std::uint8_t c : codigos) {
        menor = std::min(menor, c);
        maior = std::max(maior, c);
    }
    return {menor, maior};
}

std::string rotuloDeTempo(double tempo, double intervalo) {
    // The unit follows the interval and not the time itself, so the labels of one axis share a
    // unit.
    const double unidade = intervalo >= 2.0 ? 1.0 : intervalo >= 0.002 ? 1e-3 : 1e-6;
    const char* sufixo = intervalo >= 2.0 ? " s" : intervalo >= 0.002 ? " ms" : " µs";
    std::string numero = nucleo::formatarNumero(tempo / unidade, 3);
    nucleo::tirarZerosDecimais(numero);
    return numero + sufixo;
}

Trecho trechoMostrado(const nucleo::Captura& captura) {
    Trecho t{0, captura.amostras};
    const nucleo::Perfil& p = captura.perfil;
    if (p.janela_s >= 1.0) return t;
    const double total = static_cast<double>(captura.amostras);
    // For disparo 5000, taxa 1000, a 0.5 s window and pre_disparo 0.25, a is 5000 - 125 = 4875 and
    // b is 5375.
    const double a = static_cast<double>(captura.disparo) - p.janela_s * p.pre_disparo * captura.taxa;
    const double b = a + p.janela_s * captura.taxa;
    if (!finito(a) || !finito(b)) return t;
    // Clamping comes before the casts, since turning a negative or too large double into an
    // unsigned integer is undefined.
    const double de = std::trunc(std::clamp(a, 0.0, total));
    const double ate = std::trunc(std::clamp(b, 0.0, total));
    if (de + 1.0 < ate) t = {static_cast<std::uint64_t>(de), static_cast<std::uint64_t>(ate)};
    return t;
}

std::string ondasEmSvg(const nucleo::Captura& captura, const std::vector<double>& passos) {
    const Trecho t = trechoMostrado(captura);
    if (t.fim < t.primeira + 2 || !(captura.taxa > 0.0) || !finito(captura.taxa)) return {};
    const bool janelaLonga = captura.perfil.janela_s >= 1.0;
    EixoDoTempo eixo;
    eixo.origem = janelaLonga ? 0.0 : static_cast<double>(captura.disparo);
    eixo.taxa = captura.taxa;
    eixo.t0 = eixo.tempo(t.primeira);
    eixo.intervalo = eixo.tempo(t.fim) - eixo.t0;

    std::string svg;
    double fundo = 0.0;
    for (int c = 0; c < 4; ++c) {
        const std::vector<std::uint8_t>& dados = captura.dados[static_cast<std::size_t>(c)];
        // A channel left out does not move fundo, so no gap appears, and the others keep their CH
        // number and colour.
        if (dados.empty() || dados.size() < t.fim) continue;
        const std::span<const std::uint8_t> codigos(dados.data() + t.primeira, t.fim - t.primeira);
        desenharFaixa(svg, c, captura.perfil.canais[static_cast<std::size_t>(c)], codigos, t.primeira, eixo,
                      janelaLonga, passos, fundo);
    }

    // Same interval and number of divisions as in desenharFaixa, so each label sits under its grid
    // line.
    const double passoDoTempo = passoRedondo(eixo.intervalo, 9);
    for (const double k : multiplosNaFaixa(eixo.t0, eixo.t0 + eixo.intervalo, passoDoTempo, kMaisLinhas)) {
        const double x = eixo.x(k * passoDoTempo);
        svg += "<text x=\"" + numeroSvg(x) + "\" y=\"" + numeroSvg(fundo + 20.0) + "\" text-anchor=\"" +
               (x > kAncoraNoFim ? "end" : "middle") + "\">" +
               escaparHtml(rotuloDeTempo(k * passoDoTempo, eixo.intervalo)) + "</text>\n";
    }
    return "<svg viewBox=\"0 0 1000 " + numeroSvg(fundo + 28.0) +
           "\" font-size=\"16\" fill=\"#3d464d\" role=\"img\" aria-label=\"Ondas da captura\">\n" + svg + "</svg>\n";
}

}  // namespace tela
