/*
 * Judges a charging system from the battery voltage on CH3, with the ripple on CH4 as an extra
 * row. The CH3 codes become a series of 5 ms points, and the event times become indices that split
 * it into engine off, idle and accelerated stretches. The verdict compares the medians of those
 * stretches with fixed limits, and also looks at the highest voltage held over one short window.
 * The checks go from the least usable capture to the most complete one, and the first that applies
 * writes the verdict and returns, so their order decides the answer.
 */
#include "guia/avaliar_carga.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "guia/ferramentas_guia.h"
#include "guia/tempos_dos_eventos.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDaBateria = 2;  // CH3
constexpr std::size_t canalDaOndulacao = 3;  // CH4

// Em pontos da série de 5 ms; com sinal, porque as contas das janelas podem cair abaixo de 0.
constexpr std::ptrdiff_t pontosMinimos = 200;    // 1 s
constexpr std::ptrdiff_t pontosDaJanela = 40;    // 200 ms: a tensão mantida
// Half a window, so neighbouring windows overlap: a level that lasts 60 points (300 ms) contains a
// whole window wherever it starts.
constexpr std::ptrdiff_t passoDaJanela = 20;     // 100 ms
constexpr std::ptrdiff_t pontosDoRepouso = 300;  // 1,5 s antes da partida
constexpr std::ptrdiff_t pontosDaMarcha = 400;   // 2 s antes de acelerar
constexpr std::ptrdiff_t pontosAcelerados = 600;  // 3 s

// With a scale that ends at 20 V, a held voltage of 19.85 V or more already counts as past the
// top.
constexpr double folgaDoTopo = 0.15;  // V abaixo do maior valor que o CH3 mostra
constexpr double bateriaMinima = 6.0;
constexpr double cargaAlta = 15.0;
constexpr double repousoAlto = 13.2, repousoBaixo = 12.4;
constexpr double cargaBoa = 13.5;
constexpr double subidaMinima = 0.2;
constexpr double codigosDeOndulacao = 4.0;  // até 4 códigos do CH4 é ruído

const char* const explicacaoAlta =
    "Tensão alta ferve a bateria e pode queimar lâmpadas e módulos. Desligue o motor e não rode assim.";

std::vector<std::string> listaAlta(bool carro) {
    if (carro) {
        return {"Confirme com um multímetro nos polos da bateria",
                "Regulador de tensão, que costuma ficar no alternador"};
    }
    return {"Confirme com um multímetro nos polos da bateria", "Terra e conector do regulador de tensão",
            "Regulador de tensão"};
}

// A primeira linha de quem chama, e depois a lista da carga baixa.
std::vector<std::string> listaBaixa(bool carro, std::string primeira) {
    if (carro) {
        return {std::move(primeira), "Correia do alternador: no lugar, esticada e sem patinar",
                "Luz da bateria no painel: acende com a chave e apaga com o motor",
                "Conector e cabo do alternador até a bateria, e o fusível principal",
                "Alternador, em uma oficina elétrica"};
    }
    return {std::move(primeira), "Conectores do estator e do regulador: procure fio derretido ou escurecido",
            "Fusível e fio entre o regulador e a bateria, e o terra do regulador",
            "Estator, com multímetro: as três fases iguais entre si e nenhuma em contato com o metal",
            "Regulador/retificador"};
}

struct TensaoMantida {
    double maior = 0.0;
    std::ptrdiff_t inicio = 0;  // a primeira janela que chegou nela
};

// A maior mediana das janelas de 40 pontos que começam a cada 20, inteiras dentro da série.
TensaoMantida maiorMantida(const std::vector<double>& serie) {
    TensaoMantida t;
    // One buffer serves all the windows. It is filled again on each turn because the median is
    // taken in place, and the series itself must keep its time order.
    std::vector<double> janela(static_cast<std::size_t>(pontosDaJanela));
    bool primeira = true;
    const auto n = static_cast<std::ptrdiff_t>(serie.size());
    // A series of 215 points gives starts from 0 to 160; the last 15 points belong to no whole
    // window and are not looked at. A spike that fills less than half of a window cannot set its
    // median.
    for (std::ptrdiff_t inicio = 0; inicio + pontosDaJanela <= n; inicio += passoDaJanela) {
        std::copy_n(serie.begin() + inicio, pontosDaJanela, janela.begin());
        const double m = medianaNoLugar(janela);
        // The flag lets the first window in even when its median is 0 or negative, which the
        // initial 0.0 would otherwise beat. The strict comparison keeps the earliest window on a
        // tie.
        if (primeira || m > t.maior) t = {m, inicio};
        primeira = false;
    }
    return t;
}

// Mediana dos pontos [de, ate) da série; vazia (de >= ate) dá 0.
double medianaEntre(const std::vector<double>& serie, std::ptrdiff_t de, std::ptrdiff_t ate) {
    // A negative index converted straight to size_t would become a huge number, so it is raised to
    // 0 first. A start at point 100 with 300 points of rest asks for -200 and reads from 0.
    const auto indice = [](std::ptrdiff_t i) { return static_cast<std::size_t>(std::max<std::ptrdiff_t>(i, 0)); };
    return medianaDoTrecho(serie, indice(de), indice(ate));
}

