/*
 * Judges whether the fuel pump received 12 V each time the screen asked for the key to be turned
 * on. The CH3 codes are checked first for saturation and, in cars, for pulses; the 5 ms series
 * then yields the runs with voltage, which are paired with the request times. Each condition that
 * prevents a judgement writes its verdict and returns, so the later steps can rely on it being
 * absent. Rows and verdict accumulate in the same result, and the order of the rows matters
 * because some are inserted by position.
 */
#include "guia/avaliar_bomba.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "guia/ferramentas_guia.h"
#include "guia/tempos_dos_eventos.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDaBomba = 2;  // CH3

// The two limits keep a dip from splitting a run: 12, 5 and 12 V form a single one, while 5 V
// alone never opens any.
constexpr double abreLigada = 7.0;        // V: a partir daqui começa uma corrida ligada
constexpr double seguraLigada = 4.0;      // V: acima disto ela continua
constexpr std::size_t pontosDoAcionamento = 40;  // 200 ms
constexpr double pulsoAlto = 8.0, pulsoBaixo = 4.0;  // V de um bloco pulsado
constexpr std::size_t blocosPulsados = 100;
constexpr double antesDoPedido = 1.0;  // s: a bomba pode ligar um pouco antes do pedido
constexpr double fimSemResposta = 3.5;  // s: um pedido tão perto do fim ainda pode ter resposta
constexpr double ligadaBaixa = 11.0;
constexpr double maiorVisivel = 1.5;
constexpr std::size_t vezesMinimas = 3;
constexpr std::size_t vezesIdeais = 10;

struct Acionamento {
    double inicio = 0.0;   // s
    double duracao = 0.0;  // s
    double media = 0.0;    // V
};

struct Corridas {
    std::vector<Acionamento> acionamentos;  // em ordem de início
    // Short runs count here as well, so the test for constant voltage measures time on and not the
    // number of activations.
    std::size_t pontosLigados = 0;          // de todas as corridas, curtas ou longas
    // With no points this stays at minus infinity, which fails the comparison with maiorVisivel,
    // and no row for the highest voltage appears.
    double maior = -std::numeric_limits<double>::infinity();
};

// Uma corrida abre em 7 V ou mais e segue enquanto passa de 4 V; de 40 pontos para cima é um
// acionamento. A procura volta ao ponto que fechou a corrida.
Corridas acharAcionamentos(const std::vector<double>& serie) {
    Corridas c;
    std::size_t i = 0;
    while (i < serie.size()) {
        // Points outside the runs count too, so a supply that only reached 3 V still shows up in
        // the verdict. The accumulated value comes first in max, so a NaN is ignored.
        c.maior = std::max(c.maior, serie[i]);
        // Written as a negation so that a NaN counts as off.
        if (!(serie[i] >= abreLigada)) {
            ++i;
            continue;
        }
        double soma = 0.0;
        // The opening point is already above 4 V, so the run has at least one point: the division
        // below is never by zero and the search always advances.
        std::size_t fim = i;
        for (; fim < serie.size() && serie[fim] > seguraLigada; ++fim) {
            soma += serie[fim];
            c.maior = std::max(c.maior, serie[fim]);
        }
        const std::size_t n = fim - i;
        c.pontosLigados += n;
        // A run of 30 points (150 ms) adds to the time on but is not an activation. One of 40
        // points starting at point 200 becomes a start at 1.0 s with a duration of 0.2 s.
        if (n >= pontosDoAcionamento) {
            c.acionamentos.push_back({static_cast<double>(i) * segundosPorPonto,
                                      static_cast<double>(n) * segundosPorPonto, soma / static_cast<double>(n)});
        }
        i = fim;
    }
    return c;
}

// Blocos de 5 ms dos códigos que passam de 8 V e descem abaixo de 4 V (em volts, pela escala:
// um canal invertido compara do mesmo jeito); conta até "teto".
std::size_t contarBlocosPulsados(std::span<const std::uint8_t> codigos, double taxa, const Escala& escala,
                                 std::size_t teto) {
    const std::size_t b = amostrasPorPonto(taxa, codigos.size());
    // A block of zero samples would keep the loop below from moving forward.
    if (b == 0) return 0;
    std::size_t n = 0;
    // The subtraction cannot wrap, because each step happens only when a whole block fits. An
    // incomplete block at the end is left out.
    for (std::size_t inicio = 0; b <= codigos.size() - inicio && n < teto; inicio += b) {
        std::uint8_t menor = 255, maior = 0;
        for (const std::uint8_t c : codigos.subspan(inicio, b)) {
            menor = std::min(menor, c);
            maior = std::max(maior, c);
        }
        const double a = escala.valor(menor), z = escala.valor(maior);
        // A block that goes from 12 V to 0.5 V counts; a steady 12 V block does not. The pulsed
        // blocks need not be consecutive.
        n += std::max(a, z) > pulsoAlto && std::min(a, z) < pulsoBaixo;
    }
    return n;
}

