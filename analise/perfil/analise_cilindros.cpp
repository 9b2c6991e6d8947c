#include "analise/perfil/analise_cilindros.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "analise/perfil/cilindros_comparacao.h"
#include "analise/perfil/funcoes_analise.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

constexpr int kMaximoDeCilindros = 12;

bool compressao(const TrechoCilindros& t) { return t.modo == ModoCilindros::compressao; }

// Os ângulos valem só crescendo de 0 até abaixo de 720: fora disso as janelas de cada
// cilindro sairiam vazias ou ao contrário.
bool angulosEmOrdem(const std::vector<double>& angulos) {
    for (std::size_t k = 0; k < angulos.size(); ++k) {
        if (!(angulos[k] >= 0.0 && angulos[k] < 720.0)) return false;
        if (k > 0 && !(angulos[k] > angulos[k - 1])) return false;
    }
    return true;
}

// Lag em blocos de um intervalo em segundos, por baixo; nunca passa de "teto".
std::size_t lagEmBlocos(double segundos, double segundosPorBloco, std::size_t teto) {
    const double lag = std::trunc(segundos / segundosPorBloco);
    if (!(lag >= 0.0)) return 0;
    return lag < static_cast<double>(teto) ? static_cast<std::size_t>(lag) : teto;
}

// Média corrida dos últimos w blocos (menos no começo).
std::vector<double> mediaCorrida(const std::vector<double>& v, std::size_t w) {
    std::vector<double> m(v.size());
    double soma = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        soma += v[i];
        if (i >= w) soma -= v[i - w];
        m[i] = soma / static_cast<double>(std::min(w, i + 1));
    }
    return m;
}

std::vector<double> semMedia(const std::vector<double>& v) {
    const double media = mediaDaSerie(v);
    std::vector<double> u(v);
    for (double& x : u) x -= media;
    return u;
}

// Dois doubles somados juntos (extensão de vetor do GCC e do Clang).
using DoisValores = double __attribute__((vector_size(16)));

DoisValores carregar(const double* p) {
    DoisValores v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// r[k] = soma de u[k + l] x u[l] / (N - k) para k em [de, ate). Oito lags de cada vez
// dividem a leitura de u[l], dois a dois no mesmo registro; cada soma segue a ordem de l.
std::vector<double> autocorrelacao(const std::vector<double>& u, std::size_t de, std::size_t ate) {
    constexpr std::size_t kGrupo = 8;
    constexpr std::size_t kPares = kGrupo / 2;
    const std::size_t n = u.size();
    std::vector<double> r(ate, 0.0);
    std::size_t k = de;
    for (; k + kGrupo <= ate; k += kGrupo) {
        std::array<DoisValores, kPares> soma{};
        const std::size_t comum = n - (k + kGrupo - 1);  // termos que todos os lags do grupo têm
        const double* adiante = u.data() + k;
        for (std::size_t l = 0; l < comum; ++l) {
            const DoisValores x = {u[l], u[l]};
            for (std::size_t j = 0; j < kPares; ++j) soma[j] += carregar(adiante + l + 2 * j) * x;
        }
        for (std::size_t j = 0; j < kGrupo; ++j) {
            double total = soma[j / 2][j % 2];
            for (std::size_t l = comum; l < n - k - j; ++l) total += u[k + j + l] * u[l];
            r[k + j] = total / static_cast<double>(n - k - j);
        }
    }
    for (; k < ate; ++k) {
        double total = 0.0;
        for (std::size_t l = 0; l + k < n; ++l) total += u[k + l] * u[l];
        r[k] = total / static_cast<double>(n - k);
    }
    return r;
}

// Período das corcovas pela autocorrelação: o primeiro pico com pelo menos metade do maior.
std::optional<std::size_t> periodoDasCorcovas(const TrechoCilindros& t) {
    const double rpmMaxima = compressao(t) ? 600.0 : 8000.0;
    const double rpmMinima = compressao(t) ? 60.0 : 300.0;
    const std::vector<double>& u = t.u;
    const std::size_t total = u.size();

    const std::size_t menor =
        std::max<std::size_t>(lagEmBlocos(120.0 / (rpmMaxima * t.n), t.segundosPorBloco, total), 2);
    const std::size_t maior = lagEmBlocos(120.0 / (rpmMinima * t.n), t.segundosPorBloco, total / 3);
    if (!t.uniformes || menor >= maior) return std::nullopt;

    const std::vector<double> r = autocorrelacao(u, menor, maior);
    std::optional<std::size_t> kMax;
    for (std::size_t k = menor; k < maior; ++k)
        if (r[k] > 0.0 && (!kMax || r[k] > r[*kMax])) kMax = k;
    if (!kMax) return std::nullopt;
    for (std::size_t k = menor + 1; k < *kMax; ++k)
        if (r[k] >= 0.5 * r[*kMax] && r[k] >= r[k - 1] && r[k] >= r[k + 1]) return k;
    return kMax;
}

// A corrida mais longa de m acima do limiar (a primeira, entre as de mesmo tamanho); uma corrida
// que chega ao fim conta. Vãos mais curtos que `vao` blocos não separam duas corridas.
std::pair<std::size_t, std::size_t> corridaMaisLonga(const std::vector<double>& m, double limiar, std::size_t vao) {
    std::size_t s = 0, q = 0;
    for (std::size_t i = 0; i < m.size();) {
        if (!(m[i] > limiar)) {
            ++i;
            continue;
        }
        std::size_t fim = i;
        for (;;) {
            while (fim < m.size() && m[fim] > limiar) ++fim;
            std::size_t seguinte = fim;
            while (seguinte < m.size() && !(m[seguinte] > limiar) && seguinte - fim < vao) ++seguinte;
            if (seguinte == fim || seguinte == m.size() || !(m[seguinte] > limiar)) break;
            fim = seguinte;
        }
        if (fim - i > q - s) {
            s = i;
            q = fim;
        }
        i = fim;
    }
    return {s, q};
}

// O período das corcovas de v, em t.u e t.periodo.
void medirPeriodo(TrechoCilindros& t) {
    t.u = semMedia(t.v);
    t.periodo = periodoDasCorcovas(t);
}

// Corta v no trecho em que o motor de partida gira (a corrida mais longa acima do limiar);
// devolve o bloco onde o corte começa (0 sem corte) e deixa medido o período de v. Num motor
// lento, como um cilindro só na partida, as compressões ficam mais longe que a média de 0,2 s,
// que cai entre uma e outra: a corrida seria uma compressão só. Por isso as corridas separadas
// por menos de um período das corcovas da tela inteira (quando há um) são um trecho só.
std::size_t cortarNaPartida(ResultadoAnalise& r, TrechoCilindros& t) {
    const std::size_t w = std::max<std::size_t>(lagEmBlocos(0.2, t.segundosPorBloco, t.v.size()), 1);
    const std::vector<double> m = mediaCorrida(t.v, w);
    const DoisPercentis faixa = doisPercentis(m, 0.05, 0.98);
    const double p5 = faixa.baixo;
    const double p98 = faixa.alto;
    const double margem = t.unidade == "V" ? 0.3 : 0.0;
    const double limiar = p5 + std::max((p98 - p5) * 0.35, margem);

    medirPeriodo(t);
    const auto [s, q] = corridaMaisLonga(m, limiar, t.periodo.value_or(0));
    if (!t.invertido && !(p5 < 0.5 * p98)) return 0;
    const std::size_t z = s > w / 2 ? s - w / 2 : 0;
    const double segundos = static_cast<double>(q - std::min(z, q)) * t.segundosPorBloco;
    if (!(z < q && segundos > 0.3 && static_cast<double>(q - z) < 0.9 * static_cast<double>(t.v.size()))) return 0;
    const auto em = [&](std::size_t i) { return t.v.begin() + static_cast<std::ptrdiff_t>(i); };
    t.v = std::vector<double>(em(z), em(q));
    medirPeriodo(t);
    r.adicionar(0, "Trecho da partida", formatarTempo(segundos), "");
    return z;
}

// Faíscas do cilindro 1 como posições em blocos de v (já cortado).
std::vector<double> posicoesDasFaiscas(std::span<const double> sinc, double taxa, const TrechoCilindros& t,
                                       std::size_t inicio) {
    std::vector<double> posicoes;
    for (const double instante : acharPicosIsolados(sinc, taxa)) {
        const double p = instante / t.segundosPorBloco - static_cast<double>(inicio);
        if (p >= 0.0 && p < static_cast<double>(t.v.size())) posicoes.push_back(p);
    }
    return posicoes;
}

}  // namespace

