/*
 * Checks how one set of settings becomes the sequence of commands sent to the device, and which
 * settings are turned down before anything is sent. Each test opens a fake device with known
 * calibration tables, calls ajustar and compares the recorded commands, either the full list or
 * one picked by its first byte. The new settings are stored when the whole sequence succeeds;
 * after a refusal or a failed transfer ajustar returns false with a reason.
 */
#include <gtest/gtest.h>

#include "aquisicao/motor_aparelho.h"
#include "testes/aquisicao/motor_falso.h"

using motor::Comando;
using teste::Transferencia;

namespace {

struct Aberto {
    teste::TransporteFalso usb;
    motor::Aparelho aparelho{usb};
    std::string motivo;
    // The transfer log has to be empty after this, since the tests count commands and transfers
    // from zero.
    Aberto() { teste::abrirDeTeste(usb, aparelho); }
    bool ajustar(const motor::Ajustes& a) { return aparelho.ajustar(a, motivo); }
};

// The expected bytes in the tests below are worked out from these values, so changing one here
// changes them too. Bit 0 of the mask is channel 1, and the arrays are indexed the same way. All
// four entries matter even with two channels on, because the commands carry values for all four.
motor::Ajustes referencia() {
    motor::Ajustes a;
    a.canais = 0b0011;
    a.baseTempo = 18;
    a.vdiv = {7, 2, 10, 7};
    a.acoplamento = {true, false, false, false};
    a.zero = {128, 100, 128, 128};
    a.fonteDisparo = 0;
    a.bordaDescida = true;
    a.nivelDisparo = 150;
    return a;
}

// O primeiro comando mandado com esse código, ou vazio.
Comando comandoDeCodigo(const teste::TransporteFalso& usb, std::uint8_t codigo) {
    // Gives back a copy. An empty result means that the command was not sent, so callers check for
    // that before indexing into it.
    for (const Comando& c : usb.comandos())
        if (c[0] == codigo) return c;
    return {};
}

}  // namespace

