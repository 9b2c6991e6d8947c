/*
 * Holds the channel rules behind the cards: which channels are shown, what a click does, and how
 * V/div is read, stepped, copied and written as text. With a live signal, clicks and V/div changes
 * go into the profile. With a file open the profile is left as it is and the changes go into the
 * screen adjustments: vdivNaTela when the channels are overlaid, zoomDoCanal when each has its own
 * strip. Functions that read or change the V/div of a recording have to follow that same split, or
 * a step would start from a value the screen does not show. alinharZeros writes screen offsets in
 * both modes.
 */
#include "tela/osciloscopio/canais_na_tela.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/osciloscopio/ajustes_da_tela.h"
#include "tela/osciloscopio/escala_na_tela.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

// Out-of-range channels are clamped instead of rejected: -1 lands on the first channel and a
// number past the end on the last. Callers that must tell them apart have to test the range first,
// as alinharZeros does.
std::size_t indice(int canal) { return static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1)); }

nucleo::CanalPerfil& canalDe(CanaisNaTela& canais, int canal) { return canais.perfil.canais[indice(canal)]; }
const nucleo::CanalPerfil& canalDe(const CanaisNaTela& canais, int canal) {
    return canais.perfil.canais[indice(canal)];
}

// Ponta na unidade do canal: dividida pelos volts por unidade de um transdutor.
double fatorNaUnidade(const nucleo::CanalPerfil& c) {
    // A 10x probe with a transducer of 0.1 volts per unit gives 100 units per volt. A zero
    // volts_por_unidade falls back to the probe factor alone, which avoids the division.
    return !c.unidade.empty() && c.volts_por_unidade != 0.0 ? c.ponta / c.volts_por_unidade : c.ponta;
}

std::string numeroDoCanal(int canal) { return std::to_string(canal + 1); }

// Zoom da faixa do canal com a largura dada, feito para a escala atual do canal.
ZoomDeEscala zoomDoCanal(const CanaisNaTela& canais, int canal, double minimo, double maximo) {
    // The gain and offset are stored with the limits so that valePara can later tell whether the
    // zoom still matches the channel's scale.
    const nucleo::Escala e = perfilDaVista(canais.vista).canais[indice(canal)].escala();
    return {true, minimo, maximo, e.ganho, e.deslocamento};
}

}  // namespace

// One bit per channel: a mask of 5 marks channels 0 and 2. The range test comes first because
// shifting by a negative amount or by 32 or more is undefined.
bool canalComDefeito(unsigned defeito, int canal) { return canal >= 0 && canal < 32 && (defeito >> canal) & 1u; }

// The hidden flag counts only with a file open; a live channel is shown whenever it is on.
bool canalMostrado(const CanaisNaTela& canais, int canal) {
    return canalDe(canais, canal).ligado && !(canais.vista.arquivo && canais.ajustes.canalOculto[indice(canal)]);
}

// The order of the tests matters: a channel that is off and marked as defective reports the defect
// even in a file that did not record it. One that is merely hidden in a file comes out as
// desligado.
EstadoDoMiniCartao estadoDoMiniCartao(const CanaisNaTela& canais, int canal) {
    const bool ligado = canalDe(canais, canal).ligado;
    if (!ligado && canalComDefeito(canais.defeito, canal)) return EstadoDoMiniCartao::comDefeito;
    if (canais.vista.arquivo && !ligado) return EstadoDoMiniCartao::naoGravado;
    return canalMostrado(canais, canal) ? EstadoDoMiniCartao::mostrado : EstadoDoMiniCartao::desligado;
}

std::string cliqueNoCanal(CanaisNaTela& canais, int canal) {
    nucleo::CanalPerfil& c = canalDe(canais, canal);
    if (canais.vista.arquivo) {
        // A channel that was not recorded has nothing to show, so the click does nothing and gives
        // no notice.
        if (c.ligado) canais.ajustes.canalOculto[indice(canal)] = !canais.ajustes.canalOculto[indice(canal)];
        return {};
    }
    // Only switching on is refused; a marked channel that is already on can still be switched off.
    if (!c.ligado && canalComDefeito(canais.defeito, canal)) {
        return "CH" + numeroDoCanal(canal) +
               " está marcado com defeito em Configurações > Preferências. Dois cliques abrem o card";
    }
    c.ligado = !c.ligado;
    return {};
}

std::array<double, nucleo::kIndicesVoltDiv> vdivsNaUnidade(const nucleo::CanalPerfil& canal) {
    std::array<double, nucleo::kIndicesVoltDiv> v{};
    const double fator = fatorNaUnidade(canal);
    for (int i = 0; i < nucleo::kIndicesVoltDiv; ++i) {
        // Filled from the highest table index down. vdivVizinhoDaGravacao relies on the result
        // running from the largest value to the smallest.
        v[static_cast<std::size_t>(i)] = fator * nucleo::voltsPorDivisao(nucleo::kIndicesVoltDiv - 1 - i);
    }
    return v;
}

