/*
 * Searches for good oscilloscope settings by trial: it changes a test profile, waits for samples
 * acquired with it and judges them again. passo drives the stages, first fitting V/div and zero,
 * then deriving trigger, window and time base from the pulses, with a longer second look when the
 * first finds too few periods. A change to the channels sends it back to the first stage, up to a
 * fixed number of changes. The time stage is split into a copy of the samples and a decision that
 * reads only that copy, so the decision can run away from the history.
 */
#include "tela/osciloscopio/auto_ajuste.h"

#include <algorithm>
#include <cmath>

#include "analise/roda/analise_roda.h"
#include "nucleo/analise_pulsos.h"
#include "nucleo/escala.h"
#include "nucleo/formatacao.h"
#include "tela/modo_rapido.h"

namespace tela {

namespace {

constexpr int kUltimoVdiv = nucleo::kIndicesVoltDiv - 1;
constexpr int kVdivMinimoDoAjuste = 3;   // nunca abaixo de 0,02 V/div
constexpr int kZeroCentral = 127;
constexpr int kMaximoDeMudancas = 10;
constexpr int kPassoMaximoDoTeste = 16;  // base de tempo mais lenta dos ajustes de teste (0,5 ms/div)
constexpr double kInicioPulado = 0.05;   // segundos do começo de um trecho que não se analisam
// Seconds of usable signal required before judging, indexed by `etapa`: the final look waits for 4
// s so that slow signals show more periods.
constexpr std::array<double, 3> kDadosDaEtapa = {0.6, 1.5, 4.0};
constexpr double kMargem = 1.15;          // o sinal com 15 % de folga cabe nas 8 divisões
// Without this slack, noise of a few codes would move the zero on each pass and use up the allowed
// changes.
constexpr int kFolgaDoZero = 8;           // códigos de zero que não valem uma mudança
constexpr double kPertoDeZero = 0.02;     // volts na entrada
constexpr double kAmostrasNoPulso = 10.0;
constexpr double kAmostrasNaJanela = 1000.0;
constexpr double kVoltasNaJanela = 1.2;   // a janela de uma roda fônica

// The outermost codes at both ends count as clipped, since the real peak may lie beyond them.
bool cortado(const nucleo::MinMaxCodigo& mm) { return mm.minimo <= 1 || mm.maximo >= 254; }

std::uint64_t amostrasEm(double taxa, double segundos) {
    constexpr double kTeto = 1e15;  // muito além de qualquer trecho guardado
    const double n = std::trunc(taxa * segundos);
    // Written as a negated comparison so NaN also gives 0. The ceiling below keeps the conversion
    // to integer in range, which would otherwise be undefined.
    if (!(n > 0.0)) return 0;
    return static_cast<std::uint64_t>(std::min(n, kTeto));
}

// Volts por código na entrada (sem a ponta).
double voltsPorCodigo(int vdiv) {
    // Eight divisions spread over 255 code steps: at 1 V/div one code is about 0.031 V.
    return nucleo::voltsPorDivisao(std::clamp(vdiv, 0, kUltimoVdiv)) * 8.0 / 255.0;
}

std::string nomeDoCanal(std::size_t c) { return "CH" + std::to_string(c + 1); }

// Both extremes must be near zero, so a narrow pulse on an otherwise flat line still counts as
// signal.
bool pertoDeZero(const nucleo::CanalPerfil& canal, const nucleo::MinMaxCodigo& mm) {
    const double e = voltsPorCodigo(canal.volt_div);
    const double baixo = (mm.minimo - canal.zero) * e;
    const double alto = (mm.maximo - canal.zero) * e;
    return std::fabs(baixo) <= kPertoDeZero && std::fabs(alto) <= kPertoDeZero;
}

// A menor das duas larguras medianas quando as duas existem, senão a maior.
double larguraEstreita(const nucleo::AnalisePulsos& a) {
    if (a.larguraAlta > 0.0 && a.larguraBaixa > 0.0) return std::min(a.larguraAlta, a.larguraBaixa);
    return std::max(a.larguraAlta, a.larguraBaixa);
}

// Canal do disparo: o do perfil inicial quando tem pulsos; senão o primeiro com pulsos,
// trocado por um depois dele com ao menos 2 períodos e período mais longo.
int canalDoDisparo(const std::array<nucleo::AnalisePulsos, nucleo::kCanais>& a, int doInicial) {
    if (doInicial >= 0 && doInicial < nucleo::kCanais && a[static_cast<std::size_t>(doInicial)].valido)
        return doInicial;
    int escolhido = -1;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        const nucleo::AnalisePulsos& k = a[static_cast<std::size_t>(c)];
        if (!k.valido) continue;
        if (escolhido < 0) {
            escolhido = c;
            continue;
        }
        const nucleo::AnalisePulsos& atual = a[static_cast<std::size_t>(escolhido)];
        // Prefers the slower signal, whose period holds several of the faster one. With CH1 at 1
        // ms and CH2 at 20 ms, CH2 wins; equal periods keep the earlier channel.
        if (k.periodos >= 2 && (atual.periodos < 2 || atual.periodo < k.periodo)) escolhido = c;
    }
    return escolhido;
}

// Os pulsos estreitos são os baixos quando bem mais curtos que os altos.
bool estreitosSaoBaixos(const nucleo::AnalisePulsos& a) {
    // The factor 0.8 stops a nearly square wave from flipping polarity: against a high of 5 ms, a
    // low of 3 ms counts as narrow but one of 4.5 ms does not.
    return a.larguraBaixa > 0.0 && (a.larguraAlta <= 0.0 || a.larguraBaixa < 0.8 * a.larguraAlta);
}

// Janela de 1,2 volta quando os pulsos estreitos formam uma roda fônica reconhecida
// em várias voltas; 0 quando não formam.
double janelaDaRoda(const std::vector<nucleo::PulsoMedido>& estreitos, double taxa, bool baixos) {
    std::vector<nucleo::PulsoRoda> lista;
    lista.reserve(estreitos.size());
    for (const nucleo::PulsoMedido& p : estreitos) lista.push_back({p.inicio, p.largura});
    const nucleo::AnaliseRoda r = nucleo::analisarPulsosDaRoda(lista, taxa, baixos);
    const auto voltas = std::count_if(r.voltas.begin(), r.voltas.end(), [](const nucleo::VoltaRoda& v) {
        return v.valida;
    });
    // Requires a confirmed wheel, two valid turns and more than 9 teeth, so an ordinary pulse
    // train falls back to the period rule. The rpm test also guards the division below.
    if (r.estado != nucleo::rodaConfirmada || voltas < 2 || r.dentesPorVolta <= 9 || !(r.rpmMedia > 0.0)) return 0.0;
    // At 900 rpm a turn takes 66.7 ms, so the window is 80 ms.
    return 60.0 * kVoltasNaJanela / r.rpmMedia;
}

}  // namespace

