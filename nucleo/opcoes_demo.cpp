/*
 * Converts the demonstration options to and from one 32-bit word and looks up the fault texts and
 * probe factors that the codes in it refer to. Packing cuts each value to the width of its field,
 * while unpacking also replaces codes that fit the field but have no meaning. The bit positions
 * are written out separately in the two directions and must change together, or a word will not
 * read back as the options that produced it.
 */
#include "nucleo/opcoes_demo.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace nucleo {

namespace {

// Needs quantos below 32, as a shift by the full width of the word is undefined.
constexpr std::uint32_t bits(std::uint32_t palavra, int primeiro, int quantos) {
    return (palavra >> primeiro) & ((1u << quantos) - 1u);
}

// The position is the probe code stored in the word. Its field has 3 bits, so codes can go up to 7
// at most, and reordering the list would change the meaning of words already packed.
constexpr std::array<double, kCodigosPontaDemo> kFatores = {1.0, 10.0, 20.0, 100.0, 200.0, 1000.0, 10000.0};

// The position is the fault number kept in bits 0..7, so a new entry belongs at the end, together
// with a larger kDefeitosDemo. If the constant grew alone, the extra entries would hold null
// pointers.
constexpr std::array<DefeitoDemo, kDefeitosDemo> kDefeitos = {{
    {"Nenhum, veículo bom", "Todos os sinais estão normais."},
    {"Bico sem comando", "O CH3 fica parado em 12 V com o motor girando. A bobina continua com pulsos."},
    {"Bobina sem comando", "O CH4 fica parado no repouso com o motor girando. O bico continua com pulsos."},
    {"Bico e bobina sem comando", "O CH3 e o CH4 ficam parados no repouso, embora o virabrequim esteja normal."},
    {"Sem 12 V no bico e na bobina", "Faltam os 12 V: o CH3 fica em 0 V. Na bobina tipo A, o CH4 também."},
    {"Fio do bico em curto com o terra", "O CH3 fica em 0 V, mas a bobina funciona: não é falta geral de 12 V."},
    {"Comando do bico falha às vezes",
     "Um pulso em cada cinco não aparece no CH3. O virabrequim e a bobina estão normais."},
    {"Sensor de virabrequim sem pulsos",
     "O CH2 fica parado em 5 V. Sem rotação, a central não comanda bico nem bobina."},
    {"Sinal do virabrequim em curto com o terra",
     "O CH2 fica em 0 V. Sem rotação, a central não comanda bico nem bobina."},
    {"Sinal do virabrequim corta às vezes", "O CH2 some por instantes. Os comandos param junto e voltam depois."},
    {"Terra ruim no sensor de virabrequim", "Os pulsos do CH2 são regulares, mas não descem até 0 V."},
    {"Dente quebrado na roda fônica", "Falta sempre o mesmo dente no sinal do virabrequim, em toda volta."},
    {"Ruído no sinal do virabrequim", "Aparecem pulsos curtos a mais no CH2, em lugares variados."},
    {"Bateria fraca", "Na partida, a tensão da bateria fica perto de 8 V, e o motor gira devagar."},
    {"Mau contato no cabo de terra do motor",
     "Na partida, o metal do motor sobe mais de 2 V. A bateria cai pouco, e o motor gira devagar."},
    {"Bomba sem comando", "O conector da bomba fica em 0 V ao ligar a chave."},
    {"Bomba falha às vezes", "Em algumas vezes que a chave é ligada, os 12 V da bomba não aparecem."},
    {"Sem carga: estator ou regulador aberto",
     "Com o motor ligado, a bateria continua perto de 12 V, mesmo acelerando."},
    {"Regulador deixa a tensão subir", "Acelerando, a bateria passa de 15 V."},
    {"Um diodo do retificador aberto", "A bateria carrega pouco, e a ondulação fica grande e desigual."},
    {"Mau contato em um conector",
     "No perfil Perda em fio ou conector, a diferença passa de 1 V quando a peça liga."},
    {"Sensor de dois fios fraco", "No teste do sensor de dois fios, a onda aparece, mas com menos de 0,5 V."},
    {"Compressão baixa em um cilindro",
     "No teste de compressão relativa, a terceira compressão de cada ciclo (o cilindro 4, na ordem 1-3-4-2) "
     "tem cerca de 60% da força das outras."},
    {"Lâmina ruim no induzido do motor de partida",
     "No teste do motor de partida, a ondinha de uma das 12 lâminas é bem maior que as outras, a cada volta."},
}};

}  // namespace

