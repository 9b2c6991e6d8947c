/*
 * Runs the analysis chosen in a profile and makes sure that a requested analysis ends with a
 * title. Channel numbers are first brought into range, then the dispatch row for the type says
 * which series must hold enough values. If they do and the rate is valid, the row's function fills
 * the result. A title still empty afterwards marks a failed analysis and gets a general message.
 */
#include "analise/perfil/analise_perfil.h"

#include <algorithm>
#include <cmath>

#include "analise/perfil/despacho_analise.h"
#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeValores = 16;

bool usavel(const std::vector<double>& serie) { return serie.size() >= kMinimoDeValores; }

// Zero-based channel indexes, already limited, so they can index the arrays directly.
struct CanaisLidos {
    int a = 0;
    int b = 0;
    int c = 0;
};

bool canaisProntos(CanaisExigidos exigidos, const SeriesDosCanais& series, const CanaisLidos& k) {
    // The explicit reference return type matters: without it the lambda would copy a whole series
    // on each call.
    const auto serie = [&](int canal) -> const std::vector<double>& { return series[static_cast<std::size_t>(canal)]; };
    if (!usavel(serie(k.a))) return false;
    if (exigidos != CanaisExigidos::a && !usavel(serie(k.b))) return false;
    // The third channel matters just for aBEC; in the other cases reaching this line is enough.
    return exigidos != CanaisExigidos::aBEC || usavel(serie(k.c));
}

// Os canais de fato lidos (já limitados a CH1..CH4), na ordem a, b, c.
std::string canaisUsados(CanaisExigidos exigidos, const CanaisLidos& k) {
    std::string texto = "Canais usados: " + textoCH(k.a);
    if (exigidos != CanaisExigidos::a) texto += ", " + textoCH(k.b);
    if (exigidos == CanaisExigidos::aBEC) texto += ", " + textoCH(k.c);
    return texto + ".";
}

}  // namespace

ResultadoAnalise analisarPerfil(const AnalisePerfil& analise, const SeriesDosCanais& series, double taxa,
                                const UnidadesDosCanais& unidades, const TetosDosCanais& tetos) {
    // An index outside the range becomes the nearest valid one: -1 turns into 0, and with four
    // channels 7 turns into 3.
    const auto limitar = [](int canal) { return std::clamp(canal, 0, kCanais - 1); };
    const CanaisLidos k{limitar(analise.a), limitar(analise.b), limitar(analise.c)};
    const std::string& unidadeDeA = unidades[static_cast<std::size_t>(k.a)];
    // An empty unit is treated as volts, and this choice affects which limits the analyses apply.
    const std::string unidade = unidadeDeA.empty() ? "V" : unidadeDeA;

    ResultadoAnalise r;
    r.tipo = analise.tipo;
    // May be null for a type with no row, so each use below tests it first. Such a type ends in
    // the general message.
    const LinhaDespacho* linha = linhaDaAnalise(analise.tipo);
    if (analise.tipo == analiseNenhuma) return r;
    if (linha && !canaisProntos(linha->canais, series, k)) {
        r.nota = 2;
        r.titulo = "Ligue os canais que esta análise usa";
        r.dica = canaisUsados(linha->canais, k);
        return r;
    }
    // sem taxa válida nenhuma análise converte tempo em amostras
    if (linha && linha->analisar && std::isfinite(taxa) && taxa > 0.0) {
        // Unlike a, b and c, the sync channel is not clamped: out of range means there is none.
        // Using channel a as its own sync also counts as none.
        const bool temSinc = analise.sinc >= 0 && analise.sinc < kCanais && analise.sinc != k.a;
        // Stands in for the missing sync and must live until analisar returns. Being const like
        // the series elements, it lets the conditional below refer to either one without copying.
        const std::vector<double> semSinc;
        const EntradaAnalise entrada{analise,
                                     series[static_cast<std::size_t>(k.a)],
                                     series[static_cast<std::size_t>(k.b)],
                                     series[static_cast<std::size_t>(k.c)],
                                     temSinc ? series[static_cast<std::size_t>(analise.sinc)] : semSinc,
                                     taxa,
                                     unidade,
                                     tetos[static_cast<std::size_t>(k.a)]};
        linha->analisar(r, entrada);
    }
    // Covers an invalid rate, a type without a function and an analysis that returned early, such
    // as the lambda one with fewer than ten blocks. Rows already added stay, and so does a hint
    // the analysis left.
    if (r.titulo.empty()) {
        r.nota = 2;
        r.titulo = "Não consegui analisar este trecho";
        if (r.dica.empty()) r.dica = "Confira o tempo na tela e se o sinal é o que o perfil espera.";
    }
    return r;
}

const char* nomeDaAnalise(int tipo) {
    static constexpr const char* kNomes[] = {
        "Nenhuma",
        "Frequência e pulsos",
        "Comando PWM",
        "Sinal linear (quedas)",
        "Sensor de etanol",
        "Sonda lambda",
        "Duas trilhas",
        "Compressão relativa",
        "Rede CAN",
        "Rede LIN",
        "Ondulação da carga",
        "Fases do gerador",
        "Resolver",
        "Sensor de detonação",
        "Sensor de roda (ABS)",
        "Picos",
        "Pulsos por cilindro",
        "Ignição (faísca)",
        "Som (ressonância)",
        "Fechamento da agulha",
        "Linha K (ISO 9141 / KWP2000)",
        "Mitsubishi MUT-II",
    };
    // Checks the number of names, not their order: a name must sit at the index equal to its type
    // number.
    static_assert(std::size(kNomes) == totalDeAnalises);
    return tipo > 0 && tipo < totalDeAnalises ? kNomes[tipo] : kNomes[0];
}

}  // namespace nucleo