void analisarCilindros(ResultadoAnalise& r, const EntradaCilindros& e) {
    TrechoCilindros t;
    t.modo = e.modo;
    t.invertido = e.invertido;
    t.unidade = e.unidade;
    t.n = std::clamp(e.motor.cilindros, 1, kMaximoDeCilindros);
    t.ordem = e.motor.ordemEfetiva();
    t.angulos = e.motor.angulosEfetivos();
    t.uniformes = e.motor.angulosUniformes();
    if (!angulosEmOrdem(t.angulos)) {
        r.titulo = "Ângulos de ignição fora de ordem";
        r.dica =
            "Confira os dados do motor: um ângulo por cilindro, na ordem de ignição, crescendo de 0 até abaixo "
            "de 720.";
        return;
    }
    const std::size_t bloco = amostrasEm(compressao(t) ? 0.001 : 0.0001, e.taxa);
    t.v = mediasPorBloco(e.serie, bloco);
    t.segundosPorBloco = static_cast<double>(bloco) / e.taxa;
    if (t.v.size() < (compressao(t) ? 400u : 200u)) {
        r.titulo = "Pouco tempo na tela";
        r.dica = compressao(t) ? "Deixe 2 a 3 s da partida na tela (motor sem pegar: bomba ou bicos desligados)."
                               : "Deixe pelo menos 10 pulsos na tela.";
        return;
    }
    const auto negar = [&] {
        for (double& x : t.v) x = -x;
    };
    if (t.invertido) negar();

    std::size_t inicio = 0;
    if (compressao(t)) {
        // pinça ao contrário: a corrente corre quase toda negativa (a tensão já vem negada)
        if (!t.invertido) {
            const DoisPercentis p = doisPercentis(t.v, 0.02, 0.98);
            if (2.0 * std::fabs(p.alto) < std::fabs(p.baixo)) {
                negar();
                r.adicionar(0, "Pinça", "ao contrário", "o programa inverteu o sinal");
            }
        }
        inicio = cortarNaPartida(r, t);
    } else {
        medirPeriodo(t);
    }
    t.sinc = posicoesDasFaiscas(e.sinc, e.taxa, t, inicio);
    if (!e.sinc.empty() && t.sinc.size() < 2)
        r.adicionar(2, "Sincronismo do cilindro 1", "sem faíscas", "um pulso a cada ciclo");

    if (t.sinc.size() >= 2 && compararPelaFaisca(r, t)) return;
    compararSemSincronismo(r, t);
}

int notaDaPartida(double rpm, int n) { return rpm > 120.0 && rpm < (n <= 2 ? 600.0 : 400.0) ? 1 : 2; }

const char* faixaDaPartida(int n) { return n <= 2 ? "150 a 500 rpm" : "150 a 300 rpm"; }

}  // namespace nucleo
