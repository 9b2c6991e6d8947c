/*
 * Derives the demonstration options from a profile, starting from the menu choice and overwriting
 * only what the profile determines. The scenario comes first, from a channel name; then either the
 * scenario profiles or the analysis set outputs and probes; channel names with a model of their
 * own come last and override both. defeito and bobinaLogica pass through unchanged. Much of the
 * choice rests on exact channel and profile names, so renaming one silently changes what is
 * simulated.
 */
#include "nucleo/opcoes_demo_do_perfil.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "nucleo/tipo_analise.h"

namespace nucleo {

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

// Clamping makes an out-of-range channel number usable as an index: -1 selects channel 0.
std::size_t indice(int canal) { return static_cast<std::size_t>(std::clamp(canal, 0, kCanais - 1)); }

// Código da ponta do canal; um fator fora da tabela deixa o campo como estava.
void codigoDaPonta(const CanalPerfil& c, std::int32_t& campo) {
    std::int32_t codigo = 0;
    if (codigoDaPontaDemo(c.ponta, codigo)) campo = codigo;
}

// Cenário pelo nome do canal que leva o sinal 2 da demonstração.
void cenarioDoPerfil(const Perfil& p, const std::array<int, kCanais>& s, OpcoesDemo& o) {
    std::size_t k = 2;
    // Testing before the decrement lets the unsigned index run down to 0 without wrapping.
    for (std::size_t i = kCanais; i-- > 0;) {
        if (s[i] == 2) {
            k = i;
            break;
        }
    }
    const std::string_view nome = p.canais[k].nome;
    constexpr std::array<std::pair<std::string_view, std::int32_t>, 5> prefixos = {
        {{"Bateria", 1}, {"Bomba", 2}, {"Carga", 3}, {"Lado da bateria", 4}, {"Sensor", 5}}};
    for (const auto& [prefixo, cenario] : prefixos) {
        // No prefix begins another, so at most one matches; with none, the scenario chosen in the
        // menu stays.
        if (nome.starts_with(prefixo)) o.cenario = cenario;
    }
}

bool perfilDeCenario(const Perfil& p) {
    return p.categoria.empty() ||
           std::find(kPerfisDeCenario.begin(), kPerfisDeCenario.end(), p.nome) != kPerfisDeCenario.end();
}

}  // namespace

OpcoesDemo opcoesDemoDoPerfil(const Perfil& p, OpcoesDemo o) {
    const std::array<int, kCanais> s = p.sinaisDemo();
    cenarioDoPerfil(p, s, o);
    const int t = p.analise.tipo;
    if (perfilDeCenario(p)) {
        for (std::size_t i = 0; i < kCanais; ++i) {
            const CanalPerfil& c = p.canais[i];
            if (c.ligado && c.pinca && c.nome == "Corrente de partida" && s[i] == 1) {
                // variante is only ever set in this branch; otherwise the caller's value remains.
                o.variante = true;
                codigoDaPonta(c, o.pontaA);
            }
        }
    } else if (t != analiseNenhuma) {
        const std::size_t a = indice(p.analise.a);
        const std::size_t b = indice(p.analise.b);
        const std::size_t c = indice(p.analise.c);
        const CanalPerfil& canalA = p.canais[a];
        o.saidaA = s[a];
        o.saidaC = s[c];
        o.saidaB = s[b];
        if (t == analiseCompressao) {
            const int sinc = p.analise.sinc;
            // The compression analysis takes output B from the synchronism channel instead of
            // channel b; when that is unset or switched off, it repeats the signal of channel a.
            o.saidaB = sinc >= 0 && p.canais[indice(sinc)].ligado ? s[indice(sinc)] : s[a];
        }
        o.variante = canalA.pinca || (t == analiseRodaAbs && canalA.acoplamento == 0) ||
                     (t == analisePulsosPorCilindro && !p.analise.vale);
        o.corrente = !canalA.unidade.empty();
        if (t == analiseLinhaK || t == analiseMut) {
            o.modelo = 31;
            // Both types share model 31 and differ only in variante, so this must come after the
            // general assignment above, which it replaces.
            o.variante = t == analiseMut;
        } else {
            // The type number is used directly as the model; packing keeps 5 bits, so it must stay
            // below 32 to survive.
            o.modelo = t;
        }
        codigoDaPonta(canalA, o.pontaA);
        codigoDaPonta(p.canais[b], o.pontaB);
    }
    for (std::size_t i = 0; i < kCanais; ++i) {
        const CanalPerfil& c = p.canais[i];
        if (!c.ligado) continue;
        for (const ModeloDoCanal& m : kModelosPorNome) {
            if (c.nome != m.nome) continue;
            // If several channels that are switched on match, the last one wins.
            o.modelo = m.modelo;
            o.saidaA = s[i];
            o.corrente = false;
            codigoDaPonta(c, o.pontaA);
        }
    }
    return o;
}

}  // namespace nucleo
