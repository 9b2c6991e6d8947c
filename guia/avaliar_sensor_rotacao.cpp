/*
 * Judges a rotation sensor from a recording of its signal, with one path for Hall pulses and
 * another for the wave of an inductive sensor. Both reject an absent or off-scale signal first and
 * then reduce the samples to teeth and a wheel pattern. Rows are added as facts are found, and a
 * chain of tests picks one verdict, with an unrecognised pattern, a single turn and cuts ahead of
 * the milder findings. The result's instant is set from the wheel and then moved to a cut if there
 * is one, so those calls must keep their order.
 */
#include "guia/avaliar_sensor_rotacao.h"

#include <array>
#include <string>
#include <vector>

#include "analise/roda/roda_indutiva.h"
#include "guia/ferramentas_guia.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDoSensor = 1;    // CH2
constexpr std::size_t canalDoOutroFio = 2;  // CH3, no indutivo de dois fios
// A smaller gap between the Hall levels is treated as no pulses at all, whatever the line voltage
// is.
constexpr double niveisDosPulsos = 2.0;     // V entre o nível baixo e o alto
constexpr double segundosMinimos = 1.0;
constexpr std::size_t dentesParaJulgar = 20;
constexpr double ondaFraca = 0.5;                 // V pico a pico
// This counts samples, not pulses. Up to ten clipped samples are tolerated as stray spikes before
// the amplitude is shown as "mais de".
constexpr std::size_t cortadasParaMaisDe = 10;    // acima disso a amplitude é só um piso

constexpr char repitaComPartida[] = "Repita com uma partida de 2 a 5 s.";
constexpr char interrompidaRepita[] = "A captura foi interrompida. Repita.";
constexpr char naoOMotorParando[] = " Isso aponta para mau contato, não para o motor parando.";
constexpr char semFalhaQueSeRepete[] = "Pode ser ruído, pouco giro ou uma roda que o programa não reconhece.";
constexpr char bomComInterrupcao[] = "O trecho avaliado está bom, mas a captura teve uma interrupção.";
constexpr char resistencia[] =
    "Resistência do sensor, desconectado: sem leitura é fio rompido; compare o valor com o manual do veículo";

// An unusable rate gives 0 s, which avoids the division and makes callers treat the capture as too
// short.
double segundosDoTrecho(const EntradaGuia& e) {
    return taxaUtil(e.taxa) ? static_cast<double>(e.canais[canalDoSensor].size()) / e.taxa : 0.0;
}

// Returns true after writing the verdict itself, so the caller must return at once without adding
// anything.
bool semSensor(const EntradaGuia& e, ResultadoGuia& r) {
    if (!e.canais[canalDoSensor].empty()) return false;
    definirVeredito(r, 2, false, "CH2 desligado", "Ligue o CH2 e repita.", {});
    return true;
}

// A pattern seen in one turn already counts as recognised: its rows are shown, but both
// evaluations then close with an inconclusive verdict.
bool padraoReconhecido(const AnaliseRoda& a) { return a.estado == rodaUmaVolta || a.estado == rodaConfirmada; }

// Without a pattern there is no turn to point at, so the view goes to the middle tooth, away from
// the irregular start and end. With no teeth the instant stays as it was.
void instanteNoDenteDoMeio(const AnaliseRoda& a, ResultadoGuia& r) {
    if (!a.dentes.empty()) r.instante = a.dentes[a.dentes.size() / 2].tempo;
}

// "Roda encontrada", "Rotação" e "Fora do padrão"; o instante no primeiro dente da volta do meio.
void linhasDaRoda(const AnaliseRoda& a, ResultadoGuia& r) {
    // One turn cannot show that the gap repeats, so the wheel found that way is graded 2 instead
    // of 1.
    const bool confirmada = a.estado == rodaConfirmada;
    r.linhas.push_back({confirmada ? 1 : 2, "Roda encontrada",
                        std::to_string(a.dentesPorVolta) + "-" + std::to_string(a.dentesNaFalha),
                        confirmada ? "confira no manual" : "uma volta só"});
    r.linhas.push_back({0, "Rotação", textoRpm(a.rpmMedia),
                        "de " + formatarNumero(a.rpmMinima, 0) + " a " + formatarNumero(a.rpmMaxima, 0)});
    r.linhas.push_back({a.foraDoPadrao > 0 ? 2 : 1, "Fora do padrão", std::to_string(a.foraDoPadrao),
                        "0 em " + std::to_string(a.voltas.size()) + " voltas"});
    if (a.voltas.empty()) return;
    // With 5 turns this takes index 2, the third one. The index it holds is checked against the
    // teeth before use.
    const std::uint64_t primeiro = a.voltas[a.voltas.size() / 2].primeiroDente;
    if (primeiro < a.dentes.size()) r.instante = a.dentes[primeiro].tempo;
}

