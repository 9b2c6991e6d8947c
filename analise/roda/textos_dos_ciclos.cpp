/*
 * Builds the texts of the cycle list from the results of the analysis, pairing the header with a
 * pointer to a palette colour. The functions keep no state, so they can be called in any order and
 * on every frame. Small helpers round numbers, format seconds and pick singular or plural, and the
 * public functions join their output into sentences.
 */
#include "analise/roda/textos_dos_ciclos.h"

#include <cmath>

#include "nucleo/formatacao.h"

namespace tela {

namespace {

// O valor inteiro mais perto, metades para longe do zero.
std::string inteiro(double x) { return nucleo::formatarNumero(std::round(x), 0); }

std::string segundos(double s) { return nucleo::formatarComPrefixo(s, "s", 3).texto(); }

// Both words bring their own leading space. Only 1 takes the singular, so 0 reads as plural.
std::string contagem(int n, const char* um, const char* varios) { return std::to_string(n) + (n == 1 ? um : varios); }

}  // namespace

std::string detalheDoCiclo(const nucleo::CicloMotor& c) {
    using nucleo::TipoCiclo;
    // Each kind that differs returns its own text; igual leaves the switch and is described by its
    // pulse count below: nothing for 0, the width for 1, the count for more.
    switch (c.tipo) {
        case TipoCiclo::semPulso:
            return "sem pulso";
        case TipoCiclo::pulsosAMenos:
            return inteiro(c.valor) + " a menos";
        case TipoCiclo::pulsosAMais:
            return inteiro(c.valor) + " a mais";
        case TipoCiclo::pulsoCurto:
            return "curto: " + segundos(c.largura);
        case TipoCiclo::pulsoLongo:
            return "longo: " + segundos(c.largura);
        case TipoCiclo::adiantado:
            return inteiro(c.valor) + "° adiantado";
        case TipoCiclo::atrasado:
            return inteiro(c.valor) + "° atrasado";
        case TipoCiclo::igual:
            break;
    }
    if (c.pulsos == 0) return {};
    if (c.pulsos == 1) return segundos(c.largura);
    return std::to_string(c.pulsos) + " pulsos";
}

TextoComCor cabecalhoDosCiclos(const nucleo::AnaliseCiclos& a) {
    const int n = static_cast<int>(a.ciclos.size());
    const std::string ciclos = contagem(n, " ciclo", " ciclos");
    if (a.alternado) return {ciclos + ": pulso volta sim, volta não. Use 2 voltas", &corAviso};
    if (a.pulsosNormais < 0) return {ciclos + (n < 4 ? ": poucos para comparar" : ": pulsos sem padrão"), &corAviso};
    if (a.diferentes > 0) return {ciclos + ", " + contagem(a.diferentes, " diferente", " diferentes"), &corRuim};
    // Crankshaft failures take away the good colour even when all cycles look alike.
    if (a.pulsosNormais > 0) return {ciclos + ", todos parecidos", a.falhas > 0 ? &corTexto : &corBom};
    return {ciclos + ", nenhum pulso", &corAviso};
}

std::string textoDasFalhas(int falhas) { return "virabrequim falhou " + contagem(falhas, " vez", " vezes"); }

std::string textoDoIntervalo(double s) { return "antes: " + segundos(s) + " sem ciclo completo do virabrequim"; }

std::string textoDaRotacao(double rpm) { return nucleo::formatarNumero(rpm, 0) + " rpm"; }

const char* dicaDosCiclos(const nucleo::AnaliseCiclos& a) {
    if (a.graus == 720 && !a.faseIdentificada) {
        return "Fase não identificada: a linha pode começar em qualquer das duas voltas";
    }
    return "Clique em uma linha para abrir no osciloscópio";
}

std::string textoSemCiclos(const std::string& mensagem) {
    return mensagem.empty() ? std::string("Analisando") : "Sem ciclos: " + mensagem + ".";
}

const char* textoSemCicloDiferente(int direcao) {
    return direcao < 0 ? "Nenhum ciclo diferente antes deste, neste período"
                       : "Nenhum ciclo diferente depois deste, neste período";
}

// Gives nine labels, both ends included, or none when graus is not positive. With graus 720 and a
// cut angle of 30, i = 1 gives position 90 and a text made from 120: the cut angle shifts the
// text, not the position.
std::vector<RotuloDeGraus> rotulosDeGraus(int graus, double anguloDeCorte) {
    std::vector<RotuloDeGraus> r;
    if (graus <= 0) return r;
    constexpr int kPartes = 8;
    for (int i = 0; i <= kPartes; ++i) {
        const double g = static_cast<double>(graus) * i / kPartes;
        r.push_back({g, nucleo::textoEmGraus(g + anguloDeCorte, 0)});
    }
    return r;
}

}  // namespace tela