double vdivAtualDaGravacao(const CanaisNaTela& canais, int canal) {
    if (canais.sobrepostos) return voltsPorDivisaoNaTela(canais.vista, canais.ajustes, canal);
    const auto [lo, hi] = faixaDeVolts(canais.vista, canais.ajustes, canal);
    // The strip's visible range is split into 8 divisions, so -4 to 4 gives 1 per division.
    return (hi - lo) / 8.0;
}

// Returns the nearest table step on the side asked for, even when the current value is not a step:
// from 1.3, with steps 2, 1 and 0.5, ampliar gives 1 and the opposite gives 2. The 0.1% margin
// stops rounding in the computed value from returning the step already in use. At either end of
// the table there is no neighbour.
std::optional<double> vdivVizinhoDaGravacao(const CanaisNaTela& canais, int canal, bool ampliar) {
    const auto candidatos = vdivsNaUnidade(canalDe(canais, canal));
    const double atual = vdivAtualDaGravacao(canais, canal);
    if (ampliar) {
        for (const double v : candidatos) {
            if (v < atual * 0.999) return v;
        }
    } else {
        for (auto v = candidatos.rbegin(); v != candidatos.rend(); ++v) {
            if (*v > atual * 1.001) return *v;
        }
    }
    return std::nullopt;
}

void aplicarVdivDaGravacao(CanaisNaTela& canais, int canal, double vdiv) {
    const std::size_t i = indice(canal);
    if (canais.sobrepostos) {
        const auto [baixo, alto] = faixaDeCodigos(canais.ajustes);
        // The stored value refers to the full height of 255 codes, so the part visible under the
        // common zoom is divided out. If half the codes are visible, asking for 1 per division
        // stores 2.
        canais.ajustes.vdivNaTela[i] = vdiv / ((alto - baixo) / 255.0);
        return;
    }
    const auto [lo, hi] = faixaDeVolts(canais.vista, canais.ajustes, canal);
    // Written as a negation so that NaN limits are also turned away, along with an empty range
    // that would divide by zero below.
    if (!(hi > lo)) return;
    // Zero stays at its height on screen when it is visible; otherwise the middle of the range
    // does. For -2 to 6 and a vdiv of 0.5, t is 4 / 8 = 0.5 and the new range is -1 to 3, which is
    // 8 divisions of 0.5.
    const double centro = lo <= 0.0 && 0.0 <= hi ? 0.0 : (lo + hi) / 2.0;
    const double t = 8.0 * vdiv / (hi - lo);
    canais.ajustes.zoomDoCanal[i] = zoomDoCanal(canais, canal, centro - (centro - lo) * t, centro + (hi - centro) * t);
}

bool vdivDaGravacaoMudado(const CanaisNaTela& canais, int canal) {
    const std::size_t i = indice(canal);
    if (canais.sobrepostos) return canais.ajustes.vdivNaTela[i] > 0.0 || canais.ajustes.zoomComum.ligado;
    const nucleo::Escala e = perfilDaVista(canais.vista).canais[i].escala();
    return canais.ajustes.zoomDoCanal[i].valePara(e.ganho, e.deslocamento);
}

// Zero in vdivNaTela means no value of its own. The common zoom is not touched here because it
// acts on all channels, so vdivDaGravacaoMudado can still answer true while it is on.
void voltarAoVdivGravado(CanaisNaTela& canais, int canal) {
    const std::size_t i = indice(canal);
    if (canais.sobrepostos)
        canais.ajustes.vdivNaTela[i] = 0.0;
    else
        canais.ajustes.zoomDoCanal[i].ligado = false;
}

void passoVdivDoCartao(CanaisNaTela& canais, int canal, bool ampliar) {
    if (!canais.vista.arquivo) {
        nucleo::CanalPerfil& c = canalDe(canais, canal);
        // Ampliar lowers the index, and the clamp makes a step past either end do nothing.
        c.volt_div = std::clamp(c.volt_div + (ampliar ? -1 : 1), 0, nucleo::kIndicesVoltDiv - 1);
        return;
    }
    if (const std::optional<double> v = vdivVizinhoDaGravacao(canais, canal, ampliar)) {
        aplicarVdivDaGravacao(canais, canal, *v);
    }
}

std::string textoVdivDoCartao(const CanaisNaTela& canais, int canal) {
    const nucleo::CanalPerfil& c = canalDe(canais, canal);
    if (!canais.vista.arquivo) return textoVoltsPorDivisao(c.volt_div, c);
    return textoDoVdiv(vdivAtualDaGravacao(canais, canal), c);
}

std::string textoDoVdiv(double v, const nucleo::CanalPerfil& canal) {
    if (!canal.unidade.empty()) return nucleo::formatarSemZeros(v) + " " + canal.unidade + "/div";
    return nucleo::formatarCompacto(v, canal.pinca ? "A" : "V") + "/div";
}

