// O teste do motor de partida: as linhas de cada medida e o veredito, o mais grave primeiro.
#include "guia/avaliar_partida.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <span>
#include <string_view>

#include "guia/corrente_partida.h"
#include "guia/ferramentas_guia.h"
#include "nucleo/medidas_canal.h"

namespace nucleo {

namespace {

constexpr std::size_t canalDoCkp = 0, canalDaPinca = 1, canalDaBateria = 2, canalDoTerra = 3;
// Both uses compare with a strict greater-than, so an average exactly at the limit still passes.
constexpr double limiteDoCarro = 300.0, limiteDaMoto = 150.0;  // ampères de corrente média
constexpr double partidaCurta = 2.0;                           // segundos
// This is a fraction of the time, not a percentage: above 0.5% clipped, the average current is
// shown as a lower bound.
constexpr double foraDaEscalaMinimo = 0.005;
constexpr std::size_t compressoesMinimas = 3;
constexpr double rotacaoBoa = 150.0, rotacaoBaixa = 100.0;
constexpr std::int32_t dentesMinimos = 20;
constexpr double anguloEspalhado = 15.0;  // graus
// Pontos da série de 5 ms em volta da partida.
constexpr std::size_t pontosAntes = 64, folgaAntes = 4, pontosParaAntes = 20, pontosDoInicio = 60, pontosMinimos = 100;
// Forty pairs at 5 ms per point are 200 ms of unclipped cranking, the least the resistance line is
// fitted on.
constexpr std::size_t paresMinimos = 40;
// The variance is in A², so 25 asks the current to spread by more than 5 A around its mean. The
// resistance ceiling is in ohms.
constexpr double varianciaMinima = 25.0, resistenciaMaxima = 0.5;
constexpr double perdaNoTerra = 0.5, baseDoTerra = 0.5;

// O que as linhas deixam para o veredito.
struct Achados {
    // avaliarPartida replaces this default with the chosen engine's count, clamped to 1..12; the
    // divisions by it rely on that.
    int cilindros = 4;
    // Zero means not measured, and the slow-cranking verdict tests for it before comparing.
    double rotacao = 0.0;  // F
    bool laminaRuim = false;
    bool ckpSemPulsos = false;
    bool perdaMedida = false;
    double perda = 0.0;
    // These flags say whether the voltages below may be used: antes and naPartida can also hold a
    // reading that was rejected as implausible.
    bool antesMedida = false, naPartidaMedida = false;
    double antes = 0.0, naPartida = 0.0;
};

// Grades 1, 2 and 3 with both limits inclusive: with limits 0.1 and 0.2, a value of 0.1 gives 1,
// 0.15 gives 2 and 0.21 gives 3. Negative values get 1, so callers that use a negative value as
// "not measured" must test for it first.
int notaAte(double valor, double bom, double atencao) { return valor <= bom ? 1 : valor <= atencao ? 2 : 3; }

std::string cilindrosEmTexto(long long n) { return std::to_string(n) + (n == 1 ? " cilindro" : " cilindros"); }

void linhasDaCorrente(const EntradaGuia& e, const AnaliseCorrentePartida& a, ResultadoGuia& r) {
    if (e.interrompida) r.linhas.push_back({2, "Captura", "interrompida", "repita para confirmar"});
    if (a.invertida) r.linhas.push_back({0, "Pinça", "ao contrário", "o programa inverteu o sinal"});
    // Start and end are sample indexes, so their difference over the sampling rate gives seconds.
    const double duracao = static_cast<double>(a.fim - a.inicio) / e.taxa;
    r.linhas.push_back(
        {duracao >= partidaCurta ? 0 : 2, "Tempo de partida",
         textoTempo(duracao) + (a.partidas >= 2 ? " (a mais longa de " + std::to_string(a.partidas) + ")" : ""),
         "4 a 6 s"});
    // A clipped peak is known only to be above full scale, so the row shows the scale limit
    // instead of a number that would look measured.
    r.linhas.push_back({0, "Pico ao ligar",
                        a.picoSaturado ? "acima de " + textoAmperes(a.fundoDeEscala) : textoAmperes(a.picoPartida),
                        "rotor ainda parado: a maior corrente"});
    // Clipping pulls the average down, so past this limit the average row says "mais de" and a
    // further row tells the user how to regain range.
    const bool foraDaEscala = a.fracaoSaturada > foraDaEscalaMinimo;
    r.linhas.push_back({a.correnteMedia > (e.carro ? limiteDoCarro : limiteDaMoto) ? 2 : 0, "Corrente média",
                        (foraDaEscala ? "mais de " : "") + textoAmperes(a.correnteMedia),
                        e.carro ? "100 a 250 A é comum" : "40 a 120 A é comum"});
    if (foraDaEscala)
        r.linhas.push_back({2, "Fora da escala",
                            textoPorcentoGuia(a.fracaoSaturada) + " do tempo acima de " + textoAmperes(a.fundoDeEscala),
                            "desça o zero do CH2 ou aumente o A/div"});
}

// Fills f.rotacao for the verdict. With fewer than three compressions it returns early and leaves
// the speed at 0, which keeps the slow-cranking verdict from firing on a value that was never
// measured.
void linhasDasCompressoes(const AnaliseCorrentePartida& a, Achados& f, ResultadoGuia& r) {
    if (a.compressoes.size() < compressoesMinimas) {
        r.linhas.push_back({2, "Compressões", "não achadas", "uma onda por compressão, por 2 s ou mais"});
        return;
    }
    const bool pelaRoda = a.rpmPelaRoda > 0.0;
    const bool umCilindro = f.cilindros == 1;
    // The wheel's speed is preferred because it does not depend on the chosen cylinder count.
    // Otherwise the four-stroke cycle gives it: each cylinder compresses once in two turns, so 8
    // compressions per second with 4 cylinders are 8 * 120 / 4 = 240 rpm.
    f.rotacao = pelaRoda ? a.rpmPelaRoda : a.compressoesPorSegundo * 120.0 / f.cilindros;
    r.linhas.push_back({0, "Compressões",
                        formatarNumero(a.compressoesPorSegundo, 1) + " por segundo (" +
                            std::to_string(a.compressoes.size()) + " medidas)",
                        "uma onda por compressão"});
    // The limits are inclusive: 150 rpm gets 1, 100 rpm gets 2 and 99 rpm gets 3. Only speeds
    // below 100 also lead to a verdict, so 120 rpm shows as attention in this row alone.
    r.linhas.push_back({f.rotacao >= rotacaoBoa     ? 1
                        : f.rotacao >= rotacaoBaixa ? 2
                                                    : 3,
                        "Rotação de partida",
                        textoRpm(f.rotacao) + (pelaRoda ? " pelo CKP" : " com " + cilindrosEmTexto(f.cilindros)),
                        "150 rpm ou mais"});
    if (a.compressaoSaturada)
        r.linhas.push_back({2, "Corrente na compressão (picos)", "acima de " + textoAmperes(a.fundoDeEscala),
                            "picos cortados na escala"});
    else
        r.linhas.push_back(
            {0, "Corrente na compressão (picos)", textoAmperes(a.picoMediano), "o motor de partida faz força"});
    r.linhas.push_back(
        {0, "Corrente entre compressões (vales)", textoAmperes(a.valeMediano), "a expansão empurra o pistão de volta"});
    // With one cylinder the compressions compared come from successive cycles of that same
    // cylinder, so the label must not speak of differences between cylinders.
    const char* diferenca = umCilindro ? "Diferença entre as compressões" : "Diferença entre os cilindros";
    if (a.variacaoCompressoes >= 0.0)
        r.linhas.push_back(
            {notaAte(a.variacaoCompressoes, 0.1, 0.2), diferenca, textoPorcentoGuia(a.variacaoCompressoes), "até 10%"});
    else
        r.linhas.push_back({2, diferenca, "não medida", "os picos passaram da escala"});
    if (!a.fases.empty())
        r.linhas.push_back(
            {0, "Fases no gráfico",
             std::string(umCilindro ? "compressão, expansão, escape e admissão" : "subida de cada compressão") +
                 (a.usaRoda ? ", pelos dentes do CKP" : ", pelas ondinhas"),
             umCilindro ? "o PMS fica perto de cada pico" : "com um cilindro, as quatro fases"});
}

void linhasDoCkp(const AnaliseRoda& roda, const AnaliseCorrentePartida& a, Achados& f, ResultadoGuia& r) {
    // Both counts must be low before the sensor is called silent: 5 teeth during cranking but 40
    // in the whole analysis still go on to the checks below.
    if (a.dentesNaPartida < dentesMinimos && roda.dentes.size() < static_cast<std::size_t>(dentesMinimos)) {
        f.ckpSemPulsos = true;
        r.linhas.push_back({3, "CKP na partida", "sem pulsos", "pulsos com a falha da roda"});
        return;
    }
    // Teeth exist, but the wheel was not used as an angle reference. The state picks the reason
    // shown, and states other than the two tested here fall into the "too little cranking" text.
    if (!a.usaRoda) {
        const char* motivo = roda.estado == rodaSemFalhaRepetida     ? "sem a falha da roda"
                             : roda.estado == rodaVoltasDiscordantes ? "a falha não se repete igual"
                                                                     : "pouca partida para reconhecer a roda";
        r.linhas.push_back({2, "CKP na partida", std::to_string(roda.dentes.size()) + " pulsos, " + motivo,
                            "pulsos com a falha da roda"});
        return;
    }
    r.linhas.push_back({roda.foraDoPadrao == 0 ? 1 : 2, "Roda fônica",
                        std::to_string(roda.dentesPorVolta) + "-" + std::to_string(roda.dentesNaFalha) + ", " +
                            std::to_string(roda.foraDoPadrao) + " fora do padrão",
                        "nenhum dente fora do padrão"});
    if (a.dentesPorCompressao > 0.0) {
        // Teeth per turn over teeth per compression gives compressions per turn: 60 / 30 = 2.00.
        // Doubling it for the two turns of a four-stroke cycle gives 4 cylinders, and rounding
        // absorbs small errors, as 1.9 * 2 = 3.8 still gives 4.
        const double porVolta = roda.dentesPorVolta / a.dentesPorCompressao;
        const long long h = std::llround(porVolta * 2.0);
        // A mismatch only lowers this row to 2 and asks for a check; f.cilindros keeps the user's
        // choice for the later calculations.
        const bool confere = h == f.cilindros;
        r.linhas.push_back({confere ? 1 : 2, "Compressões por volta",
                            formatarNumero(porVolta, 2) + ": " + cilindrosEmTexto(h),
                            confere ? "confere com o motor escolhido"
                                    : "o motor escolhido tem " + std::to_string(f.cilindros) + ": confira"});
    }
    // A negative angle means there is no measurement to show, so the row is left out.
    if (a.anguloCompressao >= 0.0)
        r.linhas.push_back({a.desvioAngulo <= anguloEspalhado ? 0 : 2, "Pico da compressão",
                            formatarNumero(a.anguloCompressao, 0) + "° depois da falha da roda (±" +
                                formatarNumero(a.desvioAngulo, 0) + "°)",
                            "perto do PMS; o mesmo lugar em toda compressão"});
}

// Goes from ripples to commutator bars to armature speed, where each stage needs the one before
// it. The early returns stop at the first missing stage, so nothing below divides by a missing bar
// count.
void linhasDoComutador(const AnaliseCorrentePartida& a, Achados& f, ResultadoGuia& r) {
    if (a.amostragemBaixa) {
        r.linhas.push_back({2, "Lâminas do induzido", "não medidas", "a amostragem é baixa: use os ajustes do teste"});
        return;
    }
    if (a.frequenciaComutador == 0.0) {
        r.linhas.push_back({2, "Ondinhas do comutador", "não achadas", "trecho limpo, sem passar da escala"});
        return;
    }
    r.linhas.push_back({0, "Ondinhas do comutador",
                        formatarNumero(a.frequenciaComutador, 0) + " por segundo, " +
                            textoAmperes(a.amplitudeComutador) + " de pico a pico",
                        "uma a cada lâmina que passa nas escovas"});
    // With no intervals the ratio is taken as 0, which avoids a division by zero and grades the
    // row as good.
    const double foraDoRitmo = a.intervalos > 0 ? static_cast<double>(a.intervalosIrregulares) / a.intervalos : 0.0;
    r.linhas.push_back({notaAte(foraDoRitmo, 0.02, 0.05), "Ondinhas fora do ritmo",
                        textoPorcentoGuia(foraDoRitmo) + " de " + std::to_string(a.intervalos), "até 2%"});
    // Zero bars means the repeating pattern was not found; the divisions by a.lamelas below depend
    // on this return.
    if (a.lamelas == 0) {
        r.linhas.push_back(
            {0, "Lâminas (ondinhas por volta)", "não definidas", "lâminas muito parecidas, ou pouco trecho limpo"});
        return;
    }
    // One armature turn passes every bar once. At 1000 ripples per second with 25 bars the factor
    // is 60 / 25 = 2.4, so the armature turns at 2400 rpm.
    const double porVolta = 60.0 / a.lamelas;  // de ondinhas por segundo a rpm do induzido
    const double induzido = a.frequenciaMediana * porVolta;
    r.linhas.push_back({0, "Lâminas (ondinhas por volta)", std::to_string(a.lamelas),
                        "o desenho se repete a cada volta (" + formatarNumero(a.correlacaoLamelas, 2) + ")"});
    r.linhas.push_back(
        {0, "Rotação do induzido", textoRpm(induzido),
         "de " + textoRpm(a.frequenciaBaixa * porVolta) + " a " + textoRpm(a.frequenciaAlta * porVolta) + " no ciclo"});
    if (a.rpmPelaRoda > 0.0 || a.lamelasPorCompressao > 0.0) {
        const bool pelaRoda = a.rpmPelaRoda > 0.0;
        // With the wheel this is a ratio of two speeds: 2400 / 200 = 12. Without it, 150 bars per
        // compression over 25 bars are 6 armature turns per compression, and 4 cylinders make 4 *
        // 0.5 = 2 compressions per crankshaft turn, which again gives 12.
        const double relacao =
            pelaRoda ? induzido / a.rpmPelaRoda : a.lamelasPorCompressao / a.lamelas * f.cilindros * 0.5;
        r.linhas.push_back({0, "Relação induzido : virabrequim",
                            "cerca de " + formatarNumero(relacao, 0) + ":1" + (pelaRoda ? " (pelo CKP)" : ""),
                            "a mesma em toda partida do mesmo veículo"});
    }
    // Fewer than ten turns are too little to compare bars: the rows are skipped, laminaRuim stays
    // false, and the good verdict does not mention the bars.
    if (a.voltas >= 10) {
        const int nota = notaAte(a.desvioAltura, 0.2, 0.4);
        // A height deviation above 0.4 sets this flag, which the verdict tests before anything
        // else. The width below changes just its own row.
        f.laminaRuim = nota == 3;
        r.linhas.push_back({nota, "Diferença entre lâminas (altura)",
                            textoPorcentoGuia(a.desvioAltura) + " em " + std::to_string(a.voltas) + " voltas",
                            "até 20%"});
        r.linhas.push_back({a.desvioLargura <= 0.1 ? 1 : 2, "Diferença entre lâminas (largura)",
                            textoPorcentoGuia(a.desvioLargura), "até 10%"});
    }
}

// Onde a partida começa (O) e acaba (U) na série de 5 ms, e as medianas em volta dela.
struct PontosDaPartida {
    // Both are indexes into the 5 ms series, not into the raw samples. antes() may be called only
    // when comAntes() is true, because it subtracts from an unsigned index; durante() is used
    // after longa() has shown that enough points follow the first 300 ms.
    std::size_t o = 0, u = 0;

