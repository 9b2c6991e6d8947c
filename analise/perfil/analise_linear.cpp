/*
 * Reports the range and mean of a slowly varying sensor signal and looks for short dropouts in it.
 * Too short a stretch ends with the mean and a hint; otherwise the outcome of the search sets the
 * title. Signals in volts get two further checks near the ends of the 5 V range, which add rows
 * and leave the title alone.
 */
#include "analise/perfil/analise_linear.h"

#include "analise/perfil/funcoes_analise.h"
#include "analise/perfil/textos_analise.h"
#include "nucleo/formatacao.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

void analisarSinalLinear(ResultadoAnalise& r, std::span<const double> serie, double taxa, const std::string& unidade) {
    constexpr double kTempoMinimo = 0.2;
    const auto valor = [&](double v) { return textoComUnidade(v, 2, unidade); };
    const MedidasCanal m = medirSerie(serie, taxa);
    r.adicionar(0, "Mínimo / máximo", valor(m.minimo) + " / " + valor(m.maximo), "");
    r.adicionar(0, "Média", valor(m.media), "");
    // At 10,000 samples per second, 1,500 values last 0.15 s and skip the search. Written as a
    // negation, the test also exits when the duration is NaN.
    if (!(static_cast<double>(serie.size()) / taxa >= kTempoMinimo)) {
        r.titulo = "Média " + valor(m.media);
        r.dica = "Para procurar falhas, deixe pelo menos 1 s na tela e mova a peça devagar de ponta a ponta.";
        return;
    }
    const FalhasCurtas d = acharFalhasCurtas(serie, taxa);
    if (d.quantidade > 0) {
        const std::string n = std::to_string(d.quantidade);
        r.adicionar(3, "Falhas curtas", n + ", a maior de " + valor(d.maior) + " em " + formatarTempo(d.tempo),
                    "nenhuma");
        r.titulo = n + (d.quantidade == 1 ? " falha curta" : " falhas curtas") + " no sinal";
    } else {
        r.adicionar(1, "Falhas curtas", "nenhuma", "nenhuma");
        r.titulo = "Sinal sem falhas, de " + valor(m.minimo) + " a " + valor(m.maximo);
    }
    if (unidade != "V") return;
    constexpr const char* kFaixaDe5V = "sensores de 5 V ficam entre 0,2 e 4,8 V";
    // The maximum must pass 0.3 V so that a line resting at zero is not reported as a sensor that
    // touched 0 V.
    if (m.minimo < 0.1 && m.maximo > 0.3) r.adicionar(2, "Chegou a 0 V", valor(m.minimo), kFaixaDe5V);
    // The upper bound leaves out signals that go well past 5 V, such as a 12 V line. A signal from
    // 0.05 to 4.95 V gets both warnings.
    if (m.maximo > 4.9 && m.maximo < 5.5) r.adicionar(2, "Encostou em 5 V", valor(m.maximo), kFaixaDe5V);
}

}  // namespace nucleo
