/*
 * Decides from a cranking capture whether the control unit drives the injector, the coil or both.
 * Both entry points follow the same path: find the pulses, check the crankshaft signal, write the
 * rows, choose the instant to show, and pass the channel check before any verdict. Pulses are
 * evidence by themselves, but their absence counts against the wiring or the unit just when
 * motivoSemComando gives no reason to doubt the capture. The single test then chooses by the state
 * of its line, and the joint test by the pair of states.
 */
#include "guia/avaliar_comando.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "nucleo/lista_central.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDoBico = 2;    // CH3
constexpr std::size_t canalDaBobina = 3;  // CH4

// As palavras da peça nos textos: "Comando do bico", "A central comanda o bico".
struct Peca {
    // Both forms are pasted into sentences as they stand, so they carry the preposition and the
    // article that agree with the noun.
    const char* de;
    const char* artigo;
};
constexpr Peca bico{"do bico", "o bico"};
constexpr Peca bobina{"da bobina", "a bobina"};

std::size_t canalDaLinha(bool injetor) { return injetor ? canalDoBico : canalDaBobina; }

std::string nomeDaLinha(const Peca& peca) { return std::string("Comando ") + peca.de; }

// O instante no início do pulso do meio; false sem pulsos.
bool instanteNoPulsoDoMeio(const PulsosDeComando& p, ResultadoGuia& r) {
    // Returning false leaves r.instante untouched, which lets the caller try another source.
    if (p.pulsos.empty()) return false;
    // With 5 pulses this is the third, and with 4 also the third; a single pulse gives index 0.
    // The middle avoids the edges of the cranking.
    r.instante = p.pulsos[p.pulsos.size() / 2].inicio;
    return true;
}

void instanteNoDenteDoMeio(const ChecagemVirabrequim& c, ResultadoGuia& r) {
    // Reads the list of teeth without checking its size, so confirmado must imply at least one
    // tooth. Without confirmation the instant stays as it was.
    if (c.confirmado) r.instante = c.roda.dentes[c.roda.dentes.size() / 2].tempo;
}

// A lista da central depois das linhas dadas, com os conselhos do imobilizador à frente no carro.
std::vector<std::string> comAListaDaCentral(std::vector<std::string> primeiros, bool carro) {
    // The given items keep their place ahead of the general ones, so the specific wire is checked
    // before the unit.
    primeiros.insert(primeiros.end(), procurarNaCentral.begin(), procurarNaCentral.end());
    return dicasDoImobilizador(carro, std::move(primeiros));
}

