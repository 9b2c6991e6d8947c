/*
 * Carries a channel's watch from a search result to a stretch worth saving, and writes its status
 * texts. A result first updates the warning flags; new faults then may set one pending stretch,
 * kept in Vigia as times relative to the start of the history stretch. The sample range, capture
 * profile and note are all derived from that pending fault, so they make sense only after one was
 * chosen.
 */
#include "analise/medidas/vigia.h"

#include <algorithm>
#include <cmath>

#include "analise/medidas/regras_da_busca.h"

namespace tela {

namespace {

constexpr double kSemPulsosDepoisDe = 5.0;  // s de trecho sem um pulso
constexpr double kMargemMinima = 1.0;
constexpr double kMargemMaxima = 15.0;
constexpr double kDuracaoMaximaDaFalha = 10.0;  // s da falha que entram no trecho
constexpr double kPreDisparoDaFalhaLonga = 1.0 / 6.0;
constexpr double kMinutosDepoisDe = 120.0;

// Amostra tempo segundos depois do início do trecho, presa entre o menor e o maior dados.
std::uint64_t amostraNoTempo(const nucleo::TrechoHist& t, double tempo, std::uint64_t menor, std::uint64_t maior) {
    const double x = static_cast<double>(t.primeiro) + std::max(0.0, tempo) * t.taxa;
    // Written as a negation so that NaN also ends at maior; the cast below then never sees a value
    // too large for the integer.
    if (!(x < static_cast<double>(maior))) return maior;
    return std::max(menor, static_cast<std::uint64_t>(x));
}

}  // namespace

std::uint64_t amostraNoTrecho(const nucleo::TrechoHist& t, double tempo) {
    return amostraNoTempo(t, tempo, t.primeiro, std::max(t.primeiro, t.fim));
}

bool ehSensorDeVirabrequim(const std::string& rotulo) {
    return rotulo.find("irabrequim") != std::string::npos || rotulo.find("Sensor, fio") != std::string::npos;
}

bool avaliarResultadoDoVigia(Vigia& v, const nucleo::FeitoDaBusca& feito, const nucleo::TrechoHist& maisNovo) {
    const nucleo::ResultadoBusca& r = feito.resultado;
    v.esperandoRoda = !v.busca.manual && ehSensorDeVirabrequim(v.rotulo) && r.dentesDaRoda == 0;
    const bool antes = v.semPulsos;
    const double duracao = maisNovo.taxa > 0.0 ? maisNovo.tempoRelativo(maisNovo.fim) : 0.0;
    // A result from an older stretch turns the warning off, since only the newest one tells
    // whether the signal has pulses now. A search by hand with voltage limits never raises it.
    v.semPulsos = !(v.busca.manual && temLimiteDeTensao(v.busca)) && feito.trecho == maisNovo.primeiro &&
                  r.pulsos == 0 && duracao > kSemPulsosDepoisDe;
    return v.semPulsos && !antes;
}

// An interval of 0.2 s gives the minimum of 1 s, 4 s gives 8 s, and 10 s is held at 15 s.
double margemDoTrecho(double intervaloTipico) {
    return std::clamp(2.0 * intervaloTipico, kMargemMinima, kMargemMaxima);
}

void escolherTrechoASalvar(Vigia& v, const nucleo::FeitoDaBusca& feito, const std::vector<nucleo::Falha>& novas,
                           bool salvar) {
    // Times restart with each stretch, so the end of a save in another stretch must not hold back
    // faults in this one.
    if (feito.trecho != v.trechoDoSalvamento) v.fimDoTrecho = -1.0;
    for (const nucleo::Falha& f : novas) {
        // The first fault accepted sets salvamentoPendente, so the rest of the list is skipped: at
        // most one stretch per call.
        if (!salvar || v.salvamentoPendente || v.trechosEntregues >= Vigia::kMaximoDeTrechos || f.tempo < v.fimDoTrecho)
            continue;
        const double margem = margemDoTrecho(feito.resultado.intervaloTipico);
        v.salvamentoPendente = true;
        v.falhaASalvar = f;
        v.trechoDoSalvamento = feito.trecho;
        v.inicioDoTrecho = f.tempo - margem;
        // A fault at 20 s with valor 30 and a margin of 4 s gives 16 to 34 s: only 10 s of the
        // fault count.
        v.fimDoTrecho = std::min(kDuracaoMaximaDaFalha, f.valor) + f.tempo + margem;
    }
}

// Returns false when the range is empty, as when the history has already dropped all of it and the
// ends meet at menor. A range partly lost or not yet acquired is cut to what exists.
bool amostrasDoTrecho(const Vigia& v, const nucleo::TrechoHist& t, std::uint64_t primeiraDoHistorico,
                      AmostrasDoTrecho& a) {
    if (!(t.taxa > 0.0)) return false;
    const std::uint64_t menor = std::max(t.primeiro, primeiraDoHistorico);
    const std::uint64_t maior = std::max(menor, t.fim);
    a.inicio = amostraNoTempo(t, v.inicioDoTrecho, menor, maior);
    a.fim = amostraNoTempo(t, v.fimDoTrecho, menor, maior);
    a.disparo = amostraNoTempo(t, v.falhaASalvar.tempo, menor, maior);
    return a.inicio < a.fim;
}

nucleo::Perfil perfilDoTrechoDoVigia(const Vigia& v) {
    nucleo::Perfil p = v.perfil;
    const double d = std::min(kDuracaoMaximaDaFalha, v.falhaASalvar.valor);
    // With a 2 s window and a 4 s fault, the window becomes 6 s: 1 s before the fault, the fault,
    // and 1 s after.
    if (d > 0.5 * p.janela_s) {
        p.janela_s = 1.5 * d;
        p.pre_disparo = kPreDisparoDaFalhaLonga;
    }
    return p;
}

std::string notaDoTrechoDoVigia(const Vigia& v) {
    // v.canal must be a valid channel index; it is not checked here.
    const std::string unidade = v.perfil.canais[static_cast<std::size_t>(v.canal)].textoUnidade();
    return "Vigia: " + nucleo::descreverFalha(v.falhaASalvar, unidade) + " em " + v.rotulo + ".";
}

std::string textoVigiando(const Vigia& v, double agora) {
    const double passou = std::max(0.0, agora - v.inicio);
    // Both forms round down: 119.9 s shows as 119 s, and 179 s as 2 min.
    const std::string ha = passou < kMinutosDepoisDe ? std::to_string(static_cast<long long>(passou)) + " s"
                                                      : std::to_string(static_cast<long long>(passou / 60.0)) + " min";
    return "Vigiando " + v.rotulo + (v.busca.manual ? ", por limites" : "") + ", há " + ha;
}

std::string textoDasFalhasDoVigia(const Vigia& v) {
    // The limit counts stretches delivered, not saved, so "(limite)" can appear beside fewer than
    // kMaximoDeTrechos saved.
    return std::to_string(v.falhas) + (v.falhas == 1 ? " falha" : " falhas") + ", " + std::to_string(v.trechosSalvos) +
           (v.trechosSalvos == 1 ? " trecho salvo" : " trechos salvos") +
           (v.trechosEntregues >= Vigia::kMaximoDeTrechos ? " (limite)" : "");
}

bool vigiaDiferenteDoPainel(const Vigia& v, int canalDaBusca, const nucleo::BuscaPerfil& b) {
    return canalDaBusca != v.canal || !(b == v.busca);
}

}  // namespace tela
