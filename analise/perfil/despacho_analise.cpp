/*
 * Maps an analysis type to the channels it requires and a function that runs it. The analyses take
 * different arguments, so each row wraps its own in a lambda with one common signature that picks
 * what it needs from EntradaAnalise. cadaTipoUmaVez checks the table while compiling, and
 * linhaDaAnalise searches it at run time. A caller looks up the row, checks the pointer and the
 * required channels, then calls analisar.
 */
#include "analise/perfil/despacho_analise.h"

#include <array>
#include <vector>

#include "analise/perfil/analise_agulha.h"
#include "analise/perfil/analise_cilindros.h"
#include "analise/perfil/analise_detonacao.h"
#include "analise/perfil/analise_duas_trilhas.h"
#include "analise/perfil/analise_etanol.h"
#include "analise/perfil/analise_faisca.h"
#include "analise/perfil/analise_fases_gerador.h"
#include "analise/perfil/analise_frequencia.h"
#include "analise/perfil/analise_lambda.h"
#include "analise/perfil/analise_linear.h"
#include "analise/perfil/analise_ondulacao.h"
#include "analise/perfil/analise_picos.h"
#include "analise/perfil/analise_redes.h"
#include "analise/perfil/analise_resolver.h"
#include "analise/perfil/analise_sensor_roda.h"
#include "analise/perfil/analise_som.h"

namespace nucleo {

namespace {

using enum CanaisExigidos;

// The array size follows from the rows, so adding an analysis means adding one row here. The
// lambdas must capture nothing, or they would not convert to the plain function pointer in
// LinhaDespacho. The second value names the channels that are required, not every channel passed
// on: the analiseFasesDoGerador row demands only a, yet also hands over b and c, which may
// therefore be short or empty.
constexpr std::array kLinhas = {
    // pulsos e sinais lineares
    LinhaDespacho{analiseFrequencia, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      // This row and the next share one function; the mode argument alone tells
                      // them apart.
                      analisarFrequenciaEPwm(r, e.a, e.taxa, ModoPulsos::frequencia);
                  }},
    LinhaDespacho{analisePwm, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      analisarFrequenciaEPwm(r, e.a, e.taxa, ModoPulsos::pwm);
                  }},
    LinhaDespacho{analiseLinear, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarSinalLinear(r, e.a, e.taxa, e.unidade); }},
    LinhaDespacho{analiseEtanol, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarSensorEtanol(r, e.a, e.taxa); }},
    LinhaDespacho{analiseLambda, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarSondaLambda(r, e.a, e.taxa); }},
    LinhaDespacho{analiseDuasTrilhas, aEB,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarDuasTrilhas(r, e.a, e.b, e.taxa); }},

    // comparação dos cilindros
    LinhaDespacho{analiseCompressao, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      // a tensão da bateria cai quando o motor de partida puxa
                      analisarCilindros(r, {e.a, e.sinc, e.taxa, e.analise.motor, e.unidade == "V", e.unidade,
                                            ModoCilindros::compressao});
                  }},
    LinhaDespacho{analisePulsosPorCilindro, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      // The braces fill the argument by position, so the order of the values
                      // matters. The fifth value comes from the profile here, while the
                      // compression row derives it from the unit being "V".
                      analisarCilindros(r, {e.a, e.sinc, e.taxa, e.analise.motor, e.analise.vale, e.unidade,
                                            ModoCilindros::pulso});
                  }},

    // redes
    LinhaDespacho{analiseCan, aEB,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarCan(r, e.a, e.b, e.taxa); }},
    LinhaDespacho{analiseLin, a, [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarLin(r, e.a, e.taxa); }},
    LinhaDespacho{analiseLinhaK, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarLinhaK(r, e.a, e.taxa, false); }},
    LinhaDespacho{analiseMut, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarLinhaK(r, e.a, e.taxa, true); }},

    // carga
    LinhaDespacho{analiseOndulacao, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarOndulacao(r, e.a, e.taxa, e.unidade); }},
    LinhaDespacho{analiseFasesDoGerador, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarFasesGerador(r, e.a, e.b, e.c, e.taxa); }},

    // resposta de sensores
    LinhaDespacho{analiseResolver, aBEC,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarResolver(r, e.a, e.b, e.c, e.taxa); }},
    LinhaDespacho{analiseDetonacao, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarDetonacao(r, e.a, e.taxa); }},
    LinhaDespacho{analiseRodaAbs, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarSensorRoda(r, e.a, e.taxa); }},
    LinhaDespacho{analiseSom, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarSom(r, e.a, e.taxa, e.unidade); }},

    // picos e faísca
    LinhaDespacho{analisePicos, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      // teto is passed on as an optional, so it may arrive without a value.
                      analisarPicos(r, e.a, e.taxa, e.unidade, e.teto);
                  }},
    LinhaDespacho{analiseIgnicao, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) {
                      // This analysis receives a vector instead of a span, which costs one copy of
                      // the channel on each call.
                      analisarFaisca(r, std::vector<double>(e.a.begin(), e.a.end()), e.taxa, e.unidade);
                  }},

    // fechamento da agulha
    LinhaDespacho{analiseAgulha, a,
                  [](ResultadoAnalise& r, const EntradaAnalise& e) { analisarFechamentoAgulha(r, e.a, e.taxa); }},
};

// Cada tipo de 1 a 21 tem exatamente uma linha.
constexpr bool cadaTipoUmaVez() {
    // The type itself is the index, so slot 0 exists but stays at zero.
    std::array<int, totalDeAnalises> vezes{};
    for (const LinhaDespacho& l : kLinhas) {
        // Rejecting a type outside the range first keeps the increment below inside the array.
        if (l.tipo <= analiseNenhuma || l.tipo >= totalDeAnalises) return false;
        ++vezes[static_cast<std::size_t>(l.tipo)];
    }
    // A forgotten type leaves a 0 and a repeated one leaves a 2; both make the check fail.
    for (int t = 1; t < totalDeAnalises; ++t)
        if (vezes[static_cast<std::size_t>(t)] != 1) return false;
    return true;
}
// Breaks the build when the enum and the table disagree, so the search below can rely on finding
// each valid type.
static_assert(cadaTipoUmaVez(), "cada tipo de análise precisa de uma linha, e só uma");

}  // namespace

// The pointer leads into a table that lives as long as the program, so the caller may keep it and
// must not free it.
const LinhaDespacho* linhaDaAnalise(int tipo) {
    for (const LinhaDespacho& l : kLinhas)
        if (l.tipo == tipo) return &l;
    // Reached for type 0 or a number outside the enum, so callers must test for null before using
    // the row.
    return nullptr;
}

}  // namespace nucleo
