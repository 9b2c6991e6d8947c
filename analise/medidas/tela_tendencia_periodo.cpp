// O período mostrado na tela das tendências e o momento que um clique abre.
#include <algorithm>
#include <cmath>

#include "analise/medidas/tela_tendencia_regras.h"
#include "nucleo/formatacao.h"
#include "nucleo/historico.h"
#include "tela/vista_do_sinal.h"

namespace tela {

namespace {

constexpr double kMenorPeriodo = 0.02;
constexpr double kMaiorPeriodoMinimo = 5.0;
// Mudanças abaixo de um milionésimo do comprimento são arredondamento, não o mouse.
constexpr double kTolerancia = 1e-6;
// Uma largura acima de meia janela do perfil abre a sua própria janela, com margens.
constexpr double kMargemAntes = 0.25;
constexpr double kMargemDepois = 1.25;

}  // namespace

std::string textoSegundos(double segundos) { return nucleo::formatarSemZerosDecimais(segundos, 3) + " s"; }

double menorPeriodo() { return kMenorPeriodo; }

double maiorPeriodo(const TemposDaTendencia& t) { return std::max(kMaiorPeriodoMinimo, t.extensao); }

TemposDaTendencia temposDaTendencia(const VistaDoSinal& vista, const nucleo::TrechoHist& trecho) {
    TemposDaTendencia t;
    // The ring may have dropped the start of the trecho, so the oldest usable sample is the later
    // of the two starts.
    const std::uint64_t guardado = std::max(trecho.primeiro, vista.historico->primeiro());
    t.antigo = trecho.tempoRelativo(guardado);
    t.total = trecho.tempoRelativo(trecho.fim);
    t.extensao = std::max(kMenorPeriodo, t.total - t.antigo);
    t.agora = vista.vistaPosicionada ? trecho.tempoRelativo(vista.amostraDaVista) : t.total;
    t.aoVivo = vista.seguindo && vista.rodando && !vista.arquivo;
    return t;
}

void mostrarPeriodo(const TemposDaTendencia& t, double x, const EstadoDaTendencia& e) {
    // Latest start that still ends at total, held at antigo when x is longer than what is stored,
    // because std::clamp needs its lower bound not above the upper. With antigo 0, total 100, x 10
    // and agora 97, the centred start 92 is pulled back to 90, giving 90 to 100.
    const double ultimo = std::max(t.antigo, t.total - x);
    const double inicio = t.aoVivo ? ultimo : std::clamp(t.agora - x / 2.0, t.antigo, ultimo);
    *e.inicio = inicio;
    *e.fim = inicio + x;
}

void periodoDoQuadro(const TemposDaTendencia& t, const TrechoDaTendencia& trecho, std::uint64_t amostra,
                     const EstadoDaTendencia& e) {
    // Compared before e.trecho is overwritten at the end, or a change of trecho would go unseen.
    const bool outroTrecho = !(trecho == *e.trecho);
    if (*e.tudo) {
        mostrarPeriodo(t, t.extensao, e);
    } else if (!outroTrecho || !trecho.arquivo) {
        if (t.aoVivo || outroTrecho) {
            // A range dragged away from agora stays put while the view stands still; only a view
            // that moved and lies outside it brings the range along.
            mostrarPeriodo(t, *e.periodo, e);
        } else if (amostra != *e.amostra && (t.agora < *e.inicio || t.agora > *e.fim)) {
            mostrarPeriodo(t, *e.fim - *e.inicio, e);
        }
    } else {
        mostrarPeriodo(t, t.extensao, e);  // outro trecho de um arquivo: ele todo
    }
    *e.trecho = trecho;
    *e.amostra = amostra;
}

bool tomarFaixaDoGrafico(const TemposDaTendencia& t, double de, double ate, const EstadoDaTendencia& e) {
    const double mostrado = *e.fim - *e.inicio;
    const double folga = kTolerancia * mostrado;
    if (!(std::fabs(de - *e.inicio) > folga || std::fabs(ate - *e.fim) > folga)) return false;
    const double novo = std::clamp(ate - de, kMenorPeriodo, maiorPeriodo(t));
    // Panning keeps the length, so tudo and periodo stay and, with tudo on, periodoDoQuadro later
    // restores the whole range. Zooming from 10 s to 4 s clears tudo and stores 4.
    if (std::fabs(novo - mostrado) > kTolerancia * novo) {
        *e.tudo = false;
        *e.periodo = novo;
    }
    *e.inicio = std::clamp(de, t.antigo, std::max(t.antigo, t.total - novo));
    *e.fim = *e.inicio + novo;
    return true;
}

// At 600 rpm one turn lasts 60 / 600 = 0.1 s. Zero, negative and non-finite values leave first,
// which also keeps a zero out of the division.
double larguraDoMomento(std::int32_t tipo, double valor) {
    if (!std::isfinite(valor) || valor <= 0.0) return 0.0;
    switch (tipo) {
        case nucleo::tendenciaRotacao: return 60.0 / valor;
        case nucleo::tendenciaPulsoBaixo:
        case nucleo::tendenciaPulsoAlto:
        case nucleo::tendenciaIntervalo: return valor;
        default: return 0.0;
    }
}

MomentoNaVista momentoNaVista(const nucleo::TrechoHist& trecho, double tempo, double largura,
                              double janelaDoPerfil) {
    MomentoNaVista m;
    // Em double até caber no trecho; NaN vai para a primeira amostra.
    const double ultima = trecho.fim > trecho.primeiro ? static_cast<double>(trecho.fim - 1 - trecho.primeiro) : 0.0;
    const double d = std::floor(std::max(tempo, 0.0) * trecho.taxa);
    // The limit is applied before the cast because a double too large for uint64 has no defined
    // conversion.
    m.amostra = trecho.primeiro + (d >= 0.0 ? static_cast<std::uint64_t>(std::min(d, ultima)) : 0);
    // A width of 0.08 s in a 0.1 s window passes the half of 0.05 and gets the range -0.02 to 0.1.
    if (std::isfinite(largura) && largura > janelaDoPerfil / 2.0) {
        m.janelaPropria = true;
        m.inicio = -kMargemAntes * largura;
        m.fim = kMargemDepois * largura;
    }
    return m;
}

}  // namespace tela
