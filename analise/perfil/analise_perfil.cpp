#include "analise/perfil/analise_perfil.h"

#include <algorithm>

#include "nucleo/tipo_analise.h"

namespace nucleo {

namespace {

constexpr std::size_t kMinimoDeValores = 16;

bool usavel(const std::vector<double>& serie) { return serie.size() >= kMinimoDeValores; }

bool usaB(int tipo) { return tipo == analiseDuasTrilhas || tipo == analiseCan || tipo == analiseResolver; }

// Os canais que o tipo exige com pelo menos 16 valores (as fases do gerador não conferem b e c).
bool canaisProntos(int tipo, const SeriesDosCanais& series, int a, int b, int c) {
    if (!usavel(series[static_cast<std::size_t>(a)])) return false;
    if (usaB(tipo) && !usavel(series[static_cast<std::size_t>(b)])) return false;
    return tipo != analiseResolver || usavel(series[static_cast<std::size_t>(c)]);
}

std::string canaisUsados(const AnalisePerfil& analise) {
    std::string texto = "Canais usados: CH" + std::to_string(analise.a + 1);
    if (usaB(analise.tipo)) texto += ", CH" + std::to_string(analise.b + 1);
    if (analise.tipo == analiseResolver) texto += ", CH" + std::to_string(analise.c + 1);
    return texto + ".";
}

}  // namespace

ResultadoAnalise analisarPerfil(const AnalisePerfil& analise, const SeriesDosCanais& series, double,
                                const UnidadesDosCanais&) {
    const int a = std::clamp(analise.a, 0, kCanais - 1);
    const int b = std::clamp(analise.b, 0, kCanais - 1);
    const int c = std::clamp(analise.c, 0, kCanais - 1);
    ResultadoAnalise r;
    r.tipo = analise.tipo;
    if (analise.tipo == analiseNenhuma) return r;
    if (!canaisProntos(analise.tipo, series, a, b, c)) {
        r.nota = 2;
        r.titulo = "Ligue os canais que esta análise usa";
        r.dica = canaisUsados(analise);
        return r;
    }
    r.nota = 2;
    r.titulo = "Não consegui analisar este trecho";
    r.dica = "Confira o tempo na tela e se o sinal é o que o perfil espera.";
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
    constexpr int total = static_cast<int>(std::size(kNomes));
    return tipo > 0 && tipo < total ? kNomes[tipo] : kNomes[0];
}

}  // namespace nucleo