// `inicial` keeps the user's settings for later fallback while `alvo` is changed. With manterVdiv
// the present V/div becomes a lower bound: the fit may choose a coarser range but not a finer one.
AutoAjuste::AutoAjuste(const nucleo::Perfil& perfil, bool manterVdiv) : inicial(perfil), alvo(perfil) {
    alvo.time_div = std::min(alvo.time_div, kPassoMaximoDoTeste);
    for (std::size_t c = 0; c < vdivMinimo.size(); ++c) vdivMinimo[c] = manterVdiv ? perfil.canais[c].volt_div : 0;
}

// Meant to be called repeatedly as the history grows; most calls only wait. After `enviar` the
// caller must send `alvo` to the acquisition, because progress depends on a segment arriving with
// those settings.
PassoDoAjuste AutoAjuste::passo(const nucleo::Historico& h) {
    if (!iniciado) {
        // Samples from before the start are ignored, even when their settings already match.
        marco = h.fim();
        iniciado = true;
    }
    if (h.trechos().empty()) return PassoDoAjuste::nada;
    const nucleo::TrechoHist& g = h.trechos().back();
    // Os ajustes de teste ainda não chegaram ao trecho mais novo.
    const nucleo::AjustesAquisicao pedido = alvo.ajustesAquisicao(true);
    if (g.ajustes.canais != pedido.canais || g.ajustes.baseTempo != pedido.baseTempo) return PassoDoAjuste::nada;

    // Begins after the latest of three limits: the skipped start of the segment, the last change,
    // and the oldest sample still stored.
    const std::uint64_t de = std::max({g.primeiro + amostrasEm(g.taxa, kInicioPulado), marco, h.primeiro()});
    const double precisa = kDadosDaEtapa[static_cast<std::size_t>(std::clamp(etapa, 0, 2))];
    // The first test also protects the unsigned subtraction, which would wrap to a huge count if
    // `de` were past the end.
    if (g.fim < de || g.fim - de < amostrasEm(g.taxa, precisa)) return PassoDoAjuste::nada;

    // After the first stage only clipped channels are refitted, so small drifts do not restart the
    // process. Once the change limit is reached, this is skipped and the adjustment goes on with
    // what it has.
    if (mudancas < kMaximoDeMudancas && ajustarCanais(h, de, g.fim, etapa > etapaCanais)) {
        ++mudancas;
        etapa = etapaCanais;
        marco = h.fim();
        return PassoDoAjuste::enviar;
    }
    if (etapa == etapaCanais) {
        etapa = etapaTempo;
        return PassoDoAjuste::nada;
    }
    const bool final = etapa == etapaTempoFinal;
    // In this mode the stage does not advance here. The caller must run concluirTempo on the copy
    // and then depoisDoTempo; until that happens another call would copy the samples again.
    if (analiseAdiada) {
        amostrasDoTempo = copiarParaTempo(h, de, g.fim, g.taxa, final);
        return PassoDoAjuste::analisar;
    }
    return depoisDoTempo(ajustarTempo(h, de, g.fim, g.taxa, final));
}