// Here indice is the table index and hides the helper of the same name. Without a transducer unit,
// 0.05 is written as 50 in thousandths, 2 gets one decimal and 20 gets none.
std::string textoVoltsPorDivisao(int indice, const nucleo::CanalPerfil& canal) {
    const double v = nucleo::voltsPorDivisao(indice) * canal.ponta;
    if (!canal.unidade.empty()) {
        const double x = canal.volts_por_unidade != 0.0 ? v / canal.volts_por_unidade : v;
        std::string numero = nucleo::formatarNumero(x, std::fabs(x) >= 100.0 ? 0 : 3);
        nucleo::tirarZerosDecimais(numero);
        return numero + " " + canal.unidade + "/div";
    }
    if (v < 1.0) return nucleo::formatarNumero(v * 1000.0, 0) + (canal.pinca ? " mA" : " mV") + "/div";
    return nucleo::formatarNumero(v, v < 10.0 ? 1 : 0) + (canal.pinca ? " A" : " V") + "/div";
}

// Copies the V/div of one channel to the others on show, compared in displayed units, so channels
// with another unit are left alone and listed in the notice. That notice takes precedence over the
// success text even if some channels did change, and the result is empty when there was no other
// channel to treat.
std::string mesmoVdivEmTodos(CanaisNaTela& canais, int fonte) {
    const nucleo::CanalPerfil& origem = canalDe(canais, fonte);
    const std::string unidade = origem.textoUnidade();
    const double alvo = nucleo::voltsPorDivisao(origem.volt_div) * fatorNaUnidade(origem);
    std::vector<std::string> notas;
    int mudados = 0;
    for (int i = 0; i < nucleo::kCanais; ++i) {
        if (i == fonte || !canalMostrado(canais, i)) continue;
        nucleo::CanalPerfil& c = canalDe(canais, i);
        if (c.textoUnidade() != unidade) {
            notas.push_back("CH" + numeroDoCanal(i) + " (" + c.textoUnidade() + ")");
            continue;
        }
        if (canais.vista.arquivo && canais.sobrepostos) {
            // The gain is the value of one code, so 255 codes over 8 divisions give the V/div:
            // 0.04 becomes 1.275. The absolute value covers an inverted channel.
            canais.ajustes.vdivNaTela[indice(i)] =
                std::fabs(escalaNaTela(canais.vista, canais.ajustes, fonte).ganho) * 255.0 / 8.0;
        } else if (canais.vista.arquivo) {
            const auto [lo, hi] = faixaDeVolts(canais.vista, canais.ajustes, fonte);
            const auto [loI, hiI] = faixaDeVolts(canais.vista, canais.ajustes, i);
            // Only the span is copied, around the channel's own centre: a source of -4 to 4 turns
            // 1 to 3 into -2 to 6.
            const double centro = (loI + hiI) / 2.0;
            canais.ajustes.zoomDoCanal[indice(i)] =
                zoomDoCanal(canais, i, centro - (hi - lo) / 2.0, centro + (hi - lo) / 2.0);
        } else {
            int achado = -1;
            for (int j = 0; j < nucleo::kIndicesVoltDiv && achado < 0; ++j) {
                // The probes may differ, so the match is on the displayed value: 1 V/div at 1x
                // needs the 0.1 step at 10x. The tolerance is relative because these products are
                // rarely exact.
                if (std::fabs(nucleo::voltsPorDivisao(j) * fatorNaUnidade(c) - alvo) <= alvo * 1e-6) achado = j;
            }
            if (achado < 0) {
                notas.push_back("CH" + numeroDoCanal(i) + " (sonda " + nucleo::formatarNumero(c.ponta, 0) + "x)");
                continue;
            }
            c.volt_div = achado;
        }
        ++mudados;
    }
    if (!notas.empty()) {
        std::string texto = "Ficaram com o V/div de antes: ";
        for (std::size_t k = 0; k < notas.size(); ++k) texto += (k ? ", " : "") + notas[k];
        return texto + ".";
    }
    if (mudados > 0) return "Todos os canais com o V/div do CH" + numeroDoCanal(fonte) + ".";
    return {};
}

std::string alinharZeros(CanaisNaTela& canais, int canal) {
    // Falls back to the first channel shown when the one asked for is out of range or not visible.
    int referencia = canal >= 0 && canal < nucleo::kCanais && canalMostrado(canais, canal) ? canal : -1;
    for (int c = 0; c < nucleo::kCanais && referencia < 0; ++c) {
        if (canalMostrado(canais, c)) referencia = c;
    }
    if (referencia < 0) return {};
    const auto zero = [&](int c) {
        const nucleo::Escala e = escalaNaTela(canais.vista, canais.ajustes, c);
        // The code at which the scale reads zero: a gain of 0.04 and an offset of -5 give 125.
        return e.ganho != 0.0 ? -e.deslocamento / e.ganho : 0.0;
    };
    std::array<double, nucleo::kCanais>& deslocamento = canais.ajustes.deslocamentoNaTela;
    const double alvo = zero(referencia) + deslocamento[indice(referencia)];
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (c == referencia || !canalMostrado(canais, c)) continue;
        // Replaces the old offset instead of adding to it. If the reference has its zero at 125
        // and an offset of 10, the target is 135, and a channel with zero at 60 gets 75. The limit
        // is one full height of codes either way.
        deslocamento[indice(c)] = std::clamp(alvo - zero(c), -255.0, 255.0);
    }
    return "O 0 V de todos os canais na altura do 0 V do CH" + numeroDoCanal(referencia) + ".";
}

}  // namespace tela
