/*
 * Converts between the stored factor of an attenuation and the number shown to the user, and fits
 * a straight line through two points to calibrate a transducer. valorAceito is the shared check:
 * gravarValor and trocarTipo run it before they write, and podeAcrescentar before an entry is
 * added. atenuacaoNova converts without checking, so its caller has to test podeAcrescentar first.
 */
#include "configuracoes/pontas.h"

#include <cmath>

#include "nucleo/formatacao.h"
#include "nucleo/texto.h"

namespace tela {

namespace {

// Nos dois sentidos: o fator de uma pinça é 1000 / (mV por A), e os mV por A, 1000 / fator.
constexpr double kMilivoltsPorVolt = 1000.0;

double fatorDoValor(double valor, bool corrente) { return corrente ? kMilivoltsPorVolt / valor : valor; }

}  // namespace

bool temTexto(std::string_view texto) { return !nucleo::aparar(texto).empty(); }

double valorMostrado(const Atenuacao& a) { return fatorDoValor(a.fator, a.corrente); }

bool valorAceito(double valor, bool corrente) {
    // The range alone isn't enough for a clamp: 1000 divided by a tiny positive number overflows
    // to infinity, which isfinite rejects. NaN already fails the first comparison.
    return valor > 0.0 && valor <= kMaiorValorDeAtenuacao && std::isfinite(fatorDoValor(valor, corrente));
}

bool gravarValor(Atenuacao& a, double valor) {
    if (!valorAceito(valor, a.corrente)) return false;
    a.fator = fatorDoValor(valor, a.corrente);
    return true;
}

bool trocarTipo(Atenuacao& a, bool corrente) {
    // Must be read before a.corrente changes, since the shown number depends on the old type. A
    // voltage factor of 20 shows 20, becomes 20 mV/A and is stored as 1000 / 20 = 50.
    const double mostrado = valorMostrado(a);
    if (!valorAceito(mostrado, corrente)) return false;
    a.corrente = corrente;
    a.fator = fatorDoValor(mostrado, corrente);
    return true;
}

bool podeAcrescentar(const NovaAtenuacao& nova) {
    return temTexto(nova.nome) && valorAceito(nova.valor, nova.corrente);
}

Atenuacao atenuacaoNova(const NovaAtenuacao& nova) {
    return {fatorDoValor(nova.valor, nova.corrente), nova.corrente, nova.nome, true};
}

const char* textoDoTipo(bool corrente) { return corrente ? "Corrente (mV/A)" : "Tensão (fator)"; }

std::string textoDoValor(const Atenuacao& a) {
    const std::string numero = nucleo::formatarSemZeros(valorMostrado(a));
    return a.corrente ? numero + " mV/A" : "x" + numero;
}

std::optional<Calibracao> calibrar(const NovoTransdutor& novo) {
    if (novo.unidadesA == novo.unidadesB || novo.voltsA == novo.voltsB) return std::nullopt;
    Calibracao c;
    // With 0.5 V at 0 bar and 4.5 V at 10 bar the slope is 4 / 10 = 0.4 V per bar, and the zero is
    // 0.5 - 0.4 * 0 = 0.5 V.
    c.voltsPorUnidade = (novo.voltsB - novo.voltsA) / (novo.unidadesB - novo.unidadesA);
    c.voltsNoZero = novo.voltsA - c.voltsPorUnidade * novo.unidadesA;
    // Distinct points can still overflow, or underflow to a slope of 0, so the results are checked
    // too.
    if (!std::isfinite(c.voltsPorUnidade) || !std::isfinite(c.voltsNoZero) || c.voltsPorUnidade == 0.0) {
        return std::nullopt;
    }
    return c;
}

bool podeAcrescentar(const NovoTransdutor& novo) {
    return calibrar(novo).has_value() && temTexto(novo.transdutor.nome);
}

std::string textoDaCalibracao(const Calibracao& c, std::string_view unidade) {
    return "= " + nucleo::formatarSemZeros(c.voltsPorUnidade) + " V por " + std::string(unidade) + " e " +
           nucleo::formatarSemZeros(c.voltsNoZero) + " V no zero";
}

std::string detalheDaRemocao(std::string_view nome, std::string_view lista) {
    std::string detalhe = "\"";
    detalhe.append(nome).append("\" sai da lista de ").append(lista).append(".");
    return detalhe;
}

}  // namespace tela