// "2, 5 e 7"; um número só, ele mesmo.
std::string juntarNumeros(const std::vector<std::size_t>& numeros) {
    std::string texto;
    for (std::size_t k = 0; k < numeros.size(); ++k) {
        if (k > 0) texto += k + 1 == numeros.size() ? " e " : ", ";
        texto += std::to_string(numeros[k]);
    }
    return texto;
}

struct Pareamento {
    std::size_t atendidos = 0;
    std::vector<std::size_t> falhas;  // números dos pedidos, a partir de 1
    double primeiraFalha = 0.0;       // s, nunca negativo

    // A request left out for being too close to the end is in neither group, so this total can be
    // smaller than the number of requests.
    std::size_t avaliados() const { return atendidos + falhas.size(); }
};

// Cada pedido em t tem a janela [t - 1 s, próximo - 1 s), o último até o fim do trecho; fora de
// ordem, a janela fica vazia. Um pedido sem resposta a menos de 3,5 s do fim encerra a conta.
Pareamento parearPedidos(const std::vector<double>& pedidos, const std::vector<Acionamento>& acionamentos,
                         double duracao) {
    Pareamento p;
    for (std::size_t k = 0; k < pedidos.size(); ++k) {
        const double t = pedidos[k];
        const double de = t - antesDoPedido;
        // For requests at 5 s and 9 s, the first window is [4, 8): a start at 4.6 s answers the
        // first and one at 8.2 s the second. With requests in order the windows do not overlap, so
        // one activation never answers two.
        const double ate = k + 1 < pedidos.size() ? pedidos[k + 1] - antesDoPedido : duracao;
        // The binary search needs the activations in order of start, which acharAcionamentos
        // guarantees by reading the series forwards.
        const auto primeiro = std::lower_bound(acionamentos.begin(), acionamentos.end(), de,
                                               [](const Acionamento& a, double s) { return a.inicio < s; });
        // What counts is the start. A run that began before the window does not answer the
        // request, even if it is still on.
        if (primeiro != acionamentos.end() && primeiro->inicio < ate) {
            ++p.atendidos;
            continue;
        }
        // In a 30 s recording, an unanswered request at 27 s is not judged, while one at 26 s is a
        // failure. The test comes after the search, so a late request that did get an answer still
        // counts.
        if (duracao - t < fimSemResposta) break;
        if (p.falhas.empty()) p.primeiraFalha = std::max(t, 0.0);
        p.falhas.push_back(k + 1);
    }
    return p;
}

// Both lists end with the control unit, the last item to suspect. The car list leaves out the fuse
// because the probe is on it, and covers the path up to that point.
std::vector<std::string> listaDaAlimentacao(bool carro) {
    if (carro) {
        return {"Relé da bomba e encaixe dele", "Interruptor de inércia, que corta a bomba em batidas, se houver",
                "Luz do imobilizador no painel: chave não reconhecida corta o comando", "Fio do relé até o fusível",
                "Conector e terra da central", "A própria central, só depois dos itens acima"};
    }
    return {"Fusível da bomba", "Relé da bomba e encaixe dele", "Fios e conector da bomba",
            "Conector e terra da central", "A própria central, só depois dos itens acima"};
}

std::vector<std::string> juntarListas(std::vector<std::string> primeiros, const std::vector<std::string>& depois) {
    // The checks of the measurement itself go in front, so the user confirms the contact and the
    // point before looking for a fault in the supply.
    primeiros.insert(primeiros.end(), depois.begin(), depois.end());
    return primeiros;
}