// O primeiro dente onde um corte começa, com o silêncio até o próximo; nulo quando a análise
// contou cortes sem um dente assim.
const DenteRoda* denteOndeCortou(const AnaliseRoda& a) {
    // A tooth must also have a positive interval, because that value is shown to the user as the
    // length of the silence.
    for (std::size_t i = 0; i < a.dentes.size(); ++i)
        if (denteDeCorte(a, i) && a.dentes[i].intervalo > 0.0) return &a.dentes[i];
    return nullptr;
}

// A linha dos cortes e o instante no dente onde o primeiro começa (sem ele, o instante fica);
// devolve esse dente.
const DenteRoda* marcarCorte(const AnaliseRoda& a, ResultadoGuia& r) {
    // The pointer refers to an element of a.dentes, so it is valid only while that analysis is
    // alive and unchanged. It is null when no tooth qualifies, and the count in the row still
    // comes from a.cortes.
    const DenteRoda* corte = denteOndeCortou(a);
    if (corte) r.instante = corte->tempo;
    r.linhas.push_back({3, "Cortes no sinal", std::to_string(a.cortes), "nenhum"});
    return corte;
}

// ---- Hall ----

void semPulsosDoHall(const EntradaGuia& e, const MedidasCanal& m, ResultadoGuia& r) {
    r.linhas.push_back({2, "Pulsos", "nenhum", "de 0 V a 5 V"});
    r.linhas.push_back({0, "Tensão da linha", textoVolts(m.media), ""});
    // Tested before the voltages: an interrupted capture or one under 1 s may simply have missed
    // the cranking, so the line level must not be used to suspect the sensor.
    if (e.interrompida || segundosDoTrecho(e) < segundosMinimos) {
        definirVeredito(r, 2, false, "Inconclusivo: sem pulsos",
                        e.interrompida ? interrompidaRepita
                                       : "A captura é curta demais. Repita com uma partida de 2 a 5 s.",
                        {});
    } else if (m.media > 3.5) {
        // A steady high line shows that voltage arrives but nothing pulls it down. Without pulses
        // the recording cannot prove that the engine turned, so this and the next verdicts stay at
        // grade 2 and ask for that first.
        definirVeredito(r, 2, false, "Sem pulsos, linha em " + textoVolts(m.media),
                        "Se o motor girou, o sensor não está puxando o sinal para 0 V.",
                        {"Confirme que o motor girou", "Alimentação e terra do sensor",
                         "Conector e distância do sensor à roda", "O sensor"});
    } else if (m.media < 1.0) {
        definirVeredito(r, 2, false, "Sem pulsos, linha em " + textoVolts(m.media),
                        "Se o motor girou, falta tensão na linha, ela está em curto ou a ponta não está no fio certo.",
                        {"Confirme que o motor girou", "Contato da ponta e da garra", "Alimentação do sensor",
                         "Fio de sinal em curto com o terra", "Conector da central", "O sensor"});
    } else {
        // Reached with an average from 1.0 to 3.5 V, which is neither the idle nor the grounded
        // level, so the advice turns to the probe connection.
        definirVeredito(r, 2, false, "Tensão inesperada: " + textoVolts(m.media),
                        "Não parece a linha de sinal de um sensor Hall.",
                        {"Chave x10 da ponta", "Fio em que a ponta está ligada", "Garra no negativo da bateria"});
    }
}

// ---- Indutivo ----

// CH2 menos CH3 (dois fios) ou só o CH2, em volts, e as amostras com um código no fim da escala.
struct OndaDoSensor {
    std::vector<float> valores;
    std::size_t cortadas = 0;
};