bool AutoAjuste::ajustarCanais(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate, bool soOsCortados) {
    if (de >= ate) return false;
    bool mudou = false;
    for (std::size_t c = 0; c < alvo.canais.size(); ++c) {
        nucleo::CanalPerfil& canal = alvo.canais[c];
        if (!canal.ligado) continue;
        const int v = canal.volt_div;
        const int z = canal.zero;
        const nucleo::MinMaxCodigo mm = h.minMax(static_cast<int>(c), de, ate);
        noLimite[c] = false;
        if (cortado(mm)) {
            // A range already fitted once was slightly too fine: go up one step and record it as
            // the minimum, so the next fit cannot return to the range that clipped and oscillate.
            if (ajustado[c] && v < kUltimoVdiv) {
                canal.volt_div = v + 1;
                vdivMinimo[c] = canal.volt_div;
            } else if (v == kUltimoVdiv && z == kZeroCentral) {
                // Clipped at the widest range with a centred zero: no setting is left to try.
                // Nothing changes, so this channel does not ask for a new request.
                noLimite[c] = true;
            } else {
                // A vista mais larga, para ver o sinal inteiro primeiro.
                canal.volt_div = kUltimoVdiv;
                canal.zero = kZeroCentral;
            }
        } else if (!soOsCortados) {
            const double e = voltsPorCodigo(v);
            // Widens the signal by 1.5 codes on each side for quantisation and noise, and measures
            // relative to the zero code.
            const double baixo = std::min(0.0, (mm.minimo - 1.5) * e - e * z);
            const double alto = std::max(0.0, (mm.maximo + 1.5) * e - e * z);
            const double s = alto - baixo;  // sempre inclui 0 V
            int j = std::max(kVdivMinimoDoAjuste, vdivMinimo[c]);
            while (j < kUltimoVdiv && s * kMargem > nucleo::voltsPorDivisao(j) * 8.0) ++j;
            // Quase todo positivo: um quarto da folga embaixo; quase todo negativo: em cima.
            const double o = s * 0.1 > -baixo ? 0.25 : s * 0.1 > alto ? 0.75 : 0.5;
            const double tela = nucleo::voltsPorDivisao(j) * 8.0;
            // Places the zero by sharing out the free space. For 0 to 5 V on an 8 V screen, 3 V
            // are free and a quarter goes below: 0.75 / 8 * 255 gives code 24. For -2 to 2 V half
            // goes below, giving 128. The clamp keeps the 0 V line away from the screen edges.
            const int t = static_cast<int>(std::round(std::clamp(((tela - s) * o - baixo) / tela * 255.0, 10.0, 245.0)));
            if (j != v || std::abs(t - z) > kFolgaDoZero) {
                canal.volt_div = j;
                canal.zero = t;
            }
            // Set even when nothing moved: it marks that the channel has been seen whole, which
            // selects the one-step rule on later clipping.
            ajustado[c] = true;
        }
        mudou = mudou || canal.volt_div != v || canal.zero != z;
    }
    return mudou;
}