// O veredito de uma linha só, pela situação, depois do portão.
void vereditoDaLinha(const EntradaGuia& e, const ChecagemVirabrequim& c, const PulsosDeComando& p, bool injetor,
                     bool tipoA, ResultadoGuia& r) {
    const Peca& peca = injetor ? bico : bobina;
    const bool bobinaTipoB = !injetor && !tipoA;
    // An empty text means that the lack of pulses can be taken as a result. Otherwise it is the
    // explanation shown to the user, so the cases below use it both as a condition and as a
    // message.
    const std::string motivo = motivoSemComando(e, c, e.canais[canalDaLinha(injetor)].size());
    switch (p.situacao) {
        case comandoComPulsos:
            // One long gap is enough to replace the good verdict, since the command exists but
            // does not hold through the cranking.
            if (p.intervalosLongos > 0) {
                vereditoComandoInterrompido(
                    r, c, std::string("A central comanda ") + peca.artigo + ", com intervalos longos",
                    {"Contato da ponta e do resistor", std::string("Fio e conector ") + peca.de, "Conector da central"});
                return;
            }
            definirVeredito(r, 1, true, std::string("A central comanda ") + peca.artigo,
                            "Os pulsos se repetem durante a partida. Se o motor não pega, procure depois deste ponto.",
                            injetor ? std::vector<std::string>{"Pressão de combustível", "O bico e o conector dele"}
                                           : std::vector<std::string>{"A bobina e o conector dela", "A vela"});
            return;
        // One pulse does not show repetition, so it supports neither the presence nor the lack of
        // command.
        case comandoUmPulso:
            definirVeredito(r, 2, false, "Inconclusivo: só um pulso",
                            "Pode ser comando ou ruído ao ligar a chave. Repita com uma partida de 2 a 5 s.", {});
            return;
        case comandoEmRepouso: {
            // The reason is tested before blaming the wire: with it, silence on the line proves
            // nothing and the note stays at 2.
            if (!motivo.empty()) {
                definirVeredito(r, 2, false, "Inconclusivo: nenhum comando visto", motivo, {});
                return;
            }
            std::vector<std::string> primeiros;
            // Goes in before the wire, because a wrong coil type would make the whole reading of
            // the line wrong.
            if (bobinaTipoB) primeiros.push_back("Confirme se a bobina é mesmo tipo B");
            primeiros.push_back(std::string("Fio de comando ") + peca.de);
            definirVeredito(r, 3, true, std::string("Sem comando ") + peca.de + ", com o motor girando",
                            "A central pode cortar a saída ao notar a peça desconectada. Não a condene só com este "
                            "teste.",
                            comAListaDaCentral(std::move(primeiros), e.carro));
            return;
        }
        // Active means opposite levels in the two types: 0 V in type A and a high line in type B.
        // Type B is answered without looking at motivo, since a line that stays high does not
        // match its rest in any case. Type A needs motivo to be empty before it blames the supply
        // or a short.
        case comandoSempreAtivo:
            if (!tipoA)
                definirVeredito(r, 2, false, "Linha alta o tempo todo", "Não é o repouso de uma bobina tipo B.",
                                {"Pino em que a ponta está", "Tipo da bobina", "Fio de comando em curto com 5 V ou 12 V"});
            else if (motivo.empty())
                definirVeredito(r, 3, true, "Linha em 0 V o tempo todo",
                                "Falta a alimentação de 12 V ou o fio de comando está em curto com o terra.",
                                {"Contato da ponta e do resistor", "Fusível e relé da alimentação",
                                 std::string("12 V no conector ") + peca.de, "Fio de comando em curto com o terra"});
            else
                definirVeredito(r, 2, false, "Inconclusivo: linha sempre em " + textoVolts(p.media), motivo, {});
            return;
        case comandoMudouDeNivel:
            definirVeredito(r, 2, false, "A tensão mudou, mas sem pulsos",
                            "A alimentação pode ter ligado ou caído durante o teste.",
                            {"Contato da ponta e do resistor", "Alimentação de 12 V durante a partida",
                             "Repita já com a chave ligada"});
            return;
        // The states not handled above end here, and the measured average is shown in place of a
        // diagnosis.
        default:
            definirVeredito(r, 2, false, "Tensão inesperada: " + textoVolts(p.media),
                            std::string("Não parece a linha de comando ") + peca.de + ".",
                            {"Chave x10 da ponta", "Pino em que a ponta está", "Ligação do resistor"});
    }
}

}  // namespace

void avaliarComando(const EntradaGuia& e, bool injetor, bool tipoA, ResultadoGuia& r) {
    const std::size_t canal = canalDaLinha(injetor);
    const PulsosDeComando p = detectarPulsosDeComando(e.canais[canal], e.taxa, e.escalas[canal], tipoA);
    const ChecagemVirabrequim c = checarVirabrequim(e);
    // The rows and the instant come before the channel check, so a capture refused there still
    // goes through them and has something to show.
    linhasDoVirabrequim(c, r);
    linhasDoComando(nomeDaLinha(injetor ? bico : bobina), p, tipoA, c, e.carro, r);
    // The pulse has priority over the tooth; the tooth serves when the line has no pulses, so that
    // the view still falls within the cranking.
    if (!instanteNoPulsoDoMeio(p, r)) instanteNoDenteDoMeio(c, r);
    // The check takes a list of lines, and here it receives a view of one element over p. When it
    // returns false the function stops without writing a verdict of its own.
    if (!conferirCanaisDoComando({&p, 1}, r)) return;
    vereditoDaLinha(e, c, p, injetor, tipoA, r);
}