// With two wires the difference removes noise common to both. It reads b at each index of a, so
// the caller must set doisFios only when both channels have the same length.
OndaDoSensor ondaDoSensor(const EntradaGuia& e, bool doisFios) {
    const std::vector<std::uint8_t>& a = e.canais[canalDoSensor];
    const std::vector<std::uint8_t>& b = e.canais[canalDoOutroFio];
    std::array<double, 256> va{}, vb{};
    // A sample is one byte, so each scale needs just 256 conversions, and the loops below only
    // look values up.
    for (int c = 0; c < 256; ++c) {
        va[c] = e.escalas[canalDoSensor].valor(c);
        vb[c] = e.escalas[canalDoOutroFio].valor(c);
    }
    // The sum wraps in eight bits: 255 becomes 0 and 0 becomes 1, both below 2, while 1 becomes 2
    // and 254 becomes 255.
    const auto cortado = [](std::uint8_t c) { return static_cast<std::uint8_t>(c + 1) < 2; };  // 0 ou 255
    OndaDoSensor onda;
    onda.valores.resize(a.size());
    if (doisFios) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            onda.valores[i] = static_cast<float>(va[a[i]] - vb[b[i]]);
            // The bitwise or joins the two flags, so an instant with both wires clipped counts
            // once and the total never exceeds the number of samples.
            onda.cortadas += cortado(a[i]) | cortado(b[i]);
        }
    } else {
        for (std::size_t i = 0; i < a.size(); ++i) {
            onda.valores[i] = static_cast<float>(va[a[i]]);
            onda.cortadas += cortado(a[i]);
        }
    }
    return onda;
}

void semOndaSuficiente(const EntradaGuia& e, const AnaliseRoda& a, bool doisFios, const std::string& repita,
                       ResultadoGuia& r) {
    r.linhas.push_back({2, "Onda", a.dentes.empty() ? "nenhuma" : "só " + std::to_string(a.dentes.size()) + " dentes",
                        "sobe e desce a cada dente"});
    // A short or interrupted capture is ruled out before the wiring or the sensor is suspected.
    if (segundosDoTrecho(e) < segundosMinimos || e.interrompida) {
        definirVeredito(r, 2, false, "Inconclusivo: sem onda suficiente", repita, {});
    } else if (doisFios) {
        definirVeredito(r, 2, false, "Sem onda entre os dois fios",
                        "Se o motor girou, o sensor não gera sinal ou os fios estão em curto.",
                        {"Confirme que o motor girou", "Contato das pontas, e se os fios são mesmo os do sensor",
                         resistencia, "Os dois fios em curto entre si ou com o terra", "Distância do sensor à roda",
                         "Roda fônica solta ou quebrada", "O sensor"});
    } else {
        // One wire alone cannot settle it, since the probe may be on the reference wire. The
        // advice is therefore to measure both wires before suspecting the sensor.
        definirVeredito(r, 2, false, "Sem onda neste fio",
                        "Pode ser o fio de referência, que fica quase parado mesmo com o sensor bom. Use as duas "
                        "pontas, uma em cada fio.",
                        {"Confirme que o motor girou", "CH2 em um fio e CH3 no outro", "Contato das pontas"});
    }
}

}  // namespace

void avaliarSensorHall(const EntradaGuia& e, ResultadoGuia& r) {
    if (semSensor(e, r)) return;
    const std::vector<std::uint8_t>& codigos = e.canais[canalDoSensor];
    const Escala& escala = e.escalas[canalDoSensor];
    const MedidasCanal m = medirCanal(codigos, e.taxa, escala);
    // Checked before the levels, because clipped samples would make both levels and the pulse test
    // below unreliable.
    if (m.saturado) {
        definirVeredito(r, 2, false, "Sinal fora da escala", "Confira a chave x10 da ponta e o V/div antes de repetir.",
                        {});
        return;
    }
    // Levels of 0.2 V and 1.5 V differ by 1.3 V, under the 2 V needed, so they go to the no-pulse
    // diagnosis and the wheel is not analysed.
    if (m.nivelAlto - m.nivelBaixo < niveisDosPulsos) {
        semPulsosDoHall(e, m, r);
        return;
    }
    const AnaliseRoda a = analisarRoda(codigos.data(), codigos.size(), e.taxa, escala);
    // Levels of 0.1 V and 4.9 V pass, while a high level of 12 V does not. The result grades this
    // row and also decides between the last two verdicts of julgarRodaDoHall.
    const bool tipicos = m.nivelBaixo > -0.5 && m.nivelBaixo < 0.8 && m.nivelAlto > 4.0 && m.nivelAlto < 5.6;
    r.linhas.push_back({tipicos ? 1 : 2, "Níveis", textoVolts(m.nivelBaixo) + " e " + textoVolts(m.nivelAlto),
                        "~0 V e ~4 a 5,5 V"});
    r.linhas.push_back({0, "Pulsos", std::to_string(a.dentes.size()), ""});
    if (a.larguraMediana > 0.0)
        r.linhas.push_back({0, "Largura dos pulsos", textoTempo(a.larguraMediana), "depende do sensor"});
    julgarRodaDoHall(a, tipicos, e.interrompida, r);
}