bool AutoAjuste::ajustarTempo(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate, double taxa,
                              bool final) {
    return concluirTempo(copiarParaTempo(h, de, ate, taxa, final));
}

AmostrasDoTempo AutoAjuste::copiarParaTempo(const nucleo::Historico& h, std::uint64_t de, std::uint64_t ate,
                                            double taxa, bool final) const {
    AmostrasDoTempo a;
    a.taxa = taxa;
    a.final = final;
    for (std::size_t c = 0; c < alvo.canais.size(); ++c) {
        if (!alvo.canais[c].ligado) continue;
        a.faixas[c] = h.minMax(static_cast<int>(c), de, ate);
        // Flat or over-limit channels are not copied, so their noise or clipped shape cannot be
        // chosen as the trigger.
        a.analisar[c] = !pertoDeZero(alvo.canais[c], a.faixas[c]) && !noLimite[c];
        if (a.analisar[c]) h.copiarCanal(static_cast<int>(c), de, ate, a.codigos[c]);
    }
    return a;
}

bool AutoAjuste::concluirTempo(const AmostrasDoTempo& amostras) {
    std::array<nucleo::AnalisePulsos, nucleo::kCanais> analises{};
    for (std::size_t c = 0; c < analises.size(); ++c) {
        if (amostras.analisar[c]) analises[c] = nucleo::analisarPulsos(amostras.codigos[c], amostras.taxa);
    }
    const int c = canalDoDisparo(analises, inicial.disparo_canal);
    // Returns before touching `alvo` or `notas`, so the final look starts from the same state and
    // adds no repeated notes. The final look accepts whatever it has.
    if (!amostras.final && (c < 0 || analises[static_cast<std::size_t>(c)].periodos < 3)) return false;

    for (std::size_t k = 0; k < alvo.canais.size(); ++k) {
        nucleo::CanalPerfil& canal = alvo.canais[k];
        if (!canal.ligado) continue;
        if (pertoDeZero(canal, amostras.faixas[k])) {
            // The fit magnified what is nearly a flat line, so the user's range and position are
            // put back.
            canal.volt_div = inicial.canais[k].volt_div;
            canal.zero = inicial.canais[k].zero;
            notas.push_back(nomeDoCanal(k) + " quase em 0 V");
        }
        if (noLimite[k]) {
            notas.push_back(nomeDoCanal(k) + " passa do limite do aparelho: desligue e confira a ponta");
            notaDeErro = true;
        }
    }

    // The narrowest pulse over the analysed channels, not just the trigger one, since the time
    // base is shared.
    double estreito = 0.0;
    for (const nucleo::AnalisePulsos& a : analises) {
        const double l = larguraEstreita(a);
        if (l > 0.0 && (estreito <= 0.0 || l < estreito)) estreito = l;
    }

    if (c < 0) {
        notas.push_back("sem pulsos: tempo e disparo não mudaram");
    } else {
        const nucleo::AnalisePulsos& a = analises[static_cast<std::size_t>(c)];
        const nucleo::CanalPerfil& canal = alvo.canais[static_cast<std::size_t>(c)];
        disparoAjustado = true;
        alvo.disparo_modo = 1;
        alvo.disparo_nivel_v = canal.escala().valor(a.nivelMedio);
        // A hold-off chosen for another channel's signal would not suit this one.
        if (c != inicial.disparo_canal) alvo.disparo_retencao_s = 0.0;
        alvo.disparo_canal = c;
        alvo.disparo_na_falha = false;
        alvo.disparo_largura = 0;
        // The sample codes are not inverted but the screen may be: a narrow low pulse opens with a
        // falling edge, and with a rising one when the channel is inverted.
        const bool baixos = estreitosSaoBaixos(a);
        // Dispara na borda que abre o pulso estreito como ele aparece na tela.
        alvo.disparo_subida = baixos == canal.inverter;

        if (a.periodos < 2) {
            notas.push_back("sinal lento: o tempo na tela não mudou");
        } else {
            double janela = 0.0;
            // Wheel recognition is tried only with at least 20 periods; on success the trigger
            // moves to the gap.
            if (a.periodos >= 20) {
                janela = janelaDaRoda(baixos ? a.baixos : a.altos, amostras.taxa, baixos);
                alvo.disparo_na_falha = janela > 0.0;
            }
            if (janela <= 0.0) {
                const double m = larguraEstreita(a);
                // Short pulses in a long period are shown by width, the rest by period. A 1 ms
                // pulse every 20 ms gives 10 ms; a 5 ms pulse every 20 ms gives 60 ms, both before
                // rounding.
                janela = a.periodo * 0.1 > m ? m * 10.0 : a.periodo * 3.0;
            }
            alvo.janela_s = nucleo::arredondar125(janela);
        }
    }

    // A base de tempo do início, a menos que ela deixe poucas amostras no pulso mais
    // estreito ou na janela.
    const int doTeste = alvo.time_div;
    alvo.time_div = inicial.time_div;
    // Sampling rate at 250 samples per division, read after the initial time base is restored. At
    // 1 ms/div it is 250 kSa/s: a 20 µs pulse would get 5 samples, under the 10 needed, so the
    // test time base stays.
    const double u = 250.0 / segundosPorDivisao(alvo.baseDeTempoEfetiva());
    if ((estreito > 0.0 && u * estreito < kAmostrasNoPulso) || u * alvo.janela_s < kAmostrasNaJanela)
        alvo.time_div = doTeste;
    return true;
}

// Only the first look can report unfinished, because the final one returns true, so this cannot
// loop between stages.
PassoDoAjuste AutoAjuste::depoisDoTempo(bool terminou) {
    if (terminou) return PassoDoAjuste::pronto;
    etapa = etapaTempoFinal;
    return PassoDoAjuste::nada;
}

// Gives, for example, "Ajustado: disparo em CH1, 10 ms na tela. CH2 quase em 0 V"; the trigger
// part is left out when no pulses were found.
MensagemDoAjuste mensagemDoAjuste(const AutoAjuste& ajuste, const nucleo::Perfil& perfil) {
    MensagemDoAjuste m{"Ajustado", ajuste.notaDeErro};
    if (ajuste.disparoAjustado) {
        m.texto += ": disparo em CH" + std::to_string(perfil.disparo_canal + 1) + ", " +
                   nucleo::formatarCompacto(perfil.janela_s, "s") + " na tela";
    }
    for (const std::string& nota : ajuste.notas) m.texto += ". " + nota;
    return m;
}

}  // namespace tela