// Duração e menor tensão dos acionamentos; o instante vai para o do meio.
void linhasDosAcionamentos(const std::vector<Acionamento>& acionamentos, ResultadoGuia& r) {
    // The list must not be empty, and the caller tests that. With 5 activations the instant is the
    // start of the third; a failed request replaces it later.
    r.instante = acionamentos[acionamentos.size() / 2].inicio;
    std::vector<double> duracoes;
    double menorMedia = acionamentos.front().media;
    for (const Acionamento& a : acionamentos) {
        duracoes.push_back(a.duracao);
        // This compares the mean of each activation, so a brief dip weighs little. A mean of 10.8
        // V is below the 11 V limit and marks the row with 2.
        menorMedia = std::min(menorMedia, a.media);
    }
    const auto [curta, longa] = std::minmax_element(duracoes.begin(), duracoes.end());
    const std::string faixa = "de " + textoTempo(*curta) + " a " + textoTempo(*longa);
    r.linhas.push_back({0, "Duração", textoTempo(mediana(duracoes)), faixa});
    r.linhas.push_back({menorMedia < ligadaBaixa ? 2 : 1, "Menor tensão ligada", textoVolts(menorMedia),
                        "perto da bateria"});
}

// Depois de saber quantas vezes ficaram sem resposta.
void vereditoDosPedidos(const Pareamento& p, double maior, bool carro, ResultadoGuia& r) {
    const std::string avaliados = std::to_string(p.avaliados());
    const std::vector<std::string> alimentacao = listaDaAlimentacao(carro);
    // At least one request must have been judged, because with zero both sides would be equal and
    // it would read as a total failure. The caller returns earlier when there are fewer than 3.
    if (p.falhas.size() == p.avaliados()) {
        if (maior > maiorVisivel) r.linhas.push_back({2, "Maior tensão vista", textoVolts(maior), "~12 V"});
        definirVeredito(
            r, 3, false, "Nenhum 12 V em " + avaliados + " vezes",
            carro ? "Se a chave foi mesmo ligada e o ponto está certo, a bomba não recebe energia."
                  : "Se a chave foi mesmo ligada, a bomba não recebe energia. A central também pode cortar a "
                    "saída ao notar a bomba desconectada.",
            juntarListas(carro ? std::vector<std::string>{"Contato da ponta, e se o fusível é mesmo o da bomba",
                                                          "Ouça a bomba ao ligar a chave: se ela zumbe, o ponto "
                                                          "está errado"}
                               : std::vector<std::string>{"Contato da ponta e do resistor",
                                                          "Pinos certos do motor da bomba"},
                         alimentacao));
        return;
    }
    if (!p.falhas.empty()) {
        // Position 1 assumes that the caller has already put the "Vezes com 12 V" row at the head;
        // the failed numbers go right below it.
        r.linhas.insert(r.linhas.begin() + 1, {3, "Vezes que falharam", juntarNumeros(p.falhas), "nenhuma"});
        // A car gets the milder level and an unconfirmed verdict, because its control unit may not
        // switch the pump on every time.
        definirVeredito(r, carro ? 2 : 3, !carro,
                        "A bomba ficou sem 12 V em " + std::to_string(p.falhas.size()) + " de " + avaliados +
                            " vezes",
                        carro ? "Pode ser mau contato, ou a central deste carro não liga a bomba toda vez. "
                                "Compare com um igual e bom."
                              : "Falha que vai e volta, se a chave foi ligada nessas vezes. Procure mau contato.",
                        juntarListas({"Repita: o programa não vê a chave, só o pedido da tela"}, alimentacao));
        return;
    }
    std::string explicacao;
    // The warning about few repetitions takes precedence over the explanation by vehicle: it
    // applies from 3 to 9 judged requests.
    if (p.avaliados() < vezesIdeais) explicacao = "Uma falha rara pode escapar com poucas vezes. O ideal são 10.";
    else if (carro)
        explicacao = "O relé e o comando funcionaram em todas. Se a bomba às vezes não zumbe, procure depois do "
                     "fusível.";
    else explicacao = "O comando funcionou em todas. Se a bomba às vezes não zumbe, procure depois deste ponto.";
    if (carro) {
        definirVeredito(r, 1, true, "O fusível da bomba recebeu 12 V nas " + avaliados + " vezes", explicacao,
                        {"Fio e conector entre o fusível e a bomba", "Terra da bomba", "A bomba",
                         "Pressão de combustível, com manômetro"});
    } else {
        definirVeredito(r, 1, true, "A bomba recebeu 12 V nas " + avaliados + " vezes", explicacao,
                        {"Conector da bomba, do lado do tanque", "A bomba", "Pressão de combustível, com manômetro"});
    }
}

}  // namespace