void avaliarInjetorEBobina(const EntradaGuia& e, ResultadoGuia& r) {
    // The two results sit side by side in one array so that the channel check can receive them
    // together. Both lines are read as type A, whatever coil is fitted.
    const std::array<PulsosDeComando, 2> linhas{
        detectarPulsosDeComando(e.canais[canalDoBico], e.taxa, e.escalas[canalDoBico], true),
        detectarPulsosDeComando(e.canais[canalDaBobina], e.taxa, e.escalas[canalDaBobina], true)};
    const PulsosDeComando& doBico = linhas[0];
    const PulsosDeComando& daBobina = linhas[1];
    const ChecagemVirabrequim c = checarVirabrequim(e);
    linhasDoVirabrequim(c, r);
    linhasDoComando(nomeDaLinha(bico), doBico, true, c, e.carro, r);
    linhasDoComando(nomeDaLinha(bobina), daBobina, true, c, e.carro, r);
    // The injector is tried first, then the coil, and the tooth just when neither has pulses. The
    // && stops at the first success, so a later source does not overwrite the instant.
    if (!instanteNoPulsoDoMeio(doBico, r) && !instanteNoPulsoDoMeio(daBobina, r)) instanteNoDenteDoMeio(c, r);
    if (!conferirCanaisDoComando(linhas, r)) return;

    // Handled before the reason is asked for, because two lines with pulses need no proof that the
    // engine turned.
    if (doBico.situacao == comandoComPulsos && daBobina.situacao == comandoComPulsos) {
        if (doBico.intervalosLongos > 0 || daBobina.intervalosLongos > 0)
            vereditoComandoInterrompido(r, c, "A central comanda os dois, com intervalos longos",
                                        {"Contato das pontas e dos resistores", "Fio e conector da peça que falhou",
                                         "Conector da central"});
        else
            definirVeredito(r, 1, true, "A central comanda o bico e a bobina",
                            "Se o motor não pega, procure depois deste ponto.",
                            {"Vela e bobina", "Pressão de combustível", "O bico"});
        return;
    }
    // The shorter channel limits what can be said about both: with 1,000,000 and 800,000 samples,
    // 800,000 are counted.
    const std::size_t amostras = std::min(e.canais[canalDoBico].size(), e.canais[canalDaBobina].size());
    const std::string motivo = motivoSemComando(e, c, amostras);
    // From here on, a line at rest can be read as a real lack of command.
    if (!motivo.empty()) {
        definirVeredito(r, 2, false, "Inconclusivo: falta comando em pelo menos um", motivo, {});
        return;
    }
    const auto par = [&](int bicoEm, int bobinaEm) {
        return doBico.situacao == bicoEm && daBobina.situacao == bobinaEm;
    };
    // Pulses on one line show that the unit responds to the cranking, so the search moves to the
    // wire of the silent line and leaves the unit for last.
    if (par(comandoComPulsos, comandoEmRepouso))
        definirVeredito(r, 3, true, "Há comando do bico, mas não da bobina",
                        "A central responde à partida. Procure primeiro no lado da bobina.",
                        {"Confirme se a bobina é mesmo tipo A", "Fio de comando da bobina", "Conector da central",
                         "A própria central, só depois dos itens acima"});
    else if (par(comandoEmRepouso, comandoComPulsos))
        definirVeredito(r, 3, true, "Há comando da bobina, mas não do bico",
                        "A central responde à partida. Procure primeiro no lado do bico.",
                        {"Fio de comando do bico", "Conector da central", "A própria central, só depois dos itens acima"});
    else if (par(comandoEmRepouso, comandoEmRepouso))
        definirVeredito(r, 3, true, "Nenhum comando, com o motor girando",
                        "A central não libera a partida ou corta as saídas ao notar as peças desconectadas. Não a "
                        "condene só com este teste.",
                        comAListaDaCentral({}, e.carro));
    else if (par(comandoSempreAtivo, comandoSempreAtivo))
        definirVeredito(r, 3, true, "Os dois em 0 V o tempo todo",
                        "Falta a alimentação de 12 V ou os fios de comando estão em curto com o terra.",
                        {"Fusível e relé da alimentação", "Contato dos resistores", "Fios de comando em curto com o terra"});
    else
        definirVeredito(r, 2, false, "Não dá para concluir com os dois juntos", "Faça o teste de cada peça separado.",
                        {"Contato das pontas e dos resistores", "12 V em cada conector"});
}

}  // namespace nucleo