// O ponto da série de cada tempo; sem o segundo ou o terceiro, o fim da série.
struct Momentos {
    std::ptrdiff_t partida = 0;
    std::ptrdiff_t acelera = 0;
    std::ptrdiff_t solta = 0;
};

Momentos momentosDaSerie(const std::vector<double>& serie, const std::vector<double>& tempos) {
    const auto ponto = [&](std::size_t k) {
        // With one time, acelera and solta both land on the end, so the accelerated stretch has
        // length 0 and fails the 3 s check. With two, the stretch runs to the end of the recording
        // and can still be judged.
        return static_cast<std::ptrdiff_t>(k < tempos.size() ? indiceNaSerie(serie, tempos[k]) : serie.size());
    };
    return {ponto(0), ponto(1), ponto(2)};
}

// A ondulação do CH4 com o motor acelerado, pontos [de, ate) da série de 5 ms.
LinhaResultado linhaDaOndulacao(const EntradaGuia& e, bool ch3PassouDoTopo, std::ptrdiff_t de, std::ptrdiff_t ate) {
    const std::string item = "Ondulação, acelerado";
    if (ch3PassouDoTopo) return {0, item, "não confiável", "o CH3 passou da escala"};
    const std::vector<std::uint8_t>& ch4 = e.canais[canalDaOndulacao];
    const Escala& escala = e.escalas[canalDaOndulacao];
    const auto amostra = [&](std::ptrdiff_t ponto) {
        return amostraDoPonto(static_cast<std::size_t>(std::max<std::ptrdiff_t>(ponto, 0)), e.taxa, ch4.size());
    };
    bool fora = false;
    const double ondulacao = ondulacaoMediana(ch4, amostra(de), amostra(ate), e.taxa, escala, fora);
    if (fora) return {2, item, "passou da escala", "confira o CH4 em AC e x10"};
    // The gain may be negative, so its size is what counts: at 0.02 V per code, a ripple of up to
    // 0.08 V is reported as very small.
    if (ondulacao <= codigosDeOndulacao * std::fabs(escala.ganho))
        return {0, item, "muito pequena", "ou ponta do CH4 sem contato"};
    return {0, item, formatarNumero(ondulacao, 2) + " V pico a pico", "compare com um veículo igual e bom"};
}

}  // namespace

