// O que os testes de comando de bico e bobina dividem: as linhas de uma linha de comando,
// o portão das situações, o motivo de a falta de comando não provar nada e os vereditos.
#include <algorithm>
#include <utility>

#include "guia/ferramentas_guia.h"

namespace nucleo {

namespace {

// Four pulses give three intervals; with fewer, no row about long intervals is written.
constexpr std::size_t pulsosParaIntervalos = 4;

// Nota e medido da linha da situação; uma situação fora de 0..7 conta como não avaliada.
std::pair<int, std::string> linhaDaSituacao(const PulsosDeComando& p) {
    // The first value is the row's grade: 1 for pulses present, 3 for off scale, 2 for the rest.
    // Twelve pulses give {1, "12 pulsos"}.
    switch (p.situacao) {
        case comandoComPulsos: return {1, std::to_string(p.pulsos.size()) + " pulsos"};
        case comandoUmPulso: return {2, "só 1 pulso"};
        case comandoEmRepouso: return {2, "parado em " + textoVolts(p.media)};
        case comandoSempreAtivo: return {2, "sempre em " + textoVolts(p.media)};
        case comandoMudouDeNivel: return {2, "mudou de nível, sem pulsos"};
        case comandoNivelIndefinido: return {2, "média de " + textoVolts(p.media)};
        case comandoForaDaEscala: return {3, "fora da escala"};
        default: return {2, "canal desligado"};
    }
}

// Os níveis cabem no tipo (limites estritos).
bool niveisDoTipo(const PulsosDeComando& p, bool tipoA) {
    // Type A pulls down from the supply, so 12.4 V at rest and 0.9 V active fit, while exactly 1.5
    // V active does not. Type B is the reverse: 0.2 V at rest and 5.0 V active fit.
    if (tipoA) return p.nivelAtivo < 1.5 && p.nivelRepouso > 8.0;
    return p.nivelAtivo > 3.0 && p.nivelAtivo < 5.8 && p.nivelRepouso < 0.8;
}

// An empty list gives false.
bool algumaNaSituacao(std::span<const PulsosDeComando> linhas, int situacao) {
    return std::any_of(linhas.begin(), linhas.end(), [&](const PulsosDeComando& p) { return p.situacao == situacao; });
}

}  // namespace

// Appends the rows for one command line to the result and sets no verdict. The situation row is
// written in every case; the others depend on measured pulses.
void linhasDoComando(const std::string& nome, const PulsosDeComando& p, bool tipoA, const ChecagemVirabrequim& c,
                     bool carro, ResultadoGuia& r) {
    auto [nota, medido] = linhaDaSituacao(p);
    r.linhas.push_back({nota, nome, std::move(medido), tipoA ? "pulsos de 12 V para 0 V" : "pulsos de 0 V para 5 V"});
    // Duration, levels and intervals are taken from pulses, so without them there is nothing to
    // report.
    if (p.situacao != comandoComPulsos) return;

    // Grade 0: the duration is shown but not compared with a limit.
    r.linhas.push_back({0, "Duração", textoTempo(p.larguraMediana),
                        "de " + textoTempo(p.larguraMinima) + " a " + textoTempo(p.larguraMaxima)});
    r.linhas.push_back({niveisDoTipo(p, tipoA) ? 1 : 2, "Níveis",
                        textoVolts(p.nivelRepouso) + " e " + textoVolts(p.nivelAtivo),
                        tipoA ? "~12 V e até ~1 V" : "~0 V e ~5 V"});
    // Relies on the order of the wheel states: only those above rodaVoltasDiscordantes give a
    // speed good enough to convert time into turns. An interval of 0.48 s at 250 rpm is 0.48 x 250
    // / 60 = 2.0 turns.
    if (c.roda.estado > rodaVoltasDiscordantes && p.intervaloMediano > 0.0)
        r.linhas.push_back({0, "Repetição",
                            "a cada " + formatarNumero(p.intervaloMediano * c.roda.rpmMedia / 60.0, 1) + " voltas",
                            carro ? "em geral 1 ou 2; com distribuidor, menos" : "em geral 1 ou 2"});
    if (p.pulsos.size() >= pulsosParaIntervalos)
        r.linhas.push_back(
            {p.intervalosLongos > 0 ? 2 : 1, "Intervalos longos", std::to_string(p.intervalosLongos), "nenhum"});
}

// Returns false once it has set a verdict itself, so the caller must not go on to judge the
// pulses. True means that no line was off scale or unevaluated.
bool conferirCanaisDoComando(std::span<const PulsosDeComando> linhas, ResultadoGuia& r) {
    // Tested before the missing channel, so the order to stop wins when one line is off scale and
    // another is absent.
    if (algumaNaSituacao(linhas, comandoForaDaEscala)) {
        definirVeredito(r, 3, false, "PARE: tensão fora da escala",
                        "Desligue a chave antes de mexer em qualquer ligação. Pode ser pico de uma peça ligada ou "
                        "ajuste errado da ponta.",
                        {"Bobina e bico realmente desconectados", "Chave x10 da ponta", "Pino em que a ponta está",
                         "Tipo da bobina"});
        return false;
    }
    if (algumaNaSituacao(linhas, comandoNaoAvaliado)) {
        definirVeredito(r, 2, false, "Falta um canal do teste", "Use os ajustes do teste e repita.", {});
        return false;
    }
    return true;
}

// Gives the reason why missing pulses prove nothing, or an empty string when the absence can be
// taken as a real result. The checks run in order and the first that applies is the one reported.
std::string motivoSemComando(const EntradaGuia& entrada, const ChecagemVirabrequim& c, std::size_t amostrasDaLinha) {
    if (entrada.interrompida) return "A captura foi interrompida durante o teste. Repita.";
    // An unusable rate counts as 0 s and so ends as too short. For example, 50000 samples at
    // 100000 per second are 0.5 s, also too short.
    const double segundos = taxaUtil(entrada.taxa) ? static_cast<double>(amostrasDaLinha) / entrada.taxa : 0.0;
    if (segundos < 1.0)
        return "A captura é curta demais para dizer que falta comando. Repita com uma partida de 2 a 5 s.";
    if (c.confirmado) return {};
    return "O CH2 não confirmou que o motor girou, então a falta de pulsos não prova nada. Ligue o CH2 no sinal do "
           "virabrequim e repita.";
}

void vereditoComandoInterrompido(ResultadoGuia& r, const ChecagemVirabrequim& c, std::string titulo,
                                 std::vector<std::string> procurar) {
    // Cuts in the crankshaft signal come first because they can explain the gaps in the command.
    // The caller's title and list are not used in this case.
    if (c.roda.cortes != 0) {
        definirVeredito(r, 3, true, "O sinal do virabrequim cortou com o motor girando",
                        "O comando também teve intervalos longos. Sem rotação, a central para de comandar: comece "
                        "pelo virabrequim.",
                        {"Contato da ponta do CH2; repita o teste", "Faça o teste guiado do sensor de virabrequim",
                         "Conector e fio do sensor"});
        return;
    }
    // A wheel that is unconfirmed or has irregularities leaves the cause open, so checking its
    // signal goes to the top of the caller's list.
    if (c.roda.estado != rodaConfirmada || c.roda.foraDoPadrao != 0) {
        procurar.insert(procurar.begin(), "Sinal do virabrequim nesses momentos");
        definirVeredito(r, 2, true, std::move(titulo), "O comando pode ter parado em alguns momentos. Confira na tela.",
                        std::move(procurar));
        return;
    }
    // Here the wheel is confirmed with no cuts and nothing off pattern, so the gaps belong to the
    // command alone.
    definirVeredito(r, 2, true, std::move(titulo),
                    "O comando pode ter parado em alguns momentos, com o virabrequim regular. Confira na tela.",
                    std::move(procurar));
}

std::vector<std::string> dicasDoImobilizador(bool comImobilizador, std::vector<std::string> procurar) {
    // Both items go ahead of the caller's list, in this order; without an immobiliser the list
    // returns unchanged.
    if (comImobilizador)
        procurar.insert(procurar.begin(), {"Luz do imobilizador no painel: chave não reconhecida corta o comando",
                                           "Repita em outro cilindro: se só este falha, procure no fio dele"});
    return procurar;
}

}  // namespace nucleo
