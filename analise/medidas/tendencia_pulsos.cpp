#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analise/medidas/tendencia.h"
#include "nucleo/estatistica.h"

namespace nucleo {

namespace {

// Os dois níveis ficam a pelo menos tantos códigos um do outro.
constexpr int kDistanciaDosNiveis = 12;
constexpr double kFracaoDaHisterese = 0.15;
constexpr std::size_t kIntervalosGuardados = 9;
constexpr std::size_t kMinimoDeIntervalos = 3;
constexpr double kPulsosSumiram = 5.0;

}  // namespace

// O nível de repouso é o código mais frequente; o dos pulsos, o que mais pesa em
// contagem x distância a ele. False quando os níveis não mudaram (ou não há dois).
bool Tendencia::acharNiveis() {
    int a = 0;
    for (int i = 1; i < 256; ++i)
        if (histograma[static_cast<std::size_t>(i)] > histograma[static_cast<std::size_t>(a)]) a = i;
    int b = a;
    std::uint64_t melhor = 0;
    for (int i = 0; i < 256; ++i) {
        const int d = std::abs(i - a);
        const std::uint64_t peso = histograma[static_cast<std::size_t>(i)] * static_cast<std::uint64_t>(d);
        if (d >= kDistanciaDosNiveis && peso > melhor) {
            melhor = peso;
            b = i;
        }
    }
    if (b == a) return false;
    const double meio = (a + b) / 2.0;
    if (niveisProntos && std::fabs(meio - limiar) <= histerese) return false;
    limiar = meio;
    niveisProntos = true;
    histerese = kFracaoDaHisterese * std::abs(b - a);
    pulsoEmBaixo = (b < a) == (escala.ganho > 0.0);
    return true;
}

// Bordas pela faixa de histerese em volta do limiar; o instante de cada uma é o
// cruzamento do limiar, interpolado entre a amostra anterior e esta.
void Tendencia::bordas() {
    // Índice da amostra anterior, exato em double: o instante não depende dos pedaços.
    const double base = static_cast<double>(cursor - inicioDoTrecho) - 1.0;
    const double sentido = escala.ganho > 0.0 ? 1.0 : -1.0;
    const std::int32_t nivelDoPulso = pulsoEmBaixo ? -1 : 1;
    const bool larguraEhOPonto =
        todosOsPulsos || (tipo == tendenciaPulsoBaixo && pulsoEmBaixo) || (tipo == tendenciaPulsoAlto && !pulsoEmBaixo);
    for (std::size_t i = 0; i < codigos_.size(); ++i) {
        const double c = codigos_[i];
        const double p = temUltimo ? ultimoCodigo : c;
        if ((limiar > p) != (limiar > c)) tempoDaBorda = ((limiar - p) / (c - p) + (base + static_cast<double>(i))) / taxa;
        ultimoCodigo = codigos_[i];
        temUltimo = true;

        const double h = (c - limiar) * sentido;
        const std::int32_t novo = h > histerese ? 1 : h < -histerese ? -1 : 0;
        if (novo == 0 || novo == estado) continue;
        const std::int32_t antigo = estado;
        estado = novo;
        if (antigo == 0) continue;
        if (novo == nivelDoPulso) {
            inicioDePulso(tempoDaBorda);
        } else if (inicioDoPulso >= 0.0) {
            larguraDoPulso = tempoDaBorda - inicioDoPulso;
            if (larguraEhOPonto) novoPonto(inicioDoPulso, larguraDoPulso);
        }
    }
}

void Tendencia::inicioDePulso(double x) {
    if (inicioDoPulso >= 0.0) {
        const double d = x - inicioDoPulso;
        const double med = medianaDosIntervalos();
        if (med > 0.0 && d > kPulsosSumiram * med) {
            lacunas.push_back({inicioDoPulso + larguraDoPulso, x});
            intervalos.clear();
            recomeco = true;
        } else {
            if (intervalos.size() == kIntervalosGuardados) intervalos.erase(intervalos.begin());
            intervalos.push_back(d);
            // O nível entre dois pulsos, marcado no fim do pulso anterior.
            const double fimDoPulso = inicioDoPulso + larguraDoPulso;
            switch (tipo) {
                case tendenciaPulsoBaixo:
                    if (!pulsoEmBaixo && !todosOsPulsos) novoPonto(fimDoPulso, d - larguraDoPulso);
                    break;
                case tendenciaPulsoAlto:
                    if (pulsoEmBaixo) novoPonto(fimDoPulso, d - larguraDoPulso);
                    break;
                case tendenciaIntervalo: novoPonto(inicioDoPulso, d); break;
                case tendenciaFrequencia: novoPonto(inicioDoPulso, 1.0 / d); break;
                case tendenciaCicloAlto:
                    novoPonto(inicioDoPulso, pulsoEmBaixo ? 100.0 * (1.0 - larguraDoPulso / d)
                                                          : 100.0 * larguraDoPulso / d);
                    break;
                default: break;
            }
        }
    }
    inicioDoPulso = x;
    larguraDoPulso = 0.0;
}

double Tendencia::medianaDosIntervalos() const {
    return intervalos.size() < kMinimoDeIntervalos ? 0.0 : mediana(intervalos);
}

}  // namespace nucleo
