// O pedido de aquisição do perfil: os ajustes do aparelho, os campos do modo rápido
// e as opções da demonstração.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "nucleo/escala.h"
#include "nucleo/tipo_analise.h"
#include "tela/app.h"

namespace tela {

namespace {

constexpr std::array<std::string_view, 5> kPerfisDeCenario = {
    "Bateria na partida", "Sistema de carga", "Sensor de rotação, dois fios", "Motor de partida (pinça)",
    "Motor de partida, carro (pinça)"};

struct ModeloDoCanal {
    std::string_view nome;
    std::int32_t modelo;
};

constexpr std::array<ModeloDoCanal, 10> kModelosPorNome = {{
    {"Corrente da vela", 21},
    {"Bico diesel", 22},
    {"Bico piezo", 23},
    {"Bobina de pulso", 24},
    {"Saída do CDI", 25},
    {"Corrente da bobina", 26},
    {"Corrente da bomba", 27},
    {"Fase (comando)", 28},
    {"Calibração", 29},
    {"Temperatura, sinal", 30},
}};

std::size_t indice(int canal) { return static_cast<std::size_t>(std::clamp(canal, 0, nucleo::kCanais - 1)); }

// Código da ponta do canal; um fator fora da tabela deixa o campo como estava.
void codigoDaPonta(const nucleo::CanalPerfil& c, std::int32_t& campo) {
    std::int32_t codigo = 0;
    if (nucleo::codigoDaPontaDemo(c.ponta, codigo)) campo = codigo;
}

// Cenário pelo nome do canal que leva o sinal 2 da demonstração.
void cenarioDoPerfil(const nucleo::Perfil& p, const std::array<int, nucleo::kCanais>& s, nucleo::OpcoesDemo& o) {
    std::size_t k = 2;
    for (std::size_t i = nucleo::kCanais; i-- > 0;) {
        if (s[i] == 2) {
            k = i;
            break;
        }
    }
    const std::string_view nome = p.canais[k].nome;
    constexpr std::array<std::pair<std::string_view, std::int32_t>, 5> prefixos = {
        {{"Bateria", 1}, {"Bomba", 2}, {"Carga", 3}, {"Lado da bateria", 4}, {"Sensor", 5}}};
    for (const auto& [prefixo, cenario] : prefixos) {
        if (nome.starts_with(prefixo)) o.cenario = cenario;
    }
}

bool perfilDeCenario(const nucleo::Perfil& p) {
    return p.categoria.empty() ||
           std::find(kPerfisDeCenario.begin(), kPerfisDeCenario.end(), p.nome) != kPerfisDeCenario.end();
}

// O que a fonte de demonstração simula para o perfil: a escolha do menu com os
// sinais que os canais e a análise do perfil pedem.
nucleo::OpcoesDemo opcoesDemoDoPerfil(const nucleo::Perfil& p, nucleo::OpcoesDemo o) {
    const std::array<int, nucleo::kCanais> s = p.sinaisDemo();
    cenarioDoPerfil(p, s, o);
    const int t = p.analise.tipo;
    if (perfilDeCenario(p)) {
        for (std::size_t i = 0; i < nucleo::kCanais; ++i) {
            const nucleo::CanalPerfil& c = p.canais[i];
            if (c.ligado && c.pinca && c.nome == "Corrente de partida" && s[i] == 1) {
                o.variante = true;
                codigoDaPonta(c, o.pontaA);
            }
        }
    } else if (t != nucleo::analiseNenhuma) {
        const std::size_t a = indice(p.analise.a);
        const std::size_t b = indice(p.analise.b);
        const std::size_t c = indice(p.analise.c);
        const nucleo::CanalPerfil& canalA = p.canais[a];
        o.saidaA = s[a];
        o.saidaC = s[c];
        o.saidaB = s[b];
        if (t == nucleo::analiseCompressao) {
            const int sinc = p.analise.sinc;
            o.saidaB = sinc >= 0 && p.canais[indice(sinc)].ligado ? s[indice(sinc)] : s[a];
        }
        o.variante = canalA.pinca || (t == nucleo::analiseRodaAbs && canalA.acoplamento == 0) ||
                     (t == nucleo::analisePulsosPorCilindro && !p.analise.vale);
        o.corrente = !canalA.unidade.empty();
        if (t == nucleo::analiseLinhaK || t == nucleo::analiseMut) {
            o.modelo = 31;
            o.variante = t == nucleo::analiseMut;
        } else {
            o.modelo = t;
        }
        codigoDaPonta(canalA, o.pontaA);
        codigoDaPonta(p.canais[b], o.pontaB);
    }
    for (std::size_t i = 0; i < nucleo::kCanais; ++i) {
        const nucleo::CanalPerfil& c = p.canais[i];
        if (!c.ligado) continue;
        for (const ModeloDoCanal& m : kModelosPorNome) {
            if (c.nome != m.nome) continue;
            o.modelo = m.modelo;
            o.saidaA = s[i];
            o.corrente = false;
            codigoDaPonta(c, o.pontaA);
        }
    }
    return o;
}

// Nível do disparo como código do canal k nos ajustes do pedido.
std::int32_t nivelComoCodigo(const nucleo::Perfil& p, const nucleo::AjustesAquisicao& a, std::size_t k) {
    const nucleo::CanalPerfil& canal = p.canais[k];
    const nucleo::CanalAquisicao& pedido = a.canais[k];
    double ganho = nucleo::voltsPorDivisao(pedido.vdiv) * 8.0 / 255.0 * canal.ponta;
    if (canal.inverter) ganho = -ganho;
    double nivel = p.disparo_nivel_v;
    if (!canal.unidade.empty()) nivel = nivel * canal.volts_por_unidade + canal.volts_no_zero;
    const double codigo = nivel / ganho + pedido.zero;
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
        a.preDisparo = static_cast<std::int32_t>(std::lround(std::clamp(p.pre_disparo, 0.0, 1.0) * 100.0));
        a.fonteDisparo = static_cast<std::int32_t>(k);
        a.nivelDisparo = nivelComoCodigo(p, a, k);
        a.bordaDescida = p.canais[k].inverter == p.disparo_subida ? 1 : 0;
        a.disparoNormal = aguardandoDisparoUnico || p.disparo_modo == 2 || p.disparo_modo == 3 ? 1 : 0;
        a.fotosPorSegundo = pref_fotos_s;
    }
    if (sinalSimulado) a.opcoesDemo = nucleo::empacotarOpcoesDemo(opcoesDemoDoPerfil(p, simulacao));
    return a;
}

}  // namespace tela