std::int32_t empacotarOpcoesDemo(const OpcoesDemo& o) {
    const auto campo = [](std::int32_t valor, int primeiro, int quantos) {
        // The mask keeps an oversized or negative value from spilling into neighbouring fields,
        // but does not saturate it: a cenario of 9 becomes 9 & 7 = 1.
        return (static_cast<std::uint32_t>(valor) & ((1u << quantos) - 1u)) << primeiro;
    };
    // Example: defeito 5, bobinaLogica true and cenario 2, with the rest at zero, give 5 + 256 +
    // 1024 = 1285.
    const std::uint32_t palavra = campo(o.defeito, 0, 8) | campo(o.bobinaLogica, 8, 1) | campo(o.cenario, 9, 3) |
                                  campo(o.modelo, 12, 5) | campo(o.saidaA, 17, 2) | campo(o.saidaB, 19, 2) |
                                  campo(o.saidaC, 21, 2) | campo(o.variante, 23, 1) | campo(o.pontaA, 24, 3) |
                                  campo(o.pontaB, 27, 3) | campo(o.corrente, 30, 1);
    return static_cast<std::int32_t>(palavra);
}

OpcoesDemo lerOpcoesDemo(std::int32_t palavra) {
    const auto p = static_cast<std::uint32_t>(palavra);
    const auto inteiro = [p](int primeiro, int quantos) {
        return static_cast<std::int32_t>(bits(p, primeiro, quantos));
    };
    OpcoesDemo o;
    // The 8 bits can hold up to 255, so 24..255 fall back to fault 0; cenario treats 6 and 7 the
    // same way.
    o.defeito = inteiro(0, 8) < kDefeitosDemo ? inteiro(0, 8) : 0;
    o.bobinaLogica = bits(p, 8, 1) != 0;
    o.cenario = inteiro(9, 3) < kCenariosDemo ? inteiro(9, 3) : 0;
    // All 32 values of the 5 bits are accepted here, and so are all four of each 2-bit output
    // below, so no range check is needed.
    o.modelo = inteiro(12, 5);
    o.saidaA = inteiro(17, 2);
    o.saidaB = inteiro(19, 2);
    o.saidaC = inteiro(21, 2);
    o.variante = bits(p, 23, 1) != 0;
    o.corrente = bits(p, 30, 1) != 0;
    // Code 7 is the only one without a factor, and it becomes 6 rather than 0.
    o.pontaA = std::min(inteiro(24, 3), kCodigosPontaDemo - 1);
    o.pontaB = std::min(inteiro(27, 3), kCodigosPontaDemo - 1);
    return o;
}

const DefeitoDemo& defeitoDemo(int n) {
    // A negative n turns into a huge unsigned value, so one comparison rejects both ends of the
    // range.
    const auto indice = static_cast<unsigned>(n);
    return kDefeitos[indice < kDefeitos.size() ? indice : 0];
}

double fatorDaPontaDemo(int codigo) {
    const auto indice = static_cast<unsigned>(codigo);
    return indice < kFatores.size() ? kFatores[indice] : 1.0;
}

bool codigoDaPontaDemo(double fator, std::int32_t& codigo) {
    for (std::size_t i = 0; i < kFatores.size(); ++i) {
        // The factors are whole numbers far apart, so at most one can match. On a miss, or with a
        // NaN, codigo is left untouched.
        if (std::abs(fator - kFatores[i]) <= 1e-9) {
            codigo = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

}  // namespace nucleo