void avaliarCarga(const EntradaGuia& e, ResultadoGuia& r) {
    const std::vector<std::uint8_t>& ch3 = e.canais[canalDaBateria];
    const Escala& escala = e.escalas[canalDaBateria];
    if (ch3.empty()) {
        definirVeredito(r, 2, false, "CH3 desligado", "Use os ajustes do teste e repita.", {});
        return;
    }
    const std::vector<double> serie = serieDe5ms(ch3, e.taxa, escala);
    if (static_cast<std::ptrdiff_t>(serie.size()) < pontosMinimos) {
        definirVeredito(r, 2, false, "Inconclusivo: gravação curta", "Repita com a gravação completa.", {});
        return;
    }
    // Either end code can be the highest voltage, depending on the sign of the gain, so both are
    // tried.
    const double topo = std::max(escala.valor(255), escala.valor(0)) - folgaDoTopo;
    const auto volts = [topo](double v) { return textoVoltsAteLimite(topo, v); };
    const TensaoMantida mantida = maiorMantida(serie);
    const double maior = mantida.maior;
    if (e.interrompida) {
        definirVeredito(r, 2, false, "Inconclusivo: captura interrompida",
                        "A captura foi interrompida durante o teste. Repita.", {});
        return;
    }
    if (maior < bateriaMinima) {
        definirVeredito(r, 2, false, "Tensão inesperada: " + textoVolts(maior), "Não parece uma bateria de 12 V.",
                        {"Contato da ponta no polo positivo", "Garra no polo negativo", "Chave x10 da ponta"});
        return;
    }
    const std::vector<double> tempos = temposFinitos(e.tempos);
    if (tempos.empty()) {
        // Without events there is no stretch to point at, so the instant goes to the start of the
        // window with the highest median.
        r.instante = static_cast<double>(mantida.inicio) * segundosPorPonto;
        r.linhas.push_back({maior > cargaAlta ? 3 : 0, "Maior tensão mantida", volts(maior), "13,5 a 15,0 V, acelerado"});
        definirVeredito(r, 2, false, "Maior tensão vista: " + volts(maior),
                        "Esta captura não guarda quando o motor foi ligado e acelerado. Só dá para ver a tensão.", {});
        return;
    }

    // Fora de ordem, as janelas ficam vazias e as medianas delas dão 0.
    const Momentos m = momentosDaSerie(serie, tempos);
    // When the start is at point 0 there is nothing before it. The end becomes 1 so that the first
    // point stands for the rest, instead of an empty window that would give 0 V.
    const double repouso = medianaEntre(serie, m.partida - pontosDoRepouso, m.partida == 0 ? 1 : m.partida);
    // Both limits are inside the range. A low rest marks just its row, while a high one also stops
    // the verdict further down.
    const bool repousoForaDaFaixa = repouso > repousoAlto || repouso < repousoBaixo;
    r.linhas.push_back({repousoForaDaFaixa ? 2 : 1, "Motor desligado", volts(repouso),
                        repouso > repousoAlto ? "o motor já estava ligado?" : "12,4 V ou mais"});
    // Exactly 600 points are enough. A shorter stretch cannot show that charging is weak, but a
    // held voltage above 15 V is a fault at any engine speed, so it is still reported.
    if (m.solta < m.acelera + pontosAcelerados) {
        r.instante = static_cast<double>(m.partida) * segundosPorPonto;
        if (maior > cargaAlta)
            definirVeredito(r, 3, true, "Carga alta demais: " + volts(maior), explicacaoAlta, listaAlta(e.carro));
        else
            definirVeredito(r, 2, false, "Inconclusivo: faltou acelerar",
                            "O teste terminou antes de 3 s com o motor acelerado. Repita até o fim.", {});
        return;
    }

    // Skips the first two fifths, while the engine speed and voltage settle. From 1000 to 2000 it
    // starts at 1400; at the minimum of 600 points, 360 remain (1.8 s).
    const std::ptrdiff_t inicioAcelerado = m.acelera + (m.solta - m.acelera) * 2 / 5;
    r.instante = static_cast<double>(inicioAcelerado) * segundosPorPonto;
    // The idle window never reaches back past the start: with partida at 500 and acelera at 700,
    // it begins at 500 and not at 300.
    const double marcha = medianaEntre(serie, std::max(m.partida, m.acelera - pontosDaMarcha), m.acelera);
    const double acelerado = medianaEntre(serie, inicioAcelerado, m.solta);
    int notaAcelerado = 1;
    if (acelerado > cargaAlta) notaAcelerado = 3;
    else if (acelerado < cargaBoa) notaAcelerado = acelerado <= repouso + subidaMinima ? 3 : 2;
    r.linhas.push_back({marcha > cargaAlta ? 3 : 0, "Marcha lenta", volts(marcha), "pode ser menor que acelerado"});
    r.linhas.push_back({notaAcelerado, "Acelerado", volts(acelerado), "13,5 a 15,0 V"});
    r.linhas.push_back({maior > cargaAlta ? 3 : 0, "Maior tensão mantida", volts(maior), "até 15,0 V"});
    if (!e.canais[canalDaOndulacao].empty())
        r.linhas.push_back(linhaDaOndulacao(e, maior >= topo, inicioAcelerado, m.solta));

    // The held maximum also catches an excess outside the accelerated window, which the long
    // median would hide.
    if (acelerado > cargaAlta || maior > cargaAlta) {
        definirVeredito(r, 3, true, "Carga alta demais: " + volts(std::max(acelerado, maior)), explicacaoAlta,
                        listaAlta(e.carro));
        return;
    }
    // Comes after the high charge, which needs no rest to compare with. Past this point the rest
    // is at most 13.2 V, so an accelerated 13.5 V is a rise of at least 0.3 V and the text below
    // holds.
    if (repouso > repousoAlto) {
        definirVeredito(r, 2, false, "Inconclusivo: o começo não era com o motor desligado",
                        "A tensão já estava em " + textoVolts(repouso) +
                            ". Desligue o motor e o carregador, espere alguns minutos e repita.",
                        {});
        return;
    }
    if (acelerado >= cargaBoa) {
        definirVeredito(r, 1, true, "O sistema de carga funciona",
                        "A tensão subiu de " + textoVolts(repouso) + " para " + textoVolts(acelerado) +
                            " com o motor acelerado.",
                        {"Se a bateria ainda descarrega: consumo com a chave desligada",
                         "Teste de carga da bateria em uma loja"});
        return;
    }
    const std::string doCarro =
        e.carro ? " Em carro com carga controlada pela central, pode ser normal: confirme antes de trocar peças." : "";
    // Marked as not conclusive because the voltage alone does not prove that the engine was
    // accelerated; the list therefore starts by confirming it.
    if (acelerado <= repouso + subidaMinima) {
        definirVeredito(r, 3, false, "A tensão não subiu com o motor",
                        "Se o motor estava acelerado, a bateria não está sendo carregada." + doCarro,
                        listaBaixa(e.carro, "Confirme que o motor estava funcionando e acelerado quando a tela pediu"));
        return;
    }
    // What remains is a rise of more than 0.2 V that stays under 13.5 V, such as 12.5 V to 13.0 V.
    definirVeredito(r, 2, true, "Carrega pouco: " + textoVolts(acelerado),
                    "A tensão subiu, mas não chegou a 13,5 V com o motor acelerado." + doCarro,
                    listaBaixa(e.carro, "Carregue a bateria e repita: descarregada, ela segura a tensão baixa"));
}

}  // namespace nucleo
