#include <cmath>

#include "analise/medidas/busca_falhas.h"
#include "analise/medidas/vizinhos.h"

namespace nucleo {

namespace {

constexpr double razaoDeParada = 5.5;  // acima disso os pulsos sumiram
constexpr double razaoDeFalta = 1.6;   // daí até a parada faltaram pulsos
constexpr double razaoDeCurto = 0.6;   // abaixo disso o intervalo é curto demais
constexpr double semEncaixe = 9.0;     // o encaixe que não pode ser tentado
constexpr double diferencaDeEncaixe = 0.1;  // encaixes mais parecidos que isso: decide a largura
constexpr double encaixeDoPulsoAMais = 0.35;

}  // namespace

std::vector<bool> falhasPorIntervalo(const std::vector<PulsoRoda>& p, ResultadoBusca& r) {
    const std::size_t n = p.size();
    std::vector<bool> aMais(n, false);
    if (n < 2) return aMais;
    const std::size_t intervalos = n - 1;
    const auto intervalo = [&](std::size_t j) { return p[j + 1].inicio - p[j].inicio; };
    const auto largura = [&](std::size_t j) { return p[j].largura; };
    const auto falha = [&](std::int32_t tipo, std::size_t pulso, double valor, double referencia) -> Falha& {
        r.falhas.push_back({.tipo = tipo, .tempo = p[pulso].inicio, .valor = valor, .referencia = referencia});
        return r.falhas.back();
    };

    for (std::size_t i = 0; i < intervalos; ++i) {
        const double atual = intervalo(i);
        if (razaoSempreEntre(atual, faixaPerto(i, intervalos, intervalo), razaoDeCurto, razaoDeFalta)) continue;
        const double d = medianaDosVizinhos(i, intervalos, intervalo);
        if (!(d > 0.0)) continue;
        const double razao = atual / d;
        if (razao > razaoDeParada) {
            falha(falhaPulsosSumiram, i, atual, d);
        } else if (razao >= razaoDeFalta) {
            // A razão está abaixo de 5,5: cabe num int.
            const auto faltam = static_cast<std::int32_t>(std::round(razao)) - 1;
            falha(falhaFaltaramPulsos, i, atual, d).quantidade = faltam > 1 ? faltam : 1;
        } else if (razao < razaoDeCurto) {
            // Qual pulso tirar fecha melhor o passo: o seguinte (b) ou este (a).
            const double c = medianaDosVizinhos(i, n, largura);
            const double b = i + 1 < intervalos ? std::fabs((atual + intervalo(i + 1)) / d - 1.0) : semEncaixe;
            const double a = i > 0 && !aMais[i] ? std::fabs((intervalo(i - 1) + atual) / d - 1.0) : semEncaixe;
            const bool seguinte = std::fabs(b - a) > diferencaDeEncaixe
                                      ? b < a
                                      : std::fabs(p[i + 1].largura - c) >= std::fabs(p[i].largura - c);
            if (seguinte && b < encaixeDoPulsoAMais) {
                aMais[i + 1] = true;
                falha(falhaPulsoAMais, i + 1, atual, d);
                ++i;  // o intervalo seguinte é a outra metade do mesmo passo
            } else if (!seguinte && a < encaixeDoPulsoAMais) {
                aMais[i] = true;
                falha(falhaPulsoAMais, i, intervalo(i - 1), d);
            } else {
                falha(falhaForaDoRitmo, i, atual, d);
            }
        }
    }
    return aMais;
}

}  // namespace nucleo
