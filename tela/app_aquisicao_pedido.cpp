// O pedido de aquisição do perfil: os ajustes do aparelho, os campos do modo rápido
// e as opções da demonstração.
#include <algorithm>
#include <cmath>

#include "nucleo/escala.h"
#include "nucleo/opcoes_demo_do_perfil.h"
#include "tela/app.h"

namespace tela {

namespace {

// A channel number outside the range lands on the nearest valid channel, so the arrays indexed
// with it stay in bounds.
std::size_t indice(int canal) { return static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1)); }

// Nível do disparo como código do canal k nos ajustes do pedido.
std::int32_t nivelComoCodigo(const nucleo::Perfil& p, const nucleo::AjustesAquisicao& a, std::size_t k) {
    const nucleo::CanalPerfil& canal = p.canais[k];
    const nucleo::CanalAquisicao& pedido = a.canais[k];
    // Volts per code: 8 divisions spread over 255 steps, times the probe factor. At 1 V/div and
    // factor 1 that is about 0.0314 V, so 2 V with the zero at 128 gives 191.75, sent as 192;
    // inverted, it gives 64.
    double ganho = nucleo::voltsPorDivisao(pedido.vdiv) * 8.0 / 255.0 * canal.ponta;
    if (canal.inverter) ganho = -ganho;
    double nivel = p.disparo_nivel_v;
    if (!canal.unidade.empty()) nivel = nivel * canal.volts_por_unidade + canal.volts_no_zero;
    const double codigo = nivel / ganho + pedido.zero;
    // NaN, as from 0/0, would pass through clamp, so it becomes 0 first. Levels off the scale stop
    // at 0 or 255.
    return static_cast<std::int32_t>(std::lround(std::clamp(std::isnan(codigo) ? 0.0 : codigo, 0.0, 255.0)));
}

}  // namespace

nucleo::AjustesAquisicao App::montarPedidoAquisicao(const nucleo::Perfil& p, bool rodar) const {
    nucleo::AjustesAquisicao a = p.ajustesAquisicao(rodar);
    if (modoRapido) {
        const BaseDeTempoRapida b = baseDeTempoRapida(p.janela_s, p.canaisLigados());
        const std::size_t k = indice(p.disparo_canal);
        a.modoRapido = 1;
        a.baseTempo = b.passo;
        a.amostras = b.amostras;
        // The fraction becomes a whole percentage: 0.25 is sent as 25.
        a.preDisparo = static_cast<std::int32_t>(std::lround(std::clamp(p.pre_disparo, 0.0, 1.0) * 100.0));
        a.fonteDisparo = static_cast<std::int32_t>(k);
        a.nivelDisparo = nivelComoCodigo(p, a, k);
        // Inverting the channel swaps the edges: a rising trigger on an inverted channel, or a
        // falling one on a normal channel, asks for the falling edge.
        a.bordaDescida = p.canais[k].inverter == p.disparo_subida ? 1 : 0;
        a.disparoNormal = aguardandoDisparoUnico || p.disparo_modo == 2 || p.disparo_modo == 3 ? 1 : 0;
        a.fotosPorSegundo = pref_fotos_s;
    }
    if (sinalSimulado) a.opcoesDemo = nucleo::empacotarOpcoesDemo(nucleo::opcoesDemoDoPerfil(p, simulacao));
    return a;
}

}  // namespace tela