void avaliarBombaDeCombustivel(const EntradaGuia& e, ResultadoGuia& r) {
    const std::vector<std::uint8_t>& ch3 = e.canais[canalDaBomba];
    const Escala& escala = e.escalas[canalDaBomba];
    if (ch3.empty()) {
        definirVeredito(r, 2, false, "CH3 desligado", "Use os ajustes do teste e repita.", {});
        return;
    }
    const std::size_t saturadas = contarSaturadas(ch3);
    // Outside cars a single saturated code is enough to stop the test.
    if (!e.carro && saturadas > 0) {
        definirVeredito(r, 3, false, "PARE: tensão fora da escala",
                        "Desligue a chave antes de mexer em qualquer ligação.",
                        {"Bomba realmente desconectada", "Chave x10 da ponta", "Pino em que a ponta está"});
        return;
    }
    // A car tolerates up to one code in a thousand: with 200000 samples, 200 pass and 201 do not.
    // The division is between integers, so below 1000 samples the tolerance is zero.
    if (e.carro && saturadas > ch3.size() / 1000) {
        definirVeredito(r, 2, false, "Tensão fora da escala", "Desligue a chave e confira a ligação antes de repetir.",
                        {"Chave x10 da ponta", "Ponto em que a ponta está", "Garra no terra"});
        return;
    }
    const std::vector<double> serie = serieDe5ms(ch3, e.taxa, escala);
    // The ceiling equals the threshold, so counting stops as soon as the answer is known. One
    // hundred blocks add up to about 0.5 s of pulsed signal.
    if (e.carro && contarBlocosPulsados(ch3, e.taxa, escala, blocosPulsados) >= blocosPulsados) {
        definirVeredito(r, 2, false, "Tensão pulsada na bomba",
                        "Parece bomba controlada por módulo. Este teste não serve para ela.",
                        {"Contato firme da ponta no fusível; repita", "Ponto em que a ponta está",
                         "Diagrama elétrico do carro"});
        return;
    }
    const Corridas corridas = acharAcionamentos(serie);
    // These rows are added before the exits below, so an interrupted capture still shows the
    // durations and voltages seen.
    if (!corridas.acionamentos.empty()) linhasDosAcionamentos(corridas.acionamentos, r);
    if (e.interrompida) {
        definirVeredito(r, 2, false, "Inconclusivo: captura interrompida",
                        "A captura foi interrompida durante o teste. Repita.", {});
        return;
    }
    // With 2000 points, more than 1900 on means constant voltage. This has to come before the
    // pairing, where a single long run would leave the later requests without a start of their own
    // and look like failures.
    if (!serie.empty() && corridas.pontosLigados > serie.size() * 95 / 100) {
        definirVeredito(r, 2, false, "12 V o tempo todo",
                        e.carro ? "Este ponto não é desligado. O fusível pode ficar antes do relé: meça na saída do "
                                  "relé, em geral o pino 87."
                                : "Este pino não é desligado. Pode ser o pino errado, ou a central pode ligar a "
                                  "bomba pelo lado do terra.",
                        {"Pino em que a ponta está", "Diagrama elétrico do veículo", "Relé da bomba colado"});
        return;
    }
    const std::vector<double> pedidos = temposFinitos(e.tempos);
    if (pedidos.empty()) {
        definirVeredito(r, 2, false, "Acionamentos vistos: " + std::to_string(corridas.acionamentos.size()),
                        "Esta captura não diz quando a chave foi ligada, então não dá para saber se alguma vez "
                        "falhou.",
                        {});
        return;
    }
    // The duration uses the same seconds as the starts of the activations. With an unusable rate
    // it is zero, and an unanswered request at 0 s or later then ends the count without becoming a
    // failure.
    const double duracao = taxaUtil(e.taxa) ? static_cast<double>(ch3.size()) / e.taxa : 0.0;
    const Pareamento p = parearPedidos(pedidos, corridas.acionamentos, duracao);
    if (!p.falhas.empty()) r.instante = p.primeiraFalha;
    // The row goes to the head, above duration and voltage, and vereditoDosPedidos counts on
    // finding it there.
    r.linhas.insert(r.linhas.begin(), {p.falhas.empty() ? 1 : 3, "Vezes com 12 V",
                                       std::to_string(p.atendidos) + " de " + std::to_string(p.avaliados()), "todas"});
    // The limit applies to judged requests: of 3 requests, if the last is unanswered and close to
    // the end, 2 remain and the test is inconclusive.
    if (p.avaliados() < vezesMinimas) {
        definirVeredito(r, 2, false, "Inconclusivo: poucas vezes",
                        "Ligue a chave pelo menos 3 vezes. O ideal são as 10.", {});
        return;
    }
    vereditoDosPedidos(p, corridas.maior, e.carro, r);
}

}  // namespace nucleo
