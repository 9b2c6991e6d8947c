/*
 * Does the sums behind a channel's settings: the trigger level across a scale change, the zero
 * position in percent, and the texts for range and filter. pontaDoCanalMudou edits the profile in
 * place and expects the channel to hold its new probe already, with the old record passed beside
 * it. The other functions return values and change nothing.
 */
#include "tela/osciloscopio/ajustes_do_canal.h"

#include <algorithm>
#include <cmath>

#include "nucleo/filtro_tela.h"
#include "nucleo/formatacao.h"
#include "nucleo/perfil.h"
#include "tela/seletor_filtro.h"

namespace tela {

namespace {

constexpr double kPassoDoZero = 2.55;  // códigos por ponto percentual
constexpr double kBitsDoAparelho = 8.0;
constexpr double kBitsSemEfeito = 0.25;

// Closes the parenthesis that the caller's text opened; a gain of 1.5 is shown as 9.5 bits.
std::string bits(double ganhos) { return nucleo::formatarNumero(ganhos + kBitsDoAparelho, 1) + " bits)"; }

}  // namespace

double nivelNoMesmoCodigo(double nivel, const nucleo::Escala& antes, const nucleo::Escala& depois) {
    const double novo = depois.valor(antes.codigo(nivel));
    const double a = depois.valor(0.0), b = depois.valor(255.0);
    const double minimo = std::min(a, b), maximo = std::max(a, b);
    // In a new range of -5 to 5, a level that falls above it is set to 5 - 0.1 x 10 = 4, where the
    // signal can still cross it.
    if (novo < minimo) return minimo + 0.1 * (maximo - minimo);
    if (novo > maximo) return maximo - 0.1 * (maximo - minimo);
    return novo;
}

void pontaDoCanalMudou(nucleo::Perfil& perfil, int canal, const nucleo::CanalPerfil& antes) {
    nucleo::CanalPerfil& c = perfil.canais[static_cast<std::size_t>(canal)];
    if (perfil.disparo_canal == canal) {
        perfil.disparo_nivel_v = nivelNoMesmoCodigo(perfil.disparo_nivel_v, antes.escala(), c.escala());
    }
    // Zero in both fields means no expected range, which faixaEsperadaNaTela shows as empty
    // fields.
    if (c.textoUnidade() != antes.textoUnidade() || c.ponta != antes.ponta) {
        c.esperado_min_v = 0.0;
        c.esperado_max_v = 0.0;
    }
}

// Several codes share one percentage: 127 gives 49.8 and 128 gives 50.2, both shown as 50. Going
// back, 4 % gives code 10 and 96 % gives 245.
int porcentagemDoZero(int codigo) { return static_cast<int>(std::lround(codigo / kPassoDoZero)); }

int codigoDoZero(int porcentagem) { return static_cast<int>(std::lround(porcentagem * kPassoDoZero)); }

std::string textoDaFaixa(const nucleo::CanalPerfil& canal) {
    const nucleo::Escala e = canal.escala();
    // With gain 0.04 and offset -5.08 the ends are -5.08 and 5.12; a negative gain swaps them,
    // hence the min and max below.
    const double a = e.deslocamento, b = 255.0 * e.ganho + e.deslocamento;
    const std::string unidade = canal.textoUnidade();
    return "Faixa: " + nucleo::formatarPelaResolucao(std::min(a, b), e.ganho, unidade).texto() + " a " +
           nucleo::formatarPelaResolucao(std::max(a, b), e.ganho, unidade).texto();
}

FaixaEsperadaNaTela faixaEsperadaNaTela(const nucleo::CanalPerfil& canal) {
    FaixaEsperadaNaTela f;
    const bool crescente = canal.esperado_max_v > canal.esperado_min_v;
    if (crescente || canal.esperado_min_v != 0.0 || canal.esperado_max_v != 0.0) {
        f.de = canal.esperado_min_v;
        f.ate = canal.esperado_max_v;
    }
    // Limits in reverse order, such as 5 to 2, are still shown but without a tolerance.
    if (crescente) f.tolerancia = canal.tolerancia_pct;
    return f;
}

std::string textoDaOpcaoDeFiltro(const nucleo::OpcaoFiltro& opcao, double janela, double taxa) {
    const std::string rotulo = opcao.rotulo;
    // A negative cutoff marks the automatic option, whose real cutoff depends on the time window;
    // zero falls through to the bare label.
    if (opcao.corte < 0.0) {
        const double automatico = nucleo::corteAutomatico(janela);
        if (automatico <= 0.0) return rotulo + " (agora sem filtro)";
        std::string nome = nucleo::formatarCompacto(automatico, "Hz");
        for (const nucleo::OpcaoFiltro& o : nucleo::opcoesFiltro) {
            // An automatic cutoff equal to a listed option takes that option's short name;
            // otherwise the formatted frequency stays.
            if (o.corte == automatico) nome = textoCurtoDoFiltro(o);
        }
        const double b = taxa > 0.0 ? nucleo::bitsGanhosNoFiltro(automatico, taxa) : 0.0;
        return rotulo + " (agora " + nome + (b >= kBitsSemEfeito ? ", ≈" + bits(b) : ", sem efeito nesta amostragem)");
    }
    if (opcao.corte > 0.0 && taxa > 0.0) {
        const double b = nucleo::bitsGanhosNoFiltro(opcao.corte, taxa);
        return rotulo + (b < kBitsSemEfeito ? " (sem efeito nesta amostragem)" : " (≈" + bits(b));
    }
    return rotulo;
}

}  // namespace tela
