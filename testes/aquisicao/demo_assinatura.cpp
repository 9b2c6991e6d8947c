// Assinatura dos códigos que a fonte de demonstração entrega, por cenário, defeito,
// modelo e taxa: uma otimização da síntese não pode mudar nenhuma amostra.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "aquisicao/fonte_demo.h"
#include "nucleo/opcoes_demo.h"

namespace {

using aquisicao::Demo;
using nucleo::AjustesAquisicao;
using nucleo::OpcoesDemo;

// FNV-1a de 64 bits, amostra a amostra com os quatro canais intercalados (não
// depende de como as leituras dividem o fluxo).
struct Assinatura {
    // Starting value of 64-bit FNV-1a. The products wrap modulo 2^64, which is well defined for an
    // unsigned type.
    std::uint64_t h = 14695981039346656037ull;
    // The state carries over between calls, so reads of 100 and 50 samples give the same result as
    // a single read of 150.
    void somar(const aquisicao::Canais& c, std::size_t n) {
        // Samples run in the outer loop and channels in the inner one; swapped, the result would
        // depend on the size of each read. Only the first n positions count, as the caller reuses
        // the same buffers and the rest may hold older codes.
        for (std::size_t i = 0; i < n; ++i)
            for (const auto& v : c) h = (h ^ v[i]) * 1099511628211ull;
    }
};

// The table fills this struct by position, so a new or moved field means changing every row.
struct Caso {
    const char* nome;
    OpcoesDemo opcoes;
    // An index, not a time: by the table's own notes, 15 goes with 1.25 MS/s, 18 with 125 kS/s and
    // 21 with 12.5 kS/s.
    int baseTempo;
    int modoRapido;   // 0 rolagem; 1 blocos disparados no CH2
    double segundos;  // rolagem: tempo de relógio; bloco: até 20 blocos nesse tempo
    std::uint64_t esperada;
};

// Fields not set here keep the defaults of OpcoesDemo, so changing those defaults may change the
// signatures too.
OpcoesDemo cenario(int c, int defeito = 0, bool variante = false) {
    OpcoesDemo o;
    o.cenario = c;
    o.defeito = defeito;
    o.variante = variante;
    o.pontaA = 1;
    o.pontaB = 1;
    return o;
}

// Starts from scenario 0 with no defect, which also leaves pontaB at 1. pontaA is an index: the
// rows named x1, x100, x200 and x1000 pass 0, 3, 4 and 5.
OpcoesDemo modelo(int m, bool variante = false, bool corrente = false, int pontaA = 1) {
    OpcoesDemo o = cenario(0, 0, variante);
    o.modelo = m;
    o.corrente = corrente;
    o.saidaA = 1;
    o.saidaB = 2;
    o.saidaC = 3;
    o.pontaA = pontaA;
    return o;
}

// Quatro canais ligados em V/div diferentes; o CH2 dispara na descida dos dentes.
AjustesAquisicao ajustesDo(const Caso& c) {
    AjustesAquisicao a;
    const int vdiv[4] = {7, 9, 8, 6};
    const int zero[4] = {127, 127, 127, 20};
    for (std::size_t n = 0; n < 4; ++n) a.canais[n] = {1, vdiv[n], zero[n], 0};
    a.baseTempo = c.baseTempo;
    // The options travel packed inside the settings, so each signature also depends on the packing
    // keeping them intact.
    a.opcoesDemo = nucleo::empacotarOpcoesDemo(c.opcoes);
    a.modoRapido = c.modoRapido;
    // Channels count from zero here, so 1 is CH2. The trigger fields are filled in for rolling
    // cases as well.
    a.fonteDisparo = 1;
    // Four above the 127 given as the zero of CH2.
    a.nivelDisparo = 131;
    a.bordaDescida = 1;
    return a;
}

// Runs one case from a new Demo under a simulated clock and returns the hash of everything it
// delivered. No real time is involved, so the result does not depend on the speed of the machine.
std::uint64_t assinar(const Caso& c) {
    // Declared before the Demo because its clock captures this variable by reference; the loop
    // below moves time forward just by incrementing it.
    long long ms = 0;
    Demo demo([&ms] { return static_cast<double>(ms) / 1000.0; });
    double taxa = 0.0;
    std::string erro;
    // An ASSERT would not compile in a function that returns a value, so a refusal is recorded and
    // the run goes on.
    EXPECT_TRUE(demo.aplicar(ajustesDo(c), taxa, erro)) << erro;
    aquisicao::Canais canais;
    Assinatura a;
    // Adding 0.5 rounds to the nearest millisecond: 0.3 s gives 300 even if the product falls
    // slightly short of it.
    const long long fim = static_cast<long long>(c.segundos * 1000.0 + 0.5);
    int blocos = 0;
    // The limit of 20 is checked only between milliseconds, so blocks that arrive within the same
    // one are all hashed. Rolling reads do not raise the count, and those cases run until fim.
    for (ms = 1; ms <= fim && blocos < 20; ++ms) {
        // Drains all that is ready at this instant before the clock moves. The exit depends on ler
        // returning zero samples while time stands still.
        for (;;) {
            const aquisicao::ResultadoLeitura r = demo.ler(canais);
            if (r.amostras == 0) break;
            a.somar(canais, static_cast<std::size_t>(r.amostras));
            if (r.status == aquisicao::leituraBloco) ++blocos;
        }
    }
    // Without this, a block case that never delivered a block would show up only as an unexplained
    // hash mismatch.
    if (c.modoRapido) {
        EXPECT_GT(blocos, 0) << c.nome;
    }
    return a.h;
}

// Any change to a delivered code changes the hash of its case. Replace a reference value only when
// the synthesis was meant to change, never to make an optimisation pass.
TEST(DemoAssinatura, CodigosIguaisAosDeReferencia) {
    // The durations are part of the reference: a longer or shorter run hashes a different number
    // of samples and needs a new value.
    const std::vector<Caso> casos = {
        // Cenários e defeitos a 12,5 kS/s e 25 kS/s, por ciclos inteiros das fases.
        {"cenário 0", cenario(0), 21, 0, 8.0, 0xbfc3e5e0d42d386ull},
        {"cenário 1", cenario(1), 21, 0, 8.0, 0xae19f2190c9012c2ull},
        {"cenário 1 variante", cenario(1, 0, true), 21, 0, 8.0, 0xc8662fdc96658793ull},
        {"cenário 2", cenario(2), 21, 0, 8.0, 0x5f0e11dd44128d65ull},
        {"cenário 3", cenario(3), 21, 0, 20.0, 0xd6b352a00485eb49ull},
        {"cenário 4", cenario(4), 21, 0, 4.0, 0x9259aa1ac34e984bull},
        {"cenário 5", cenario(5), 21, 0, 2.0, 0xb4e41ab6e797a9a9ull},
        {"defeito 3", cenario(0, 3), 20, 0, 1.0, 0x80f987c352e1c23ull},
        {"defeito 6", cenario(0, 6), 20, 0, 2.0, 0x87dcbe0a8a3f1e05ull},
        {"defeito 9", cenario(0, 9), 20, 0, 3.0, 0x80e697fe4ae95814ull},
        {"defeito 10", cenario(0, 10), 20, 0, 1.0, 0xc6b67663bc96c3b6ull},
        {"defeito 11", cenario(0, 11), 20, 0, 1.0, 0x27e9c23922cf893cull},
        {"defeito 12", cenario(0, 12), 20, 0, 1.0, 0xa36c3fd6b1980310ull},
        {"defeito 13 cenário 1", cenario(1, 13, true), 20, 0, 8.0, 0xcfd4b1afebbc59d2ull},
        {"defeito 14 cenário 1", cenario(1, 14, true), 20, 0, 8.0, 0x1a1f1a8ccaec0304ull},
        {"defeito 23 cenário 1", cenario(1, 23, true), 20, 0, 8.0, 0x9bb4e1f107e74a59ull},
        {"defeito 16 cenário 2", cenario(2, 16), 21, 0, 32.0, 0x3d6b487ace532017ull},
        {"defeito 18 cenário 3", cenario(3, 18), 21, 0, 20.0, 0xb43583bb4210198aull},
        {"defeito 19 cenário 3", cenario(3, 19), 21, 0, 20.0, 0x77526fee08a2ff83ull},
        {"defeito 20 cenário 4", cenario(4, 20), 21, 0, 4.0, 0x13759c0784120ee2ull},
        {"defeito 12 cenário 5", cenario(5, 12), 20, 0, 1.0, 0x2be5cae7f3da608ull},
        {"defeito 21 cenário 5", cenario(5, 21), 20, 0, 1.0, 0x3d6566e4868dee0cull},
        // Cenários nas taxas altas (200 us/div e 500 us/div).
        {"cenário 0 1,25 MS/s", cenario(0, 12), 15, 0, 0.1, 0x65269ad56c882364ull},
        {"cenário 1 1,25 MS/s", cenario(1, 23, true), 15, 0, 0.1, 0xa665d1bb3891df83ull},
        {"cenário 3 1,25 MS/s", cenario(3, 19), 15, 0, 0.1, 0xcc30bbdae5365a52ull},
        {"cenário 5 500 kS/s", cenario(5), 16, 0, 0.2, 0x99dc902a6022e70aull},
        // Modelos a 125 kS/s (2 ms/div), com e sem variante.
        {"modelo 1", modelo(1), 18, 0, 0.3, 0xf0924ef5c72e7968ull},
        {"modelo 1 ponta x1", modelo(1, false, false, 0), 18, 0, 0.3, 0x1eab1e2e2bee8b33ull},
        {"modelo 2", modelo(2), 18, 0, 0.3, 0x214cc1e191c51097ull},
        {"modelo 3", modelo(3), 18, 0, 0.3, 0xe0fc4b448d57b1aeull},
        {"modelo 3 corrente", modelo(3, false, true), 18, 0, 0.3, 0x17aacfaddb4ee287ull},
        {"modelo 4", modelo(4), 18, 0, 0.3, 0x73c96a36ae62577ull},
        {"modelo 5", modelo(5), 18, 0, 0.3, 0xdc2d4f6975cd9a13ull},
        {"modelo 6", modelo(6), 18, 0, 0.3, 0xdd4048e325ac30dull},
        {"modelo 7", modelo(7), 18, 0, 0.6, 0x88b2835bb4869724ull},
        {"modelo 7 variante", modelo(7, true), 18, 0, 0.6, 0x84a7f977dee4c8e4ull},
        {"modelo 7 corrente", modelo(7, false, true), 18, 0, 0.6, 0x71501dc30c08a4adull},
        {"modelo 8", modelo(8), 18, 0, 0.3, 0xbd8f24a2680122daull},
        {"modelo 9", modelo(9), 18, 0, 0.3, 0x65627148813b2c0cull},
        {"modelo 9 variante", modelo(9, true), 18, 0, 0.3, 0x6a3f3c5ef07b3fa2ull},
        {"modelo 10", modelo(10), 18, 0, 0.3, 0x110bf276001db80full},
        {"modelo 10 variante", modelo(10, true), 18, 0, 0.3, 0x1876ec539e5a5c8bull},
        {"modelo 11", modelo(11), 18, 0, 0.3, 0xab926069feb65473ull},
        {"modelo 12", modelo(12), 18, 0, 0.3, 0x618817a630548e60ull},
        {"modelo 13", modelo(13), 18, 0, 0.6, 0xae009904c6d5a21cull},
        {"modelo 14", modelo(14), 18, 0, 0.3, 0x999647bc48463590ull},
        {"modelo 14 variante", modelo(14, true), 18, 0, 0.3, 0xf4f97fa545b44e6bull},
        {"modelo 15", modelo(15), 18, 0, 0.3, 0xe4a8e322df09ca71ull},
        {"modelo 15 ponta x200", modelo(15, false, false, 4), 18, 0, 0.3, 0xd19e593ce33cbafeull},
        {"modelo 15 variante", modelo(15, true), 18, 0, 0.3, 0x69fffad0457f5222ull},
        {"modelo 15 corrente", modelo(15, false, true), 18, 0, 0.3, 0x33819aefc584c3d6ull},
        {"modelo 16", modelo(16), 18, 0, 0.3, 0x8b382ecfade89703ull},
        {"modelo 16 variante", modelo(16, true), 18, 0, 0.3, 0xdd774c61fa2920b2ull},
        {"modelo 17", modelo(17), 18, 0, 0.3, 0x6bf9890098ba5d7dull},
        {"modelo 17 ponta x100", modelo(17, false, false, 3), 18, 0, 0.3, 0x822623fd2ae5e1e9ull},
        {"modelo 17 ponta x1000", modelo(17, false, false, 5), 18, 0, 0.3, 0xedbce057b2e8ff8full},
        {"modelo 18", modelo(18), 18, 0, 0.3, 0x60de64447ed638baull},
        {"modelo 19", modelo(19), 18, 0, 0.3, 0x866bd2d20768a765ull},
        {"modelo 19 variante", modelo(19, true), 18, 0, 0.3, 0x2d6079bc74459682ull},
        {"modelo 20", modelo(20), 18, 0, 0.3, 0x5291e0b4e2d2f446ull},
        {"modelo 21", modelo(21), 21, 0, 24.0, 0x90b902faa399c665ull},
        {"modelo 22", modelo(22), 18, 0, 0.3, 0x737fd72973791cfbull},
        {"modelo 23", modelo(23), 18, 0, 0.3, 0x9f32c38d0c60d3afull},
        {"modelo 24", modelo(24), 18, 0, 0.3, 0x4ed19a8a82c33facull},
        {"modelo 25", modelo(25), 18, 0, 0.3, 0x7b5a78b625024897ull},
        {"modelo 26", modelo(26), 18, 0, 0.3, 0x888914b41ec2f396ull},
        {"modelo 27", modelo(27), 18, 0, 0.3, 0x72413a01795e7b86ull},
        {"modelo 28", modelo(28), 18, 0, 0.6, 0x677c119c3e03ec5cull},
        {"modelo 29", modelo(29), 18, 0, 0.3, 0x9ae16eaf50eeeb0bull},
        {"modelo 30", modelo(30), 21, 0, 4.0, 0xe841ba83ff3463b5ull},
        {"modelo 31", modelo(31), 21, 0, 8.0, 0x41f44d14d616a494ull},
        {"modelo 31 variante", modelo(31, true), 21, 0, 12.0, 0xd295ccbbaf67dfbeull},
        // Modelos rápidos a 1,25 MS/s.
        {"modelo 8 1,25 MS/s", modelo(8), 15, 0, 0.05, 0xcf449cc5075f9b8dull},
        {"modelo 12 1,25 MS/s", modelo(12), 15, 0, 0.05, 0x33f371b127b5a34cull},
        {"modelo 22 1,25 MS/s", modelo(22), 15, 0, 0.05, 0x326e945ebcb99017ull},
        {"modelo 25 1,25 MS/s", modelo(25), 15, 0, 0.05, 0x8be46f03092a29f1ull},
        // Blocos disparados: 500 kS/s, 62,5 MS/s e 5 MS/s; Auto sem disparo.
        {"bloco cenário 0", cenario(0), 16, 1, 1.0, 0x11db38c36f59f8fdull},
        {"bloco cenário 0 62,5 MS/s", cenario(0), 10, 1, 1.0, 0xee214bdb2e07c66cull},
        {"bloco modelo 8", modelo(8), 13, 1, 1.0, 0x413e076ddd56e94cull},
        {"bloco cenário 4 sem disparo", cenario(4), 13, 1, 1.0, 0x17de621f61fb00b9ull},
    };
    // EXPECT lets the remaining cases run after a mismatch, so one run lists them all. The message
    // is built only on failure, when assinar runs again to print the value in the table's
    // hexadecimal form. Leading zeros are not printed, which is why some references have 15 digits
    // instead of 16.
    for (const Caso& c : casos) EXPECT_EQ(assinar(c), c.esperada) << c.nome << ": 0x" << std::hex << assinar(c);
}

}  // namespace