// Turns the wheel analysis into the final rows and the verdict. Atypical levels matter just in the
// last step: a cut or an irregular tooth is reported ahead of them.
void julgarRodaDoHall(const AnaliseRoda& a, bool niveisTipicos, bool interrompida, ResultadoGuia& r) {
    if (!padraoReconhecido(a)) {
        instanteNoDenteDoMeio(a, r);
        // Under 20 pulses the missing pattern says nothing about the wheel, so the user is asked
        // to repeat. With 20 or more the causes are listed.
        if (a.dentes.size() < dentesParaJulgar)
            definirVeredito(r, 2, false, "Inconclusivo: poucos pulsos", repitaComPartida, {});
        else
            definirVeredito(r, 2, false, "Há pulsos, mas a falha não se repete",
                            semFalhaQueSeRepete,
                            {"Repita com partida mais longa", "Garra e contato da ponta",
                             "Os pulsos, na tela Roda fônica", "Roda fônica e fixação do sensor"});
        return;
    }
    linhasDaRoda(a, r);
    if (a.sentido == sentidoReverso || a.sentido == sentidoMisto)
        r.linhas.push_back({0, "Pulsos longos", std::to_string(a.pulsosLongos), "motor voltando ao parar?"});

    // Comes before the cuts and irregular teeth, since with one turn there is no second one to
    // confirm them against.
    if (a.estado == rodaUmaVolta) {
        definirVeredito(r, 2, false, "Inconclusivo: só uma volta reconhecida", repitaComPartida, {});
    } else if (a.cortes > 0) {
        // Must come after linhasDaRoda, which had set the instant to the middle turn; here it
        // moves to the tooth where the cut begins.
        const DenteRoda* corte = marcarCorte(a, r);
        // The duration is quoted when a tooth with a measured silence was found; otherwise the
        // sentence leaves it out. An interruption elsewhere in the capture does not weaken this
        // verdict.
        definirVeredito(r, 3, true, "O sinal cortou com o motor girando",
                        (corte ? "Os pulsos sumiram por " + textoTempo(corte->intervalo) + " e voltaram"
                               : std::string("Os pulsos sumiram e voltaram")) +
                            " na mesma rotação." + naoOMotorParando,
                        {"Contato da ponta e da garra; repita o teste", "Conector do sensor",
                         "Fio do sensor, mexendo no chicote longe das partes móveis", "Alimentação e terra do sensor",
                         "O sensor"});
    } else if (a.foraDoPadrao > 0) {
        // Kept at grade 2 because the uneven speed at the start or end of cranking can also put
        // teeth out of pattern.
        definirVeredito(r, 2, true, "Sinal presente, com pontos fora do padrão",
                        "Alguns podem vir do começo ou do fim da partida. Veja na tela Roda fônica se o erro cai "
                        "sempre no mesmo dente.",
                        {"Mesmo dente em toda volta: roda fônica", "Pontos variados: ruído, conector ou fiação",
                         "Fixação e distância do sensor"});
    } else if (niveisTipicos) {
        definirVeredito(r, 1, true, "Sinal normal neste teste",
                        interrompida ? bomComInterrupcao
                                     : "Pulsos regulares, com a falha no lugar em todas as voltas avaliadas.",
                        {"Se a central acusa falta de sinal: fio até ela e conector",
                         "Falha que vai e volta: repita mexendo no chicote, longe das partes móveis"});
    } else {
        definirVeredito(r, 2, true, "Pulsos regulares, com níveis fora do típico",
                        "A sequência está certa, mas as tensões não são as comuns de um sensor Hall em 5 V.",
                        {"Chave x10 da ponta", "Terra do sensor", "Alimentação do sensor"});
    }
}