TEST(MotorAjustar, ComandosNaOrdemComOsBytesCertos) {
    Aberto t;
    ASSERT_TRUE(t.ajustar(referencia())) << t.motivo;

    // Values wider than a byte go low byte first: 1753 is 0x06D9, sent as D9 06. With
    // calibrarGanho off, the 0x1E command carries the neutral gain 1024 and the offset 1 for every
    // channel. In the last command the trigger level 150 appears as 0x98 and 0x94, which are 152
    // and 148, and as 0x96, the level itself.
    const std::vector<Comando> esperados = {
        {0x08, 0x00, 0x00, 0x3F, 0x00, 0x55, 0x04, 0x00},
        {0x08, 0x00, 0x32, 0x2E, 0x56, 0x36, 0x01, 0x00},
        {0x08, 0x00, 0x02, 0x06, 0x06, 0x06, 0x01, 0x01},
        {0x08, 0x00, 0x00, 0x10, 0x08, 0x3A, 0x04, 0x00},
        {0x08, 0x00, 0x00, 0x04, 0x02, 0x3B, 0x04, 0x00},
        {0x08, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x04, 0x00},
        {0x08, 0x00, 0x00, 0x04, 0x02, 0x31, 0x04, 0x00},
        {0x08, 0x00, 0x00, 0x72, 0x22, 0x2A, 0x04, 0x00},
        {0x0F, 0x00, 0xE7, 0x03, 0x00, 0x00},
        {0x10, 0x00, 0xBC, 0xC6, 0x20, 0x00, 0x00, 0x00, 0x40, 0x5F, 0x1F, 0x00, 0x00, 0x00},
        {0x12, 0x00, 0x0E, 0x00, 0x00, 0x00},
        {0x00, 0x00, 0xD9, 0x06},  // níveis de zero pela tabela: 1753, 1877, 2240, 2402
        {0x01, 0x00, 0x55, 0x07},
        {0x02, 0x00, 0xC0, 0x08},
        {0x04, 0x00, 0x62, 0x09},
        {0x1E, 0x00, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x01, 0x00, 0x00,
         0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
        {0x11, 0x00, 0x00, 0x01, 0x00, 0x00},
        {0x07, 0x00, 0x98, 0x98, 0x94, 0x94, 0x98, 0x98, 0x94, 0x94, 0x98, 0x98, 0x94, 0x94,
         0x98, 0x98, 0x94, 0x94, 0x96, 0x96, 0x96, 0x96, 0x96, 0x96, 0x96, 0x96},
    };
    EXPECT_EQ(t.usb.comandos(), esperados);
    // A command takes three transfers, header, state and send, so steps of three visit the
    // headers.
    for (std::size_t i = 0; i < t.usb.registro.size(); i += 3) {
        ASSERT_EQ(t.usb.registro[i].pedido, 0xB3);
        EXPECT_EQ(t.usb.registro[i].dados[8], 0xFC);
        EXPECT_EQ(t.usb.registro[i].dados[9], 0xFB);
    }
    // A pausa de 50 ms vem depois do segundo comando.
    EXPECT_EQ(t.usb.esperas, (std::vector<unsigned>{50}));
    // Two commands of three transfers each make 6 transfers before the pause.
    EXPECT_EQ(t.usb.esperasDepoisDe, (std::vector<std::size_t>{6}));
    EXPECT_EQ(t.aparelho.ajustes().nivelDisparo, 150);
}

TEST(MotorAjustar, GanhosDaTabela) {
    Aberto t;
    motor::Ajustes a = referencia();
    a.calibrarGanho = true;
    ASSERT_TRUE(t.ajustar(a));
    const Comando g = comandoDeCodigo(t.usb, 0x1E);
    ASSERT_FALSE(g.empty());
    // Coluna 2 (dois canais depois do índice 7); faixas 7, 5, 9 e 7 da tabela de ganho.
    Comando esperado{0x1E, 0x00};
    for (std::uint16_t v : {1068, 1028, 1024, 1034}) motor::anexarU16(esperado, v);
    // Each offset is 1 - (gain - 1024) x zero, kept in 25 bits. For channel 2, with gain 1028 and
    // zero 100, that is 1 - 4 x 100 = -399, or 0x1FFFE71. Channel 3 has gain 1024, so its zero
    // drops out and 1 is left.
    for (std::uint32_t v : {0x1FFEA01u, 0x1FFFE71u, 0x1u, 0x1FFFB01u}) motor::anexarU32(esperado, v);
    EXPECT_EQ(g, esperado);
}

TEST(MotorAjustar, GanhoForaDaFaixaDeixaOComandoDeFora) {
    teste::TransporteFalso usb;
    motor::Aparelho aparelho(usb);
    auto ganho = teste::ganhoDeTeste();
    // The table runs over 6 columns, then 12 ranges, then the channels, so this is entry 2 + 6 x
    // 43 = 260. Channel 4 is off in the reference settings, yet its bad gain is enough to drop the
    // command for all four.
    ganho[2 + 6 * (12 * 3 + 7)] = 921;  // canal 4, coluna 2, faixa 7
    teste::responderCalibracao(usb, teste::zeroDeTeste(), ganho);
    std::string motivo;
    ASSERT_TRUE(aparelho.abrir(teste::roteiroDeTeste(), motivo));
    // Forgets the transfers made by opening, so the count below is that of ajustar: the usual 18
    // commands less one.
    usb.limpar();
    motor::Ajustes a = referencia();
    a.calibrarGanho = true;
    ASSERT_TRUE(aparelho.ajustar(a, motivo));
    EXPECT_EQ(usb.comandos().size(), 17u);
    EXPECT_TRUE(comandoDeCodigo(usb, 0x1E).empty());
}

TEST(MotorAjustar, SeletorDoDisparo) {
    struct Caso {
        std::uint8_t canais;
        int base;
        int fonte;
        // terceiro and quinto are named after their place in the command, counting from one. The
        // third byte is the channel mask times 4 plus a small number: mask 1111 gives 15 x 4 + 1 =
        // 61.
        std::uint8_t terceiro, quinto, seletor;
    };
    // When the converters work as a pair, the selector says which one carries the source. At index
    // 6 both sample channel 2 and the answer is 0; at index 7 channel 2 is on the second one and
    // the answer is 1. In the two cases at index 18 it is the channel number from zero, plus 4
    // when that channel is off: 2 + 4 = 6.
    const Caso casos[] = {
        {0b0010, 7, 1, 2 * 4 + 1, 2, 1},   // 500 MS/s, par (2, 1): a fonte é o conversor B
        {0b0010, 6, 1, 2 * 4 + 0, 3, 0},   // 1 GS/s
        {0b0001, 18, 2, 1 * 4 + 3, 0, 6},  // canal do disparo desligado: + 4
        {0b1111, 18, 3, 15 * 4 + 1, 0, 3},
    };
    for (const Caso& c : casos) {
        Aberto t;
        motor::Ajustes a;
        a.canais = c.canais;
        a.baseTempo = c.base;
        a.fonteDisparo = c.fonte;
        a.amostras = 512;
        ASSERT_TRUE(t.ajustar(a)) << t.motivo;
        const Comando s = comandoDeCodigo(t.usb, 0x12);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s, (Comando{0x12, 0x00, c.terceiro, 0x00, c.quinto, c.seletor})) << c.base;
    }
}

