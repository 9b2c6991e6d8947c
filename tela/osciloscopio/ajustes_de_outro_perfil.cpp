/*
 * Copies a channel's record from one profile to another and re-expresses values stored in a
 * channel's unit when that unit's scale changes. Both conversions take the same path: the old
 * scale turns the value into a sample code, and the new scale turns that code back into a value.
 * trazerAjustesDoCanal overwrites the target channel and hands back the old record, which together
 * with the new one is what converterValoresNaUnidade needs.
 */
#include "tela/osciloscopio/ajustes_de_outro_perfil.h"

#include <algorithm>
#include <cstddef>

#include "analise/perfil/analise_perfil.h"
#include "nucleo/formatacao.h"
#include "nucleo/tipo_analise.h"

namespace tela {

namespace {

constexpr int kVdivDaUnidade = 7;
constexpr int kZeroDaUnidade = 127;
constexpr double kRecuoDoDisparo = 0.1;  // fração da faixa para dentro quando o nível sai dela

// Análises de vários canais ou de um par fixo: nunca vêm com um canal só.
bool analiseDeUmCanal(int tipo) {
    // A type not listed here counts as a one-channel analysis, so a new analysis that spans
    // channels has to be added to this list.
    switch (tipo) {
        case nucleo::analiseNenhuma:
        case nucleo::analiseDuasTrilhas:
        case nucleo::analiseCan:
        case nucleo::analiseFasesDoGerador:
        case nucleo::analiseResolver: return false;
        default: return true;
    }
}

// O nível do disparo no mesmo código com a escala nova, puxado para dentro da faixa.
double nivelNoMesmoCodigo(double nivel, const nucleo::CanalPerfil& antes, const nucleo::CanalPerfil& agora) {
    nucleo::CanalPerfil velho = antes;
    // The old record's V/div index is limited to the table before its scale is taken.
    velho.volt_div = std::clamp(velho.volt_div, 0, nucleo::kIndicesVoltDiv - 1);
    const double codigo = velho.escala().codigo(nivel);
    const nucleo::Escala nova = agora.escala();
    const double v = nova.valor(codigo);
    // An inverted channel can have its larger value at code 0, so the ends are sorted first. With
    // a range of -2 to 2, a level that lands below it becomes -2 + 0.1 x 4 = -1.6.
    const double a = nova.valor(0.0), b = nova.valor(255.0);
    const double menor = std::min(a, b), maior = std::max(a, b);
    if (v < menor) return menor + kRecuoDoDisparo * (maior - menor);
    if (v > maior) return maior - kRecuoDoDisparo * (maior - menor);
    return v;
}

}  // namespace

nucleo::Escala escalaDaUnidade(const nucleo::CanalPerfil& canal) {
    nucleo::CanalPerfil c = canal;
    c.volt_div = kVdivDaUnidade;
    c.zero = kZeroDaUnidade;
    return c.escala();
}

double converterNaUnidade(double x, const nucleo::Escala& antiga, const nucleo::Escala& nova) {
    return nova.valor(antiga.codigo(x));
}

bool converterValoresNaUnidade(int canal, const nucleo::CanalPerfil& antes, const nucleo::CanalPerfil& agora,
                               std::span<const ValorNaUnidade> valores) {
    const nucleo::Escala antiga = escalaDaUnidade(antes), nova = escalaDaUnidade(agora);
    // With equal scales nothing is written, so stored values pick up no rounding. Past this point
    // the result is true even when no value belongs to the channel.
    if (antiga == nova) return false;
    for (const ValorNaUnidade& v : valores) {
        if (v.valor && v.canal == canal) *v.valor = converterNaUnidade(*v.valor, antiga, nova);
    }
    return true;
}

std::vector<int> canaisLigadosDoPerfil(const nucleo::Perfil& perfil) {
    std::vector<int> ligados;
    for (int c = 0; c < nucleo::kCanais; ++c) {
        if (perfil.canais[static_cast<std::size_t>(c)].ligado) ligados.push_back(c);
    }
    return ligados;
}


AjustesTrazidos trazerAjustesDoCanal(nucleo::Perfil& perfil, int destino, const nucleo::Perfil& fonte,
                                     int canalDaFonte) {
    const std::size_t d = static_cast<std::size_t>(std::clamp(destino, 0, nucleo::kCanais - 1));
    const std::size_t f = static_cast<std::size_t>(std::clamp(canalDaFonte, 0, nucleo::kCanais - 1));
    AjustesTrazidos r;
    // Saved before the overwrite, because the level conversion below still needs the old scale and
    // the old on/off state.
    r.antes = perfil.canais[d];
    // O registro inteiro do canal (nome, escala, ponta, faixa esperada, filtro, transdutor,
    // sinal da demonstração), e o canal ligado.
    perfil.canais[d] = fonte.canais[f];
    perfil.canais[d].ligado = true;

    // A channel that was off keeps the trigger level number as it stands.
    if (perfil.disparo_canal == static_cast<int>(d) && r.antes.ligado) {
        perfil.disparo_nivel_v = nivelNoMesmoCodigo(perfil.disparo_nivel_v, r.antes, perfil.canais[d]);
    }

    r.mensagem = nucleo::textoCH(d) + " com os ajustes de " + fonte.nome;
    const nucleo::AnalisePerfil& a = fonte.analise;
    // The analysis comes along only if it was about the copied channel; its channel index is then
    // rewritten, so from source 2 to target 0 it becomes 0.
    if (perfil.analise.tipo == nucleo::analiseNenhuma && analiseDeUmCanal(a.tipo) &&
        a.a == static_cast<int>(f)) {
        perfil.analise = a;
        perfil.analise.a = static_cast<int>(d);
        r.mensagem += ", com a análise ";
        r.mensagem += nucleo::nomeDaAnalise(a.tipo);
    }
    return r;
}

}  // namespace tela