    // Há os 300 ms antes da partida.
    bool comAntes() const { return o >= pontosParaAntes; }
    // A partida passa de 500 ms.
    bool longa() const { return o + pontosMinimos < u; }
    // Nos 300 ms antes da partida, até 20 ms antes dela.
    double antes(std::span<const double> serie) const {
        // The last 4 points (20 ms) are dropped so the rise of the current stays out of the
        // median. With o = 100 the range is 36 to 96; with o = 20 the minimum clamps the start to
        // 0 and the range is 0 to 16.
        return medianaDoTrecho(serie, o - std::min(o, pontosAntes), o - folgaAntes);
    }
    // Na partida sem os primeiros 300 ms.
    double durante(std::span<const double> serie) const { return medianaDoTrecho(serie, o + pontosDoInicio, u); }
};

void linhasDaBateria(const EntradaGuia& e, const AnaliseCorrentePartida& a, PontosDaPartida p, Achados& f,
                     ResultadoGuia& r) {
    const std::vector<std::uint8_t>& ch3 = e.canais[canalDaBateria];
    // One saturated reading of CH3 drops the whole section, resistance included, since its medians
    // and minimum could be cut by the scale.
    if (ch3.empty() || medirCanal(ch3, e.taxa, e.escalas[canalDaBateria]).saturado) return;
    const std::vector<double> b = serieDe5ms(ch3, e.taxa, e.escalas[canalDaBateria]);
    if (p.comAntes()) {
        f.antes = p.antes(b);
        // Outside this window the reading is not believable as a 12 V battery at rest, so no row
        // appears and antesMedida stays false.
        if (f.antes > 6.0 && f.antes < 16.0) {
            f.antesMedida = true;
            r.linhas.push_back(
                {f.antes >= 12.4 ? 1 : 2, "Bateria antes da partida", textoVolts(f.antes, 2), "12,4 V ou mais"});
        }
    }
    // From here the code indexes b up to p.u, so the series must reach the end of the cranking.
    if (!p.longa() || b.size() < p.u) return;
    f.naPartida = p.durante(b);
    // Written as a negated condition so that a NaN median is rejected as well.
    if (!(f.naPartida > 3.0 && f.naPartida < 16.0)) return;
    f.naPartidaMedida = true;
    // The verdict uses the same limits: below 9.6 V it blames the battery with grade 2, and below
    // 9.0 V with grade 3.
    r.linhas.push_back({f.naPartida >= 9.6   ? 1
                        : f.naPartida >= 9.0 ? 2
                                             : 3,
                        "Bateria na partida", textoVolts(f.naPartida, 2), "9,6 V ou mais"});
    // The minimum covers the whole cranking, with the inrush at the start that the median above
    // skips. It is therefore usually lower, and a low value gets at most grade 2.
    const double menor =
        *std::min_element(b.begin() + static_cast<std::ptrdiff_t>(p.o), b.begin() + static_cast<std::ptrdiff_t>(p.u));
    r.linhas.push_back({menor < 7.0 ? 2 : 0, "Menor tensão", textoVolts(menor, 2),
                        menor < 7.0 ? "a central pode reiniciar" : "é normal cair mais no início"});

    // A resistência pela reta da tensão contra a corrente, nos blocos sem recorte na pinça.
    const std::vector<std::uint8_t>& ch2 = e.canais[canalDaPinca];
    std::vector<double> i5 = serieDe5ms(ch2, e.taxa, e.escalas[canalDaPinca]);
    // The analysis found the clamp reversed, but this series comes from the raw samples again.
    // Without the same flip the slope would change sign and the resistance would be thrown out as
    // negative.
    if (a.invertida)
        for (double& v : i5) v = -v;
    // Raw samples per point, used below to find the stretch of ch2 behind point i, from i * bloco
    // up to (i + 1) * bloco.
    const std::size_t bloco = amostrasPorPonto(e.taxa, ch2.size());
    double si = 0.0, sv = 0.0, sii = 0.0, siv = 0.0;
    std::size_t pares = 0;
    // Sums for a least-squares line, started after the first 300 ms to leave out the inrush. The
    // bounds on both series protect against one being shorter than the other.
    for (std::size_t i = p.o + pontosDoInicio; i < p.u && i < i5.size() && i < b.size(); ++i) {
        const auto inicio = ch2.begin() + static_cast<std::ptrdiff_t>(i * bloco);
        // A single clipped sample discards its whole point, because the averaged current would be
        // too low and would bend the slope.
        if (std::any_of(inicio, inicio + static_cast<std::ptrdiff_t>(bloco), codigoSaturado)) continue;
        si += i5[i];
        sv += b[i];
        sii += i5[i] * i5[i];
        siv += i5[i] * b[i];
        ++pares;
    }
    if (pares < paresMinimos) return;
    const double n = static_cast<double>(pares);
    // Mean of the squares minus the square of the mean. If the current hardly moves, the slope is
    // mostly noise, and a zero variance would break the division below.
    const double variancia = sii / n - (si / n) * (si / n);
    if (!(variancia > varianciaMinima)) return;
    // The voltage falls as the current rises, so the slope is minus the resistance. With equal
    // numbers of points at 100 A and 11 V and at 200 A and 10 V, the covariance is 1550 - 150 *
    // 10.5 = -25 and the variance 2500, which gives 0.01 ohm, shown as 10 mΩ.
    const double resistencia = -(siv / n - (si / n) * (sv / n)) / variancia;
    if (resistencia > 0.0 && resistencia < resistenciaMaxima)
        r.linhas.push_back({0, "Resistência da bateria e dos polos", formatarNumero(resistencia * 1000.0, 0) + " mΩ",
                            "compare com a mesma bateria: sobe com o desgaste"});
}

void linhasDoTerra(const EntradaGuia& e, PontosDaPartida p, Achados& f, ResultadoGuia& r) {
    const std::vector<std::uint8_t>& ch4 = e.canais[canalDoTerra];
    if (ch4.empty() || !p.longa()) return;
    const std::vector<double> g4 = serieDe5ms(ch4, e.taxa, e.escalas[canalDoTerra]);
    // The offset before cranking is subtracted so that just the change caused by the starter
    // current counts. Without enough points before the start, the offset is taken as 0.
    const double base = p.comAntes() ? p.antes(g4) : 0.0;
    const double perda = p.durante(g4) - base;
    // An offset of 0.5 V or more with the starter still off does not come from its current, so the
    // reading is reported as unconfirmed and f.perdaMedida stays false.
    if (std::fabs(base) >= baseDoTerra) {
        r.linhas.push_back({2, "Perda no terra do motor", "não confirmada", "confira o contato do CH4"});
    } else if (std::fabs(perda) > 2.0 * std::fabs(e.escalas[canalDoTerra].ganho)) {
        // Reached when the change exceeds twice the scale's ganho. Smaller changes take the branch
        // below and leave no loss for the verdict.
        f.perdaMedida = true;
        f.perda = perda;
        r.linhas.push_back({notaAte(perda, 0.3, 0.5), "Perda no terra do motor", textoVolts(perda, 2), "até ~0,3 V"});
    } else {
        r.linhas.push_back({1, "Perda no terra do motor", textoVolts(std::fabs(perda), 2),
                            "quase nada; a ponta solta também daria 0 V"});
    }
}

// Runs after the row functions because it reads what they stored in f. The first condition that
// matches wins, so the order of the branches is the priority: a bad bar hides a ground loss, and a
// ground loss hides a weak battery.
void veredito(const EntradaGuia& e, const AnaliseCorrentePartida& a, const Achados& f, ResultadoGuia& r) {
    // True for an uninterrupted capture with at least three compressions. Verdicts that rest on
    // the cranking as a whole pass it on, while those from a direct voltage reading pass true.
    const bool k = !e.interrompida && a.compressoes.size() >= compressoesMinimas;
    if (f.laminaRuim) {
        definirVeredito(r, 3, !e.interrompida, "Uma lâmina do induzido difere das outras",
                        "A ondinha de uma das " + std::to_string(a.lamelas) + " posições da volta é " +
                            textoPorcentoGuia(a.desvioAltura) +
                            " diferente das outras, volta após volta. Indica lâmina queimada ou suja, bobina do "
                            "induzido aberta ou em curto, ou escova com mau contato.",
                        {"Escovas e molas das escovas", "Coletor (as lâminas): queimadas, sujas ou com isolação alta",
                         "Induzido: teste de curto em uma oficina de motores de partida"});
    } else if (f.perdaMedida && f.perda > perdaNoTerra) {
        definirVeredito(r, 3, true, "O terra do motor perde " + textoVolts(f.perda) + " na partida",
                        "Há resistência entre o polo negativo e o motor. Isso deixa a partida lenta, mesmo com a "
                        "bateria e o motor de partida bons.",
                        {"Contato da ponta do CH4 no metal; repita", "Terminal negativo na bateria",
                         "Cabo de terra no quadro e no motor: limpar e apertar", "O cabo de terra"});
    } else if (f.naPartidaMedida && f.naPartida < 9.6) {
        // The advice depends on the resting voltage, which is trusted only when antesMedida is
        // set. Below 12.4 V the user is told to charge first, since a discharged battery explains
        // the drop by itself.
        definirVeredito(r, f.naPartida < 9.0 ? 3 : 2, true, "A bateria cai demais na partida",
                        f.antesMedida && f.antes < 12.4
                            ? "A bateria estava sem carga completa: carregue e repita antes de condenar o motor de "
                              "partida."
                            : "A bateria está fraca ou o motor de partida puxa corrente demais.",
                        {"Carga da bateria e teste de carga em uma loja", "Terminais e cabos da bateria",
                         "Motor de partida pesado ou travando"});
    } else if (f.rotacao > 0.0 && f.rotacao < rotacaoBaixa) {
        // The lower bound excludes the unmeasured speed of 0. The text asks to check the cylinder
        // count because, without the wheel, the speed is inversely proportional to it.
        definirVeredito(r, 3, k, "Partida lenta: " + textoRpm(f.rotacao),
                        "O motor gira devagar. Confira o número de cilindros: com o número errado, a rotação sai "
                        "errada.",
                        {"Bateria e cabos", "Relé de partida", "Motor de partida: escovas, buchas e bendix",
                         "Motor pesado: óleo grosso ou peça travando"});
    } else if (f.ckpSemPulsos) {
        // Comes after the slow-cranking test, so a slow engine is reported first even when CH1 is
        // silent.
        definirVeredito(r, 3, k, "O sensor de virabrequim não deu pulsos na partida",
                        "O motor girou (a corrente mostra as compressões), mas o CKP ficou sem pulsos: a central não "
                        "vê a rotação e não comanda bico nem faísca.",
                        {"Ponta do CH1 no fio de sinal certo; repita", "Alimentação e terra do sensor",
                         "Sensor e folga até a roda fônica", "Teste guiado Sensor de virabrequim"});
    } else if (a.intervalos > 0 && a.intervalosIrregulares > 0.05 * a.intervalos) {
        // Same 5% limit as grade 3 of the ripple row, written as a product so that no division is
        // needed: 6 irregular out of 100 match, 5 do not.
        definirVeredito(
            r, 2, k, "Ondinhas do comutador fora do ritmo",
            "Muitas ondinhas vêm fora de hora: as escovas podem estar pulando ou gastas, ou há ruído no "
            "fio da pinça.",
            {"Pinça firme e longe das partes que giram; repita", "Escovas e molas das escovas", "Coletor do induzido"});
    } else if (a.variacaoCompressoes > 0.2) {
        // The negative "not measured" value fails this comparison by itself, so clipped peaks
        // never lead to this verdict.
        definirVeredito(r, 2, k,
                        f.cilindros == 1 ? "As compressões mudam de uma volta para outra"
                                         : "Um cilindro comprime diferente dos outros",
                        "O motor de partida não explica isso: a diferença vem do motor.",
                        {"Teste guiado de compressão relativa", "Manômetro de compressão", "Folga de válvulas e vela"});
    } else if (a.correnteMedia > (e.carro ? limiteDoCarro : limiteDaMoto)) {
        definirVeredito(r, 2, k, "Corrente alta na partida", "O motor de partida puxa mais que o comum.",
                        {"Motor pesado: óleo grosso ou peça travando", "Buchas do motor de partida",
                         "Induzido raspando no estator"});
    } else if (!k) {
        // Catches interrupted or too short captures that showed no defect above. It must stay
        // before the last branch, which can then claim a good result with certainty.
        definirVeredito(r, 2, false, "Inconclusivo: poucas compressões", "Repita com uma partida de 4 a 6 s.", {});
    } else {
        definirVeredito(r, 1, true, "Motor de partida sem sinal de defeito nesta partida",
                        std::string("A corrente, as compressões") +
                            (a.voltas >= 10 ? " e as lâminas do induzido" : "") + " estão dentro do esperado." +
                            (a.compressaoSaturada || a.picoSaturado
                                 ? " Os picos passaram da escala: desça o zero do CH2 para ver o valor deles."
                                 : ""),
                        {"Se a partida ainda falha: relé de partida e o fio do botão", "Bendix e coroa do volante"});
    }
}

}  // namespace

// Stops early when the clamp channel is off or no cranking is found. Otherwise it analyses CH1
// first, feeds that to the current analysis, adds the rows in display order, and gives the verdict
// last, once the findings are complete.
void avaliarPartida(const EntradaGuia& e, ResultadoGuia& r) {
    const std::vector<std::uint8_t>& ch2 = e.canais[canalDaPinca];
    if (ch2.empty()) {
        definirVeredito(r, 2, false, "CH2 desligado", "Ligue o CH2 com a pinça de corrente e repita.", {});
        return;
    }
    const std::vector<std::uint8_t>& ch1 = e.canais[canalDoCkp];
    AnaliseRoda roda;
    // When CH1 is recorded but the rate is not usable, roda stays at its initial state and is
    // still passed on; a null pointer is kept for a disconnected CH1.
    if (!ch1.empty() && taxaUtil(e.taxa)) roda = analisarRoda(ch1.data(), ch1.size(), e.taxa, e.escalas[canalDoCkp]);
    Achados f;
    // Clamped before use because the speed calculation divides by it.
    f.cilindros = std::clamp(e.motor.cilindros, 1, 12);
    const AnaliseCorrentePartida a =
        analisarCorrentePartida(ch2, e.taxa, e.escalas[canalDaPinca], f.cilindros, ch1.empty() ? nullptr : &roda);
    if (!a.encontrada) {
        definirVeredito(r, 2, false, "A corrente não subiu",
                        "Não há partida na gravação: a corrente ficou parada. Se você deu partida, a pinça não viu a "
                        "corrente.",
                        {"Confirme que a partida foi acionada durante a gravação",
                         "Pinça ligada, na faixa certa e abraçando o cabo inteiro", "Relé de partida e o fio do botão",
                         "Motor de partida"});
        return;
    }
    // Points 0.1 s before the first compression so that its rise is in view, or at the start of
    // the cranking when no compression was found.
    r.instante = a.compressoes.empty() ? static_cast<double>(a.inicio) / e.taxa : a.compressoes.front() - 0.1;
    r.fases = a.fases;

    linhasDaCorrente(e, a, r);
    linhasDasCompressoes(a, f, r);
    if (!ch1.empty()) linhasDoCkp(roda, a, f, r);
    linhasDoComutador(a, f, r);
    // Converts raw sample indexes to points of the 5 ms series: sample 100000 at 100 kHz is 1 s,
    // which is point 200. The fraction is cut off.
    const PontosDaPartida p{static_cast<std::size_t>(static_cast<double>(a.inicio) / e.taxa / segundosPorPonto),
                            static_cast<std::size_t>(static_cast<double>(a.fim) / e.taxa / segundosPorPonto)};
    linhasDaBateria(e, a, p, f, r);
    linhasDoTerra(e, p, f, r);
    veredito(e, a, f, r);
}

// Adds to the result of avaliarPartida and so must run after it. With CH2 off it stops, because
// that verdict already says what to connect. When no cranking was found, the disconnected channels
// are still listed.
void avaliarMotorDePartida(const EntradaGuia& e, ResultadoGuia& r) {
    avaliarPartida(e, r);
    if (e.canais[canalDaPinca].empty()) return;
    struct Desligado {
        std::size_t canal;
        std::string_view nome;  // na frase, com o artigo
        // A missing crankshaft sensor channel counts as attention, while the other two are just
        // noted.
        int nota;
    };
    // Each name must begin with a one-letter article and a space, since the row title is made by
    // cutting the first two characters.
    static constexpr std::array<Desligado, 3> outros{{
        {canalDoCkp, "o sensor de virabrequim (CH1)", 2},
        {canalDaBateria, "a bateria (CH3)", 0},
        {canalDoTerra, "o terra do motor (CH4)", 0},
    }};
    std::vector<std::string_view> nomes;
    for (const Desligado& d : outros) {
        if (!e.canais[d.canal].empty()) continue;
        // O item é o nome sem o artigo, com maiúscula.
        std::string item(d.nome.substr(2));
        // The cast to unsigned char is needed because toupper has undefined behaviour for negative
        // char values.
        item[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(item[0])));
        r.linhas.push_back({d.nota, std::move(item), "não avaliado", "canal desligado"});
        nomes.push_back(d.nome);
    }
    if (nomes.empty()) return;
    std::string frase = "A análise não avaliou ";
    // Two names are joined as "X e Y" and three as "X, Y e Z": the last one takes " e " and the
    // middle one a comma.
    for (std::size_t i = 0; i < nomes.size(); ++i)
        frase += std::string(i == 0 ? "" : i + 1 == nomes.size() ? " e " : ", ") + std::string(nomes[i]);
    frase += nomes.size() == 1 ? ", porque o canal estava desligado." : ", porque os canais estavam desligados.";
    // The sentence is appended, so the verdict's own explanation stays in front, separated by a
    // space.
    if (!r.explicacao.empty()) r.explicacao += " ";
    r.explicacao += frase;
}

}  // namespace nucleo