void avaliarSensorIndutivo(const EntradaGuia& e, ResultadoGuia& r) {
    if (semSensor(e, r)) return;
    const std::size_t n = e.canais[canalDoSensor].size();
    // A disconnected CH3 is empty and n is above zero here, so it cannot match and the single-wire
    // path is taken. A CH3 of another length is ignored too.
    const bool doisFios = e.canais[canalDoOutroFio].size() == n;
    AnaliseRodaIndutiva indutiva;
    std::size_t cortadas = 0;
    {
        // The inner scope frees the float buffer, four bytes per sample, as soon as the analysis
        // is done.
        const OndaDoSensor onda = ondaDoSensor(e, doisFios);
        cortadas = onda.cortadas;
        // Limited clipping still leaves the teeth countable, so the test gives up only above a
        // third: with 300 samples, 101 clipped ones stop it and 100 do not.
        if (cortadas > n / 3) {
            definirVeredito(r, 2, false, "Sinal fora da escala",
                            "Passou da tela em boa parte do tempo. Aumente o V/div dos dois canais e repita.",
                            {"Chave x10 das pontas", "Fios em que as pontas estão"});
            return;
        }
        indutiva = analisarRodaIndutiva(onda.valores.data(), n, e.taxa);
    }
    const AnaliseRoda& a = indutiva.analise;
    const std::string repita = e.interrompida ? interrompidaRepita : repitaComPartida;
    // Too few teeth are handled first, so the amplitude and pattern below rest on at least 20 of
    // them.
    if (a.dentes.size() < dentesParaJulgar) {
        semOndaSuficiente(e, a, doisFios, repita, r);
        return;
    }

    const double amplitude = indutiva.amplitudeMediana;
    const bool fraca = amplitude < ondaFraca;
    // With more than ten clipped samples the true peak is unknown, so the amplitude is shown as a
    // minimum. A weak wave is graded 2 and a normal one 0, because the right strength varies from
    // one sensor to another.
    r.linhas.push_back({fraca ? 2 : 0, "Força da onda",
                        (cortadas > cortadasParaMaisDe ? "mais de " : "") + formatarNumero(amplitude, 2) +
                            " V pico a pico",
                        doisFios ? "compare com um igual e bom" : "só um fio: pode ser maior entre os dois"});
    r.linhas.push_back({0, "Dentes vistos", std::to_string(a.dentes.size()), ""});

    if (!padraoReconhecido(a)) {
        instanteNoDenteDoMeio(a, r);
        definirVeredito(r, 2, false, "Há onda, mas a falha não se repete",
                        semFalhaQueSeRepete,
                        {"Repita com partida mais longa", "Contato das pontas e da garra",
                         "Conector e malha do fio do sensor", "Roda fônica e fixação do sensor"});
        return;
    }
    linhasDaRoda(a, r);
    // The direction is shown only when the analysis found it clear. It informs the user about
    // swapped wires and does not affect the verdict.
    if (indutiva.polaridadeClara)
        r.linhas.push_back(
            {0, "No meio do dente", indutiva.ondaDesce ? "a onda desce" : "a onda sobe", "fios trocados invertem"});

    if (a.estado == rodaUmaVolta) {
        definirVeredito(r, 2, false, "Inconclusivo: só uma volta reconhecida", repita, {});
    } else if (a.cortes > 0) {
        // The returned tooth is not needed here, since this text gives no duration; the call is
        // made for its row and for moving the instant.
        marcarCorte(a, r);
        definirVeredito(r, 3, true, "O sinal cortou com o motor girando",
                        std::string("A onda sumiu e voltou na mesma rotação.") + naoOMotorParando,
                        {"Contato das pontas e da garra; repita o teste", "Conector do sensor",
                         "Fios do sensor, mexendo no chicote longe das partes móveis", "O sensor"});
    } else if (fraca) {
        // Placed before the irregular teeth because a weak wave can itself cause them, and the
        // advice should start from the strength.
        definirVeredito(r, 2, true, "Onda muito fraca: " + formatarNumero(amplitude, 2) + " V",
                        "A central pode não enxergar o sensor na partida. O mínimo muda de um veículo para outro: "
                        "compare com um igual.",
                        {"Distância do sensor à roda e fixação dele", "Sujeira de metal na ponta do sensor",
                         "Bateria e rotação da partida: girando devagar, a onda enfraquece", resistencia});
    } else if (a.foraDoPadrao > 0) {
        definirVeredito(r, 2, true, "Há onda, com pontos fora do padrão",
                        "Alguns podem vir do começo ou do fim da partida. Veja se o erro cai sempre no mesmo dente.",
                        {"Mesmo dente em toda volta: roda fônica", "Pontos variados: ruído, conector ou malha do fio",
                         "Fixação e distância do sensor"});
    } else {
        // Reached with a confirmed pattern, no cuts, enough amplitude and no tooth out of place.
        // An interrupted capture keeps grade 1, but the text says that the good result covers the
        // part evaluated.
        definirVeredito(r, 1, true, "Sinal normal neste teste",
                        e.interrompida ? bomComInterrupcao
                                       : "A onda é regular, com a falha no lugar em todas as voltas avaliadas.",
                        {"Se a central acusa falta de sinal: fios até ela e conector",
                         "Se o sensor ou o conector foi mexido: fios trocados entre si",
                         "Falha que vai e volta: repita mexendo no chicote, longe das partes móveis"});
    }
}

}  // namespace nucleo
