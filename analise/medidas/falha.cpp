/*
 * Gives each fault type its label and each fault a one-line description, choosing by type which of
 * the measured fields to show.
 */
#include "analise/medidas/falha.h"

#include "nucleo/formatacao.h"

namespace nucleo {

namespace {

// Indexed by the TipoFalha numbers, so the order must match the enum; a swapped pair would
// mislabel faults without any error.
constexpr std::array<const char*, kTiposDeFalha> rotulos = {
    "Faltaram pulsos", "Pulsos sumiram", "Pulso a mais",     "Pulso curto",  "Pulso longo",
    "Fora do ritmo",   "Intervalo curto", "Intervalo longo", "Tensão baixa", "Tensão alta",
};

}  // namespace

const char* rotuloDaFalha(std::int32_t tipo) {
    // The range test comes before the cast, which would turn a negative type into a huge index.
    return tipo >= 0 && tipo < kTiposDeFalha ? rotulos[static_cast<std::size_t>(tipo)] : "";
}

std::string descreverFalha(const Falha& f, const std::string& unidade) {
    const std::string valor = formatarTempo(f.valor);
    // Left out when there is no reference, as with faults found by typed limits.
    const std::string normal = f.referencia > 0.0 ? "; normal " + formatarTempo(f.referencia) : "";
    switch (f.tipo) {
        case falhaFaltaramPulsos:
            return (f.quantidade == 1 ? std::string("Faltou 1 pulso")
                                      : "Faltaram " + std::to_string(f.quantidade) + " pulsos") +
                   " em " + valor;
        case falhaPulsosSumiram:
            return (f.ateOFim ? "Sem pulsos até o fim: " : "Sem pulsos por ") + valor;
        case falhaPulsoAMais:
            return "Pulso a mais";
        case falhaPulsoCurto:
            return "Pulso curto: " + valor + normal;
        case falhaPulsoLongo:
            return "Pulso longo: " + valor + normal;
        case falhaForaDoRitmo:
            return "Fora do ritmo: " + valor + normal;
        case falhaIntervaloCurto:
            return "Intervalo curto: " + valor;
        case falhaIntervaloLongo:
            return "Intervalo longo: " + valor;
        case falhaTensaoBaixa:
            // Shows extremo, because for voltage faults valor holds the time spent outside the
            // limit.
            return "Tensão caiu a " + formatarNumero(f.extremo, 2) + " " + unidade;
        case falhaTensaoAlta:
            return "Tensão subiu a " + formatarNumero(f.extremo, 2) + " " + unidade;
        default:
            return "";
    }
}

}  // namespace nucleo
