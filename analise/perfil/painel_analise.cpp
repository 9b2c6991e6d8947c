/*
 * Decides what the analysis panel shows, as plain data in a PlanoDoPainelAnalise, before anything
 * is drawn. planejarPainelAnalise goes from the type in the viewed profile to the result, then to
 * the curve and the motor data, stopping early when there is no analysis or no matching result.
 * The smaller functions supply its texts, colour and axis limits.
 */
#include "analise/perfil/painel_analise.h"

#include <algorithm>

#include "analise/medidas/barramento_plano.h"
#include "analise/perfil/analise_perfil.h"
#include "nucleo/perfil.h"
#include "nucleo/tipo_analise.h"

namespace tela {

namespace {

enum Nota { notaBoa = 1, notaAtencao = 2, notaDefeito = 3 };

constexpr double kFracaoDoCorte = 0.3;    // do pico ao último valor, acima disso é o pico do corte
constexpr double kFracaoDaMargem = 0.15;  // da altura da curva, em cima e embaixo
constexpr double kMargemMinima = 0.05;    // na unidade do canal

}  // namespace

// Returns a reference to a palette colour, so the plan can keep its address.
const Cor& corDaNota(int nota) {
    switch (nota) {
        case notaBoa: return corBom;
        case notaAtencao: return corAviso;
        case notaDefeito: return corRuim;
        default: return corTexto;
    }
}

LimitesDaCurva limitesDaCurva(const std::vector<float>& curva) {
    if (curva.empty()) return {};
    const auto maior = std::max_element(curva.begin(), curva.end());
    const double pico = *maior;
    const double ultimo = curva.back();
    // With a peak of 10 and a last value of 2 the cut is 4.4, and points above it right after the
    // peak are left out of the range.
    const double corte = ultimo + kFracaoDoCorte * (pico - ultimo);
    std::size_t i = static_cast<std::size_t>(maior - curva.begin());
    while (i + 2 < curva.size() && curva[i] > corte) ++i;
    const auto [menor, maiorDoResto] = std::minmax_element(curva.begin() + static_cast<std::ptrdiff_t>(i), curva.end());
    // The minimum margin keeps a flat curve from giving an axis of zero height: a constant 3.0
    // shows from 2.95 to 3.05.
    const double margem = std::max((*maiorDoResto - *menor) * kFracaoDaMargem, kMargemMinima);
    return {*menor - margem, *maiorDoResto + margem};
}

// The half places the point in the middle of its step: with 10 µs steps, point 0 lies at 0.005 ms.
double msDoPontoDaCurva(std::size_t i, double passo) { return (static_cast<double>(i) + 0.5) * passo * 1000.0; }

std::string legendaDaMedia(int pulsos) {
    return "Média de " + std::to_string(pulsos) + (pulsos == 1 ? " pulso" : " pulsos");
}

std::string linhaDoMotor(const nucleo::MotorPerfil& motor, int sinc) {
    std::string linha = "Motor: " + std::to_string(motor.cilindros);
    if (motor.cilindros == 1) {
        linha += " cilindro";
    } else {
        linha += " cilindros, ordem " + nucleo::textoDaOrdem(motor.ordemEfetiva());
    }
    if (sinc >= 0) linha += ", faísca do 1 no CH" + std::to_string(sinc + 1);
    return linha;
}

// With a single pulse the average is that pulse, so a second line would add nothing.
bool mostraUmPulsoSo(bool marcado, int pulsosNaMedia) { return marcado && pulsosNaMedia > 1; }

bool mostraEscolhaDoSinc(const nucleo::MotorPerfil& motor, int sinc) { return motor.cilindros > 1 || sinc >= 0; }

bool analiseComMotor(int tipo) { return tipo == nucleo::analiseCompressao || tipo == nucleo::analisePulsosPorCilindro; }

PlanoDoPainelAnalise planejarPainelAnalise(const EntradaDoPainelAnalise& e) {
    PlanoDoPainelAnalise p;
    const int tipo = e.perfilDaVista.analise.tipo;
    if (tipo == nucleo::analiseNenhuma) return p;
    p.mostrar = true;
    p.nome = nucleo::nomeDaAnalise(tipo);
    const nucleo::ResultadoAnalise& r = e.resultado;
    // The stored result can belong to a previously selected analysis, so its type must match
    // before its title is shown.
    p.comResultado = r.tipo == tipo && !r.titulo.empty();
    if (!p.comResultado) {
        p.resumo = kTextoSemDadosNaTela;
        return p;
    }
    p.resumo = r.titulo;
    p.corDoResumo = &corDaNota(r.nota);

    p.comCurva = !r.curvaMedia.empty() && r.passoCurva > 0.0;
    if (p.comCurva) {
        p.limitesDaCurva = limitesDaCurva(r.curvaMedia);
        p.legendaDaMedia = legendaDaMedia(r.pulsosNaMedia);
        // The clamp keeps a channel number outside 0 to 3 from indexing past the channels array.
        p.canalA = std::clamp(e.perfilDaVista.analise.a, 0, nucleo::kCanais - 1);
        p.unidadeDoCanalA = e.perfil.canais[static_cast<std::size_t>(p.canalA)].textoUnidade();
    }

    // Um trecho gravado ao vivo sob um perfil anterior mostra os dados dele, sem editar.
    const bool deOutroPerfil = &e.perfilDaVista != &e.perfil && !e.arquivoAberto;
    if (analiseComMotor(tipo)) {
        // Profiles are told apart by address, so both references must name the same object for the
        // current profile to count as such. The editors change the current profile, hence a plain
        // line for a stretch measured under another one.
        if (deOutroPerfil) {
            p.motor = MotorNoPainel::linha;
            p.linhaDoMotor = linhaDoMotor(e.perfilDaVista.analise.motor, e.perfilDaVista.analise.sinc);
        } else {
            p.motor = MotorNoPainel::editores;
        }
    }
    if (deOutroPerfil) p.perfilDoTrecho = "Análise do perfil " + e.perfilDaVista.nome + ", em que este trecho foi medido.";
    p.tabelaDoBarramento = analiseDeBarramento(tipo);
    return p;
}

}  // namespace tela