TEST(MotorAjustar, ColunaDosConversoresPorCanaisEBase) {
    // Canal 1 sozinho em V/div 8 (a própria faixa): coluna 0 até o índice 6, 1 no 7, 2 depois.
    const std::pair<int, int> casos[] = {{6, 0}, {7, 1}, {8, 2}};
    for (const auto& [base, coluna] : casos) {
        Aberto t;
        motor::Ajustes a;
        a.canais = 0b0001;
        a.baseTempo = base;
        a.fonteDisparo = 0;
        a.zero[0] = 0;
        a.vdiv[0] = 8;
        ASSERT_TRUE(t.ajustar(a));
        // Com zero 0 o nível é o valor baixo do par: 200 + coluna + 6 x 8.
        const Comando z = comandoDeCodigo(t.usb, 0x00);
        ASSERT_FALSE(z.empty());
        // Joins the two bytes, low one first. Column 0 gives 248, sent as F8 00; columns 1 and 2
        // give 249 and 250.
        const int nivel = z[2] | z[3] << 8;
        EXPECT_EQ(nivel, 200 + coluna + 48) << base;
    }
}

TEST(MotorAjustar, Recusas) {
    struct Caso {
        // A plain function pointer is enough because the lambdas capture nothing. Each starts from
        // the default settings, which must be valid so that the change is the sole cause of the
        // refusal.
        void (*mudar)(motor::Ajustes&);
        const char* motivo;
    };
    const char* memoria = "amostras fora da memória (512 ou mais; amostras × posições até 65536, múltiplo de 512)";
    // Three channels count as four positions, so 16385 samples need 65540 bytes, just over the
    // limit. With 1u << 30 samples and four channels the product is 2^32, which is 0 in 32 bits
    // and would slip under the limit if multiplied in that width.
    const Caso casos[] = {
        {[](motor::Ajustes& a) { a.canais = 0; }, "canais inválidos"},
        {[](motor::Ajustes& a) { a.canais = 16; }, "canais inválidos"},
        {[](motor::Ajustes& a) { a.canais = 17; }, "canais inválidos"},
        {[](motor::Ajustes& a) { a.baseTempo = -1; }, "base de tempo fora de 0..35"},
        {[](motor::Ajustes& a) { a.baseTempo = 36; }, "base de tempo fora de 0..35"},
        {[](motor::Ajustes& a) { a.preDisparo = 101; }, "pré-disparo fora de 0..100%"},
        {[](motor::Ajustes& a) { a.amostras = 511; }, memoria},
        {[](motor::Ajustes& a) { a.amostras = 1000; }, memoria},
        {[](motor::Ajustes& a) { a.canais = 0b0111, a.amostras = 16385; }, memoria},
        {[](motor::Ajustes& a) { a.canais = 0b1111, a.amostras = 1u << 30; }, memoria},  // sem estouro
        {[](motor::Ajustes& a) { a.vdiv[2] = 12; }, "V/div fora de 0..11"},
        {[](motor::Ajustes& a) { a.vdiv[0] = -1; }, "V/div fora de 0..11"},
        {[](motor::Ajustes& a) { a.fonteDisparo = 4; }, "fonte do disparo fora de 0..3"},
        {[](motor::Ajustes& a) { a.zero[3] = 256; }, "zero fora de 0..255"},
        {[](motor::Ajustes& a) { a.nivelDisparo = 1; }, "nível do disparo fora de 2..253"},
        {[](motor::Ajustes& a) { a.nivelDisparo = 254; }, "nível do disparo fora de 2..253"},
    };
    for (const Caso& c : casos) {
        Aberto t;
        motor::Ajustes a;
        c.mudar(a);
        EXPECT_FALSE(t.ajustar(a)) << c.motivo;
        EXPECT_EQ(t.motivo, c.motivo);
        // Settings are checked in full before the first transfer, so a refusal never leaves the
        // device half adjusted.
        EXPECT_TRUE(t.usb.registro.empty()) << c.motivo;
    }

    teste::TransporteFalso usb;
    motor::Aparelho fechado(usb);
    std::string motivo;
    EXPECT_FALSE(fechado.ajustar(motor::Ajustes(), motivo));
    EXPECT_EQ(motivo, "aparelho não aberto");
}

TEST(MotorAjustar, TamanhosDeBlocoAceitos) {
    struct Caso {
        std::uint8_t canais;
        std::uint32_t amostras;
        bool rolagem;
    };
    // The multiple of 512 applies to samples times positions, not to the samples alone: 16256 is
    // not a multiple, but 16256 x 4 = 65024 is 127 x 512. The limit itself is accepted, as in
    // 16384 x 4 = 65536.
    const Caso casos[] = {
        {0b0011, 8192, false},   // 16.384 bytes
        {0b0111, 16384, false},  // 65.536 com quatro posições
        {0b0011, 32512, false},  // o maior que a fonte pede com dois canais
        {0b1111, 16256, false},
        {0b0001, 65536, false},
        {0b0001, 100, true},     // em rolagem o tamanho não conta
    };
    for (const Caso& c : casos) {
        Aberto t;
        motor::Ajustes a;
        a.canais = c.canais;
        a.fonteDisparo = 0;
        a.amostras = c.amostras;
        a.rolagem = c.rolagem;
        EXPECT_TRUE(t.ajustar(a)) << c.amostras << " " << t.motivo;
        if (c.rolagem) {
            const Comando j = comandoDeCodigo(t.usb, 0x10);
            ASSERT_FALSE(j.empty());
            // In rolling mode the window is computed for 65536 samples, whatever size was asked
            // for.
            EXPECT_EQ(j, motor::comandoJanela(a.baseTempo, a.canais, a.preDisparo, 65536));
        }
    }
}

TEST(MotorAjustar, NiveisDoDisparoNasBordas) {
    // Both ends leave room for the distance of 2 put around the level: 2 - 2 = 0 and 253 + 2 = 255
    // still fit in a byte.
    for (int nivel : {2, 253}) {
        Aberto t;
        motor::Ajustes a;
        a.nivelDisparo = nivel;
        EXPECT_TRUE(t.ajustar(a)) << nivel;
    }
}

TEST(MotorAjustar, FalhaNoMeioMandaORestoERecusa) {
    Aberto t;
    // O envio do quarto comando (cabeçalho, estado e envio por troca).
    t.usb.falhar = [](std::size_t n, const Transferencia&) { return n == 3 * 3 + 2 ? 31 : 0; };
    EXPECT_FALSE(t.ajustar(referencia()));
    EXPECT_EQ(t.motivo, "falha de USB ao mandar os ajustes");
    // The failed send is recorded as well, so the list is as long as in a good run.
    EXPECT_EQ(t.usb.comandos().size(), 18u);
    EXPECT_EQ(t.aparelho.ajustes().canais, motor::Ajustes().canais);  // ficaram os de antes
    EXPECT_EQ(t.aparelho.falhas(), 1u);
}
